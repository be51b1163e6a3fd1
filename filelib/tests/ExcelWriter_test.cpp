// The Excel writer: the bytes of a BIFF2 worksheet, the records of each kind of cell,
// rows left out, the limits with their messages, and a file the reader and the
// independent tools read back (foreign_read_check.py).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filelib_test_support.h"
#include "test_support.h"

namespace excel_writer_test {

using filelib_test::Cell;
using filelib_test::Hex;
using filelib_test::Rows;
using filelib_test::Supply;
using filelib_test::TempFile;

INT2 Write(const char* name, Rows& rows) {
  Rows::current = &rows;
  const INT2 code = CreateExcelWks(name, Supply, 0);
  Rows::current = nullptr;
  return code;
}

// The records after the four formats, each as its hex bytes.
std::vector<std::string> CellRecords(const std::string& file) {
  return filelib_test::HexRecords(file, 8 + 12 + (4 + 8) + (4 + 14) + (4 + 7) + (4 + 13));
}

TEST(ExcelWriter, LayoutOfThreeRowsOfTwoNumbers) {
  Rows rows;
  rows.rows = {{Cell(DT_REAL, 1), Cell(DT_REAL, 2)}, {Cell(DT_REAL, 3), Cell(DT_REAL, 4)},
               {Cell(DT_REAL, 5), Cell(DT_REAL, 6)}};
  TempFile file("excel_layout.xls");
  ASSERT_EQ(Write(file.name(), rows), 0);
  const std::string bytes = file.Read();
  const std::string head =
      "09 00 04 00 00 00 10 00 "
      "00 00 08 00 00 00 03 00 00 00 02 00 "
      "1E 00 08 00 07 47 65 6E 65 72 61 6C "                                // General
      "1E 00 0E 00 0D 68 3A 6D 6D 3A 73 73 20 41 4D 2F 50 4D "              // h:mm:ss AM/PM
      "1E 00 07 00 06 6D 2F 64 2F 79 79 "                                   // m/d/yy
      "1E 00 0D 00 0C 6D 2F 64 2F 79 79 5C 20 68 3A 6D 6D";                 // m/d/yy\ h:mm
  EXPECT_EQ(Hex(bytes.substr(0, 8 + 12 + 12 + 18 + 11 + 17)), head);
  const std::vector<std::string> records = CellRecords(bytes);
  ASSERT_EQ(records.size(), 7u);
  EXPECT_EQ(records[0], "03 00 0F 00 00 00 00 00 00 00 00 00 00 00 00 00 00 F0 3F");  // 1.0 at A1
  EXPECT_EQ(records[5], "03 00 0F 00 02 00 01 00 00 00 00 00 00 00 00 00 00 18 40");  // 6.0 at B3
  EXPECT_EQ(records[6], "0A 00 00 00");
}

// Each kind of cell, the date/time format indexes, and a row left out: the cells of
// row 3 are written in row 2.
TEST(ExcelWriter, RecordsOfEachCellKind) {
  Rows rows;
  rows.rows = {
      {Cell(DT_DATETIME, 35000), Cell(DT_DATETIME, 0.75), Cell(DT_DATETIME, 35000.5)},
      {Cell(DT_STRING, 0, "ab"), Cell(DT_BOOLEAN, 1), Cell(DT_INTEGER)},
      {Cell(DT_SKIPROW)},
      {Cell(DT_MISSING), Cell(DT_BLANK), Cell(DT_DATETEXT, 0, "1/2/2003"), Cell(DT_BOOLEAN, 0)},
  };
  rows.rows[1][2].u4Value = 0x12345;
  TempFile file("excel_kinds.xls");
  ASSERT_EQ(Write(file.name(), rows), 0);
  const std::string bytes = file.Read();
  EXPECT_EQ(Hex(bytes.substr(12, 8)), "00 00 03 00 00 00 04 00");  // 3 rows written, 4 cells widest
  const std::vector<std::string> expected = {
      "03 00 0F 00 00 00 00 00 00 02 00 00 00 00 00 00 17 E1 40",  // 35000, format 2 (a date)
      "03 00 0F 00 00 00 01 00 00 01 00 00 00 00 00 00 00 E8 3F",  // 0.75, format 1 (a time)
      "03 00 0F 00 00 00 02 00 00 03 00 00 00 00 00 10 17 E1 40",  // 35000.5, format 3
      "04 00 0A 00 01 00 00 00 00 00 00 02 61 62",                 // "ab"
      "05 00 09 00 01 00 01 00 00 00 00 01 00",                    // TRUE, 9-byte body
      "02 00 09 00 01 00 02 00 00 00 00 45 23",                    // low 16 bits of 0x12345
      "05 00 09 00 02 00 03 00 00 00 00 00 00",                    // FALSE in row 2
      "0A 00 00 00",
  };
  EXPECT_EQ(CellRecords(bytes), expected);
}

TEST(ExcelWriter, ALabelOf117Characters) {
  Rows rows;
  rows.rows = {{Cell(DT_STRING, 0, std::string(117, 'q').c_str())}};
  TempFile file("excel_label.xls");
  ASSERT_EQ(Write(file.name(), rows), 0);
  const std::vector<std::string> records = CellRecords(file.Read());
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].substr(0, 11), "04 00 7D 00");  // length 125
}

