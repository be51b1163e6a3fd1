#!/usr/bin/python3
# Independent tools read the foreign files the writers made in the test program's run
# (run in the folder they are handed in): python3-dbfread and ssconvert the dBase table
# of DBaseFile.WritesTheFileOtherToolsRead, python3-xlrd and ssconvert the Excel file
# of ExcelWriter.WritesTheFileOtherToolsAndTheReaderRead (ssconvert takes no text
# from a BIFF2 file without XF records, so only its numbers are compared), wks2csv
# and ssconvert the Lotus file and wks2csv the Quattro Pro file of
# LotusQuattro.WritesTheFilesOtherToolsAndTheReadersRead (the dates are 35000 and
# 30000 days after 30 December 1899).
import csv
import datetime
import os
import subprocess
import sys
import tempfile

import dbfread
import xlrd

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
# The table's last-update date is the day it was written: the file's own time, not
# the time of this check, which may run after midnight.
written = datetime.datetime.fromtimestamp(os.path.getmtime('qvxfile_for_dbfread.dbf'), datetime.timezone.utc)
check('dBase last update', table.date, written.date())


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

book = xlrd.open_workbook('qvxfile_for_xlrd.xls', logfile=open('/dev/null', 'w'))
sheet = book.sheet_by_index(0)
check('Excel version', book.biff_version, 20)
check('Excel cells', [[(c.ctype, c.value) for c in sheet.row(r)] for r in range(sheet.nrows)], [
    [(xlrd.XL_CELL_TEXT, 'Height'), (xlrd.XL_CELL_TEXT, 'Name'), (xlrd.XL_CELL_TEXT, 'Born')],
    [(xlrd.XL_CELL_NUMBER, 1.5), (xlrd.XL_CELL_TEXT, 'ann'), (xlrd.XL_CELL_DATE, 35000.0)],
    [(xlrd.XL_CELL_EMPTY, ''), (xlrd.XL_CELL_TEXT, 'bob'), (xlrd.XL_CELL_DATE, 0.75)],
    [(xlrd.XL_CELL_NUMBER, -1234.125), (xlrd.XL_CELL_BOOLEAN, 1), (xlrd.XL_CELL_DATE, 35000.5)],
])
rows = ssconvert_rows('qvxfile_for_xlrd.xls')
check('ssconvert Excel numbers', [[r[0], r[2]] for r in rows[-3:]], [['1.5', '35000'], ['', '0.75'],
                                                                    ['-1234.125', '35000.5']])

day = lambda n: datetime.date(1899, 12, 30) + datetime.timedelta(days=n)
for name in ('qvxfile_for_wks2csv.wks', 'qvxfile_for_wks2csv.wq1'):
    got = subprocess.run(['wks2csv', name], capture_output=True, text=True).stdout.strip().split('\n')
    check('wks2csv ' + name, got, ['Col1,Col2,Col3', '"Height","Name","Born"',
                                   '"1.5","ann","%s"' % day(35000).strftime('%m/%d/%y'),
                                   '"-1234.5","bob","%s"' % day(30000).strftime('%m/%d/%y')])
check('ssconvert Lotus', ssconvert_rows('qvxfile_for_wks2csv.wks'), [
    ['Height', 'Name', 'Born'], ['1.5', 'ann', day(35000).strftime('%Y/%m/%d')],
    ['-1234.5', 'bob', day(30000).strftime('%Y/%m/%d')]])

if failures:
    print('\n'.join(failures))
    sys.exit(1)
print('the independent tools read the written files as expected')
