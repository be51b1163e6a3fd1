#!/usr/bin/env python3
"""The time-limit check: which tests of a CTest listing have no TIMEOUT."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import test_timeouts  # noqa: E402


class Untimed(unittest.TestCase):
    def test_tests_without_a_limit_are_named(self):
        listing = {"kind": "ctestInfo", "tests": [
            {"name": "timed", "properties": [{"name": "TIMEOUT", "value": 300},
                                             {"name": "WORKING_DIRECTORY", "value": "bin"}]},
            {"name": "other_properties", "properties": [{"name": "LABELS", "value": ["fuzz"]}]},
            {"name": "no_properties"},
            {"name": "zero", "properties": [{"name": "TIMEOUT", "value": 0}]},
        ]}
        self.assertEqual(test_timeouts.untimed(listing), ["other_properties", "no_properties", "zero"])

    def test_an_empty_build_has_none(self):
        self.assertEqual(test_timeouts.untimed({"kind": "ctestInfo"}), [])


if __name__ == "__main__":
    unittest.main()
