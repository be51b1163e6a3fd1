#!/usr/bin/python3
# Makes the Excel fixtures of the reader's tests (run in this folder):
# - book1904.xls, BIFF8 by python3-xlwt: the 1904 date system, a date and a time
#   format, a Latin-1 text, a text outside Latin-1 and a shared string so long that it
#   goes on in CONTINUE records;
# - two_sheets_biff5.xls, two_sheets_biff8.xls, two_sheets_dual.xls by ssconvert
#   (excel_biff7, excel_biff8, excel_dsf) from sheet1.csv and sheet2.csv merged into
#   two sheets;
# - biff2.xls, biff3.xls, biff4.xls assembled here record by record; python3-xlrd
#   reads each back and the values it gives are checked below.
import os
import struct
import subprocess

import xlrd
import xlwt


def book1904():
    book = xlwt.Workbook()
    book.dates_1904 = True
    sheet = book.add_sheet('data')
    date = xlwt.easyxf(num_format_str='YYYY-MM-DD')
    time = xlwt.easyxf(num_format_str='h:mm')
    sheet.write(0, 0, 'name')
    sheet.write(0, 1, 'when')
    sheet.write(0, 2, 'time')
    sheet.write(1, 0, 'caf\u00e9')
    sheet.write(1, 1, 35000, date)
    sheet.write(1, 2, 0.5, time)
    sheet.write(2, 0, '\u03a9mega')
    sheet.write(2, 1, 1.5)
    sheet.write(3, 0, 'x' * 9000 + 'end')
    sheet.write(3, 1, 'after')
    book.save('book1904.xls')


def two_sheets():
    with open('sheet1.csv', 'w') as f:
        f.write('a,b,c\n1,2,3\n4,5,6\n')
    with open('sheet2.csv', 'w') as f:
        f.write('x,y\n7,8\n9,10\n11,12\n')
    for kind, name in (('excel_biff7', 'two_sheets_biff5.xls'), ('excel_biff8', 'two_sheets_biff8.xls'),
                       ('excel_dsf', 'two_sheets_dual.xls')):
        subprocess.run(['ssconvert', '-T', 'Gnumeric_Excel:' + kind, '--merge-to=' + name, 'sheet1.csv',
                        'sheet2.csv'], check=True, capture_output=True)
    os.remove('sheet1.csv')
    os.remove('sheet2.csv')


def record(kind, body):
    return struct.pack('<HH', kind, len(body)) + body


def old_biff(version):
    """A worksheet of BIFF2, 3 or 4: a date format, a number, a date, a text, a
    boolean, a formula with a number and one with a text result."""
    bof = {2: 0x0009, 3: 0x0209, 4: 0x0409}[version]
    out = record(bof, struct.pack('<HH', 0, 0x10) + (b'' if version == 2 else b'\0\0'))
    def fmt(text):
        head = struct.pack('<H', 1) if version == 4 else b''
        return record(0x041E if version == 4 else 0x001E, head + bytes([len(text)]) + text)
    out += fmt(b'General') + fmt(b'm/d/yy')
    if version == 2:
        out += record(0x0000, struct.pack('<HHHH', 0, 3, 0, 3))
        addr = lambda r, c, f=0: struct.pack('<HHBBB', r, c, 0, f, 0)
        out += record(0x0003, addr(0, 0) + struct.pack('<d', 2.5))
        out += record(0x0002, addr(0, 1, 1) + struct.pack('<H', 30000))
        out += record(0x0004, addr(0, 2) + bytes([5]) + b'hello')
        out += record(0x0005, addr(1, 0) + bytes([1, 0]))
        out += record(0x0006, addr(1, 1) + struct.pack('<d', 7.25) + b'\0\0')
        out += record(0x0006, addr(2, 0) + bytes([0, 0, 0, 0, 0, 0, 0xFF, 0xFF]) + b'\0\0')
        out += record(0x0007, bytes([3]) + b'abc')
    else:
        xf = (lambda f: record(0x0243, bytes([0, f]) + bytes(10))) if version == 3 else \
             (lambda f: record(0x0443, bytes([0, f]) + bytes(10)))
        out += xf(0) + xf(1)
        out += record(0x0200, struct.pack('<HHHHH', 0, 3, 0, 3, 0))
        addr = lambda r, c, x=0: struct.pack('<HHH', r, c, x)
        out += record(0x0203, addr(0, 0) + struct.pack('<d', 2.5))
        out += record(0x027E, addr(0, 1, 1) + struct.pack('<I', 30000 << 2 | 2))
        out += record(0x0204, addr(0, 2) + struct.pack('<H', 5) + b'hello')
        out += record(0x0205, addr(1, 0) + bytes([1, 0]))
        out += record(0x027E, addr(1, 1) + struct.pack('<I', 1234 << 2 | 3))
        formula = 0x0206 if version == 3 else 0x0406
        out += record(formula, addr(2, 0) + bytes([0, 0, 0, 0, 0, 0, 0xFF, 0xFF]) + b'\0\0\0\0')
        out += record(0x0207, struct.pack('<H', 3) + b'abc')
    out += record(0x000A, b'')
    name = 'biff%d.xls' % version
    with open(name, 'wb') as f:
        f.write(out)
    sheet = xlrd.open_workbook(name, formatting_info=False).sheet_by_index(0)
    got = [[(c.ctype, c.value) for c in sheet.row(r)] for r in range(sheet.nrows)]
    second = 7.25 if version == 2 else 12.34
    expected = [[(xlrd.XL_CELL_NUMBER, 2.5), (xlrd.XL_CELL_DATE, 30000.0), (xlrd.XL_CELL_TEXT, 'hello')],
                [(xlrd.XL_CELL_BOOLEAN, 1), (xlrd.XL_CELL_NUMBER, second), (xlrd.XL_CELL_EMPTY, '')],
                [(xlrd.XL_CELL_TEXT, 'abc'), (xlrd.XL_CELL_EMPTY, ''), (xlrd.XL_CELL_EMPTY, '')]]
    assert got == expected, (name, got)


def check_books():
    book = xlrd.open_workbook('book1904.xls')
    assert book.datemode == 1
    rows = [[(c.ctype, c.value) for c in book.sheet_by_index(0).row(r)] for r in range(4)]
    assert rows[1] == [(xlrd.XL_CELL_TEXT, 'caf\u00e9'), (xlrd.XL_CELL_DATE, 35000.0), (xlrd.XL_CELL_DATE, 0.5)]
    assert rows[2][0] == (xlrd.XL_CELL_TEXT, '\u03a9mega') and rows[3][0][1] == 'x' * 9000 + 'end', rows
    for name, version in (('two_sheets_biff5.xls', 50), ('two_sheets_biff8.xls', 80), ('two_sheets_dual.xls', 80)):
        book = xlrd.open_workbook(name)
        assert book.biff_version == version, (name, book.biff_version)
        cells = [[[c.value for c in s.row(r)] for r in range(s.nrows)] for s in book.sheets()]
        assert cells == [[['a', 'b', 'c'], [1, 2, 3], [4, 5, 6]], [['x', 'y'], [7, 8], [9, 10], [11, 12]]], name


book1904()
two_sheets()
check_books()
for v in (2, 3, 4):
    old_biff(v)
