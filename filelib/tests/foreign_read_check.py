#!/usr/bin/python3
# Independent tools read the foreign files the writers made in the test program's run
# (run in the test programs' folder): python3-dbfread and ssconvert the dBase table
# of DBaseFile.WritesTheFileOtherToolsRead.
import csv
import datetime
import subprocess
import sys
import tempfile

import dbfread

failures = []


def check(what, got, expected):
    if got != expected:
        failures.append(f"{what}: {got!r}, expected {expected!r}")


table = dbfread.DBF('qvxfile_for_dbfread.dbf')
check('dBase fields', [(f.name, f.type, f.length, f.decimal_count) for f in table.fields],
      [('HEIGHT', 'N', 19, 5), ('NAME', 'C', 6, 0), ('BORN', 'D', 8, 0)])
check('dBase records', [dict(r) for r in table], [
    {'HEIGHT': 1.5, 'NAME': 'ann', 'BORN': datetime.date(2024, 2, 29)},
    {'HEIGHT': None, 'NAME': 'bob', 'BORN': None},
    {'HEIGHT': -1234.125, 'NAME': 'cid', 'BORN': datetime.date(1900, 1, 1)},
])
check('dBase last update', table.date, datetime.datetime.now(datetime.timezone.utc).date())


def ssconvert_rows(name):
    with tempfile.TemporaryDirectory() as folder:
        out = folder + '/out.csv'
        subprocess.run(['ssconvert', name, out], check=True, capture_output=True)
        with open(out, newline='') as f:
            return list(csv.reader(f))


rows = ssconvert_rows('qvxfile_for_dbfread.dbf')
check('ssconvert dBase names', rows[0], ['HEIGHT', 'NAME', 'BORN'])
check('ssconvert dBase first row', rows[1], ['1.5', 'ann', '2024/02/29'])
check('ssconvert dBase last row', rows[3], ['-1234.125', 'cid', '1900/01/01'])

if failures:
    print('\n'.join(failures))
    sys.exit(1)
print('the independent tools read the written files as expected')
