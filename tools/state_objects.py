#!/usr/bin/env python3
"""Lists the program's mutable objects that are not state records, by source file.

    state_objects.py BUILD_DIR [SOURCE_ROOT] [--ceiling FILE]

Reads the symbol table (x86_64-w64-mingw32-nm) of every product object below
BUILD_DIR (test objects and objects of tests' folders left out) and collects the
writable objects: those in the data and zero-filled sections. An object of a unity
batch (CMakeFiles/TARGET.dir/Unity/unity_*.cxx.obj, one object for up to eight
sources) is named by the source of the batch that defines it: the one whose text
holds the object's name and the bodies of the functions its symbol names
(`source_of`); a static of an inline function by the header that defines it. An object is a state record when it is the static inside an accessor
that a subsystem's table of state records names (`FreshRecord<Record, mAccessor>`,
`ResetRecord<Record, mAccessor, Reset>` or `&mAccessor` in a *StateRecords.cpp /
*StateRecord.cpp file below SOURCE_ROOT/app or /graphlib). An object kept on purpose
outside the records (a service slot the start-up installers fill, a fact of the
process such as a registered window class) is listed with its reason in
tools/state_objects_kept.txt as "source-file-name symbol  # reason".

Prints every other writable object as "source: symbol", then their count and the
lines of the kept list that name no object the build holds. Without --ceiling the exit
status is 0 always (the figure is reported). With --ceiling FILE (a file holding one
whole number, tools/state_objects_ceiling.txt for the test state_objects) the status
is 1 when the count is not that number: above it, with what to do with the new
objects; below it, with a line asking to lower the number to the count, so that the
file always holds the build's count and the ceiling only falls.

The symbols are read by one nm for up to 200 objects, and each source or header is
read and stripped of comments and literals once: a full build takes seconds.
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from unity_clashes import strip  # noqa: E402

SKIP = re.compile(r"guard variable|^\.|__emutls|refptr|vtable for|typeinfo|_ZT[VIS]|"
                  r"\.ctors|\.dtors|\.CRT|\.tls|\.rdata|\.lcomm|__imp_")
RECORD_RESET = re.compile(r"\b(?:FreshRecord|ResetRecord)<")
ADDRESS_IN_ROW = re.compile(r"&([\w:]+)\s*[,}]")
STATIC_IN = re.compile(r"(\w+)(?:\[abi:\w+\])?\(\)::")
UNITY_INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)


def record_accessors(root):
    names = set()
    for top in ("app", "graphlib"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if not re.search(r"StateRecords?\.cpp$", name):
                    continue
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    text = f.read()
                for m in RECORD_RESET.finditer(text):
                    arguments = template_arguments(text, m.end())
                    if len(arguments) > 1:
                        names.add(arguments[1].lstrip("&").split("::")[-1])
                for m in ADDRESS_IN_ROW.finditer(text):
                    names.add(m.group(1).split("::")[-1])
    return names


def template_arguments(text, at):
    """The arguments of the template argument list that starts at `at` (after its "<")."""
    arguments, depth, start = [], 0, at
    for i in range(at, len(text)):
        c = text[i]
        if c in "<([{":
            depth += 1
        elif c in ")]}" or (c == ">" and depth > 0):
            depth -= 1
        elif c == ">" or (c == "," and depth == 0):
            arguments.append(text[start:i].strip())
            start = i + 1
            if c == ">":
                break
        elif c == ";":
            break
    return arguments


def kept(root):
    """The kept list: {(source file name, symbol)}."""
    path = os.path.join(root, "tools", "state_objects_kept.txt")
    out = set()
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.split("#", 1)[0].strip()
                if line:
                    stem, _, symbol = line.partition(" ")
                    out.add((stem, symbol.strip()))
    return out


def scopes(symbol):
    """The parts of a demangled name between the "::" outside brackets:
    "(anonymous namespace)::F(int)::x" gives ["(anonymous namespace)", "F(int)", "x"]."""
    parts, depth, start, i = [], 0, 0, 0
    while i < len(symbol):
        c = symbol[i]
        if c in "(<[{":
            depth += 1
        elif c in ")>]}":
            depth -= 1
        elif depth == 0 and symbol.startswith("::", i):
            parts.append(symbol[start:i])
            start = i + 2
            i += 1
        i += 1
    parts.append(symbol[start:])
    return parts


def _identifier(part):
    """The name a part of a symbol declares: "F(int) const" gives F, "x[abi:cxx11]" x."""
    part = re.sub(r"\[abi:\w+\]", "", part)
    if "(" in part and not part.startswith("("):
        part = part[:part.index("(")]
    part = re.sub(r"<.*>$", "", part)
    found = re.findall(r"[A-Za-z_]\w*", part)
    return found[-1] if found else None


def source_of(symbol, texts):
    """The source, of {path: code without comments and literals}, that defines the
    object: its name appears there, and the bodies of the functions its symbol names;
    where several such sources remain, the one that declares the name."""
    parts = scopes(symbol)
    name = _identifier(parts[-1])
    functions = [_identifier(p) for p in parts[:-1]
                 if "(" in p and not p.startswith("(") and not p.startswith("{")]
    if not name:
        return None
    word = re.compile(r"\b%s\b" % re.escape(name))
    defined = [re.compile(r"\b%s\s*\([^;{}()]*(?:\([^;{}()]*\)[^;{}()]*)*\)\s*(?:const\s*)?(?:noexcept\s*)?"
                          r"(?:override\s*)?(?:->\s*[^;{}()]+)?\{" % re.escape(f)) for f in functions if f]
    candidates = [path for path, code in texts.items()
                  if word.search(code) and all(d.search(code) for d in defined)]
    if len(candidates) > 1:
        declared = re.compile(r"(?:[\w>*&\]]\s+|[*&])(?:\w+::)*%s\s*(?:\[[^\]]*\]\s*)*[=;{(,]" % re.escape(name))
        narrowed = [path for path in candidates if declared.search(texts[path])]
        candidates = narrowed or candidates
    return candidates[0] if candidates else None


class Headers:
    """The headers below SOURCE_ROOT, read when an object is defined in none of the
    sources of its object (a static inside an inline function): each header is read
    once, and its code without comments and literals worked out once, when a name
    first asks for it."""

    def __init__(self, root):
        self.root = root
        self.texts = None
        self.codes = {}

    def _read(self):
        self.texts = {}
        for folder, dirs, files in os.walk(self.root):
            dirs[:] = [d for d in dirs if d not in ("build", ".git") and d != "tests"]
            for name in files:
                if name.endswith(".h"):
                    path = os.path.join(folder, name)
                    with open(path, encoding="utf-8", errors="replace") as f:
                        self.texts[os.path.relpath(path, self.root)] = f.read()

    def _code(self, path):
        if path not in self.codes:
            self.codes[path] = strip(self.texts[path])[0]
        return self.codes[path]

    def source_of(self, symbol):
        if self.texts is None:
            self._read()
        name = _identifier(scopes(symbol)[-1])
        holding = {path: self._code(path) for path, text in self.texts.items() if name and name in text}
        return source_of(symbol, holding)


def object_sources(path, build, root):
    """The sources an object was compiled from, relative to SOURCE_ROOT: those its unity
    batch includes, or its one source."""
    if os.path.basename(os.path.dirname(path)) == "Unity" and os.path.basename(path).startswith("unity_"):
        with open(path[:-len(".obj")], encoding="utf-8", errors="replace") as f:
            included = UNITY_INCLUDE.findall(f.read())
        return [os.path.relpath(os.path.normpath(p), root) for p in included]
    # CMake writes a source outside the target's folder with "__" for each "..".
    rel = re.sub(r"CMakeFiles/[^/]+\.dir/", "", os.path.relpath(path, build))[:-len(".obj")]
    return [os.path.normpath("/".join(".." if part == "__" else part for part in rel.split("/")))]


def writable_objects(paths):
    """{object path: its writable objects' demangled names} for the objects, read by
    one nm for a batch of objects (one nm an object would cost a program start each)."""
    objects = {path: [] for path in paths}
    batch = 200
    for at in range(0, len(paths), batch):
        group = paths[at:at + batch]
        heads = {path + ":": path for path in group}
        out = subprocess.run(["x86_64-w64-mingw32-nm", "-C"] + group, capture_output=True, text=True).stdout
        current = group[0] if len(group) == 1 else None
        for line in out.splitlines():
            if line in heads:
                current = heads[line]  # nm names each object before its symbols
                continue
            parts = line.split(None, 2)
            if current and len(parts) == 3 and parts[1] in "bBdD" and not SKIP.search(parts[2]):
                objects[current].append(parts[2])
    return objects


def product_objects(build):
    """Every object of the product that the build still makes: an object left behind by
    a removed source would be counted otherwise."""
    targets = subprocess.run(["ninja", "-C", build, "-t", "targets", "all"],
                             capture_output=True, text=True).stdout
    current = {os.path.normpath(os.path.join(build, line.split(":", 1)[0]))
               for line in targets.splitlines() if line.split(":", 1)[0].endswith(".obj")}
    for folder, _, files in os.walk(build):
        if any(word in folder.lower() for word in ("test", "bench", "drawlib", "googletest")):
            continue
        for name in sorted(files):
            path = os.path.join(folder, name)
            if name.endswith(".obj") and "test" not in name.lower() and os.path.normpath(path) in current:
                yield path


_TEXTS = {}


def _text(root, source):
    """A source's code without comments and literals, read once."""
    if source not in _TEXTS:
        try:
            with open(os.path.join(root, source), encoding="utf-8", errors="replace") as f:
                _TEXTS[source] = strip(f.read())[0]
        except OSError:
            _TEXTS[source] = ""
    return _TEXTS[source]


def report(build, root):
    """(the objects outside the records as (source, symbol), the kept list's lines that
    name no object of the build)."""
    root = os.path.abspath(root)
    accessors = record_accessors(root)
    keep = kept(root)
    headers = Headers(root)
    matched, found = set(), set()
    paths = []
    for path in product_objects(build):
        sources = object_sources(path, build, root)
        if not all(s.startswith("tools" + os.sep) for s in sources):
            paths.append((path, sources))  # not a build tool's own object (tools/descheck)
    symbols = writable_objects([path for path, _ in paths])
    for path, sources in paths:
        texts = None
        for symbol in symbols[path]:
            m = STATIC_IN.search(symbol)
            if m and m.group(1) in accessors:
                continue
            if len(sources) == 1:
                source = sources[0]
            else:
                if texts is None:
                    texts = {s: _text(root, s) for s in sources}
                source = source_of(symbol, texts)
            if source and not source_of(symbol, {source: _text(root, source)}):
                source = None  # not in its object's source: an inline function's static
            if not source:
                source = headers.source_of(symbol) or os.path.relpath(path[:-len(".obj")], build)
            entry = (os.path.basename(source), symbol)
            if entry in keep:
                matched.add(entry)
                continue
            found.add((source, symbol))
    return sorted(found), sorted(keep - matched)


def read_ceiling(path):
    """The whole number the ceiling file holds (comment lines, from "#", left out)."""
    with open(path, encoding="utf-8") as f:
        words = [line.split("#", 1)[0].strip() for line in f]
    words = [w for w in words if w]
    if len(words) != 1 or not words[0].isdigit():
        raise ValueError(f"{path} must hold one whole number, the most mutable objects allowed")
    return int(words[0])


def ceiling_verdict(count, ceiling, path):
    """(passes, line) for a count against the ceiling of the file `path`."""
    if count > ceiling:
        return False, (f"{count} mutable objects outside the state records, above the ceiling of {ceiling} "
                       f"in {path}: make the new ones state records, or keep them in "
                       f"tools/state_objects_kept.txt with the reason")
    if count < ceiling:
        return False, (f"the count fell to {count}, below the ceiling of {ceiling}: "
                       f"lower the ceiling in {path} to {count}")
    return True, f"{count} mutable objects outside the state records, the ceiling"


def main():
    arguments = sys.argv[1:]
    ceiling_path = None
    if "--ceiling" in arguments:
        at = arguments.index("--ceiling")
        if at + 1 >= len(arguments):
            sys.exit("--ceiling needs the file that holds the ceiling")
        ceiling_path = arguments[at + 1]
        del arguments[at:at + 2]
    if not arguments:
        sys.exit("usage: state_objects.py BUILD_DIR [SOURCE_ROOT] [--ceiling FILE]")
    build = arguments[0]
    root = arguments[1] if len(arguments) > 1 else "."
    ceiling = None
    if ceiling_path:
        try:
            ceiling = read_ceiling(ceiling_path)
        except (OSError, ValueError) as e:
            sys.exit(str(e))
    found, unmatched = report(build, root)
    for source, symbol in found:
        print(f"{source}: {symbol}")
    print(f"{len(found)} mutable objects outside the state records")
    for stem, symbol in unmatched:
        print(f"kept, but no such object: {stem} {symbol}")
    if ceiling is not None:
        passes, line = ceiling_verdict(len(found), ceiling, ceiling_path)
        print(line)
        if not passes:
            sys.exit(1)


if __name__ == "__main__":
    main()
