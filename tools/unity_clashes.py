#!/usr/bin/env python3
"""Finds the files of a unity batch that a file before them could change the meaning of.

A unity build compiles the files of a batch as one translation unit, one after another:
what a file leaves behind at file scope reaches every file after it. A clash that stops
the compiler is harmless; this check looks for the ones that would not: a later file
that uses a name which an earlier file of its batch keeps to itself (its anonymous
namespace, a static, a namespace-scope constant, a using-declaration), a name that both
define at namespace scope (an overload could be picked from the other file), a name of a
namespace that an earlier file opens with `using namespace` at file scope, or any file
after one that leaves a macro defined or a #pragma in force.

Usage: unity_clashes.py BUILD_DIR
         checks the batches of the targets named in BUILD_DIR/product_unity_targets.txt
         (a line "target binary-folder" each); prints each clash, exits 1 when there is one.
       unity_clashes.py --group SIZE UNDONE LISTING OUT
         forms the batches: LISTING holds a line "target<TAB>source" for each source, in
         the target's order; UNDONE the macros (comma-separated) that each batch undefines
         after each file; OUT gets a line "target<TAB>source<TAB>batch" for each source that goes into
         a batch of at most SIZE files that do not clash. The others are compiled alone.
"""
import os
import re
import sys

_TOKEN = re.compile(r"""
    (?P<id>[A-Za-z_]\w*)
  | (?P<num>\.?\d(?:[\w.']|[eEpP][+-])*)
  | (?P<op>::|->|\.\.\.|[{}()\[\];,<>=.&*~!?:+\-/%^|#])
""", re.X)


# What ends a run of plain code once a line has begun: a line's end, the start of a
# comment, of a literal or of a raw literal.
_SPECIAL = re.compile(r"[\n/\"'R]")
_DIRECTIVE = re.compile(r"[ \t]*#")


def strip(text):
    """The text without comments and literals (each literal becomes 0), and the
    preprocessor lines apart: (code, directives). The plain code between two special
    characters is copied as one piece, so that a file costs time in its length alone."""
    out, directives = [], []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and (c == "#" or (c in " \t" and _DIRECTIVE.match(text, i))):
            end = i
            while True:  # a directive runs to the end of its line, with continuations
                end = text.find("\n", end)
                if end < 0:
                    end = n
                    break
                if text[end - 1] == "\\":
                    end += 1
                    continue
                break
            directive = re.sub(r"/\*.*?\*/|//.*", " ", text[i:end].replace("\\\n", " "))
            directives.append(directive.strip())
            out.append("\n")
            i = end
            continue
        if c == "\n":
            line_start = True
            out.append(c)
            i += 1
            continue
        if c not in " \t\r":
            line_start = False
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            out.append(" ")
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i + 2)
            delimiter = text[i + 2:open_paren]
            end = text.find(")" + delimiter + '"', open_paren)
            i = n if end < 0 else end + len(delimiter) + 2
            out.append(" 0 ")
        elif c in "\"'" and not (c == "'" and i > 0 and text[i - 1].isalnum()):
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            out.append(" 0 ")
        elif line_start:
            out.append(c)  # the line's indentation: a directive may still follow it
            i += 1
        else:
            # Up to the next special character nothing changes the state: no directive
            # can begin before the line ends.
            found = _SPECIAL.search(text, i + 1)
            end = n if found is None else found.start()
            out.append(text[i:end])
            i = end
    return "".join(out), directives


def tokens(code):
    return [m.group(0) for m in _TOKEN.finditer(code)]


_KEYWORDS = set("""alignas alignof auto bool break case catch char char8_t char16_t char32_t class
const consteval constexpr constinit const_cast continue decltype default delete do double
dynamic_cast else enum explicit export extern false final float for friend goto if inline int
long mutable namespace new noexcept nullptr operator override private protected public register
reinterpret_cast requires return short signed sizeof static static_assert static_cast struct
switch template this thread_local throw true try typedef typeid typename union unsigned using
virtual void volatile wchar_t while""".split())


