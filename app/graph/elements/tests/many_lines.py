#!/usr/bin/env python3
"""Writes a transcript of a PLOT with 30,000 SYMBOL subcommand lines into the
folder given: the script, the Session text it must give and the outline of its
graph. Each SYMBOL line makes one more symbol element, numbered symbol1 ...
symbol30000 in the legend and among the data; the last one's number shows that
every line was read and numbered once. The build writes the files at configure
time (30,000 lines are no file to keep in the tree)."""
import pathlib
import sys

LINES = 30000
NAME = "plot_30000_symbol_lines"
X = [1, 2, 3, 4, 5, 6, 7, 8]  # C1
Y = [2, 1, 4, 3, 6, 5, 8, 7]  # C2

# A plot's axis reaches 3 percent of the data range beyond the data: 1..8 has the
# scale 0.79..8.21, and a value v is drawn at (2 (v - lo) / (hi - lo) - 1) x 0.99995.
LO, HI = 1 - 0.03 * 7, 8 + 0.03 * 7


def drawn(v):
    return (2 * (v - LO) / (HI - LO) - 1) * 0.99995


def script():
    head = [
        "# PLOT with 30,000 SYMBOL lines: each line is one more symbol element,",
        "# symbol1 ... symbol30000 (the outline names every one in the legend).",
        "GPRO", "SET C1", " ".join(map(str, X)), "END", "SET C2", " ".join(map(str, Y)), "END",
        "PLOT C2*C1;",
    ]
    return head + ["SYMBOL;"] * (LINES - 1) + ["SYMBOL.", "NOTE the session goes on"]


def session(lines):
    out = []
    mode = "QVX > "
    for line in lines:
        out.append(mode + line)
        if line == "GPRO":
            out += ["* NOTE  * Professional Graphics are enabled.",
                    "          Standard Graphics are disabled.",
                    "          Use the GSTD command to enable Standard Graphics."]
        if line.startswith("SET "):
            mode = "DATA> "
        elif line == "END" or line.endswith("."):
            mode = "QVX > "
        elif line.endswith(";"):
            mode = "SUBC> "
    return out + ["QVX > STOP"]


def symbol_points(n):
    rows = [f'S "symbol{n}" 0', 'S "points" 0', "..."]
    for row, (x, y) in enumerate(zip(X, Y), start=1):
        rows += ['S "" 0', f'A "user value" "{row}"', f"G marker 0 {drawn(x):.9g} {drawn(y):.9g} 0", "E"]
    return rows + ["E", "E"]


def outline():
    legend = ["...", 'S "legend" 0', "..."]
    for n in range(1, LINES + 1):
        legend += [f'S "symbol{n}" 0', "E"]
    legend.append("E")  # no symbol after the last
    data = ["...", 'S "data" 0', "..."] + symbol_points(1) + ["..."] + symbol_points(LINES)
    return legend + data + ["E", "E", 'S "labels" 0', "..."]


def main(folder):
    where = pathlib.Path(folder)
    where.mkdir(parents=True, exist_ok=True)
    lines = script()
    files = {f"{NAME}.qvx": lines, f"{NAME}.out": session(lines), f"{NAME}.graph1.txt": outline()}
    for name, text in files.items():
        path = where / name
        content = "\n".join(text) + "\n"
        if not path.exists() or path.read_text() != content:
            path.write_text(content)


if __name__ == "__main__":
    main(sys.argv[1])
