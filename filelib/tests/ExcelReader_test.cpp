// Excel files: the format test and the reader on workbooks made by python3-xlwt and
// ssconvert and on worksheets assembled record by record (data/excel/make_excel.py,
// where python3-xlrd reads each the same way), the storage messages, and the reader
// on mutated files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "filelib_test_support.h"
#include "fuzz_support.h"
#include "../src/ExcelWorkbook.h"
#include "test_support.h"

namespace excel_reader_test {

using filelib_test::LogScope;
using filelib_test::RecordCell;
using filelib_test::TempFile;

std::string Fixture(const std::string& name) {
  return filelib_test::ReadBytes(std::string(QVXFILE_TEST_DATA) + "/excel/" + name);
}

// The format test of the reader: formats that hold a year, day or hour are dates.
INT4 IsDateFormat(void*, const char* format) { return strpbrk(format, "yYdDhH") != nullptr; }

std::vector<std::string> Cells(const std::string& bytes, INT2& code) {
  TempFile file("excel_read.xls", bytes);
  LogScope scope;
  code = ReadExcelWks(nullptr, IsDateFormat, file.name(), RecordCell, 0);
  return filelib_test::Described(scope.log.cells);
}

// The worksheets of biff2.xls, biff3.xls and biff4.xls: 2.5; 30000 in the format
// m/d/yy; hello; TRUE; 7.25 (BIFF2 formula) or the RK 12.34; the text formula abc.
TEST(ExcelReader, OlderWorksheets) {
  struct Case {
    const char* file;
    std::vector<std::string> cells;
  };
  const Case cases[] = {
      {"biff2.xls", {"2 3 3", "4 0 0 2.5", "9 0 1 30000", "5 0 2 [hello]", "4 1 0 1", "4 1 1 7.25", "5 2 0 [abc]"}},
      {"biff3.xls", {"2 3 3", "4 0 0 2.5", "9 0 1 30000", "5 0 2 [hello]", "4 1 0 1", "4 1 1 12.34", "5 2 0 [abc]"}},
      {"biff4.xls", {"2 3 3", "4 0 0 2.5", "9 0 1 30000", "5 0 2 [hello]", "4 1 0 1", "4 1 1 12.34", "5 2 0 [abc]"}},
  };
  for (const Case& c : cases) {
    INT2 code = -1;
    EXPECT_EQ(Cells(Fixture(c.file), code), c.cells) << c.file;
    EXPECT_EQ(code, 0) << c.file;
  }
}

// Two sheets made by ssconvert (3 columns, 3 rows; 2 columns, 4 rows) side by side,
// from the Book stream of BIFF5, the Workbook stream of BIFF8, and a file with both.
TEST(ExcelReader, WorkbooksOfTwoSheets) {
  const std::vector<std::string> expected = {
      "2 4 5",
      "5 0 0 [a]", "5 0 1 [b]", "5 0 2 [c]", "4 1 0 1", "4 1 1 2", "4 1 2 3", "4 2 0 4", "4 2 1 5", "4 2 2 6",
      "5 0 3 [x]", "5 0 4 [y]", "4 1 3 7", "4 1 4 8", "4 2 3 9", "4 2 4 10", "4 3 3 11", "4 3 4 12",
  };
  for (const char* file : {"two_sheets_biff5.xls", "two_sheets_biff8.xls", "two_sheets_dual.xls"}) {
    INT2 code = -1;
    EXPECT_EQ(Cells(Fixture(file), code), expected) << file;
    EXPECT_EQ(code, 0) << file;
  }
}

// book1904.xls (python3-xlwt): 35000 in a date format moves by 1462 days, the time 0.5
// does not; é is kept, Ω has no character of the program's code page; the shared
// string of 9003 characters that goes on in CONTINUE records arrives cut to 117, and
// the string after it is read right.
TEST(ExcelReader, SharedStringsAndThe1904DateSystem) {
  INT2 code = -1;
  const std::vector<std::string> expected = {
      "2 4 3",
      "5 0 0 [name]", "5 0 1 [when]", "5 0 2 [time]",
      "5 1 0 [caf\xE9]", "9 1 1 36462", "9 1 2 0.5",
      "5 2 0 [?mega]", "4 2 1 1.5",
      "5 3 0 [" + std::string(117, 'x') + "]", "5 3 1 [after]",
  };
  EXPECT_EQ(Cells(Fixture("book1904.xls"), code), expected);
  EXPECT_EQ(code, 0);
}

TEST(ExcelReader, FormatTest) {
  struct Case {
    const char* what;
    std::string bytes;
    INT4 expected;
  };
  const std::string biff3 = Fixture("biff3.xls");
  std::string globals = biff3;
  globals[6] = 0x05;  // a workbook globals sheet, not a worksheet
  std::string biff5Bof = biff3;
  biff5Bof[1] = 0x08;  // BOF of a workbook stream in a plain file
  const Case cases[] = {
      {"BIFF2", Fixture("biff2.xls"), 1},
      {"BIFF3", biff3, 1},
      {"BIFF4", Fixture("biff4.xls"), 1},
      {"BIFF5", Fixture("two_sheets_biff5.xls"), 1},
      {"BIFF8", Fixture("two_sheets_biff8.xls"), 1},
      {"dual", Fixture("two_sheets_dual.xls"), 1},
      {"globals", globals, 0},
      {"plain BIFF5 BOF", biff5Bof, 0},
      {"text", "1\t2\r\n", 0},
      {"empty", "", 0},
      {"three bytes", "\x09\x00\x04", 0},
  };
  for (const Case& c : cases) {
    qvxtest::PromptRecorder prompts;
    TempFile file("excel_test.xls", c.bytes);
    EXPECT_EQ(IsExcelWks(file.name()), c.expected) << c.what;
    EXPECT_EQ(prompts.count(), 0u) << c.what;
  }
  EXPECT_EQ(IsExcelWks("no such file.xls"), 0);
}

// A compound file whose header is damaged: the storage message, then "Invalid file
// type"; nothing is sent.
TEST(ExcelReader, DamagedCompoundFile) {
  std::string bytes = Fixture("two_sheets_biff8.xls");
  bytes[0x1E] = 0x11;  // a sector size no compound file has
  qvxtest::PromptRecorder prompts;
  INT2 code = -1;
  EXPECT_TRUE(Cells(bytes, code).empty());
  EXPECT_EQ(code, 7);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, "OLE error opening storage file.  Invalid header.");
}

