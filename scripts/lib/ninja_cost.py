#!/usr/bin/env python3
"""Runs ninja in a build folder and prints what the build cost: processor-seconds (every
step's time in .ninja_log added up, and the processor time the build's processes really
used, which a loaded machine does not inflate), wall time, steps, the split by kind of step
and the slowest objects and links.
Usage: ninja_cost.py BUILD_DIR [NINJA ARGUMENTS...]   (ninja's output goes to
BUILD_DIR/ninja.out)."""
import os
import resource
import subprocess
import sys
import time


def kind(output):
    """The kind of a build step, by what it writes."""
    if output.endswith(".obj") or output.endswith(".o"):
        test = ("/tests/" in output or "/libtests/" in output or "googletest/" in output
                or "_test.cpp" in output or "_tests.dir/" in output)
        return "test objects" if test else "product objects"
    if output.endswith((".exe", ".dll")):
        return "links"
    if output.endswith(".a"):
        return "archives"
    return "other steps"


def main():
    build = sys.argv[1]
    start = time.monotonic()
    with open(os.path.join(build, "ninja.out"), "w") as out:
        done = subprocess.run(["ninja", "-C", build] + sys.argv[2:], stdout=out, stderr=subprocess.STDOUT)
    end = time.monotonic()
    if done.returncode != 0:
        with open(os.path.join(build, "ninja.out")) as f:
            sys.stdout.write("".join(f.readlines()[-30:]))
        sys.exit("the build failed")
    used = resource.getrusage(resource.RUSAGE_CHILDREN)
    steps = {}
    with open(os.path.join(build, ".ninja_log")) as f:
        for line in f:
            if line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 4:
                continue
            begin, finish, output = int(fields[0]), int(fields[1]), fields[3]
            # A step that writes several outputs is logged once for each: count it once.
            key = (begin, finish, fields[4] if len(fields) > 4 else output)
            steps.setdefault(key, output)
    rows = [((finish - begin) / 1000.0, output) for (begin, finish, _), output in steps.items()]
    total = sum(t for t, _ in rows)
    print(f"processor-seconds: {total:.0f} (steps' times added up); "
          f"{used.ru_utime + used.ru_stime:.0f} used by the build's processes")
    print(f"wall time:         {end - start:.0f} s")
    print(f"steps:             {len(rows)}")
    print(f"processors:        {os.cpu_count()}")
    split = {}
    for t, output in rows:
        k = kind(output)
        n, s = split.get(k, (0, 0.0))
        split[k] = (n + 1, s + t)
    print("by kind:")
    for k in ("test objects", "product objects", "links", "archives", "other steps"):
        n, s = split.get(k, (0, 0.0))
        mean = s / n if n else 0.0
        print(f"  {k:16} {n:5} steps {s:8.0f} s  ({mean:.1f} s each)")
    print("slowest objects and links:")
    slow = sorted((r for r in rows if kind(r[1]) in ("test objects", "product objects", "links")),
                  reverse=True)[:15]
    for t, output in slow:
        print(f"  {t:7.1f} s  {output}")


if __name__ == "__main__":
    main()
