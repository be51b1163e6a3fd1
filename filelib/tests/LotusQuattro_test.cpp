// Lotus 1-2-3, Symphony and Quattro Pro files: the readers on worksheets assembled
// record by record (data/lotus/make_lotus.py, where wks2csv and ssconvert read them
// the same way), the WK3 sheets side by side and stacked, the writers' records and
// limits, files the independent tools read back (foreign_read_check.py), and the
// readers on mutated files.
#include <gtest/gtest.h>

#include <cfenv>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "../src/FileLibrary.h"
#include "filelib_test_support.h"
#include "fuzz_support.h"
#include "qvxfloatflags.h"
#include "test_support.h"

namespace lotus_quattro_test {

using filelib_test::Cell;
using filelib_test::LogScope;
using filelib_test::RecordCell;
using filelib_test::Rows;
using filelib_test::Supply;
using filelib_test::TempFile;

std::string Fixture(const std::string& name) {
  return filelib_test::ReadBytes(std::string(QVXFILE_TEST_DATA) + "/lotus/" + name);
}

using Reader = INT2 (*)(const char*, EFCELLPROC, MCALLERWORD);

std::vector<std::string> Cells(Reader read, const std::string& bytes, INT2& code) {
  TempFile file("lotus_read.bin", bytes);
  LogScope scope;
  code = read(file.name(), RecordCell, 0);
  return filelib_test::Described(scope.log.cells);
}

// Ctrl and Shift held down, or not, for the WK3 layout.
SHORT WINAPI KeysDown(int) { return static_cast<SHORT>(0x8000); }
SHORT WINAPI KeysUp(int) { return 0; }

struct KeyScope {
  explicit KeyScope(qvxfile::KeyStateProc proc) : previous(qvxfile::SetKeyStateProc(proc)) {}
  ~KeyScope() { qvxfile::SetKeyStateProc(previous); }
  qvxfile::KeyStateProc previous;
};

TEST(LotusQuattro, ReadsTheAssembledFiles) {
  const std::vector<std::string> wk1 = {"2 3 3",      "4 0 0 2.5",   "9 0 1 30000", "5 0 2 [abc]",
                                        "4 1 0 7.25", "5 1 2 [it's]", "9 2 0 30000", "4 2 1 12"};
  struct Case {
    const char* file;
    Reader read;
    std::vector<std::string> cells;
  };
  const Case cases[] = {
      {"sheet.wks", ReadLotusWks, wk1},
      {"sheet.wrk", ReadLotusWks, wk1},
      {"sheet.wk1", ReadLotusWks, wk1},
      {"sheet.wr1", ReadLotusWks, wk1},
      // Without its RANGE record: sized from its cells, which reach C3.
      {"sheet_norange.wk1", ReadLotusWks, wk1},
      // Three sheets of 2 columns side by side; SMALLNUMBER 0x0033 is 1500, the date
      // is the cell the FORMAT record marks.
      {"sheets.wk3", ReadLotusWks,
       {"2 2 6", "4 0 0 1500", "4 0 1 1500", "9 1 1 30000", "5 0 2 [sheet b]", "4 1 3 -7", "4 0 5 -7", "4 1 4 0",
        "5 1 4 [txt]"}},
      // The not-a-number result sends no cell.
      {"sheet.wq1", ReadQuattroProWks, {"2 2 3", "4 0 0 2.5", "9 0 1 30000", "5 0 2 [abc]", "4 1 0 12", "9 1 2 0.25"}},
      // The second page starts after column 3 of the first.
      {"notebook.wb1", ReadQuattroProWks, {"2 2 8", "4 0 0 1.5", "4 1 3 -4", "4 0 5 5", "5 1 4 [x]"}},
  };
  KeyScope keys(KeysUp);
  for (const Case& c : cases) {
    INT2 code = -1;
    EXPECT_EQ(Cells(c.read, Fixture(c.file), code), c.cells) << c.file;
    EXPECT_EQ(code, 0) << c.file;
  }
}

TEST(LotusQuattro, Wk3SheetsStackedWithCtrlAndShift) {
  KeyScope keys(KeysDown);
  INT2 code = -1;
  const std::vector<std::string> expected = {"2 6 2", "4 0 0 1500", "4 0 1 1500", "9 1 1 30000", "5 2 0 [sheet b]",
                                             "4 3 1 -7", "4 4 1 -7", "4 5 0 0", "5 5 0 [txt]"};
  EXPECT_EQ(Cells(ReadLotusWks, Fixture("sheets.wk3"), code), expected);
}

std::string Record(unsigned type, const std::string& body) {
  std::string r;
  r += static_cast<char>(type & 0xFF);
  r += static_cast<char>(type >> 8);
  r += static_cast<char>(body.size() & 0xFF);
  r += static_cast<char>(body.size() >> 8);
  return r + body;
}

std::string W16(unsigned v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)}; }
std::string F64(double v) {
  std::string out(8, '\0');
  memcpy(&out[0], &v, 8);
  return out;
}