// A workbook cut short: refused as a file of another type (7) or a damaged one (8),
// never as a file the library could not create (4) or an unknown error (9).
TEST(ExcelReader, TruncatedWorkbooksAreDamagedFiles) {
  const std::string sound = Fixture("two_sheets_biff8.xls");
  for (size_t length = 512; length < sound.size(); length += 256) {
    qvxtest::PromptRecorder prompts;
    INT2 code = -1;
    Cells(sound.substr(0, length), code);
    EXPECT_TRUE(code == EFERR_NONE || code == EFERR_INVALID_FILE_TYPE || code == EFERR_INVALID_RECORD)
        << length << ": " << code;
  }
}

TEST(ExcelReader, StorageStatusTexts) {
  struct Case {
    uint32_t code;
    const char* text;
  };
  const Case cases[] = {
      {0x80030002, "File not found."},         {0x800300FB, "Invalid header."},
      {0x80030108, "Extent marshallings."},    {0x00030200, "File converted."},
      {0x8007000E, "Out of memory."},          {0x80070057, "Invalid argument."},
      {0x80030109, "Undefined/unrecognized error."},
  };
  for (const Case& c : cases) EXPECT_STREQ(qvxfile::StorageErrorText(static_cast<HRESULT>(c.code)), c.text);
}

TEST(ExcelReader, CallbackRefusalAndMissingArguments) {
  qvxtest::PromptRecorder prompts;
  TempFile file("excel_refuse.xls", Fixture("two_sheets_biff8.xls"));
  LogScope scope;
  scope.log.refuseAfter = 2;
  EXPECT_EQ(ReadExcelWks(nullptr, IsDateFormat, file.name(), RecordCell, 0), 2);
  EXPECT_EQ(scope.log.cells.size(), 3u);
  EXPECT_EQ(ReadExcelWks(nullptr, IsDateFormat, file.name(), nullptr, 0), 1);
  EXPECT_EQ(ReadExcelWks(nullptr, IsDateFormat, "no such file.xls", RecordCell, 0), 3);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("UserFn"), std::string::npos);
}

