// Row-wise data entry checked through the access layer: a READ that fails leaves
// its columns and matrix as they were (values, name, format), also when it ran out
// of room; long reads grow the columns without losing rows; a data line holds
// nothing of a longer one before it; INSERT places rows between the old ones; one
// FORMAT record is cut into fields by a table built by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "worksheet/FormatAccess.h"
#include "compute/VariableLabels.h"
#include "compute/WorkText.h"
#include "compute/tests/work_area_test_support.h"
#include "datacmd/DataCommands.h"
#include "datacmd/DataDialogue.h"
#include "datacmd/FormatSpec.h"
#include "datacmd/IoBlock.h"
#include "datacmd/RowEntry.h"
#include "compute/WindowSideState.h"
#include "interp/CommandCycle.h"
#include "interp/InterpreterShell.h"
#include "interp/SessionUnits.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/TranscriptHost.h"
#include "interp/SessionServices.h"
#include "qvxmessages.h"
#include "qvxservice.h"

namespace {

using Lines = std::vector<std::string>;
using Values = std::vector<double>;
using worktest::kMissing;

class RowEntryTest : public worktest::WorkAreaTest {
 protected:
  void TearDown() override {
    for (const std::string& path : files_) std::remove(path.c_str());
    worktest::WorkAreaTest::TearDown();
  }

  // Types the command line and the lines after it at the keyboard (interactive
  // or not) and runs the command as the dispatcher does.
  static void Run(const std::string& command, const Lines& lines, bool interactive = true) {
    mTranscriptHost().ClearQueue();
    mTranscriptHost().QueueLine(command);
    for (const std::string& line : lines) mTranscriptHost().QueueLine(line);
    mOutputLine().Interactive = interactive ? MTRUE : MFALSE;
    mErrorState() = ErrorState{};
    mSessionClearTranscript();
    ParsedCommand& pc = mParsedCommand();
    pc.ReadMode = 0;
    RDCMDLN(Work());
    READCMD(Work());
    if (mIoBlock().EntryStyle == kEntryRowWise) READROWS(Work());
    mIoBlock().EntryStyle = kEntryNone;
  }

  std::string WriteFile(const std::string& name, const Lines& lines) {
    std::ofstream file(name, std::ios::binary);
    for (const std::string& line : lines) file << line << "\r\n";
    files_.push_back(name);
    return name;
  }

  static bool Shown(const std::string& line) {
    for (const std::string& l : mSessionTranscript())
      if (l == line) return true;
    return false;
  }
  static std::string Name(INT4 c) { return mGetRCName(VT_COL, c); }