def _skip_balanced(toks, i, open_tok, close_tok):
    depth = 0
    while i < len(toks):
        if toks[i] == open_tok:
            depth += 1
        elif toks[i] == close_tok:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def _declared_name(stmt):
    """The name a namespace-scope declaration introduces (None for a qualified or
    unnamed one), and the enumerators of an unscoped enumeration."""
    s = stmt
    while s and s[0] == "template":
        s = s[_skip_balanced(s, 1, "<", ">"):]
    if not s:
        return None, []
    if s[0] == "using":
        if len(s) > 2 and s[2] == "=":
            return s[1], []
        if s[1] != "namespace" and "::" in s:  # using X::y;
            return s[-1] if s[-1] not in (";",) else s[-2], []
        return None, []
    if s[0] == "typedef":
        ids = [t for t in s if re.match(r"[A-Za-z_]\w*$", t) and t not in _KEYWORDS]
        return (ids[-1] if ids else None), []
    k = 0
    while k < len(s) and s[k] in ("static", "inline", "constexpr", "const", "extern", "thread_local",
                                  "constinit", "[[", "volatile"):
        k += 1
    if k < len(s) and s[k] in ("struct", "class", "union", "enum"):
        j = k + 1
        scoped = j < len(s) and s[j] in ("class", "struct")
        if scoped:
            j += 1
        name = s[j] if j < len(s) and re.match(r"[A-Za-z_]\w*$", s[j]) and s[j] not in _KEYWORDS else None
        after = s[j + 1] if name and j + 1 < len(s) else (s[j] if j < len(s) else "")
        if after in (";", "{", ":", "final"):
            enumerators = []
            if s[k] == "enum" and not scoped and "{" in s:
                body = s[s.index("{") + 1:]
                expect = True
                depth = 0
                for t in body:
                    if t in "({[":
                        depth += 1
                    elif t in ")}]":
                        depth -= 1
                    if depth == 0 and expect and re.match(r"[A-Za-z_]\w*$", t):
                        enumerators.append(t)
                        expect = False
                    elif depth == 0 and t == ",":
                        expect = True
            return name, enumerators
        # struct X var; / struct X f(): fall through to the declarator
    depth = 0
    prev = None
    for idx, t in enumerate(s):
        if t in ("<",) and prev and re.match(r"[A-Za-z_]\w*$", prev):
            depth += 1
        elif t == ">" and depth > 0:
            depth -= 1
        elif depth == 0 and t in ("(", "=", "{", "[", ";", ","):
            if prev and re.match(r"[A-Za-z_]\w*$", prev) and prev not in _KEYWORDS:
                if idx >= 2 and s[idx - 2] == "::":
                    return None, []  # a member or a name of another namespace
                if idx >= 2 and s[idx - 2] == "operator":
                    return None, []
                return prev, []
            return None, []
        prev = t
    return None, []


class Scope:
    def __init__(self, kind, name=None):
        self.kind = kind  # "file", "anon", "namespace" or "block"
        self.name = name


