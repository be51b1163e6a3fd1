#!/usr/bin/env python3
"""Compares a graph file with an outline written by hand.

    graph_outline.py OUTLINE GRAPHFILE

Both are read as records, one per line, in the graph file's own text form; blanks
at the start of a line are ignored, so an outline may indent its records by depth.
A record is a list of fields: a quoted string (with its backslash escapes) is one
field, anything else is a run of non-blank characters. An outline record matches a
graph-file record when they have the same number of fields and each pair matches:
an outline field "*" matches any one field; two numbers match when they differ by
at most 1E-6 of the larger magnitude or by at most 1E-7; other fields must be
equal. An outline line "..." matches any run of records, none included.

Exit status 0 when the graph file matches, 1 when it does not (the first record
that differs is shown), 2 when a file cannot be read.
"""
import re
import sys

NUMBER = re.compile(r"[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?$")
FIELD = re.compile(r'"(?:[^"\\]|\\.)*"|\S+')
REL_TOL = 1e-6
ABS_TOL = 1e-7


def fields(record):
    return FIELD.findall(record)


def field_matches(want, got):
    if want == "*" or want == got:
        return True
    if NUMBER.match(want) and NUMBER.match(got):
        a, b = float(want), float(got)
        return abs(a - b) <= max(ABS_TOL, REL_TOL * max(abs(a), abs(b)))
    return False


def record_matches(want, got):
    w, g = fields(want), fields(got)
    return len(w) == len(g) and all(field_matches(x, y) for x, y in zip(w, g))


def records(text):
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()  # the end of the last line
    return [line.rstrip("\r").lstrip(" \t") for line in lines]


def compare(outline, graph):
    """None when the records of `graph` match the outline, else (outline index,
    graph index) of the first record that differs, either index past the end when
    that side ran out. Where "..." lets the match go several ways, the difference
    shown is the one that got furthest into the outline (then into the graph file)."""
    o = g = 0
    star = None  # (outline index after the last "...", graph index it resumes at)
    worst = None
    while g < len(graph):
        if o < len(outline) and outline[o] == "...":
            star = (o + 1, g)
            o += 1
        elif o < len(outline) and record_matches(outline[o], graph[g]):
            o += 1
            g += 1
        else:
            if worst is None or (o, g) > worst:
                worst = (o, g)
            if star is None:
                return worst
            # The last "..." takes one more record and the match starts again.
            star = (star[0], star[1] + 1)
            o, g = star
    while o < len(outline) and outline[o] == "...":
        o += 1
    if o == len(outline):
        return None
    return (o, g) if worst is None or (o, g) >= worst else worst


def describe(outline, graph, where):
    o, g = where
    want = outline[o] if o < len(outline) else None
    got = graph[g] if g < len(graph) else None
    lines = ["graph file record %d differs from outline line %d" % (g + 1, o + 1)]
    lines.append("  outline:    " + ("[%s]" % want if want is not None else "(no more records)"))
    lines.append("  graph file: " + ("[%s]" % got if got is not None else "(no more records)"))
    return "\n".join(lines)


def main(argv):
    if len(argv) != 3:
        print("usage: graph_outline.py OUTLINE GRAPHFILE", file=sys.stderr)
        return 2
    texts = []
    for path in argv[1:]:
        try:
            with open(path, encoding="latin-1", newline="") as f:
                texts.append(f.read())
        except OSError as e:
            print("graph_outline: cannot read %s: %s" % (path, e.strerror), file=sys.stderr)
            return 2
    outline, graph = records(texts[0]), records(texts[1])
    where = compare(outline, graph)
    if where is None:
        return 0
    print("%s: %s" % (argv[2], describe(outline, graph, where)))
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
