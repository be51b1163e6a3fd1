#!/usr/bin/env python3
"""The duplicate rules of tools/resource_ids.py on small preprocessed scripts."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import resource_ids  # noqa: E402


class ResourceIds(unittest.TestCase):
    def test_an_id_in_two_tables_of_one_script_is_found(self):
        script = 'STRINGTABLE\nBEGIN\n  27200, "Define"\nEND\n# 3 "other.rc"\nSTRINGTABLE\nBEGIN\n  27200, "Plot"\nEND\n'
        self.assertEqual(resource_ids.duplicates(script), ['string id 27200: "Define" and "Plot"'])

    def test_ids_are_compared_by_value(self):
        cases = [
            ('  20000 + 8021, "a"\n  28021, "b"\n', 1),
            ('  (20000 + 182), "a"\n  0x4ED6, "b"\n', 1),  # 20182 both
            ('  27200L, "a"\n  27201, "b"\n', 0),
        ]
        for body, count in cases:
            with self.subTest(body=body):
                script = "STRINGTABLE\nBEGIN\n" + body + "END\n"
                self.assertEqual(len(resource_ids.duplicates(script)), count)

    def test_texts_with_doubled_quotes_and_braces_are_read_whole(self):
        strings, _ = resource_ids.collect('STRINGTABLE\n{\n  1 "say ""END"", then, go"\n  2, "x"\n}\n')
        self.assertEqual(strings, [(1, 'say ""END"", then, go'), (2, "x")])

    def test_template_names_are_found_twice_whatever_their_case(self):
        script = 'FactPlot DIALOG 0, 0, 10, 10\nBEGIN\nEND\n"FACTPLOT" DIALOGEX 0, 0, 10, 10\nBEGIN\nEND\nOther DIALOG 0, 0, 1, 1\n'
        self.assertEqual(resource_ids.duplicates(script), ["dialog template FACTPLOT given twice"])

    def test_an_id_that_is_not_a_number_is_an_error(self):
        with self.assertRaises(ValueError):
            resource_ids.collect('STRINGTABLE\nBEGIN\n  IDS_UNKNOWN, "a"\nEND\n')


if __name__ == "__main__":
    unittest.main()