  std::vector<std::string> files_;
};

TEST_F(RowEntryTest, AFailedReadLeavesValuesNameAndFormatAsTheyWere) {
  MakeColumn(1, {1, 2, 3});
  const char name[] = "height";
  mFSetRCName(VT_COL, 1, 0, FSTRING{const_cast<char*>(name), 6}, 0, 6, 1);
  mFSetRCFormatType(1, 3);
  // At the keyboard of a session that is not interactive an incomplete line is
  // dropped and makes the command fail.
  Run("READ C1 C2", {"4 5", "6", "END"}, false);
  EXPECT_TRUE(Failed());
  EXPECT_TRUE(Shown("* ERROR * Row     2 was incomplete."));
  EXPECT_EQ(ColumnValues(1), (Values{1, 2, 3}));
  EXPECT_EQ(Name(1), "height");
  EXPECT_EQ(mFGetRCFormatType(1), 3);
  EXPECT_EQ(mGetRCRowCt(VT_COL, 2), 0);

  // The same READ with a complete line succeeds and replaces the values.
  Run("READ C1 C2", {"4 5", "END"}, false);
  EXPECT_FALSE(Failed());
  EXPECT_EQ(ColumnValues(1), (Values{4}));
  EXPECT_EQ(ColumnValues(2), (Values{5}));
}

TEST_F(RowEntryTest, AMatrixShortOfRowsIsLeftAsItWas) {
  Run("READ 2 2 M1", {"1 2", "3 4"});
  ASSERT_FALSE(Failed());
  // Stored column by column.
  EXPECT_EQ(mGetMatElement(1, 1, 2), 2.0);
  EXPECT_EQ(mGetMatElement(1, 2, 1), 3.0);
  Run("READ 3 2 M1", {"5 6", "7 8", "END"});
  EXPECT_TRUE(Failed());
  EXPECT_EQ(mErrorState().ERNUM[0], 62);  // "Too few data lines."
  EXPECT_EQ(mGetRCRowCt(VT_MAT, 1), 2);
  EXPECT_EQ(mGetMatElement(1, 2, 2), 4.0);
  // A matrix that did not exist before is not created.
  Run("READ 2 2 M2", {"1 2", "END"});
  EXPECT_TRUE(Failed());
  EXPECT_EQ(mGetRCRowCt(VT_MAT, 2), 0);
}

TEST_F(RowEntryTest, ALongFileGrowsTheColumnsWithoutLosingRows) {
  // 1000 rows against a first allocation of 200: the room doubles while reading.
  Lines lines;
  for (int i = 1; i <= 1000; ++i) lines.push_back(std::to_string(i) + " " + std::to_string(2 * i));
  const std::string file = WriteFile("rowentry_long.dat", lines);
  Run("READ '" + file + "' C1 C2", {});
  ASSERT_FALSE(Failed());
  const Values c1 = ColumnValues(1), c2 = ColumnValues(2);
  ASSERT_EQ(c1.size(), 1000u);
  for (size_t i = 0; i < c1.size(); ++i) {
    ASSERT_EQ(c1[i], static_cast<double>(i + 1)) << i;
    ASSERT_EQ(c2[i], static_cast<double>(2 * (i + 1))) << i;
  }
  EXPECT_TRUE(Shown("   1000 rows read."));
}

// The user's break while a long data file is read: the READ stops between two lines
// (the message loop turns once more, not once a line to the end), keeps nothing of
// what it read and leaves the columns as they were; the latch stays for the main
// loop's note.
TEST_F(RowEntryTest, ABreakStopsALongFileReadAndKeepsTheColumnsAsTheyWere) {
  Lines lines;
  for (int i = 1; i <= 5000; ++i) lines.push_back(std::to_string(i) + " " + std::to_string(2 * i));
  const std::string file = WriteFile("rowentry_cancelled.dat", lines);
  MakeColumn(1, {1, 2, 3});
  struct BreakAtTheHundredthTurn : InterpreterShell {
    INT4 turns = 0;
    void yield() override {
      if (++turns == 100) mSetCancelRequested(MTRUE);
    }
  } user;
  {
    ServiceOverride installed(mInterpreterShell, mSetInterpreterShell, user);
    Run("READ '" + file + "' C1 C2", {});
  }
  EXPECT_LT(user.turns, 110);
  EXPECT_EQ(mCommandCycle().CancelLatch, 1);
  EXPECT_EQ(ColumnValues(1), (Values{1, 2, 3}));
  EXPECT_EQ(mGetRCRowCt(VT_COL, 2), 0);
  EXPECT_FALSE(Shown("   5000 rows read."));
}

TEST_F(RowEntryTest, AFileReadsAsTheSameLinesTyped) {
  // Plain lines between lines that only the full reader takes (a star, exponents, a
  // number run into an exponent, a comment, an empty line, a line past the input
  // width, whose number cut by the width is dropped): read from a file and typed,
  // the rows are the same, in order.
  const Lines lines = {"1 2", "3.5 -4",  "* 6",     "1E1 2",  "", "7 8 # note", "5-3 1", ".5,-.25",
                       "10\t11", "0.1 0.7", std::string(155, ' ') + "12 13 14"};
  const std::string file = WriteFile("rowentry_mixed.dat", lines);
  Run("READ '" + file + "' C1 C2", {});
  ASSERT_FALSE(Failed());
  Lines typed = lines;
  typed.push_back("END");
  Run("READ C3 C4", typed, false);
  const Values c1 = ColumnValues(1), c2 = ColumnValues(2);
  EXPECT_EQ(c1, (Values{1, 3.5, kMissing, 10, 7, 0.005, 0.5, 10, 0.1, 12}));
  EXPECT_EQ(c2, (Values{2, -4, 6, 2, 8, 1, -0.25, 11, 0.7, 13}));
  EXPECT_EQ(ColumnValues(3), c1);
  EXPECT_EQ(ColumnValues(4), c2);
}

// A data line shorter than the line before it holds nothing of that line: lines
// only the full reader takes (exponents) after longer plain lines, and plain lines
// after longer ones, give the values a user types.
TEST_F(RowEntryTest, ALineAfterALongerOneHoldsNothingOfIt) {
  const Lines lines = {"123456789012.25", "7", "2E0", "3.5", "-1E1", "600000.125", "6", "4e0"};
  const Values expected = {123456789012.25, 7, 2, 3.5, -10, 600000.125, 6, 4};
  Run("READ '" + WriteFile("rowentry_shorter.dat", lines) + "' C1", {});
  ASSERT_FALSE(Failed());
  EXPECT_EQ(ColumnValues(1), expected);
  Lines typed = lines;
  typed.push_back("END");
  Run("READ C2", typed, false);
  EXPECT_EQ(ColumnValues(2), expected);
}

// A READ that runs out of room in the work area gives its columns back as they
// were, a text column with its width too, and they stay so when the work area is
// compacted afterwards.
TEST_F(RowEntryTest, AReadOutOfRoomGivesTheColumnsBackAsTheyWere) {
  MakeColumn(1, {1, 2, 3});
  const char name[] = "weight";
  mFSetRCName(VT_COL, 1, 0, FSTRING{const_cast<char*>(name), 6}, 0, 6, 1);
  const std::vector<std::string> texts = {"ab", "cd", "ef"};
  TXTALC(3, 4, 2, Work());
  for (size_t r = 0; r < texts.size(); ++r) {
    std::string row = texts[r];
    TXTPUT(static_cast<INT4>(r + 1), 2, 2, FSTRING{row.data(), 2}, Work());
  }
  // Two words a row for more rows than the 20,000-word work area holds.
  Lines lines;
  for (int i = 1; i <= 12000; ++i) lines.push_back(std::to_string(i) + " " + std::to_string(-i));
  Run("READ '" + WriteFile("rowentry_full.dat", lines) + "' C1 C2", {});
  ASSERT_TRUE(Failed());
  EXPECT_EQ(mErrorState().ERNUM[0], msg::kInsufficientStorage);
  auto expectAsBefore = [&] {
    EXPECT_EQ(ColumnValues(1), (Values{1, 2, 3}));
    EXPECT_EQ(Name(1), "weight");
    ASSERT_EQ(mGetRCTextWidth(VT_COL, 2), 4);
    ASSERT_EQ(mGetRCRowCt(VT_COL, 2), 3);
    const INT4 start = mGetRCAddress(VT_COL, 2);
    for (INT4 r = 1; r <= 3; ++r)
      EXPECT_EQ(std::string(Work().WordChars(start + r), 4), texts[static_cast<size_t>(r - 1)] + "  ") << r;
  };
  expectAsBefore();
  WRKPK0(Work());
  expectAsBefore();
}

TEST_F(RowEntryTest, InsertPutsTheRowsBetweenTheOldOnes) {
  MakeColumn(1, {1, 2, 3});
  MakeColumn(2, {10, 20, 30});
  // 300 rows after row 1: more than the first room, so the old rows 2 and 3 move twice.
  Lines lines;
  for (int i = 1; i <= 300; ++i) lines.push_back(std::to_string(100 + i) + " " + std::to_string(1000 + i));
  lines.push_back("END");
  Run("INSERT 1 2 C1 C2", lines);
  ASSERT_FALSE(Failed());
  const Values c1 = ColumnValues(1), c2 = ColumnValues(2);
  ASSERT_EQ(c1.size(), 303u);
  EXPECT_EQ(c1[0], 1.0);
  EXPECT_EQ(c1[1], 101.0);
  EXPECT_EQ(c1[300], 400.0);
  EXPECT_EQ(c1[301], 2.0);
  EXPECT_EQ(c2[302], 30.0);
  EXPECT_EQ(c2[300], 1300.0);

  // A faulty insert leaves the columns as they were.
  Run("INSERT C1 C2", {"5 6", "7", "END"}, false);
  EXPECT_TRUE(Failed());
  EXPECT_EQ(ColumnValues(1).size(), 303u);
  EXPECT_EQ(ColumnValues(2)[302], 30.0);
}

// ----------------------------------------------------------------- FMTROW

class FormatRowTest : public RowEntryTest {
 protected:
  // A table of A8 in columns 1 to 8 and F6.2 in columns 9 to 14 (or the items
  // given), read from a data file of the lines.
  void Prepare(const Lines& lines, const std::vector<FormatItem>& items) {
    IOBLOCK& io = mIoBlock();
    io.EntryStyle = kEntryRowWise;
    io.FileGiven = 1;
    io.FormatState = kFormatValid;
    io.FormatItemCount = static_cast<INT4>(items.size());
    io.FormatDataItems = 0;
    io.FormatRecordWidth = 14;
    for (const FormatItem& item : items) io.FormatDataItems += mIsFormatDataItem(item.kind) ? 1 : 0;
    io.ColumnCount = io.FormatDataItems;
    WRKGET(static_cast<INT4>(items.size()) * kFormatItemWords, kWorkIntegers, io.FormatTable, Work());
    std::memcpy(mFormatTable(io.FormatTable, Work()), items.data(), items.size() * sizeof(FormatItem));
    WRKGET(io.ColumnCount, kWorkIntegers, io.ColumnList, Work());
    WRKGET(io.ColumnCount, kWorkIntegers, io.ColumnTypes, Work());
    for (INT4 i = 0; i < io.ColumnCount; ++i) {
      Work().SetInt(io.ColumnList + i, i + 1);
      Work().SetInt(io.ColumnTypes + i, items[static_cast<size_t>(i)].kind == kFmtText ? 8 : -1);
    }
    WRKGET(4, kWorkWords, io.RowBuffer, Work());
    unit_ = mUnitFree();
    ASSERT_EQ(mUnitOpenInput(unit_, WriteFile("fmtrow.dat", lines).c_str()), 0);
    mOutputLine().InputUnit = unit_;
    mParsedCommand().ReadMode = 8;
    ENTRYREGIME();
  }
  void TearDown() override {
    if (unit_ != 0) mUnitClose(unit_);
    RowEntryTest::TearDown();
  }
  static std::string Chars(INT4 word, INT4 n) { return std::string(Work().WordChars(word), static_cast<size_t>(n)); }