// --------------------------------------------------------- record streams by hand

// Little-endian words and records for streams assembled here.
std::string W16(unsigned v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)}; }
std::string W32(uint32_t v) { return W16(v & 0xFFFF) + W16(v >> 16); }
std::string F64(double v) {
  std::string out(8, '\0');
  memcpy(&out[0], &v, 8);
  return out;
}
std::string Rec(unsigned type, const std::string& body) { return W16(type) + W16(static_cast<unsigned>(body.size())) + body; }
std::string Bof(unsigned sheet, unsigned version = 0x0600) { return Rec(0x0809, W16(version) + W16(sheet) + std::string(12, '\0')); }
std::string Eof() { return Rec(0x000A, ""); }
std::string Cell8(unsigned row, unsigned col, unsigned xf = 0) { return W16(row) + W16(col) + W16(xf); }
std::string Dims8(uint32_t rows, unsigned cols) { return Rec(0x0200, W32(0) + W32(rows) + W16(0) + W16(cols) + W16(0)); }
std::string Dims5(unsigned rows, unsigned cols) { return Rec(0x0200, W16(0) + W16(rows) + W16(0) + W16(cols) + W16(0)); }
std::string Xf(unsigned format) { return Rec(0x00E0, W16(0) + W16(format) + std::string(16, '\0')); }
std::string Text8(const std::string& text) { return W16(static_cast<unsigned>(text.size())) + '\0' + text; }

std::vector<std::string> StreamCells(unsigned version, const std::string& records, INT2& code) {
  TempFile file("excel_stream.bin", records);
  FILE* stream = fopen(file.name(), "rb");
  LogScope scope;
  code = qvxfile::ReadExcelRecords(stream, version, nullptr, IsDateFormat, RecordCell, 0);
  fclose(stream);
  return filelib_test::Described(scope.log.cells);
}