// Cells beyond column 255 or row 16383 are dropped with one message for each limit.
TEST(ExcelWriter, Limits) {
  struct Case {
    size_t rowCount, columnCount;
    const char* message;
    const char* dimensions;
    size_t records;  // cell records written
  };
  const Case cases[] = {
      {2, 300, "Maximum number of Excel columns is 256.\nRemaining columns ignored.", "00 00 02 00 00 00 00 01", 512},
      {20000, 1, "Maximum number of Excel rows is 16384.\nRemaining rows ignored.", "00 00 00 40 00 00 01 00", 16384},
  };
  for (const Case& c : cases) {
    Rows rows;
    rows.rows.assign(c.rowCount, std::vector<_DATATYPE>(c.columnCount, Cell(DT_REAL, 1)));
    qvxtest::PromptRecorder prompts;
    TempFile file("excel_limits.xls");
    ASSERT_EQ(Write(file.name(), rows), 0);
    ASSERT_EQ(prompts.count(), 1u) << c.message;
    EXPECT_EQ(prompts.last().text, c.message);
    const std::string bytes = file.Read();
    EXPECT_EQ(Hex(bytes.substr(12, 8)), c.dimensions);
    EXPECT_EQ(CellRecords(bytes).size(), c.records + 1) << c.message;
  }
}

TEST(ExcelWriter, FailuresKeepThePreviousFile) {
  Rows rows;
  rows.rows = {{Cell(DT_REAL, 1)}};
  TempFile file("excel_kept.xls", "kept");
  Rows::current = &rows;
  EXPECT_EQ(CreateExcelWks(file.name(), nullptr, 0), 1);
  EXPECT_EQ(CreateExcelWks(nullptr, filelib_test::Supply, 0), 1);
  EXPECT_EQ(CreateExcelWks("no such folder\\x.xls", filelib_test::Supply, 0), 4);
  Rows::current = nullptr;
  EXPECT_EQ(file.Read(), "kept");
}

// The file python3-xlrd and ssconvert read (foreign_read_check.py), read back here too.
TEST(ExcelWriter, WritesTheFileOtherToolsAndTheReaderRead) {
  Rows rows;
  rows.rows = {
      {Cell(DT_STRING, 0, "Height"), Cell(DT_STRING, 0, "Name"), Cell(DT_STRING, 0, "Born")},
      {Cell(DT_REAL, 1.5), Cell(DT_STRING, 0, "ann"), Cell(DT_DATETIME, 35000)},
      {Cell(DT_MISSING), Cell(DT_STRING, 0, "bob"), Cell(DT_DATETIME, 0.75)},
      {Cell(DT_REAL, -1234.125), Cell(DT_BOOLEAN, 1), Cell(DT_DATETIME, 35000.5)},
  };
  const std::string path = filelib_test::HandOffPath("qvxfile_for_xlrd.xls");
  DeleteFileA(path.c_str());
  ASSERT_EQ(Write(path.c_str(), rows), 0);
  filelib_test::LogScope scope;
  ASSERT_EQ(ReadExcelWks(nullptr, [](void*, const char* f) -> INT4 { return f[0] != 'G'; }, path.c_str(),
                         filelib_test::RecordCell, 0),
            0);
  ASSERT_EQ(scope.log.cells.size(), 12u);
  EXPECT_EQ(scope.log.cells[0].type, DT_DIMENSIONS);
  EXPECT_EQ(scope.log.cells[0].row, 4u);
  EXPECT_EQ(scope.log.cells[0].col, 3u);
  EXPECT_EQ(scope.log.cells[6].type, DT_DATETIME);
  EXPECT_EQ(scope.log.cells[6].value, 35000);
  EXPECT_EQ(scope.log.cells[7].text, "bob");
  EXPECT_EQ(scope.log.cells[11].value, 35000.5);
}

}  // namespace excel_writer_test
