// PRINT and WRITE on columns the transcript tests cannot make: the brief listing
// after data entry, cells wider than their display width, date/time columns, FORMAT
// layouts of several items, and the tab-separated file. Expected texts come from the
// listing and layout rules worked by hand (comments give the arithmetic).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "worksheet/FormatAccess.h"
#include "compute/WindowServices.h"
#include "compute/WorksheetServices.h"
#include "compute/WorkText.h"
#include "interp/tests/session_work_area_test_support.h"
#include "datacmd/DataCommands.h"
#include "datacmd/PrintCommand.h"
#include "interp/ParsedCommand.h"
#include "interp/SessionServices.h"
#include "interp/TranscriptHost.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/VariableRef.h"

namespace {

using Lines = std::vector<std::string>;

class PrintWriteTest : public worktest::SessionWorkAreaTest {
 protected:
  void SetUp() override {
    worktest::SessionWorkAreaTest::SetUp();
    mOutputLine().OutputWidth = 80;
  }
  void TearDown() override {
    if (!file_.empty()) std::remove(file_.c_str());
    worktest::SessionWorkAreaTest::TearDown();
  }

  // The command line as the reader leaves it, with its columns as arguments.
  static void Command(const std::string& line, const std::vector<INT4>& columns) {
    ParsedCommand& pc = mParsedCommand();
    pc.InputLine.fill(' ');
    std::memcpy(pc.InputLine.data(), line.data(), line.size());
    pc.InputEnd = static_cast<INT4>(line.size());
    std::memcpy(pc.MainCommandWord.data(), line.data(), 4);
    std::vector<TestArg> args;
    for (INT4 c : columns) args.push_back({VT_COL, c, static_cast<double>(c)});
    SetArguments(args);
    ClearErrors();
  }

  // Numeric columns as a command leaves them, with their automatic formats chosen.
  static void Numbers(INT4 c, const std::vector<double>& values) {
    MakeColumn(c, values);
    Refresh();
  }

  static void Texts(INT4 c, INT4 width, const std::vector<std::string>& rows) {
    TXTALC(static_cast<INT4>(rows.size()), width, c, Work());
    for (size_t r = 0; r < rows.size(); ++r) {
      std::string row = rows[r];
      TXTPUT(static_cast<INT4>(r + 1), c, static_cast<INT4>(row.size()), FSTRING{row.data(), static_cast<INT4>(row.size())},
             Work());
    }
    Refresh();
  }

  // What the interpreter does after a command: the columns' automatic formats.
  static void Refresh() {
    mFMarkColumnsInUse();
    mRefreshDataWindowColumns(0);
  }

  // Lines from the first one after the listing's title block on.
  static Lines Shown() { return mSessionTranscript(); }

  std::string TempName(const char* name) {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    file_ = std::string(folder) + name;
    std::remove(file_.c_str());
    return file_;
  }

  static Lines FileLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    Lines lines;
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }

  // The lines of `part` appear one after the other somewhere in `lines`.
  static bool HasRun(const Lines& lines, const Lines& part) {
    if (part.size() > lines.size()) return false;
    for (size_t i = 0; i + part.size() <= lines.size(); ++i)
      if (std::equal(part.begin(), part.end(), lines.begin() + static_cast<std::ptrdiff_t>(i))) return true;
    return false;
  }

  std::string file_;
};