TEST(ExcelReader, RecordsOneByOne) {
  struct Case {
    const char* what;
    unsigned version;
    std::string records;  // a worksheet's records after its BOF and DIMENSIONS
    std::vector<std::string> cells;
  };
  const std::string text200(200, 't');
  const std::string text60(60, 's');
  const Case cases[] = {
      {"RK 12.34", 5, Rec(0x027E, Cell8(0, 0) + W32(1234u << 2 | 3)), {"4 0 0 12.34"}},
      {"RK whole -5", 5, Rec(0x027E, Cell8(0, 0) + W32(static_cast<uint32_t>(-5) << 2 | 2)), {"4 0 0 -5"}},
      {"MULRK of 5", 5, Rec(0x00BD, W16(2) + W16(1) + [] { std::string v; for (int i = 1; i <= 5; ++i) v += W16(0) + W32(i << 2 | 2); return v; }() + W16(5)),
       {"4 2 1 1", "4 2 2 2", "4 2 3 3", "4 2 4 4", "4 2 5 5"}},
      {"MULBLANK of 3", 5, Rec(0x00BE, W16(1) + W16(0) + W16(0) + W16(0) + W16(0) + W16(2)), {"0 1 0", "0 1 1", "0 1 2"}},
      {"BLANK", 5, Rec(0x0201, Cell8(0, 3)), {"7 0 3"}},
      {"formula text", 5, Rec(0x0006, Cell8(0, 0) + std::string("\0\0\0\0\0\0\xFF\xFF", 8) + std::string(8, '\0')) +
                              Rec(0x0207, Text8("abc")), {"5 0 0 [abc]"}},
      {"formula text after a shared formula", 5,
       Rec(0x0006, Cell8(0, 0) + std::string("\0\0\0\0\0\0\xFF\xFF", 8) + std::string(8, '\0')) + Rec(0x04BC, "xx") +
           Rec(0x0207, Text8("abc")), {"5 0 0 [abc]"}},
      {"formula text without its string", 5,
       Rec(0x0006, Cell8(0, 0) + std::string("\0\0\0\0\0\0\xFF\xFF", 8) + std::string(8, '\0')) +
           Rec(0x0203, Cell8(0, 1) + F64(2)), {"5 0 0 []", "4 0 1 2"}},
      {"formula error", 5, Rec(0x0006, Cell8(0, 0) + std::string("\x02\0\x07\0\0\0\xFF\xFF", 8) + std::string(8, '\0')), {}},
      {"formula boolean", 5, Rec(0x0006, Cell8(0, 0) + std::string("\x01\0\x01\0\0\0\xFF\xFF", 8) + std::string(8, '\0')),
       {"4 0 0 1"}},
      {"formula number", 5, Rec(0x0006, Cell8(0, 0) + F64(-0.5) + std::string(8, '\0')), {"4 0 0 -0.5"}},
      {"boolean and error", 5, Rec(0x0205, Cell8(0, 0) + "\x01" + std::string(1, '\0')) + Rec(0x0205, Cell8(0, 1) + "\x07\x01"),
       {"4 0 0 1"}},
      {"label of 200", 5, Rec(0x0204, Cell8(0, 0) + Text8(text200)), {"5 0 0 [" + std::string(117, 't') + "]"}},
      {"16-bit label", 5, Rec(0x0204, Cell8(0, 0) + W16(2) + "\x01" + W16(0x3A9) + W16('x')), {"5 0 0 [?x]"}},
      {"shared strings", 5,
       Rec(0x00FC, W32(4) + W32(3) + W16(1) + "\x01" + W16(0x3A9) + Text8(text60) + W16(2) + "\x08" + W16(1) + "ab" + "RRRR") +
           Rec(0x00FD, Cell8(0, 0) + W32(0)) + Rec(0x00FD, Cell8(0, 1) + W32(1)) + Rec(0x00FD, Cell8(0, 2) + W32(2)) +
           Rec(0x00FD, Cell8(0, 3) + W32(3)),
       {"5 0 0 [?]", "5 0 1 [" + text60 + "]", "5 0 2 [ab]", "5 0 3 []"}},
      {"shared string across CONTINUE, wider after it", 5,
       Rec(0x00FC, W32(1) + W32(1) + W16(4) + std::string(1, '\0') + "ab") + Rec(0x003C, "\x01" + W16('c') + W16(0x3A9)) +
           Rec(0x00FD, Cell8(0, 0) + W32(0)),
       {"5 0 0 [abc?]"}},
      {"1904 and built-in formats", 5,
       Rec(0x0022, W16(1)) + Xf(0) + Xf(14) + Xf(20) + Xf(22) + Rec(0x0203, Cell8(0, 0, 1) + F64(35000)) +
           Rec(0x0203, Cell8(0, 1, 2) + F64(0.5)) + Rec(0x0203, Cell8(0, 2, 3) + F64(-1.25)) +
           Rec(0x0203, Cell8(0, 3, 0) + F64(35000)) + Rec(0x0203, Cell8(0, 4, 9) + F64(1)),
       {"9 0 0 36462", "9 0 1 0.5", "9 0 2 1460.75", "4 0 3 35000", "4 0 4 1"}},
      {"a format of its own", 5,
       Rec(0x041E, W16(164) + Text8("yyyy\\-mm")) + Rec(0x041E, W16(165) + Text8("0.00")) + Xf(164) + Xf(165) +
           Rec(0x0203, Cell8(0, 0, 0) + F64(2)) + Rec(0x0203, Cell8(0, 1, 1) + F64(3)),
       {"9 0 0 2", "4 0 1 3"}},
      {"a chart inside the sheet", 5, Bof(0x0020) + Rec(0x0203, Cell8(0, 0) + F64(9)) + Eof() + Rec(0x0203, Cell8(0, 1) + F64(8)),
       {"4 0 1 8"}},
      {"BIFF5 label", 4, Rec(0x0204, Cell8(0, 0) + W16(3) + "abc"), {"5 0 0 [abc]"}},
  };
  for (const Case& c : cases) {
    INT2 code = -1;
    const std::string dims = c.version == 5 ? Dims8(1, 6) : Dims5(1, 6);
    std::vector<std::string> cells = StreamCells(c.version, Bof(0x0005, c.version == 5 ? 0x0600 : 0x0500) + Eof() +
                                                                 Bof(0x0010, c.version == 5 ? 0x0600 : 0x0500) + dims +
                                                                 c.records + Eof(),
                                                 code);
    EXPECT_EQ(code, 0) << c.what;
    ASSERT_FALSE(cells.empty()) << c.what;
    EXPECT_EQ(cells[0], "2 1 6") << c.what;
    EXPECT_EQ(std::vector<std::string>(cells.begin() + 1, cells.end()), c.cells) << c.what;
  }
}