def analyse(text):
    """What a source leaves at file scope: a dict of sets."""
    code, directives = strip(text)
    toks = tokens(code)
    result = {"local": set(), "defined": set(), "using": set(), "macros": set(), "pragmas": set(),
              "uses": set(), "members": {}, "macros_defined": set()}
    for d in directives:
        m = re.match(r"#\s*(define|undef)\s+(\w+)", d)
        if m:
            if m.group(1) == "define":
                result["macros"].add(m.group(2))
                result["macros_defined"].add(m.group(2))
            else:
                result["macros"].discard(m.group(2))
        m = re.match(r"#\s*pragma\s+(.*)", d)
        if m:
            words = m.group(1).split()
            if words[:3] == ["GCC", "diagnostic", "push"]:
                result["pragmas"].add("diagnostic")
            elif words[:3] == ["GCC", "diagnostic", "pop"]:
                result["pragmas"].discard("diagnostic")
            elif words[:2] != ["GCC", "diagnostic"] and words[:1] != ["once"]:
                result["pragmas"].add(" ".join(words))
    for i, t in enumerate(toks):
        if re.match(r"[A-Za-z_]\w*$", t) and t not in _KEYWORDS:
            if i > 0 and toks[i - 1] in (".", "->", "::"):
                continue
            result["uses"].add(t)
    stack = [Scope("file")]
    stmt = []
    i = 0
    while i < len(toks):
        t = toks[i]
        top = stack[-1]
        at_namespace_scope = top.kind in ("file", "anon", "namespace")
        if at_namespace_scope and not stmt and t == "namespace":
            j = i + 1
            name = []
            while j < len(toks) and toks[j] not in ("{", "=", ";"):
                if toks[j] != "inline":
                    name.append(toks[j])
                j += 1
            if j < len(toks) and toks[j] == "{":
                parts = "".join(name).split("::") if name else []
                if not parts:
                    stack.append(Scope("anon"))
                for part in parts:
                    stack.append(Scope("namespace", part))
                stack[-1].parts = max(len(parts), 1)
                i = j + 1
                continue
            if len(name) == 1:  # a namespace alias
                _record(result, stack, name[0], any(s.kind == "anon" for s in stack))
            i = _skip_to(toks, j, ";") + 1
            continue
        if at_namespace_scope and not stmt and t == "using" and toks[i + 1:i + 2] == ["namespace"]:
            j = _skip_to(toks, i, ";")
            if top.kind in ("file", "anon"):
                result["using"].add("".join(toks[i + 2:j]))
            i = j + 1
            continue
        if at_namespace_scope and not stmt and t == "extern" and toks[i + 2:i + 3] == ["{"]:
            stack.append(Scope("linkage"))  # extern "C" { ... }: still namespace scope
            stack[-1].kind = top.kind
            stack[-1].name = None
            stack[-1].linkage = True
            i += 3
            continue
        if t == "{":
            if at_namespace_scope and stmt and stmt[0] != "{":
                j = _skip_balanced(toks, i, "{", "}")
                _declare(result, stack, stmt + toks[i:j])
            stack.append(Scope("block"))
            i += 1
            continue
        if t == "}":
            closed = stack.pop() if len(stack) > 1 else stack[0]
            if closed.kind in ("anon", "namespace") or getattr(closed, "linkage", False):
                for _ in range(getattr(closed, "parts", 1) - 1):
                    stack.pop()
                stmt = []
            elif stack[-1].kind in ("file", "anon", "namespace") and stmt:
                # a function's body ends its definition; a class or an initializer goes on to ';'
                stmt = ["{"] if stmt[0] == "{" or _continues(stmt) else []
            i += 1
            continue
        if at_namespace_scope:
            if t == ";":
                if stmt and stmt[0] != "{":
                    _declare(result, stack, stmt + [";"])
                stmt = []
            else:
                stmt.append(t)
        i += 1
    return result


def _continues(stmt):
    """Whether a namespace-scope declaration goes on after the braces it opened: a
    class, an enumeration or an initializer does, a function's body does not."""
    s = stmt
    while s and s[0] == "template":
        s = s[_skip_balanced(s, 1, "<", ">"):]
    k = 0
    while k < len(s) and s[k] in ("static", "inline", "constexpr", "const", "extern", "typedef"):
        k += 1
    if k < len(s) and s[k] in ("struct", "class", "union", "enum", "using"):
        return True
    depth = 0
    for t in s:
        if t in "([":
            depth += 1
        elif t in ")]":
            depth -= 1
        elif depth == 0 and t == "=":
            return True
    return "(" not in s


def _skip_to(toks, i, tok):
    while i < len(toks) and toks[i] != tok:
        i += 1
    return i


