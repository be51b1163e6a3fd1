#!/usr/bin/env python3
"""The outline comparer's matching rules, case by case."""
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import graph_outline  # noqa: E402

GRAPH = """qvxdraw graph file version 1
R
A "line pattern" "-- --"
G polyline 0 2 0.1 0.2 0 1 1 0
S "seg1" 0
G text 0 0.5 0.25 0 "Two words"
E
E
"""


class Matching(unittest.TestCase):
    def test_table(self):
        # (what the case shows, outline, None when it matches or the first
        # differing (outline line, graph record) counted from 1)
        cases = [
            ("the same records", GRAPH, None),
            ("leading blanks ignored on both sides",
             GRAPH.replace("\nS ", "\n    S ").replace("\nG text", "\n      G text"), None),
            ("a star stands for one field",
             GRAPH.replace('"line pattern" "-- --"', '"line pattern" *'), None),
            ("a star stands for one quoted field with blanks",
             GRAPH.replace('"Two words"', "*"), None),
            ("a star does not stand for two fields",
             GRAPH.replace("0 1 1 0\n", "*\n"), (4, 4)),
            ("a missing field differs", GRAPH.replace(" 0.25 ", " "), (6, 6)),
            ("within 1E-6 relative", GRAPH.replace(" 0.5 ", " 0.5000004 "), None),
            ("beyond 1E-6 relative", GRAPH.replace(" 0.5 ", " 0.500001 "), (6, 6)),
            ("within 1E-7 absolute near zero", GRAPH.replace("0.1 0.2 0 1", "0.1 0.2 9e-8 1"), None),
            ("beyond 1E-7 absolute near zero", GRAPH.replace("0.1 0.2 0 1", "0.1 0.2 2e-7 1"), (4, 4)),
            ("numbers in other forms", GRAPH.replace("0.1 0.2", "1e-1 .2"), None),
            ("a word is not a number", GRAPH.replace("G polyline", "G polygon"), (4, 4)),
            ("a quoted text compared exactly", GRAPH.replace("Two words", "Two  words"), (6, 6)),
            ("dots stand for a run of records",
             "qvxdraw graph file version 1\nR\n...\nE\nE\n", None),
            ("dots stand for no records",
             GRAPH.replace("R\n", "R\n...\n"), None),
            ("dots at the end stand for the rest", "qvxdraw graph file version 1\n...\n", None),
            ("dots alone stand for everything", "...\n", None),
            ("a record after dots must still come",
             "qvxdraw graph file version 1\n...\nS \"seg2\" 0\n...\n", (3, 9)),
            ("records after dots in their order",
             "...\nS \"seg1\" 0\n...\nA \"line pattern\" \"-- --\"\n...\n", (4, 9)),
            ("a record missing from the graph file", GRAPH + "E\n", (9, 9)),
            ("an extra record in the graph file", GRAPH.replace("E\nE\n", "E\n"), (8, 8)),
            ("an empty outline against records", "", (1, 1)),
            ("after dots, the difference that got furthest into the outline",
             "...\nS \"seg1\" 0\nG text 0 0.5 0.25 0 \"Three words\"\nE\n...\n", (3, 6)),
        ]
        graph = graph_outline.records(GRAPH)
        for name, outline, expected in cases:
            with self.subTest(name):
                where = graph_outline.compare(graph_outline.records(outline), graph)
                self.assertEqual(None if where is None else (where[0] + 1, where[1] + 1), expected)

    def test_first_difference_shown(self):
        with tempfile.TemporaryDirectory() as folder:
            outline = os.path.join(folder, "outline.txt")
            graph = os.path.join(folder, "graph1.qxg")
            with open(graph, "w") as f:
                f.write(GRAPH)
            with open(outline, "w") as f:
                f.write(GRAPH.replace("Two words", "Three words").replace("seg1", "seg9"))
            script = os.path.join(os.path.dirname(graph_outline.__file__), "graph_outline.py")
            run = subprocess.run([sys.executable, script, outline, graph], capture_output=True, text=True)
            self.assertEqual(run.returncode, 1)
            self.assertEqual(run.stdout,
                             graph + ": graph file record 5 differs from outline line 5\n"
                             '  outline:    [S "seg9" 0]\n'
                             '  graph file: [S "seg1" 0]\n')
            run = subprocess.run([sys.executable, script, outline, os.path.join(folder, "none.qxg")],
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 2)


if __name__ == "__main__":
    unittest.main()
