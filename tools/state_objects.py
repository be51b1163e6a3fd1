#!/usr/bin/env python3
"""Lists the program's mutable objects that are not state records.

    state_objects.py BUILD_DIR [SOURCE_ROOT]

Reads the symbol table (x86_64-w64-mingw32-nm) of every product object below
BUILD_DIR (test objects and objects of tests' folders left out) and collects the
writable objects: those in the data and zero-filled sections. An object is a state
record when it is the static inside an accessor that a subsystem's table of state
records names (`FreshRecord<Record, mAccessor>` or `&mAccessor` in a
*StateRecords.cpp / *StateRecord.cpp file below SOURCE_ROOT/app or /graphlib). An object kept on
purpose outside the records (a service slot the start-up installers fill, a fact of
the process such as a registered window class) is listed with its reason in
tools/state_objects_kept.txt as "object-file-stem symbol  # reason".

Prints every other writable object as "object: symbol" and their count; exit status
0 always (the figure is reported, not enforced).
"""
import os
import re
import subprocess
import sys

SKIP = re.compile(r"guard variable|^\.|__emutls|refptr|vtable for|typeinfo|_ZT[VIS]|"
                  r"\.ctors|\.dtors|\.CRT|\.tls|\.rdata|\.lcomm|__imp_")
ACCESSOR_ROW = re.compile(r"FreshRecord<[^;{}]*?,\s*&?([\w:]+)\s*>|&([\w:]+)\s*[,}]")
STATIC_IN = re.compile(r"(\w+)(?:\[abi:\w+\])?\(\)::")


def record_accessors(root):
    names = set()
    for top in ("app", "graphlib"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if not re.search(r"StateRecords?\.cpp$", name):
                    continue
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    for m in ACCESSOR_ROW.finditer(f.read()):
                        names.add((m.group(1) or m.group(2)).split("::")[-1])
    return names


def kept(root):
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


def main():
    build = sys.argv[1]
    root = sys.argv[2] if len(sys.argv) > 2 else "."
    accessors = record_accessors(root)
    # Only the objects the build still makes: an object left behind by a removed source
    # would be counted otherwise.
    targets = subprocess.run(["ninja", "-C", build, "-t", "targets", "all"],
                             capture_output=True, text=True).stdout
    current = {os.path.normpath(os.path.join(build, line.split(":", 1)[0]))
               for line in targets.splitlines() if line.split(":", 1)[0].endswith(".obj")}
    keep = kept(root)
    found = []
    for folder, _, files in os.walk(build):
        if any(word in folder.lower() for word in ("test", "bench", "drawlib", "googletest")):
            continue
        for name in sorted(files):
            if not name.endswith(".obj") or "test" in name.lower():
                continue
            path = os.path.join(folder, name)
            if os.path.normpath(path) not in current:
                continue
            out = subprocess.run(["x86_64-w64-mingw32-nm", "-C", path],
                                 capture_output=True, text=True).stdout
            stem = name[:-len(".obj")]
            rel = re.sub(r"CMakeFiles/[^/]+\.dir/(\.\./)*", "", os.path.relpath(path, build))[:-len(".obj")]
            for line in out.splitlines():
                parts = line.split(None, 2)
                if len(parts) != 3 or parts[1] not in "bBdD":
                    continue
                symbol = parts[2]
                if SKIP.search(symbol):
                    continue
                m = STATIC_IN.search(symbol)
                if m and m.group(1) in accessors:
                    continue
                if (os.path.basename(stem), symbol) in keep:
                    continue
                found.append(f"{rel}: {symbol}")
    for line in sorted(found):
        print(line)
    print(f"{len(found)} mutable objects outside the state records")


if __name__ == "__main__":
    main()