def _declare(result, stack, stmt):
    if not stmt or stmt[0] == "{":
        return
    name, enumerators = _declared_name(stmt)
    local = any(s.kind == "anon" for s in stack) or stmt[0] == "using"
    if name and name in stmt:
        at = stmt.index(name)
        before, after = stmt[:at], stmt[at + 1:at + 2]
        variable = after != ["("]
        if "static" in before or (variable and ("const" in before or "constexpr" in before)
                                  and "extern" not in before and "inline" not in before):
            local = True
    for n in ([name] if name else []) + enumerators:
        _record(result, stack, n, local)


def _record(result, stack, name, local):
    (result["local"] if local else result["defined"]).add(name)
    namespace = "::".join(s.name for s in stack if s.kind == "namespace" and s.name)
    if namespace:
        result["members"].setdefault(namespace, set()).add(name)


def clashes(batch, members, undone=(), needs_undone=None):
    """The clashes of one batch (a list of (path, analysis) in the order compiled), as
    (earlier, later, reason, the file to compile on its own); members maps a namespace
    to the names declared in it. undone are the macros that the batch undefines after
    each file; needs_undone maps a header's macro to those of them its expansion uses:
    a file that uses one without defining them itself finds them undefined after the
    first file of its batch."""
    found = []
    needs_undone = needs_undone or {}
    for b_index, (b_path, b) in enumerate(batch[1:], 1):
        for macro in sorted(b["uses"] & set(needs_undone)):
            missing = needs_undone[macro] - b["macros_defined"]
            if missing:
                found.append((batch[0][0], b_path, f"uses {macro}, whose {', '.join(sorted(missing))} "
                              "is undefined after each file of the batch", b_path))
    for a_index, (a_path, a) in enumerate(batch):
        for b_path, b in batch[a_index + 1:]:
            reasons = []
            left = a["macros"] - set(undone)
            if left:
                reasons.append("macros left defined: " + ", ".join(sorted(left)))
            if a["pragmas"]:
                reasons.append("#pragma left in force: " + ", ".join(sorted(a["pragmas"])))
            shared = a["local"] & b["uses"]
            if shared:
                reasons.append("uses names local to the earlier file: " + ", ".join(sorted(shared)))
            both = (a["defined"] | a["local"]) & (b["defined"] | b["local"]) - shared
            if both:
                reasons.append("both define: " + ", ".join(sorted(both)))
            for namespace in sorted(a["using"] - b["using"]):
                names = set()
                for ns, declared in members.items():
                    if ns == namespace or ns.endswith("::" + namespace):
                        names |= declared
                hit = names & b["uses"]
                if hit:
                    reasons.append(f"uses names of namespace {namespace}, opened by the earlier file: "
                                   + ", ".join(sorted(hit)))
            for reason in reasons:
                found.append((a_path, b_path, reason, a_path))
    return found


def _read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def _unity_batches(build):
    """Each unity source of the targets the build lists: (target, [included files])."""
    listing = os.path.join(build, "product_unity_targets.txt")
    if not os.path.exists(listing):
        return []
    with open(listing) as f:
        targets = [line.split() for line in f if line.strip()]
    # Only the unity sources the build compiles: an earlier configure step may have left others.
    with open(os.path.join(build, "build.ninja"), encoding="utf-8", errors="replace") as f:
        compiled = set(re.findall(r"[^\s$]*/Unity/unity_\w+\.cxx(?=[\s|]|$)", f.read(), re.M))
    compiled = {os.path.normpath(os.path.join(build, path)) for path in compiled}
    batches = []
    for name, binary_dir in targets:
        unity_dir = os.path.join(binary_dir, "CMakeFiles", name + ".dir", "Unity")
        if not os.path.isdir(unity_dir):
            continue
        for entry in sorted(os.listdir(unity_dir)):
            if os.path.normpath(os.path.join(unity_dir, entry)) in compiled:
                text = _read(os.path.join(unity_dir, entry))
                files = re.findall(r'^#include "([^"]+)"', text, re.M)
                undone = set(re.findall(r"^\s*#\s*undef\s+(\w+)", text, re.M))
                batches.append((f"{name}/{entry}", files, undone))
    return batches


