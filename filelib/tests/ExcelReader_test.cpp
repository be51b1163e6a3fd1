// Excel files: the format test and the reader on workbooks made by python3-xlwt and
// ssconvert and on worksheets assembled record by record (data/excel/make_excel.py,
// where python3-xlrd reads each the same way), the storage messages, and the reader
// on mutated files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "filelib_test_support.h"
#include "fuzz_support.h"
#include "test_support.h"

namespace excel_reader_test {

using filelib_test::LogScope;
using filelib_test::Recorded;
using filelib_test::RecordCell;
using filelib_test::TempFile;

std::string Fixture(const std::string& name) {
  return filelib_test::ReadBytes(std::string(QVXFILE_TEST_DATA) + "/excel/" + name);
}

// The format test of the reader: formats that hold a year, day or hour are dates.
INT4 IsDateFormat(void*, const char* format) { return strpbrk(format, "yYdDhH") != nullptr; }

std::vector<std::string> Cells(const std::string& bytes, INT2& code, const char* name = "excel_read.xls") {
  TempFile file(name, bytes);
  LogScope scope;
  code = ReadExcelWks(nullptr, IsDateFormat, file.name(), RecordCell, 0);
  std::vector<std::string> out;
  for (const Recorded& r : scope.log.cells) {
    char value[200];
    if (r.type == DT_REAL || r.type == DT_DATETIME) snprintf(value, sizeof value, "%.10g", r.value);
    else if (r.type == DT_STRING) snprintf(value, sizeof value, "[%s]", r.text.c_str());
    else value[0] = '\0';
    out.push_back(std::to_string(r.type) + " " + std::to_string(r.row) + " " + std::to_string(r.col) +
                  (value[0] ? " " : "") + value);
  }
  return out;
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
    std::vector<std::string> cells = Cells(Fixture(file), code);
    cells.erase(std::remove_if(cells.begin(), cells.end(), [](const std::string& c) { return c[0] == '7'; }),
                cells.end());  // blank cells, where the writer keeps them
    EXPECT_EQ(cells, expected) << file;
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
  std::vector<std::string> cells = Cells(Fixture("book1904.xls"), code);
  cells.erase(std::remove_if(cells.begin(), cells.end(), [](const std::string& c) { return c[0] == '7'; }),
              cells.end());
  EXPECT_EQ(cells, expected);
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

// The record starts of a plain record stream.
std::vector<size_t> RecordStarts(const std::string& bytes, size_t from = 0) {
  std::vector<size_t> starts;
  for (size_t at = from; at + 4 <= bytes.size();) {
    starts.push_back(at);
    at += 4 + (static_cast<unsigned char>(bytes[at + 2]) | static_cast<unsigned char>(bytes[at + 3]) << 8);
  }
  return starts;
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
  std::vector<size_t> starts = RecordStarts(sound, stream);
  if (stream != 0) starts.insert(starts.begin(), 0);
  filelib_test::FuzzReader(
      sound, starts, c.seed, c.count, "excel_fuzz.xls",
      [](const char* name) { return ReadExcelWks(nullptr, IsDateFormat, name, RecordCell, 0); }, stream != 0);
}

INSTANTIATE_TEST_SUITE_P(ExcelReader, MutatedFiles,
                         testing::Values(FuzzCase{"biff2.xls", "\x09\x00\x04\x00", 60121, 700},
                                         FuzzCase{"biff3.xls", "\x09\x02\x06\x00", 60122, 700},
                                         FuzzCase{"biff4.xls", "\x09\x04\x06\x00", 60123, 700},
                                         FuzzCase{"two_sheets_biff5.xls", "\x09\x08\x08\x00", 60124, 600},
                                         FuzzCase{"book1904.xls", "\x09\x08\x10\x00", 60125, 600}));

}  // namespace excel_reader_test