// A WK1 or WQ1 worksheet without its RANGE record: its extent comes from its cell
// records, sent before the first cell, and every cell is read; a RANGE record after
// the first cell is passed over. Cells: A1 = 2.5 (NUMBER), C2 = "ab" (LABEL), B4 = 7
// (INTEGER), so 4 rows by 3 columns. Quattro places the cells in the same records
// with its own field order (format, column, page, row).
TEST(LotusQuattro, SheetsWithoutTheirRange) {
  const auto at = [](unsigned col, unsigned row) { return W16(col) + W16(row); };
  const std::string wk1 = Record(0, std::string("\x06\x04", 2)) + Record(0x0E, "\x02" + at(0, 0) + F64(2.5)) +
                          Record(0x0F, "\x02" + at(2, 1) + "'ab" + std::string(1, '\0')) +
                          Record(0x0D, "\x02" + at(1, 3) + W16(7)) +
                          Record(0x06, at(0, 0) + at(40, 40)) + Record(1, "");
  const std::string wq1 = Record(0, std::string("\x20\x51", 2)) +
                          Record(0x0E, std::string("\x02\x00\x00", 3) + W16(0) + F64(2.5)) +
                          Record(0x0D, std::string("\x02\x02\x00", 3) + W16(3) + W16(7)) +
                          Record(0x06, at(0, 0) + at(40, 40)) + Record(1, "");
  struct Case {
    const char* what;
    Reader read;
    std::string bytes;
    std::vector<std::string> cells;
  };
  const Case cases[] = {
      {"WK1", ReadLotusWks, wk1, {"2 4 3", "4 0 0 2.5", "5 1 2 [ab]", "4 3 1 7"}},
      {"WQ1", ReadQuattroProWks, wq1, {"2 4 3", "4 0 0 2.5", "4 3 2 7"}},
  };
  for (const Case& c : cases) {
    INT2 code = -1;
    EXPECT_EQ(Cells(c.read, c.bytes, code), c.cells) << c.what;
    EXPECT_EQ(code, 0) << c.what;
  }
}

// WK3 numbers one by one: 10-byte reals, special values, small numbers.
TEST(LotusQuattro, Wk3Numbers) {
  struct Case {
    const char* what;
    unsigned type;
    std::string value;
    const char* cell;  // "" for none
  };
  const std::string address("\0\0\0\0", 4);
  const Case cases[] = {
      {"1.5", 0x17, std::string("\0\0\0\0\0\0\0\xC0\xFF\x3F", 10), "4 0 0 1.5"},
      {"-2", 0x17, std::string("\0\0\0\0\0\0\0\x80\x00\xC0", 10), "4 0 0 -2"},
      {"zero", 0x17, std::string(10, '\0'), "4 0 0 0"},
      {"not available", 0x17, std::string("\0\0\0\0\0\0\0\xE0\xFF\xFF", 10), ""},
      {"error", 0x17, std::string("\0\0\0\0\0\0\0\xC0\xFF\xFF", 10), ""},
      {"small 0x0033", 0x18, std::string("\x33\x00", 2), "4 0 0 1500"},
      {"small 0x0035", 0x18, std::string("\x35\x00", 2), "4 0 0 0.15"},  // index 2, 3 x 0.05
      {"small -3 x 0.0625", 0x18, std::string("\xDD\xFF", 2), "4 0 0 -0.1875"},
      {"small even 200", 0x18, std::string("\x90\x01", 2), "4 0 0 200"},
  };
  KeyScope keys(KeysUp);
  std::string bof("\x00\x10\x04\x00", 4);
  bof += std::string("\0\0\0\0\0\0\0\0", 8) + std::string(14, '\0');
  for (const Case& c : cases) {
    INT2 code = -1;
    const std::vector<std::string> cells =
        Cells(ReadLotusWks, Record(0, bof) + Record(c.type, address + c.value) + Record(1, ""), code);
    ASSERT_GE(cells.size(), 1u) << c.what;
    EXPECT_EQ(cells.size() == 2 ? cells[1] : std::string(), c.cell) << c.what;
    EXPECT_EQ(code, 0) << c.what;
  }
}