def _namespace_members(paths):
    members = {}
    for path in paths:
        for ns, names in analyse(_read(path))["members"].items():
            members.setdefault(ns, set()).update(names)
    return members


def _headers_near(files):
    """The project's headers: what a namespace opened by `using namespace` declares."""
    roots = set()
    for f in files:
        parts = os.path.abspath(f).split(os.sep)
        for anchor in ("app", "base", "drawlib", "graphlib", "grid"):
            if anchor in parts:
                roots.add(os.sep.join(parts[:parts.index(anchor)]))
    headers = []
    for root in roots:
        for anchor in ("app", "base", "drawlib", "graphlib", "grid"):
            for folder, _, names in os.walk(os.path.join(root, anchor)):
                headers.extend(os.path.join(folder, n) for n in names if n.endswith(".h"))
    return headers


def _header_macros(headers):
    """Each macro the headers define, with the identifiers of its expansion."""
    macros = {}
    for path in headers:
        for d in strip(_read(path))[1]:
            m = re.match(r"#\s*define\s+(\w+)(\([^)]*\))?(.*)", d)
            if m:
                macros[m.group(1)] = set(re.findall(r"[A-Za-z_]\w*", m.group(3)))
    return macros


def _needs(header_macros, undone):
    return {m: body & undone for m, body in header_macros.items() if body & undone and m not in undone}


def group(files, size, members, undone=frozenset(), needs=None):
    """Groups the files (a list of (path, analysis) in the target's order) into batches
    of at most `size` in which no file clashes with another, in either order. A file
    that leaves a macro or a #pragma behind stays on its own (in no batch); one that
    needs a macro the batch undefines after each file only opens a batch."""
    needs = needs or {}
    groups = []
    for path, a in files:
        if (a["macros"] - set(undone)) or a["pragmas"]:
            continue
        opener_only = any(needs[m] - a["macros_defined"] for m in a["uses"] & set(needs))
        placed = False
        if not opener_only:
            for g in groups:
                if len(g) < size and not any(
                        clashes([member, (path, a)], members, undone) or clashes([(path, a), member], members, undone)
                        for member in g):
                    g.append((path, a))
                    placed = True
                    break
        if not placed:
            groups.append([(path, a)])
    return [[path for path, _ in g] for g in groups]


def main(argv):
    if len(argv) == 5 and argv[0] == "--group":
        size, undone, listing, out = int(argv[1]), set(argv[2].split(",")), argv[3], argv[4]
        targets = {}
        with open(listing) as f:
            for line in f:
                if line.strip():
                    target, path = line.rstrip("\n").split("\t")
                    targets.setdefault(target, []).append(path)
        all_files = sorted({p for paths in targets.values() for p in paths})
        headers = _headers_near(all_files)
        members = _namespace_members(all_files + headers)
        needs = _needs(_header_macros(headers), undone)
        with open(out, "w") as f:
            for target, paths in targets.items():
                analysed = [(p, analyse(_read(p))) for p in paths if p.endswith((".cpp", ".cc", ".cxx"))]
                for number, g in enumerate(group(analysed, size, members, undone, needs)):
                    if len(g) > 1:
                        for path in g:
                            f.write(f"{target}\t{path}\t{target}_{number}\n")
        return 0
    if len(argv) != 1:
        sys.exit(__doc__)
    batches = _unity_batches(argv[0])
    all_files = sorted({f for _, files, _ in batches for f in files})
    headers = _headers_near(all_files)
    members = _namespace_members(all_files + headers)
    header_macros = _header_macros(headers)
    count = 0
    for label, files, undone in batches:
        batch = [(f, analyse(_read(f))) for f in files]
        for earlier, later, reason, _ in clashes(batch, members, undone, _needs(header_macros, undone)):
            count += 1
            print(f"{label}: {later} after {earlier}: {reason}")
    if count:
        print(f"{count} clash(es): configure the build again (cmake), which forms the batches anew "
              "so that such files do not meet")
        return 1
    print(f"no clash in {len(batches)} batches")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
