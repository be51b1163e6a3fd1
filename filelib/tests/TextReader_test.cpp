// The text reader: fields to cells in both passes, the cell protocol, and files of
// random bytes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "filelib_test_support.h"
#include "test_support.h"

namespace text_reader_test {

using filelib_test::CellLog;
using filelib_test::LogScope;
using filelib_test::Recorded;
using filelib_test::RecordCell;
using filelib_test::SlashDateParser;
using filelib_test::TempFile;

// Feeds byte strings to ReadAscFile through temporary files and compares the cells that reach the
// callback. RecordCell gets no log as an argument, so a LogScope has to exist before the read and
// collects what arrives. DataCells runs the data pass, checks and drops the leading dimensions
// cell, and Describe turns the rest into one string, so a single comparison covers place, type,
// value and order. The tests of the sizing pass, the preview, refusals and bad arguments call
// ReadAscFile directly. These defaults let a test change just the setting it is about.
struct Settings {
  UINT2 separator = '\t';
  UINT2 delimiter = '"';
  UINT2 decimal = '.';
  UINT4 field = FIELD_SEPARATOR;
};

// The data cells of one data pass over the bytes (the DT_DIMENSIONS cell dropped).
std::vector<Recorded> DataCells(const std::string& bytes, Settings s = {}, UINT4 firstRow = 0) {
  TempFile file("reader_data.txt", bytes);
  LogScope scope;
  _EFILEOPTIONS options{};
  options.u4FirstRowIndex = firstRow;
  _PREVIEWINFO preview{};
  // The counts are made up and need not fit the bytes. The data pass repeats them but does not cut
  // to them: one case below gets a cell in column 4 although 3 columns are announced.
  preview.u4Rows = 7;
  preview.u4Cols = 3;
  const INT2 code = ReadAscFile(nullptr, nullptr, SlashDateParser, file.name(), RecordCell, s.separator,
                                s.delimiter, s.decimal, s.field, 0, &options, &preview);
  EXPECT_EQ(code, 0);
  auto cells = scope.log.cells;
  EXPECT_FALSE(cells.empty());
  // EXPECT_FALSE lets the function go on, and an ASSERT cannot be used in a function that returns
  // a value, so this return keeps cells[0] from being read in an empty vector.
  if (cells.empty()) return cells;
  // The data pass starts with the counts the caller settled.
  EXPECT_EQ(cells[0].type, DT_DIMENSIONS);
  EXPECT_EQ(cells[0].row, 7u);
  EXPECT_EQ(cells[0].col, 3u);
  cells.erase(cells.begin());
  return cells;
}

// Writes a cell as (row,col) and a letter for its type: n for a number, t[...] for a text, d for a
// date, ? with the type code for others. std::to_string gives six decimals, so 3.5e2 becomes
// n350.000000, and differences beyond the sixth decimal do not show.
std::string Describe(const std::vector<Recorded>& cells) {
  std::string s;
  for (const Recorded& c : cells) {
    s += "(" + std::to_string(c.row) + "," + std::to_string(c.col) + ")";
    if (c.type == DT_REAL) s += "n" + std::to_string(c.value);
    else if (c.type == DT_STRING) s += "t[" + c.text + "]";
    else if (c.type == DT_DATETIME) s += "d" + std::to_string(c.value);
    else s += "?" + std::to_string(c.type);
    s += " ";
  }
  return s;
}

TEST(TextReader, FieldsBecomeCells) {
  Settings comma;
  comma.separator = ',';
  Settings free;
  free.field = FIELD_FREE_FORMAT;
  free.separator = ',';  // not used in free format
  Settings decimalComma;
  decimalComma.decimal = ',';
  Settings noDelimiter;
  noDelimiter.separator = ',';
  noDelimiter.delimiter = kCharNone;
  struct Case {
    const char* name;
    std::string bytes;
    Settings settings;
    // Expected cells in the form Describe writes. Empty and missing fields send no cell but still
    // use up their column, so 1,"a,b",,3.5e2 has cells in columns 0, 1 and 3.
    std::string cells;
  } cases[] = {
      {"quoted separator, empty field, exponent", "1,\"a,b\",,3.5e2\n", comma,
       "(0,0)n1.000000 (0,1)t[a,b] (0,3)n350.000000 "},
      {"free format with a missing value", "  12   abc  *  7\n", free,
       "(0,0)n12.000000 (0,1)t[abc] (0,3)n7.000000 "},
      {"decimal comma", "3,25\t1.5\n", decimalComma, "(0,0)n3.250000 (0,1)t[1.5] "},
      {"decimal period with a comma in a number", "3,25\n", Settings{}, "(0,0)t[3,25] "},
      {"comma separator splits it", "3,25\n", comma, "(0,0)n3.000000 (0,1)n25.000000 "},
      {"texts that look like numbers", "1.2.3\t12abc\t1e\t-\t**\n", Settings{},
       "(0,0)t[1.2.3] (0,1)t[12abc] (0,2)t[1e] (0,3)t[-] (0,4)t[**] "},
      {"numbers", "1e5\t.5\t+.5\t-2D1\t 7  \n", Settings{},
       "(0,0)n100000.000000 (0,1)n0.500000 (0,2)n0.500000 (0,3)n-20.000000 (0,4)n7.000000 "},
      {"an asterisk alone is missing", "*\t5\n*", Settings{}, "(0,1)n5.000000 "},
      {"line ends", "1\r\n2\n\n3\r\r4\n\r5", Settings{},
       "(0,0)n1.000000 (1,0)n2.000000 (3,0)n3.000000 (5,0)n4.000000 (6,0)n5.000000 "},
      {"text after the closing quote is dropped", "\"ab\"cd\tx\n", Settings{}, "(0,0)t[ab] (0,1)t[x] "},
      {"a line end closes an open quote", "\"ab\ncd\n", Settings{}, "(0,0)t[ab] (1,0)t[cd] "},
      {"no delimiter keeps quotes", "\"a\",b\n", noDelimiter, "(0,0)t[\"a\"] (0,1)t[b] "},
      {"a quoted number is text", "\"12\"\t12\n", Settings{}, "(0,0)t[12] (0,1)n12.000000 "},
      {"control characters are dropped", std::string("a\x01" "b\tc\n"), Settings{}, "(0,0)t[ab] (0,1)t[c] "},
      {"trailing separators give no cells", "1\t\t\n\t\t2", Settings{}, "(0,0)n1.000000 (1,2)n2.000000 "},
      {"free format quoted text with blanks", "\"a b\"  3\n", free, "(0,0)t[a b] (0,1)n3.000000 "},
  };
  // In the "line ends" case, \r\n and \n\r count as one line end, while \n\n and \r\r count as
  // two. That puts 3 in row 3, 4 in row 5 and 5 in row 6.
  for (const Case& c : cases) EXPECT_EQ(Describe(DataCells(c.bytes, c.settings)), c.cells) << c.name;
}

TEST(TextReader, LongTextsAreCutTo117Characters) {
  const std::string longText(600, 'x');
  const auto cells = DataCells(longText + "\t\"" + longText + "\"\n");
  // Two cells, one plain and one quoted: the 483 characters cut from each text must not turn up as
  // further cells.
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0].text, std::string(117, 'x'));
  EXPECT_EQ(cells[1].text, std::string(117, 'x'));
}