// A WK3 number beyond the doubles (a damaged file, seen with its column name read as
// "inf") is refused as a damaged record (code 8), without raising the overflow flag
// that the program would report as a numerical error of its own; the largest double
// is still read. 10-byte reals: mantissa (8 bytes, top bit set) and sign/exponent
// word, value = mantissa x 2^(exponent - 16383 - 63). (2^53 - 1) x 2^11 with exponent
// 16383 + 1023 is (2^53 - 1) x 2^971, the largest double 1.797693135e+308; the
// all-ones mantissa rounds to 2^64 and the value to 2^1024, past it.
TEST(LotusQuattro, Wk3NumbersBeyondTheDoublesAreDamaged) {
  struct Case {
    const char* what;
    std::string value;
    INT2 code;
    const char* cell;  // "" for none
  };
  const Case cases[] = {
      {"largest double", std::string("\0\xF8\xFF\xFF\xFF\xFF\xFF\xFF\xFE\x43", 10), 0, "4 0 0 1.797693135e+308"},
      {"rounds past it", std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFE\x43", 10), 8, ""},
      {"exponent 16383 + 1024", std::string("\0\0\0\0\0\0\0\x80\xFF\x43", 10), 8, ""},
      {"negative, largest exponent", std::string("\0\0\0\0\0\0\0\x80\xFF\xFF", 10), 8, ""},
      {"exponent 0x7FFF", std::string("\0\0\0\0\0\0\0\xC0\xFF\x7F", 10), 8, ""},
  };
  KeyScope keys(KeysUp);
  std::string bof("\x00\x10\x04\x00", 4);
  bof += std::string("\0\0\0\0\0\0\0\0", 8) + std::string(14, '\0');
  const std::string address("\0\0\0\0", 4);
  for (const Case& c : cases) {
    qvxClearFloatFlags();
    INT2 code = -1;
    const std::vector<std::string> cells =
        Cells(ReadLotusWks, Record(0, bof) + Record(0x17, address + c.value) + Record(1, ""), code);
    EXPECT_EQ(qvxFloatFlags() & FE_OVERFLOW, 0) << c.what;
    EXPECT_EQ(code, c.code) << c.what;
    ASSERT_GE(cells.size(), 1u) << c.what;
    EXPECT_EQ(cells.size() == 2 ? cells[1] : std::string(), c.cell) << c.what;
  }
}

// WK3 small numbers scaled by 0.05 to 0.00005 are decimal numbers (k/20 to k/20000):
// each arrives as the nearest double, as the standard library's std::from_chars gives
// it for the decimal text (3 x 0.05 in doubles is 0.15000000000000002, one ulp off).
TEST(LotusQuattro, Wk3SmallNumbersAreTheNearestDouble) {
  struct Case {
    int16_t k;
    int index;          // 2: 0.05, 3: 0.005, 4: 0.0005, 5: 0.00005
    const char* value;  // k times the multiplier, in decimal
  } cases[] = {{3, 2, "0.15"}, {7, 2, "0.35"}, {-3, 3, "-0.015"}, {1234, 4, "0.617"}, {2047, 5, "0.10235"},
               {-2048, 5, "-0.1024"}, {11, 3, "0.055"}};
  KeyScope keys(KeysUp);
  std::string bof("\x00\x10\x04\x00", 4);
  bof += std::string("\0\0\0\0\0\0\0\0", 8) + std::string(14, '\0');
  for (const Case& c : cases) {
    const uint16_t v = static_cast<uint16_t>(c.k * 16 + c.index * 2 + 1);
    const std::string small{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    TempFile file("lotus_small.wk3", Record(0, bof) + Record(0x18, std::string("\0\0\0\0", 4) + small) + Record(1, ""));
    LogScope scope;
    ASSERT_EQ(ReadLotusWks(file.name(), RecordCell, 0), 0) << c.value;
    ASSERT_EQ(scope.log.cells.size(), 2u) << c.value;
    double expected = 0.0;
    std::from_chars(c.value, c.value + strlen(c.value), expected);
    const double got = scope.log.cells[1].value;
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << c.value << ": " << got;
  }
}

// A WK3 file of two sheets of three columns (A to C) and four rows: the FORMAT records
// given, then a small number 1 in every cell, sheet by sheet, row by row.
std::string Wk3WithFormats(const std::vector<std::string>& formats) {
  std::string bof("\x00\x10\x04\x00", 4);
  bof += std::string("\0\0\0\0\x03\0\x01\x02", 8) + std::string(12, '\0');
  std::string out = Record(0, bof);
  for (const std::string& f : formats) out += Record(0x13, f);
  for (char sheet = 0; sheet < 2; ++sheet)
    for (char row = 0; row < 4; ++row)
      for (char col = 0; col < 3; ++col) out += Record(0x18, std::string({row, 0, sheet, col, 2, 0}));
  return out + Record(1, "");
}

// The cells after the dimensions cell as a pattern in the order written: d a date,
// . a number; a blank between rows and a bar between sheets.
std::string DatePattern(const std::vector<std::string>& cells) {
  std::string pattern;
  for (size_t i = 1; i < cells.size(); ++i) {
    if (i > 1 && (i - 1) % 12 == 0) pattern += " |";
    if (i > 1 && (i - 1) % 3 == 0) pattern += ' ';
    pattern += cells[i][0] == '9' ? 'd' : cells[i][0] == '4' ? '.' : '?';
  }
  return pattern;
}

// FORMAT records of each kind mark the cells of date and time formats, in either
// layout; a record too short for its fields is an invalid record.
TEST(LotusQuattro, Wk3FormatRecordsMarkDateCells) {
  using S = std::string;
  struct Case {
    const char* what;
    std::vector<std::string> formats;  // FORMAT bodies: sheet, kind, row (16-bit), the rest
    const char* pattern;               // "" for code 8
  };
  const Case cases[] = {
      {"kind 0: an entry repeated for one more column", {S("\0\0\1\0\x72\0\0\x80\x01", 9)},
       "... dd. ... ... | ... ... ... ..."},
      {"kind 0: repeats before the first date count", {S("\0\0\0\0\x75\0\0\x80\x01\x7B\0\0\0", 13)},
       "..d ... ... ... | ... ... ... ..."},
      {"kind 0 of the second sheet starts at its first column", {S("\1\0\2\0\x7C\0\0\0", 8)},
       "... ... ... ... | ... ... d.. ..."},
      {"kind 1: a protected date format for the whole row", {S("\1\1\3\0\xF9\0\0\0", 8)},
       "... ... ... ... | ... ... ... ddd"},
      {"kind 1: a number format", {S("\0\1\0\0\x05\0\0\0", 8)}, "... ... ... ... | ... ... ... ..."},
      {"kind 2 copies a row of the same sheet",
       {S("\0\0\1\0\x02\0\0\0\x7C\0\0\0", 12), S("\1\0\1\0\x72\0\0\0", 8), S("\1\2\3\0\0\0\1\0", 8),
        S("\0\2\2\0\0\0\1\0", 8)},
       "... .d. .d. ... | ... d.. ... d.."},
      {"kind 2 of a row without dates", {S("\0\0\1\0\x72\0\0\0", 8), S("\0\2\2\0\0\0\0\0", 8)},
       "... d.. ... ... | ... ... ... ..."},
      {"another kind", {S("\0\3\0\0\x72\0\0\0", 8)}, "... ... ... ... | ... ... ... ..."},
      {"kind 1 without its format", {S("\0\1\0\0", 4)}, ""},
      {"kind 2 without its row", {S("\0\2\0\0\0\0", 6)}, ""},
      {"kind 0 without its repeat count", {S("\0\0\0\0\x72\0\0\x80", 8)}, ""},
      {"no row", {S("\0\0\0", 3)}, ""},
  };
  for (const qvxfile::KeyStateProc keys : {KeysUp, KeysDown}) {
    KeyScope scope(keys);
    for (const Case& c : cases) {
      INT2 code = -1;
      const std::vector<std::string> cells = Cells(ReadLotusWks, Wk3WithFormats(c.formats), code);
      EXPECT_EQ(DatePattern(cells), c.pattern) << c.what;
      EXPECT_EQ(code, *c.pattern ? 0 : 8) << c.what;
    }
  }
}

// Wide sheets side by side place a cell past column 255: it keeps its column, which
// the WK3 address's 8 bits could not hold (sheet 1 of 200-column sheets, its column
// 100: 200 + 100 = 300).
TEST(LotusQuattro, Wk3ColumnsPastTheEightBitRange) {
  KeyScope keys(KeysUp);
  std::string bof("\x00\x10\x04\x00", 4);
  bof += std::string("\0\0\0\0\0\0\x01\xC7", 8) + std::string(12, '\0');
  INT2 code = -1;
  const std::vector<std::string> expected = {"2 1 400", "4 0 300 1"};
  EXPECT_EQ(Cells(ReadLotusWks, Record(0, bof) + Record(0x18, std::string("\0\0\x01\x64\x02\0", 6)) + Record(1, ""),
                  code),
            expected);
  EXPECT_EQ(code, 0);
}

TEST(LotusQuattro, FormatTests) {
  struct Case {
    const char* what;
    std::string bytes;
    INT4 lotus, quattro;
  };
  const Case cases[] = {
      {"WKS", Fixture("sheet.wks"), 1, 0},   {"WK3", Fixture("sheets.wk3"), 1, 0},
      {"WQ1", Fixture("sheet.wq1"), 0, 1},   {"WB1", Fixture("notebook.wb1"), 0, 1},
      {"text", "12345678", 0, 0},            {"short", std::string("\0\0\x02\0\x04", 5), 0, 0},
      {"WQ1 word after another record", std::string("\x06\0\x02\0\x20\x51", 6), 0, 0},
  };
  for (const Case& c : cases) {
    TempFile file("lotus_test.bin", c.bytes);
    EXPECT_EQ(IsLotusWks(file.name()), c.lotus) << c.what;
    EXPECT_EQ(IsQuattroProWks(file.name()), c.quattro) << c.what;
  }
  INT2 code = -1;
  Cells(ReadLotusWks, "12345678", code);
  EXPECT_EQ(code, 7);
  Cells(ReadQuattroProWks, Fixture("sheet.wks"), code);
  EXPECT_EQ(code, 7);
}

// ------------------------------------------------------------------------- writers

using Writer = INT2 (*)(const char*, EFSUPPLYPROC, MCALLERWORD);

std::string Written(Writer write, Rows& rows, const char* name = "lotus_written.bin") {
  TempFile file(name);
  Rows::current = &rows;
  const INT2 code = write(file.name(), Supply, 0);
  Rows::current = nullptr;
  EXPECT_EQ(code, 0);
  return file.Read();
}

std::vector<std::string> Records(const std::string& file) { return filelib_test::HexRecords(file); }

TEST(LotusQuattro, LotusWriterRecords) {
  Rows rows;
  rows.rows = {
      {Cell(DT_MISSING), Cell(DT_INTEGER), Cell(DT_REAL, 2.5), Cell(DT_STRING, 0, "abc")},
      {Cell(DT_SKIPROW)},
      {Cell(DT_BLANK), Cell(DT_DATETIME, 35000.75), Cell(DT_DATETIME, 0.75), Cell(DT_DATETEXT, 0, "d")},
  };
  rows.rows[0][1].u4Value = 0x10007;
  const std::vector<std::string> expected = {
      "00 00 02 00 04 04",
      "06 00 08 00 01 00 00 00 03 00 01 00",  // columns 1 to 3, rows 0 to 1
      "0D 00 07 00 01 01 00 00 00 07 00",
      "0E 00 0D 00 05 02 00 00 00 00 00 00 00 00 00 04 40",
      "0F 00 0A 00 01 03 00 00 00 27 61 62 63 00",
      "0E 00 0D 00 F9 01 00 01 00 00 00 00 00 00 17 E1 40",  // 35000, the time of day dropped
      "0E 00 0D 00 FB 02 00 01 00 00 00 00 00 00 00 E8 3F",  // 0.75
      "0F 00 08 00 01 03 00 01 00 27 64 00",
      "01 00 00 00",
  };
  EXPECT_EQ(Records(Written(CreateLotusWks, rows)), expected);
}

TEST(LotusQuattro, QuattroWriterRecords) {
  Rows rows;
  rows.rows = {
      {Cell(DT_REAL, 12), Cell(DT_REAL, 12.5), Cell(DT_REAL, 40000), Cell(DT_REAL, -32768)},
      {Cell(DT_DATETIME, 35000.25), Cell(DT_DATETIME, 0.5), Cell(DT_STRING, 0, "0123456789"), Cell(DT_INTEGER)},
  };
  const std::vector<std::string> expected = {
      "00 00 02 00 20 51",
      "06 00 08 00 00 00 00 00 03 00 01 00",  // A1 to the last column and row written
      "0D 00 07 00 00 00 00 00 00 0C 00",
      "0E 00 0D 00 00 01 00 00 00 00 00 00 00 00 00 29 40",
      "0E 00 0D 00 00 02 00 00 00 00 00 00 00 00 88 E3 40",
      "0E 00 0D 00 00 03 00 00 00 00 00 00 00 00 00 E0 C0",
      "0E 00 0D 00 79 00 00 01 00 00 00 00 00 08 17 E1 40",  // 35000.25 kept whole
      "0E 00 0D 00 7B 01 00 01 00 00 00 00 00 00 00 E0 3F",
      "0F 00 11 00 FF 02 00 01 00 27 0A 30 31 32 33 34 35 36 37 38 39",
      "01 00 00 00",
  };
  EXPECT_EQ(Records(Written(CreateQuattroProWks, rows)), expected);
}

// One message for each limit, through the prompt; a file of refusals only keeps a
// zero RANGE.
TEST(LotusQuattro, WriterLimits) {
  struct Case {
    Writer write;
    size_t rowCount, columnCount;
    const char* message;
  };
  const Case cases[] = {
      {CreateLotusWks, 9000, 1, "Maximum number of Lotus 1-2-3 rows is 8192.\nRemaining rows ignored."},
      {CreateLotusWks, 1, 300, "Maximum number of Lotus 1-2-3 columns is 256.\nRemaining columns ignored."},
      {CreateQuattroProWks, 9000, 1, "Maximum number of Quattro Pro rows is 8192.\nRemaining rows ignored."},
      {CreateQuattroProWks, 1, 257, "Maximum number of Quattro Pro columns is 256.\nRemaining columns ignored."},
  };
  for (const Case& c : cases) {
    Rows rows;
    rows.rows.assign(c.rowCount, std::vector<_DATATYPE>(c.columnCount, Cell(DT_REAL, 1)));
    qvxtest::PromptRecorder prompts;
    const std::vector<std::string> records = Records(Written(c.write, rows));
    ASSERT_EQ(prompts.count(), 1u) << c.message;
    EXPECT_EQ(prompts.last().text, c.message);
    EXPECT_EQ(records.size(), 3 + std::min<size_t>(c.rowCount, 8192) * std::min<size_t>(c.columnCount, 256));
  }
  Rows empty;
  empty.rows = {{Cell(DT_MISSING), Cell(DT_BOOLEAN, 1)}};
  EXPECT_EQ(Records(Written(CreateLotusWks, empty))[1], "06 00 08 00 00 00 00 00 00 00 00 00");
}

// The files wks2csv and ssconvert read (foreign_read_check.py), read back here too.
TEST(LotusQuattro, WritesTheFilesOtherToolsAndTheReadersRead) {
  Rows rows;
  rows.rows = {
      {Cell(DT_STRING, 0, "Height"), Cell(DT_STRING, 0, "Name"), Cell(DT_STRING, 0, "Born")},
      {Cell(DT_REAL, 1.5), Cell(DT_STRING, 0, "ann"), Cell(DT_DATETIME, 35000)},
      {Cell(DT_REAL, -1234.5), Cell(DT_STRING, 0, "bob"), Cell(DT_DATETIME, 30000)},
  };
  for (const char* file : {"qvxfile_for_wks2csv.wks", "qvxfile_for_wks2csv.wq1"}) {
    const std::string path = filelib_test::HandOffPath(file);
    const char* name = path.c_str();
    DeleteFileA(name);
    Rows::current = &rows;
    const bool lotus = strstr(name, ".wks") != nullptr;
    ASSERT_EQ((lotus ? CreateLotusWks : CreateQuattroProWks)(name, Supply, 0), 0);
    Rows::current = nullptr;
    INT2 code = -1;
    const std::vector<std::string> cells =
        Cells(lotus ? ReadLotusWks : ReadQuattroProWks, filelib_test::ReadBytes(name), code);
    const std::vector<std::string> expected = {"2 3 3", "5 0 0 [Height]", "5 0 1 [Name]", "5 0 2 [Born]",
                                               "4 1 0 1.5", "5 1 1 [ann]", "9 1 2 35000", "4 2 0 -1234.5",
                                               "5 2 1 [bob]", "9 2 2 30000"};
    EXPECT_EQ(cells, expected) << name;
  }
}

struct FuzzCase {
  const char* file;
  Reader read;
  unsigned seed;
  int count;
};

class MutatedSheets : public testing::TestWithParam<FuzzCase> {};

TEST_P(MutatedSheets, EndWithACode) {
  const FuzzCase& c = GetParam();
  const std::string sound = Fixture(c.file);
  KeyScope keys(KeysUp);
  const Reader read = c.read;
  filelib_test::FuzzReader(sound, filelib_test::RecordStarts(sound), c.seed, c.count, "lotus_fuzz.bin",
                           [read](const char* name) { return read(name, RecordCell, 0); });
}

// The FORMAT records of every kind, mutated.
TEST(LotusQuattro, MutatedWk3FormatRecordsEndWithACode) {
  using S = std::string;
  const std::string sound = Wk3WithFormats({S("\0\0\1\0\x02\0\0\x80\x01\x7C\0\0\0", 13), S("\1\1\3\0\xF9\0\0\0", 8),
                                            S("\0\2\2\0\0\0\1\0", 8)});
  KeyScope keys(KeysUp);
  filelib_test::FuzzReader(sound, filelib_test::RecordStarts(sound), 60129, 1000, "lotus_fuzz.bin",
                           [](const char* name) { return ReadLotusWks(name, RecordCell, 0); });
}

INSTANTIATE_TEST_SUITE_P(LotusQuattro, MutatedSheets,
                         testing::Values(FuzzCase{"sheet.wk1", ReadLotusWks, 60125, 1000},
                                         FuzzCase{"sheets.wk3", ReadLotusWks, 60126, 1000},
                                         FuzzCase{"sheet.wq1", ReadQuattroProWks, 60127, 1000},
                                         FuzzCase{"notebook.wb1", ReadQuattroProWks, 60128, 1000},
                                         // sheet.wk1 without its RANGE record: sized from its cells
                                         FuzzCase{"sheet_norange.wk1", ReadLotusWks, 60129, 1000}));

}  // namespace lotus_quattro_test