  INT4 unit_ = 0;
};

const std::vector<FormatItem> kTextAndNumber = {{kFmtText, 1, 8, -1, 0, 0}, {kFmtF, 9, 14, 2, 0, 0}};

TEST_F(FormatRowTest, FieldsAreCutByColumnAndBadFieldsBecomeMissing) {
  Prepare({"abcdefgh  1.5", "xy        ab", "END", "zz"}, kTextAndNumber);
  IOBLOCK& io = mIoBlock();
  struct Case {
    const char* text;  // the A field, blank padded to 8
    double number;
    INT4 invalid;  // invalid fields so far
  };
  // "END" in a data file read through a FORMAT is data; "zz" has a blank F field.
  const Case cases[] = {{"abcdefgh", 1.5, 0}, {"xy      ", kMissing, 1}, {"END     ", kMissing, 2}, {"zz      ", kMissing, 3}};
  for (const Case& c : cases) {
    INT4 values = 0, ended = 0;
    FMTROW(io.RowBuffer, values, ended, Work());
    ASSERT_EQ(ended, 0) << c.text;
    EXPECT_EQ(values, 2);
    EXPECT_EQ(Chars(io.RowBuffer, 8), c.text);
    EXPECT_EQ(Work().Word(io.RowBuffer + 1), c.number) << c.text;
    EXPECT_EQ(io.InvalidFieldCount, c.invalid);
  }
  INT4 values = 0, ended = 0;
  FMTROW(io.RowBuffer, values, ended, Work());
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(values, 0);
}

TEST_F(FormatRowTest, ARecordCutShortByTheEndOfTheFileAndLiteralsAreFaults) {
  const std::vector<FormatItem> twoLines = {{kFmtF, 1, 4, 1, 0, 0}, {kFmtRecordEnd, 0, 0, 0, 0, 0}, {kFmtF, 1, 4, 1, 0, 0}};
  Prepare({"12.5"}, twoLines);
  INT4 values = 0, ended = 0;
  FMTROW(mIoBlock().RowBuffer, values, ended, Work());
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(mIoBlock().FieldError, 1);
  EXPECT_TRUE(Shown("* ERROR * Unexpected end of file."));
  EXPECT_EQ(mErrorState().ERNUM[0], 24);
}

TEST_F(FormatRowTest, ALiteralInTheFormatGivesNoValues) {
  Prepare({"12.5"}, {{kFmtF, 1, 4, 1, 0, 0}, {kFmtLiteral, 5, 6, 0, 0, 0}});
  INT4 values = 0, ended = 0;
  FMTROW(mIoBlock().RowBuffer, values, ended, Work());
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(values, 0);
  EXPECT_EQ(mIoBlock().FieldError, 1);
  EXPECT_TRUE(Shown("* ERROR * Invalid format item."));
}

}  // namespace