// The sheets of a workbook side by side: the dimensions cell counts every sheet's
// columns and the most rows; each sheet starts after the widest column of the one
// before; dimensions of sheets that are no worksheets do not count.
TEST(ExcelReader, SheetsSideBySide) {
  for (unsigned version : {4u, 5u}) {
    const unsigned word = version == 5 ? 0x0600 : 0x0500;
    auto dims = [version](unsigned rows, unsigned cols) { return version == 5 ? Dims8(rows, cols) : Dims5(rows, cols); };
    const std::string records =
        Bof(0x0005, word) + Eof() +
        Bof(0x0020, word) + dims(50, 50) + Eof() +
        Bof(0x0010, word) + dims(2, 3) + Rec(0x0203, Cell8(0, 0) + F64(1)) + Rec(0x0203, Cell8(1, 2) + F64(2)) + Eof() +
        Bof(0x0010, word) + dims(4, 2) + Rec(0x0203, Cell8(3, 1) + F64(3)) + Eof();
    INT2 code = -1;
    const std::vector<std::string> expected = {"2 4 5", "4 0 0 1", "4 1 2 2", "4 3 4 3"};
    EXPECT_EQ(StreamCells(version, records, code), expected) << version;
    EXPECT_EQ(code, 0);
  }
}

// BIFF2 records: a LABEL or NUMBER of cell (row, col) with three attribute bytes.
std::string Biff2Label(unsigned row, unsigned col, const std::string& text) {
  return Rec(0x0004, W16(row) + W16(col) + std::string(3, '\0') + static_cast<char>(text.size()) + text);
}
std::string Biff2Number(unsigned row, unsigned col, double v) {
  return Rec(0x0003, W16(row) + W16(col) + std::string(3, '\0') + F64(v));
}

// A BIFF2 to BIFF4 worksheet without a DIMENSIONS record (as some writers leave it):
// its extent comes from its cell records, sent before the first cell, and every
// cell is read. The fixture is the one of the reported file: names N and T over the
// rows 1.5 a, -2.25 bb, 3 ccc (rows 0 to 3, columns 0 and 1, so 4 rows by 2 columns).
TEST(ExcelReader, WorksheetWithoutDimensions) {
  const std::string cells = Biff2Label(0, 0, "N") + Biff2Label(0, 1, "T") + Biff2Number(1, 0, 1.5) +
                            Biff2Label(1, 1, "a") + Biff2Number(2, 0, -2.25) + Biff2Label(2, 1, "bb") +
                            Biff2Number(3, 0, 3) + Biff2Label(3, 1, "ccc");
  const std::vector<std::string> expected = {"2 4 2",        "5 0 0 [N]",     "5 0 1 [T]",    "4 1 0 1.5", "5 1 1 [a]",
                                             "4 2 0 -2.25", "5 2 1 [bb]", "4 3 0 3", "5 3 1 [ccc]"};
  const std::string bof2 = Rec(0x0009, W16(0) + W16(0x0010));
  INT2 code = -1;
  EXPECT_EQ(Cells(bof2 + cells + Eof(), code), expected);
  EXPECT_EQ(code, 0);
  // Cells that begin in a later row and column: the extent still counts from row and
  // column 0 (the cells keep their places), and a chart inside the sheet is passed over.
  const std::string later = Biff2Number(5, 2, 7) + Rec(0x0009, W16(0) + W16(0x0020)) + Biff2Number(40, 40, 1) + Eof() +
                            Biff2Label(6, 3, "z");
  EXPECT_EQ(Cells(bof2 + later + Eof(), code), (std::vector<std::string>{"2 7 4", "4 5 2 7", "5 6 3 [z]"}));
  EXPECT_EQ(code, 0);
  // With its DIMENSIONS record the file's own extent is sent, once.
  EXPECT_EQ(Cells(bof2 + Rec(0x0000, W16(0) + W16(4) + W16(0) + W16(2)) + cells + Eof(), code), expected);
  // BIFF3 and BIFF4 the same (a NUMBER of type 0x0203 with its XF word).
  const std::string number3 = Rec(0x0203, Cell8(2, 1) + F64(4.5));
  for (unsigned version : {2u, 3u}) {
    EXPECT_EQ(StreamCells(version, Bof(0x0010, 0x0300) + number3 + Eof(), code),
              (std::vector<std::string>{"2 3 2", "4 2 1 4.5"}))
        << version;
    EXPECT_EQ(code, 0);
  }
}

