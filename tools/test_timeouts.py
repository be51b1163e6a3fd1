#!/usr/bin/env python3
"""Finds the tests of a build that have no time limit.

    test_timeouts.py CTEST BUILD_DIR

Lists the build's tests with CTEST --show-only=json-v1 and prints each test without a
TIMEOUT property (a test without one could wait unseen until the whole run is
stopped); exits 1 when there is one. Every test gets a limit through the CMake
helpers (qvx_test_timeouts, cmake/Quorvex.cmake).
"""
import json
import subprocess
import sys


def untimed(listing):
    """The names of the tests in a json-v1 listing that have no TIMEOUT."""
    names = []
    for test in listing.get("tests", []):
        properties = {p.get("name"): p.get("value") for p in test.get("properties", [])}
        if not properties.get("TIMEOUT"):
            names.append(test["name"])
    return names


def main(argv):
    ctest, build = argv[1], argv[2]
    out = subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1"], capture_output=True, text=True,
                         check=True).stdout
    names = untimed(json.loads(out))
    for name in names:
        print(f"{name}: no TIMEOUT")
    return 1 if names else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