TEST(TextReader, DatesFollowTheColumnsFirstDataCell) {
  // Column 0 starts with a date, column 1 with a number: the same text is a date in
  // the first and a text in the second. The names row (row 0) does not decide.
  const auto cells = DataCells("when\tn\n3/4/1997\t1\n12/25/2000\t3/4/1997\nlater\tx\n", Settings{}, 1);
  // A date's value reads as year, month, day: 3/4/1997 gives 1997 * 10000 + 3 * 100 + 4 =
  // 19970304. A text in a date column, such as "later", stays a text.
  EXPECT_EQ(Describe(cells),
            "(0,0)t[when] (0,1)t[n] (1,0)d19970304.000000 (1,1)n1.000000 (2,0)d20001225.000000 "
            "(2,1)t[3/4/1997] (3,0)t[later] (3,1)t[x] ");
}

TEST(TextReader, SizingPassReportsExtentAndFirstCell) {
  TempFile file("reader_sizing.txt", "\n\n\t\t\t7\n\t\tx\t\t\t*\n\n");
  LogScope scope;
  _EFILEOPTIONS options{};
  _PREVIEWINFO preview{};
  EXPECT_EQ(ReadAscFile(nullptr, nullptr, nullptr, file.name(), RecordCell, '\t', '"', '.', FIELD_SEPARATOR, 1,
                        &options, &preview),
            0);
  ASSERT_EQ(scope.log.cells.size(), 2u);
  // Rows 2 to 3 and columns 2 to 3 hold data; the missing value at column 5 does not count.
  EXPECT_EQ(scope.log.cells[0].type, DT_DIMENSIONS);
  // The extent is the last used index plus one, counted from row and column 0, so the empty rows
  // and columns in front are included: 3 + 1 = 4 both ways.
  EXPECT_EQ(scope.log.cells[0].row, 4u);
  EXPECT_EQ(scope.log.cells[0].col, 4u);
  EXPECT_EQ(scope.log.cells[1].type, DT_FIRSTCELL);
  // The first cell is the upper left corner of the used area, not necessarily a filled cell. The
  // row comes from the 7 at (2,3), the column from the x at (3,2), and (2,2) itself is empty.
  EXPECT_EQ(scope.log.cells[1].row, 2u);
  EXPECT_EQ(scope.log.cells[1].col, 2u);
}