// A BIFF5 or BIFF8 workbook whose worksheets come without DIMENSIONS records: the
// file's extent comes from the cell records of each worksheet (side by side, as the
// sheets with the record are placed), sent before the first cell, and every cell is
// read. Sheet 1 has cells to row 2 and column 1, sheet 2 to row 3 and column 0 (a
// MULRK of two columns from column 0 reaches column 1): 4 rows, 2 + 2 columns.
TEST(ExcelReader, WorkbookWithoutDimensions) {
  for (unsigned version : {4u, 5u}) {
    const unsigned word = version == 5 ? 0x0600 : 0x0500;
    const std::string mulrk = Rec(0x00BD, W16(3) + W16(0) + W16(0) + W32(7u << 2 | 2) + W16(0) + W32(8u << 2 | 2) + W16(1));
    const std::string sheet1 =
        Bof(0x0010, word) + Rec(0x0203, Cell8(0, 0) + F64(1.5)) + Rec(0x0203, Cell8(2, 1) + F64(-2)) + Eof();
    const std::string sheet2 = Bof(0x0010, word) + mulrk + Eof();
    INT2 code = -1;
    EXPECT_EQ(StreamCells(version, Bof(0x0005, word) + Eof() + sheet1 + sheet2, code),
              (std::vector<std::string>{"2 4 4", "4 0 0 1.5", "4 2 1 -2", "4 3 2 7", "4 3 3 8"}))
        << version;
    EXPECT_EQ(code, 0) << version;
    // One sheet with the record and one without: each placed and counted as its own
    // record or cells say; a DIMENSIONS record after a sheet's first cell moves nothing.
    const auto dims = [version](unsigned rows, unsigned cols) { return version == 5 ? Dims8(rows, cols) : Dims5(rows, cols); };
    const std::string late = Bof(0x0010, word) + Rec(0x0203, Cell8(1, 0) + F64(4)) + dims(9, 9) + Eof();
    EXPECT_EQ(StreamCells(version, Bof(0x0005, word) + Eof() + Bof(0x0010, word) + dims(1, 3) +
                                       Rec(0x0203, Cell8(0, 2) + F64(5)) + Eof() + late,
                          code),
              (std::vector<std::string>{"2 2 4", "4 0 2 5", "4 1 3 4"}))
        << version;
    EXPECT_EQ(code, 0) << version;
  }
}

