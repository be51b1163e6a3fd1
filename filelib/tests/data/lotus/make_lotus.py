#!/usr/bin/python3
# Assembles the Lotus 1-2-3, Symphony and Quattro Pro fixtures of the readers' tests
# record by record (run in this folder), and checks what wks2csv (libwps-tools) and,
# for the formats it reads, ssconvert make of each against the values written here
# (wks2csv reads no WK3 file assembled here, and only the first page of a notebook).
import struct
import subprocess


def record(kind, body):
    return struct.pack('<HH', kind, len(body)) + body


def wk1_cell(kind, fmt, col, row, value):
    return record(kind, struct.pack('<Bhh', fmt, col, row) + value)


def wk1(version, with_range=True):
    """A1 2.5; B1 the date 30000 as an INTEGER; C1 'abc; A2 a formula whose result
    is 7.25; B2 blank; C2 the label \\it's; A3 the date 30000 as a NUMBER; B3 12."""
    out = record(0x0000, struct.pack('<H', version))
    if with_range:
        out += record(0x0006, struct.pack('<HHHH', 0, 0, 2, 2))
    out += wk1_cell(0x000E, 0x02, 0, 0, struct.pack('<d', 2.5))
    out += wk1_cell(0x000D, 0x72, 1, 0, struct.pack('<h', 30000))
    out += wk1_cell(0x000F, 0x01, 2, 0, b"'abc\0")
    out += wk1_cell(0x0010, 0x02, 0, 1, struct.pack('<d', 7.25) + struct.pack('<H', 3) + b'\x01\x00\x03')
    out += wk1_cell(0x000C, 0x01, 1, 1, b'')
    out += wk1_cell(0x000F, 0x01, 2, 1, b"\\it's\0")
    out += wk1_cell(0x000E, 0x72, 0, 2, struct.pack('<d', 30000))
    out += wk1_cell(0x000D, 0x01, 1, 2, struct.pack('<h', 12))
    return out + record(0x0001, b'')


def ten_byte(value):
    """The 10-byte real of a value that is a whole number below 2^63."""
    if value == 0:
        return bytes(10)
    sign = 0x8000 if value < 0 else 0
    v = abs(int(value))
    e = v.bit_length() - 1
    return struct.pack('<QH', v << (63 - e), sign | (16383 + e))


def wk3_cell(kind, row, sheet, col, value):
    return record(kind, struct.pack('<HBB', row, sheet, col) + value)


def wk3():
    """Three sheets of two columns (A and B) and two rows: numbers, a small number,
    a label, a date (FORMAT of its row) and a formula with a text result."""
    bof = struct.pack('<HHHBBHBBHHH', 0x1000, 0x0004, 0, 0, 0, 1, 2, 1, 1, 0, 0) + bytes(6)
    out = record(0x0000, bof)
    out += record(0x0013, struct.pack('<BBH', 0, 0, 1) + bytes([0x01, 0, 0, 0, 0x72, 0, 0, 0]))
    out += wk3_cell(0x0017, 0, 0, 0, ten_byte(1500))
    out += wk3_cell(0x0018, 0, 0, 1, struct.pack('<h', 0x0033))
    out += wk3_cell(0x0017, 1, 0, 1, ten_byte(30000))
    out += wk3_cell(0x0016, 0, 1, 0, b"'sheet b\0")
    out += wk3_cell(0x0018, 1, 1, 1, struct.pack('<h', -14))
    out += wk3_cell(0x0017, 0, 2, 1, ten_byte(-7))
    out += wk3_cell(0x0019, 1, 2, 0, ten_byte(0) + b'\x00\x00\x00\x00')
    out += wk3_cell(0x001A, 1, 2, 0, b"'txt\0")
    return out + record(0x0001, b'')


def wq1():
    """A1 2.5; B1 the date 30000 (format 0x72); C1 'abc; A2 12 as an INTEGER; B2 a
    formula whose result is not-a-number; C2 the time 0.25 (format 0x7B)."""
    out = record(0x0000, struct.pack('<H', 0x5120))
    out += record(0x0006, struct.pack('<HHHH', 0, 0, 2, 1))
    cell = lambda kind, fmt, col, row, value: record(kind, struct.pack('<BBBh', fmt, col, 0, row) + value)
    out += cell(0x000E, 0x02, 0, 0, struct.pack('<d', 2.5))
    out += cell(0x000E, 0x72, 1, 0, struct.pack('<d', 30000))
    out += cell(0x000F, 0xFF, 2, 0, b"'\x03abc")
    out += cell(0x000D, 0x00, 0, 1, struct.pack('<h', 12))
    out += cell(0x0010, 0x00, 1, 1, bytes([0, 0, 0, 0, 0, 0, 0xF8, 0x7F]) + b'\x00\x00')
    out += cell(0x000E, 0x7B, 2, 1, struct.pack('<d', 0.25))
    return out + record(0x0001, b'')


def wb1():
    """Two pages: the first uses columns A to D, the second holds 5 in its column B
    and the label x in its column A."""
    out = record(0x0000, struct.pack('<H', 0x1001))
    out += record(0x0006, struct.pack('<HHBBH', 0, 0, 3, 1, 1))
    cell = lambda kind, col, page, row, value: record(kind, struct.pack('<BBhH', col, page, row, 0) + value)
    out += cell(0x000E, 0, 0, 0, struct.pack('<d', 1.5))
    out += cell(0x000D, 3, 0, 1, struct.pack('<h', -4))
    out += record(0x00CB, b'')
    out += cell(0x000D, 1, 1, 0, struct.pack('<h', 5))
    out += cell(0x000F, 0, 1, 1, b"'x\0")
    return out + record(0x0001, b'')


FILES = {
    'sheet.wks': wk1(0x0404), 'sheet.wrk': wk1(0x0405), 'sheet.wk1': wk1(0x0406), 'sheet.wr1': wk1(0x0406),
    'sheet_norange.wk1': wk1(0x0406, with_range=False),
    'sheets.wk3': wk3(), 'sheet.wq1': wq1(), 'notebook.wb1': wb1(),
}

for name, data in FILES.items():
    with open(name, 'wb') as f:
        f.write(data)
WK1_CSV = 'Col1,Col2,Col3\n"2.5","02/18/82","abc"\n"7.25","","it\'s"\n"02/18/82","12",""\n'
EXPECTED = {
    'sheet.wks': WK1_CSV, 'sheet.wrk': WK1_CSV, 'sheet.wk1': WK1_CSV, 'sheet.wr1': WK1_CSV,
    'sheet_norange.wk1': WK1_CSV,
    'sheet.wq1': 'Col1,Col2,Col3\n"2.5","02/18/82","abc"\n"12","nan","06:00:00"\n',
    'notebook.wb1': 'Col1,Col2,Col3,Col4\n"1.5","","",""\n"","","","-4"\n',
}
for name, csv in EXPECTED.items():
    got = subprocess.run(['wks2csv', name], capture_output=True, text=True).stdout.strip() + '\n'
    assert got == csv, (name, got)
for name in ('sheet.wks', 'sheet.wrk', 'sheet.wk1'):
    subprocess.run(['ssconvert', name, 'check.csv'], check=True, capture_output=True)
    with open('check.csv') as f:
        got = f.read()
    assert got == '2.5,1982/02/18,abc\n7.25,,it\'s\n1982/02/18,12,\n', (name, got)
subprocess.run(['rm', '-f', 'check.csv'])