TEST(TextReader, EmptyFileAndRefusals) {
  struct Case {
    const char* name;
    std::string bytes;
    // The first cell must be answered with DT_FIRSTCELL_ACK; another answer, such as the 1 below,
    // ends the read with code 2.
    INT2 firstCellAnswer;
    // The number of cells accepted before the callback refuses. The refused cell is logged too, so
    // 0 leaves one cell in the log; SIZE_MAX means no refusal.
    size_t refuseAfter;
    INT2 code;
    size_t cells;
  } cases[] = {
      {"empty file", "", DT_FIRSTCELL_ACK, SIZE_MAX, 0, 2},
      {"first cell not acknowledged", "1\n", 1, SIZE_MAX, 2, 2},
      {"dimensions refused", "1\n", DT_FIRSTCELL_ACK, 0, 2, 1},
  };
  for (const Case& c : cases) {
    TempFile file("reader_refusal.txt", c.bytes);
    LogScope scope;
    scope.log.firstCellAnswer = c.firstCellAnswer;
    scope.log.refuseAfter = c.refuseAfter;
    EXPECT_EQ(ReadAscFile(nullptr, nullptr, nullptr, file.name(), RecordCell, '\t', '"', '.', FIELD_SEPARATOR, 1,
                          nullptr, nullptr),
              c.code)
        << c.name;
    EXPECT_EQ(scope.log.cells.size(), c.cells) << c.name;
    if (c.bytes.empty()) {
      // An empty file is reported as one row by one column with its first cell in row 0, so the
      // caller does not have to deal with counts of zero.
      EXPECT_EQ(scope.log.cells[0].row, 1u);
      EXPECT_EQ(scope.log.cells[0].col, 1u);
      EXPECT_EQ(scope.log.cells[1].row, 0u);
    }
  }
  // A data cell refused in the data pass stops the read at once.
  TempFile file("reader_refusal.txt", "1\t2\t3\n");
  LogScope scope;
  // The dimensions and the 1 are accepted, the 2 is refused but logged, and the 3 is not sent,
  // which makes three cells.
  scope.log.refuseAfter = 2;
  EXPECT_EQ(ReadAscFile(nullptr, nullptr, nullptr, file.name(), RecordCell, '\t', '"', '.', FIELD_SEPARATOR, 0,
                        nullptr, nullptr),
            2);
  EXPECT_EQ(scope.log.cells.size(), 3u);
}