// A sheet has at most 256 columns in every version and a BIFF8 sheet at most 65536
// rows: a record that asks for more (a bit flipped in a damaged file) is refused as
// a damaged record (code 8), whether it is a cell, a DIMENSIONS record or a later
// worksheet's DIMENSIONS that the first one's look-ahead meets; the largest sizes
// are read. BIFF2 (version 1) sizes itself from its cells.
TEST(ExcelReader, ImpossibleSizesAreDamage) {
  struct Case {
    const char* what;
    unsigned version;
    std::string records;
    INT2 code;
  };
  const std::string bof8 = Bof(0x0005) + Eof() + Bof(0x0010);
  const std::string bof2 = Rec(0x0009, W16(0) + W16(0x0010));
  const Case cases[] = {
      {"BIFF8 column 255", 5, bof8 + Dims8(1, 256) + Rec(0x0203, Cell8(0, 255) + F64(1)) + Eof(), 0},
      {"BIFF8 column 256", 5, bof8 + Dims8(1, 256) + Rec(0x0203, Cell8(0, 256) + F64(1)) + Eof(), 8},
      {"BIFF8 DIMENSIONS of 257 columns", 5, bof8 + Dims8(1, 257) + Eof(), 8},
      {"BIFF8 DIMENSIONS of 65536 rows", 5, bof8 + Dims8(65536, 2) + Eof(), 0},
      {"BIFF8 DIMENSIONS of 65537 rows", 5, bof8 + Dims8(65537, 2) + Eof(), 8},
      {"a later worksheet's DIMENSIONS of 0x8002 columns", 5,
       bof8 + Dims8(1, 2) + Eof() + Bof(0x0010) + Dims8(1, 0x8002) + Eof(), 8},
      {"MULRK past column 255", 5, bof8 + Dims8(1, 256) + Rec(0x00BD, W16(0) + W16(254) + std::string(18, '\0') + W16(256)) + Eof(), 8},
      {"BIFF2 label in column 0x8001", 1, bof2 + Biff2Label(0, 0, "a") + Biff2Label(0, 0x8001, "b") + Eof(), 8},
      {"BIFF2 number in row 65535", 1, bof2 + Biff2Number(65535, 1, 2) + Eof(), 0},
  };
  for (const Case& c : cases) {
    INT2 code = -1;
    StreamCells(c.version, c.records, code);
    EXPECT_EQ(code, c.code) << c.what;
  }
}

// Records too short for their fields are format errors; unknown records are passed
// over.
TEST(ExcelReader, ShortRecords) {
  struct Case {
    const char* what;
    std::string record;
    INT2 code;
  };
  const Case cases[] = {
      {"NUMBER of 10 bytes", Rec(0x0203, Cell8(0, 0) + "1234"), 8},
      {"LABEL longer than its record", Rec(0x0204, Cell8(0, 0) + W16(9) + std::string(1, '\0') + "ab"), 8},
      {"MULRK of 4 bytes", Rec(0x00BD, "1234"), 8},
      {"DIMENSIONS of 4 bytes", Rec(0x0200, "1234"), 8},
      {"unknown record", Rec(0x0999, "x"), 0},
  };
  for (const Case& c : cases) {
    INT2 code = -1;
    StreamCells(5, Bof(0x0005) + Eof() + Bof(0x0010) + c.record + Eof(), code);
    EXPECT_EQ(code, c.code) << c.what;
  }
}

// Mutated files of each version: the plain worksheets' records, and the records of a
// workbook stream that lies in one run of sectors of its compound file (mutated in
// place, the file cut or lengthened around them).
struct FuzzCase {
  const char* file;
  const char* bof;  // the first bytes of the record stream
  unsigned seed;
  int count;
};

class MutatedFiles : public testing::TestWithParam<FuzzCase> {};

TEST_P(MutatedFiles, EndWithACode) {
  const FuzzCase& c = GetParam();
  const std::string sound = Fixture(c.file);
  const size_t stream = sound.find(std::string(c.bof, 4));
  ASSERT_NE(stream, std::string::npos);
  std::vector<size_t> starts = filelib_test::RecordStarts(sound, stream);
  if (stream != 0) starts.insert(starts.begin(), 0);
  filelib_test::FuzzReader(
      sound, starts, c.seed, c.count, "excel_fuzz.xls",
      [](const char* name) { return ReadExcelWks(nullptr, IsDateFormat, name, RecordCell, 0); }, stream != 0);
}

INSTANTIATE_TEST_SUITE_P(ExcelReader, MutatedFiles,
                         testing::Values(FuzzCase{"biff2.xls", "\x09\x00\x04\x00", 60121, 400},
                                         FuzzCase{"biff3.xls", "\x09\x02\x06\x00", 60122, 400},
                                         FuzzCase{"biff4.xls", "\x09\x04\x06\x00", 60123, 400},
                                         FuzzCase{"two_sheets_biff5.xls", "\x09\x08\x08\x00", 60124, 400},
                                         FuzzCase{"book1904.xls", "\x09\x08\x10\x00", 60125, 400},
                                         // BIFF2 without a DIMENSIONS record (the cells of the test
                                         // WorksheetWithoutDimensions): sized from its cells
                                         FuzzCase{"biff2_nodims.xls", "\x09\x00\x04\x00", 60126, 400}));

}  // namespace excel_reader_test
