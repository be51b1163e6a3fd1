#!/usr/bin/env python3
"""The README path check: which words name paths, and which of those are missing."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import readme_paths  # noqa: E402

# Paths in backticks, in a command, in a code block and in the text; a wildcard that
# matches and one that does not; what the build makes, a placeholder, a folder that is
# not at the top, a path inside a longer one, and a sentence's full stop.
README = """# Fixture
- `app/`: the program; `app/shell/Frame.cpp` and `app/shell/Gone.cpp`.
- the binding (`app/tablecontrol/TableControl.*`), not `app/shell/TableControl.*`.
- `python3 tools/check.py --limit 100 . app`; `build/bin/qvxapp.exe`; `app/<subsystem>/tests/`.
- `shell/Frame.cpp` below app, ../app/missing.txt and $PWD/app/missing.txt are no top-level paths.
```
scripts/run.sh      # runs it
scripts/gone.sh
```
The tests live in app/shell/tests. The old one was tools/old.py.
"""


class Paths(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        root = self.dir.name
        for path in ("app/shell/Frame.cpp", "app/shell/tests/a_test.cpp", "app/tablecontrol/TableControl.h",
                     "tools/check.py", "scripts/run.sh"):
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            open(os.path.join(root, path), "w").close()
        os.makedirs(os.path.join(root, "build", "bin"))
        self.root = root

    def tearDown(self):
        self.dir.cleanup()

    def test_every_top_level_path_is_found(self):
        tops = {"app", "tools", "scripts"}
        self.assertEqual([p for _, p in readme_paths.named_paths(README, tops)],
                         ["app/", "app/shell/Frame.cpp", "app/shell/Gone.cpp", "app/tablecontrol/TableControl.*",
                          "app/shell/TableControl.*", "tools/check.py", "scripts/run.sh", "scripts/gone.sh",
                          "app/shell/tests", "tools/old.py"])

    def test_missing_paths_with_their_lines(self):
        self.assertEqual(readme_paths.missing(self.root, README),
                         [(2, "app/shell/Gone.cpp"), (3, "app/shell/TableControl.*"), (8, "scripts/gone.sh"),
                          (10, "tools/old.py")])

    def test_the_verdict(self):
        path = os.path.join(self.root, "README.md")
        with open(path, "w") as f:
            f.write(README)
        self.assertEqual(readme_paths.main(["readme_paths.py", self.root]), 1)
        with open(path, "w") as f:
            f.write("`app/shell/Frame.cpp` and `app/tablecontrol/TableControl.*`\n")
        self.assertEqual(readme_paths.main(["readme_paths.py", self.root]), 0)


if __name__ == "__main__":
    unittest.main()