TEST(TextReader, PreviewReadsBothPassesInOneCall) {
  TempFile file("reader_preview.txt", "a\tb\n1\t2\n");
  LogScope scope;
  _EFILEOPTIONS options{};
  options.u4FirstRowIndex = 1;
  _PREVIEWINFO preview{};
  // In a preview the caller cannot settle the counts between the passes. They stay 0 in this
  // record, and the 2 by 2 checked below is what the reader found itself.
  preview.i4Preview = 1;
  EXPECT_EQ(ReadAscFile(nullptr, nullptr, nullptr, file.name(), RecordCell, '\t', '"', '.', FIELD_SEPARATOR, 1,
                        &options, &preview),
            0);
  const auto& cells = scope.log.cells;
  ASSERT_EQ(cells.size(), 5u);  // one DT_DIMENSIONS, no DT_FIRSTCELL, four data cells
  EXPECT_EQ(cells[0].type, DT_DIMENSIONS);
  EXPECT_EQ(cells[0].row, 2u);
  EXPECT_EQ(cells[0].col, 2u);
  EXPECT_EQ(cells[1].text, "a");
  EXPECT_EQ(cells[4].value, 2.0);
}

TEST(TextReader, BadArgumentsAndMissingFile) {
  qvxtest::PromptRecorder prompts;
  // Code 1 rather than 3 shows that the missing callback is noticed before the file matters, so
  // x.txt need not exist.
  EXPECT_EQ(ReadAscFile(nullptr, nullptr, nullptr, "x.txt", nullptr, '\t', '"', '.', 1, 1, nullptr, nullptr), 1);
  EXPECT_EQ(prompts.count(), 1u);  // the assertion "UserFn"
  LogScope scope;
  EXPECT_EQ(ReadAscFile(nullptr, nullptr, nullptr, "no_such_file.txt", RecordCell, '\t', '"', '.', 1, 1, nullptr,
                        nullptr),
            3);
  EXPECT_TRUE(scope.log.cells.empty());
}

TEST(TextReader, TheInputDecimalIsRestored) {
  // The input decimal is state shared beyond this call: the session's option defaults are taken
  // from it, so a comma left behind by one read would change later sessions.
  const char before = mGetInputDecimal();
  Settings decimalComma;
  decimalComma.decimal = ',';
  DataCells("1,5\n", decimalComma);
  EXPECT_EQ(mGetInputDecimal(), before);
}

// Random bytes in every mode: the reader ends, every cell lies where the sizing pass
// said, and every text fits its field.
TEST(TextReader, RandomBytesNeverBreakTheReader) {
  // The fixed seed gives the same byte strings on each run, so a failing round can be repeated.
  std::mt19937 random(59);
  const std::string alphabet = "0123456789.,+-*eEdD\t \r\n\"'abc/;|\x01\xff";
  for (int round = 0; round < 300; ++round) {
    std::string bytes(random() % 400, ' ');
    // About three in four characters come from the alphabet, which makes numbers, quotes and line
    // ends frequent; the rest can be any byte value, zero included.
    for (char& c : bytes) c = random() % 4 ? alphabet[random() % alphabet.size()] : static_cast<char>(random());
    TempFile file("reader_fuzz.txt", bytes);
    // Since 3 and 5 share no factor, 15 rounds pair both field modes with all five separators, and
    // 300 rounds go through that cycle 20 times.
    const UINT4 field = round % 3 == 0 ? FIELD_FREE_FORMAT : FIELD_SEPARATOR;
    const UINT2 separator = ",\t;| "[round % 5];
    LogScope scope;
    _PREVIEWINFO preview{};
    // The preview puts the dimensions and the data into one log, so the cells can be held against
    // the extent the reader itself announced.
    preview.i4Preview = 1;
    ASSERT_EQ(ReadAscFile(nullptr, nullptr, SlashDateParser, file.name(), RecordCell, separator, '"', '.', field, 1,
                          nullptr, &preview),
              0);
    const auto& cells = scope.log.cells;
    ASSERT_FALSE(cells.empty());
    // Cell 0 holds the dimensions. They are counts while positions start at 0, hence the strict
    // comparison for rows and columns.
    for (size_t i = 1; i < cells.size(); ++i) {
      EXPECT_LT(cells[i].row, cells[0].row);
      EXPECT_LT(cells[i].col, cells[0].col);
      EXPECT_LE(cells[i].text.size(), 117u);
    }
  }
}

}  // namespace text_reader_test