TEST_F(PrintWriteTest, BriefListingShowsFourRowsAndDots) {
  Numbers(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  Numbers(2, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
  Command("READ C1 C2", {1, 2});
  mParsedCommand().SkipExecution = 0;  // the echo after data entry
  PRINTCMD(Work());
  // D = 2 for both (two digits); F = 4, at least the name + 2 = 4, below 7: 5.
  const Lines expected = {"",        " Row   C1   C2", "", "   1    1    5", "   2    2    6",
                          "   3    3    7", "   4    4    8", "  .  .  .", ""};
  EXPECT_EQ(Shown(), expected);

  // One column across the line; the dots follow the fourth value.
  Command("READ C1", {1});
  mParsedCommand().SkipExecution = 0;
  PRINTCMD(Work());
  EXPECT_EQ(Shown(), (Lines{"", "C1", "    1    2    3    4   .   .   .", ""}));
}

TEST_F(PrintWriteTest, CellWiderThanTheDisplayEndsInMarks) {
  Numbers(1, {12345.5, 2.5});  // automatic: 1 decimal, 5 digits, display width 7
  // The user's fixed width of 4: "12345.5" shows its first four characters.
  mSetRCAutomatic(VT_COL, 1, MFALSE);
  mSetRCWidth(VT_COL, 1, 4);
  Numbers(2, {1, 2});
  Command("PRINT C1 C2", {1, 2});
  mParsedCommand().SkipExecution = 1;
  PRINTCMD(Work());
  // F(C1) = 4 + 2 = 6, below 7: 7; F(C2) = max(3, 4), below 7: 5.
  const Lines expected = {"", " Row     C1   C2", "", "   1   12>>    1", "   2    2.5    2", ""};
  EXPECT_EQ(Shown(), expected);
}

// A date/time column of 22 November 2003 and 31 December 1999 in mm/dd/yy.
class DateTimeColumnTest : public PrintWriteTest {
 protected:
  void SetUp() override {
    PrintWriteTest::SetUp();
    char pattern[] = "mm/dd/yy";
    const INT4 n = 8;
    ASSERT_EQ(mTimeFormatSetFString(FSTRING{pattern, n}, &n), 1);
    double first = 0.0, second = 0.0;
    char a[] = "11/22/03";
    char b[] = "12/31/99";
    ASSERT_EQ(mTimeParseFString(FSTRING{a, n}, &n, &first), 1);
    ASSERT_EQ(mTimeParseFString(FSTRING{b, n}, &n, &second), 1);
    TimeFormatRecord packed = {};
    mTimeFormatPackDefault(&packed);
    MakeColumn(3, {first, second});
    mSetRCFormatType(VT_COL, 3, 3);
    mSetRCDateFmt(VT_COL, 3, &packed);
    Refresh();
  }
};

TEST_F(DateTimeColumnTest, PrintAndWriteShowThePattern) {
  Numbers(1, {1, 2});
  Command("PRINT C1 C3", {1, 3});
  mParsedCommand().SkipExecution = 1;
  PRINTCMD(Work());
  // C1: D = 1, F = max(3, 4) + 1 = 5; C3: D = 8, F = 10.
  const Lines expected = {"", " Row   C1        C3", "", "   1    1  11/22/03", "   2    2  12/31/99", ""};
  EXPECT_EQ(Shown(), expected);

  // WRITE's default layout: C1 in its field of 3 (1 digit + 2), then two blanks and
  // a DT item as wide as the pattern.
  Command("WRITE C1 C3", {1, 3});
  WRITECMD(Work());
  EXPECT_EQ(Shown(), (Lines{"  1  11/22/03", "  2  12/31/99", ""}));

  // A DT item with its own pattern, right-aligned in 12 columns after the literal.
  mTranscriptHost().QueueLine("FORMAT ('on', DT12 dd.mm.yyyy).");
  Command("WRITE C3;", {3});
  WRITECMD(Work());
  EXPECT_TRUE(HasRun(Shown(), {"on  22.11.2003", "on  31.12.1999", ""}));
  EXPECT_EQ(mErrorState().IERROR, 0);
}

TEST_F(DateTimeColumnTest, FormatItemsMustSuitTheColumns) {
  Numbers(1, {1, 2});
  Texts(2, 3, {"ab", "cd"});
  struct Case {
    const char* format;
    INT4 column;
    const char* message;
  };
  const Case cases[] = {
      {"FORMAT (DT8 mm/dd/yy).", 1, "* ERROR * Cannot use time format with numeric data."},
      {"FORMAT (DT8 mm/dd/yy).", 2, "* ERROR * Cannot use time format with text data."},
      {"FORMAT (A8).", 3, "* ERROR * Cannot use text format with numeric data."},
      {"FORMAT (I8).", 2, "* ERROR * Cannot use numeric format with text data."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    mTranscriptHost().QueueLine(c.format);
    Command("WRITE C" + std::to_string(c.column) + ";", {c.column});
    WRITECMD(Work());
    const Lines shown = Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), c.message);
    EXPECT_GT(mErrorState().IERROR, 0);
  }
}

TEST_F(PrintWriteTest, FormatLaysOutEveryField) {
  Numbers(1, {1.3, -3});
  Numbers(2, {7, 12});
  Texts(3, 4, {"abcd", "x"});
  // F6.1 in 1-6, 2X, 'x' in 9, T12, I3 in 12-14, then on a new line A3 in 1-3.
  mTranscriptHost().QueueLine("FORMAT (F6.1, 2X, 'x', T12, I3 / A3).");
  Command("WRITE C1 C2 C3;", {1, 2, 3});
  WRITECMD(Work());
  EXPECT_EQ(mErrorState().IERROR, 0);
  EXPECT_TRUE(HasRun(Shown(), {"   1.3  x    7", "abc", "  -3.0  x   12", "x  ", ""}));
}

TEST_F(PrintWriteTest, FormatNarrowerThanTheColumnsFixedFormat) {
  Numbers(1, {1.5, 250.25});
  mSetRCAutomatic(VT_COL, 1, MFALSE);  // the user's fixed format: 2 decimals, width 7
  mTranscriptHost().QueueLine("FORMAT (F5).");
  Command("WRITE C1;", {1});
  WRITECMD(Work());
  ASSERT_FALSE(Shown().empty());
  EXPECT_EQ(Shown().back(), "* ERROR * Specified F format is too small for variable 1.");

  mTranscriptHost().QueueLine("FORMAT (F8, T600, 'x').");
  Command("WRITE C1;", {1});
  WRITECMD(Work());
  ASSERT_FALSE(Shown().empty());
  EXPECT_EQ(Shown().back(), "* ERROR * Output line exceeds maximum length of 512.");
}

TEST_F(PrintWriteTest, ManyColumnsWrapWithAMark) {
  mOutputLine().OutputWidth = 40;
  std::vector<INT4> columns;
  for (INT4 c = 1; c <= 6; ++c) {
    Numbers(c, {1.5});
    columns.push_back(c);
  }
  // Fields of 4 (1 digit, 1 decimal + 2) at 1, 7, 13, 19, 25 and 31: the last ends
  // at 34, and 34 + 1 does not pass 40 - 2.
  Command("WRITE C1 C2 C3 C4 C5 C6", columns);
  WRITECMD(Work());
  EXPECT_EQ(Shown(), (Lines{" 1.5   1.5   1.5   1.5   1.5   1.5", ""}));

  // At width 30 the fifth field (25-28) passes 28: the row goes on in column 1.
  mOutputLine().OutputWidth = 30;
  Command("WRITE C1 C2 C3 C4 C5 C6", columns);
  WRITECMD(Work());
  EXPECT_EQ(Shown(), (Lines{" 1.5   1.5   1.5   1.5 &", " 1.5   1.5", ""}));
}

TEST_F(PrintWriteTest, TabFileHasNamesAndBareFields) {
  Texts(1, 5, {"ab", "cde"});
  Numbers(2, {1.5, -20});
  const std::string path = TempName("qvx_write_tab.txt");
  mTranscriptHost().QueueLine("TAB.");
  Command("WRITE C1 C2;", {1, 2});
  ParsedCommand& pc = mParsedCommand();
  pc.FileName.fill(' ');
  std::memcpy(pc.FileName.data(), path.data(), path.size());
  pc.FileNameLength = static_cast<INT4>(path.size());
  pc.FileNameGiven = 1;
  WRITECMD(Work());
  EXPECT_EQ(mErrorState().IERROR, 0);
  // Text fields lose their trailing blanks, numbers their leading ones.
  EXPECT_EQ(FileLines(path), (Lines{"C1\tC2", "ab\t1.5", "cde\t-20.0"}));
}

}  // namespace
