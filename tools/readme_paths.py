#!/usr/bin/env python3
"""Finds the paths that the README names and the checkout does not hold.

    readme_paths.py ROOT [FILE]

Reads FILE (ROOT/README.md by default) and takes every word, in backticks, in a code
block or in the text, that starts with the name of a file or folder at the top of
ROOT and a slash (`app/shell/ProgramState.cpp`, the script of `python3
tools/function_lengths.py ...`): it names a path of the checkout. A path with a
wildcard (`app/shell/TableControl.*`) is there when a file matches it. What a build
makes (build/...) and words with a placeholder (`app/<subsystem>/tests/`) are left
out; a full stop or comma after a path ends it.

Prints each missing path with its line and exits 1 when there is one.
"""
import glob
import os
import re
import sys



def named_paths(text, tops):
    """(line, path) for each word of the text that starts with one of the top-level
    names `tops` and a slash."""
    word = re.compile(r"(?<![\w/.<>$-])((?:%s)/[\w./*?<>-]*)" % "|".join(re.escape(t) for t in sorted(tops)))
    found = []
    for number, line in enumerate(text.splitlines(), 1):
        for m in word.finditer(line):
            path = m.group(1).rstrip(".")
            if "<" not in path and ">" not in path:
                found.append((number, path))
    return found


def missing(root, text):
    tops = {name for name in os.listdir(root) if name not in ("build", ".git")}
    out = []
    for number, path in named_paths(text, tops):
        full = os.path.join(root, path)
        if any(c in path for c in "*?["):
            there = bool(glob.glob(full))
        else:
            there = os.path.exists(full)
        if not there:
            out.append((number, path))
    return out


def main(argv):
    root = argv[1]
    readme = argv[2] if len(argv) > 2 else os.path.join(root, "README.md")
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    gone = missing(root, text)
    for number, path in gone:
        print(f"{os.path.basename(readme)}:{number}: {path} does not exist")
    return 1 if gone else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
