// The SET value syntax: the pattern arithmetic and the free-format reader (STOPIO)
// fed with typed data lines. Expected values are worked out by hand from the
// syntax: k(...) repeats the group k times, (...)m repeats each value m times,
// a:b/c steps |c| from a toward b and keeps b only when it falls on a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "datacmd/DataDialogue.h"
#include "datacmd/FormatSpec.h"
#include "datacmd/IoBlock.h"
#include "datacmd/SetValueSyntax.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/TranscriptHost.h"
#include "interp/SessionServices.h"

namespace {

using Lines = std::vector<std::string>;
using Values = std::vector<double>;
using worktest::kMissing;

class SetSyntaxTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    mIoBlock().EntryStyle = kEntrySingleColumn;
    std::memcpy(mIoBlock().CommandWord.data(), "SET ", 4);
  }

  // Reads the lines (and the END that follows them) as typed at the keyboard, in
  // the interactive mode or not; room: values the work area may take.
  static INT4 Read(const Lines& lines, bool interactive = true, int64_t room = 1000, INT4 wanted = 0) {
    mTranscriptHost().ClearQueue();
    for (const std::string& line : lines) mTranscriptHost().QueueLine(line);
    mTranscriptHost().QueueLine("END");
    mOutputLine().Interactive = interactive ? MTRUE : MFALSE;
    ENTRYREGIME();
    SetValueStore& s = mSetValueStore();
    s.room = room;
    s.wanted = wanted;
    mSessionClearTranscript();
    INT4 count = 0, ok = 0;
    STOPIO(count, ok, Work());
    EXPECT_EQ(count, static_cast<INT4>(s.values.size()));
    return ok;
  }

  static const Values& Got() { return mSetValueStore().values; }

  static bool Shown(const std::string& line) {
    for (const std::string& l : mSessionTranscript())
      if (l == line) return true;
    return false;
  }

  static void ExpectValues(const Values& expected, const std::string& where) {
    ASSERT_EQ(Got().size(), expected.size()) << where;
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(Got()[i], expected[i], 1e-9) << where << " value " << i;
  }
};

TEST_F(SetSyntaxTest, EachFormGivesTheValuesWorkedOutByHand) {
  mFSetConstValue(5, 2.0);
  struct Case {
    Lines lines;
    Values expected;
  };
  const Case cases[] = {
      {{"1 2 3"}, {1, 2, 3}},
      {{"-1 .5 -.5 +2 1E3"}, {-1, 0.5, -0.5, 2, 1000}},
      {{"1,2", "3"}, {1, 2, 3}},                       // the list separator separates, lines continue
      {{"1:5"}, {1, 2, 3, 4, 5}},
      {{"5:1"}, {5, 4, 3, 2, 1}},
      {{"0:1/0.25"}, {0, 0.25, 0.5, 0.75, 1}},
      {{"1:2/0.3"}, {1, 1.3, 1.6, 1.9}},               // 2 is not on a step
      {{"1:5/-2"}, {1, 3, 5}},                         // the step goes toward the end
      {{"2:2"}, {2}},
      {{"3(1 2)"}, {1, 2, 1, 2, 1, 2}},
      {{"(1 2)3"}, {1, 1, 1, 2, 2, 2}},
      {{"2(1 2)3"}, {1, 1, 1, 2, 2, 2, 1, 1, 1, 2, 2, 2}},
      {{"3 (1 2)"}, {3, 1, 2}},                        // a blank before "(" makes 3 a value
      {{"2(1:3)"}, {1, 2, 3, 1, 2, 3}},
      {{"(1:2 5)2"}, {1, 1, 2, 2, 5, 5}},
      {{"2(1 2", "3)"}, {1, 2, 3, 1, 2, 3}},           // a group goes on over lines
      {{"2()3 4"}, {4}},                               // an empty group adds nothing
      {{"* '*'"}, {kMissing, kMissing}},
      {{"K5 K5(9) (8)K5"}, {2, 9, 9, 8, 8}},           // K5 = 2 as a value and as both factors
      {{"1 2 &"}, {1, 2}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Read(c.lines), 1) << c.lines[0];
    ExpectValues(c.expected, c.lines[0]);
  }
}

TEST_F(SetSyntaxTest, FaultsAreMarkedAndTheRestIsTypedAgain) {
  mFSetConstValue(5, 7.0);
  struct Case {
    Lines lines;
    Lines shown;  // lines after the echoed data line: the line, the mark, the message
    Values kept;
  };
  const Case cases[] = {
      {{"1 2 2.5(1)", "4"},
       {"1 2 2.5(1)", "   X", "* ERROR * Incorrect character, missing blank,", "          or invalid repeat factor.",
        "          Reenter from X on."},
       {1, 2, 4}},
      {{"0(1 2)"}, {"0(1 2)", "X", "* ERROR * Incorrect character, missing blank,"}, {}},
      {{"2(1 3(4))", "5)"},
       {"2(1 3(4))", "   X", "* ERROR * Parentheses cannot be nested.", "          Reenter from X on.",
        "          Closing parenthesis required."},
       {1, 5, 1, 5}},
      {{"1:5/0", "2"}, {"1:5/0", "   X", "* ERROR * Thru construct has illegal increment."}, {1, 3, 5}},
      {{"7 1E14:2E14/0.001"}, {"* ERROR * Increment too small relative to start and end."}, {7}},
      {{"K5 K6"}, {"K5 K6", "  X", "* ERROR * Undefined stored constant."}, {7}},
      {{"K1001"}, {"* ERROR * Invalid stored constant."}, {}},
      {{"1", ":3"}, {":3", "X", "* ERROR * Thru construct cannot be continued", "          onto a second line."}, {1}},
      {{"6 1:", "4"}, {"* ERROR * Thru construct cannot be continued"}, {6, 4}},
      {{"1:2:3"}, {"* ERROR * Illegal thru construct."}, {1, 2}},
      {{"1:*"}, {"* ERROR * Illegal thru construct."}, {1}},
      {{"5)"}, {"* ERROR * Unmatched parenthesis."}, {5}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Read(c.lines), 1) << c.lines[0];
    EXPECT_EQ(mErrorState().IERROR, 0) << c.lines[0];
    ExpectValues(c.kept, c.lines[0]);
    const std::vector<std::string>& text = mSessionTranscript();
    // The shown lines follow one another somewhere in the Session text.
    bool found = false;
    for (size_t i = 0; i + c.shown.size() <= text.size() && !found; ++i)
      found = std::equal(c.shown.begin(), c.shown.end(), text.begin() + static_cast<std::ptrdiff_t>(i));
    EXPECT_TRUE(found) << c.lines[0];
  }
}

TEST_F(SetSyntaxTest, UnknownCharactersAndVariableLettersAreNotes) {
  EXPECT_EQ(Read({"1 x 2 C3"}), 1);
  ExpectValues({1, 2, 3}, "letters");
  bool text = false, letter = false;
  for (INT4 k = 0; k < kErrorSlots; ++k) {
    text = text || (mErrorState().ERNUM[k] == 77 && mErrorState().ERSEV[k] == 2);
    letter = letter || (mErrorState().ERNUM[k] == 36 && mErrorState().ERSEV[k] == 2);
  }
  EXPECT_TRUE(text);
  EXPECT_TRUE(letter);
  EXPECT_EQ(mErrorState().IERROR, 0);
}

TEST_F(SetSyntaxTest, NobsEndsTheDataAndRefusesMore) {
  EXPECT_EQ(Read({"1 2 3"}, true, 1000, 3), 1);
  ExpectValues({1, 2, 3}, "exactly three");
  EXPECT_EQ(mTranscriptHost().QueuedLines(), 1u);  // END is left for the command loop

  EXPECT_EQ(Read({"1 2 3 4"}, true, 1000, 3), 1);
  EXPECT_TRUE(Shown("* ERROR * Too many data items."));
  EXPECT_TRUE(Shown(" Last value recorded was      3.00000"));
  EXPECT_EQ(mErrorState().IERROR, 0);

  // A range is kept up to NOBS = 4 values: 1:4 and 3 5:9/2 (3, then 5 7 9) fill
  // exactly four; 1:10 and 0 3 5:9/2 are cut after their fourth value, 4 and 7.
  const struct {
    const char* line;
    Values kept;
    bool cut;
  } ranges[] = {{"1:4", {1, 2, 3, 4}, false}, {"1:10", {1, 2, 3, 4}, true}, {"3 5:9/2", {3, 5, 7, 9}, false},
                {"0 3 5:9/2", {0, 3, 5, 7}, true}};
  for (const auto& r : ranges) {
    EXPECT_EQ(Read({r.line}, true, 1000, 4), 1) << r.line;
    ExpectValues(r.kept, r.line);
    EXPECT_EQ(Shown("* ERROR * Too many data items."), r.cut) << r.line;
  }
}

TEST_F(SetSyntaxTest, PatternsTooLargeForTheWorkAreaAreRefusedUnwritten) {
  // 2e9 x 2 x 2e9 values would overflow 32 bits many times over; with room for
  // 1000 values nothing of it may be written.
  const Lines huge[] = {{"2000000000(1 2)2000000000"}, {"2146999999(5)"}, {"(1)3000000"}, {"1:1E9"}, {"600(1 2)"}};
  for (const Lines& lines : huge) {
    EXPECT_EQ(Read(lines), 1) << lines[0];
    EXPECT_TRUE(Shown("* ERROR * Too many data items.")) << lines[0];
    EXPECT_LE(Got().size(), 1000u) << lines[0];
  }

  SetValueStore& s = mSetValueStore();
  s.values.assign(10, 1.0);
  s.group = {1, 2};
  s.room = 1000;
  EXPECT_FALSE(mSetExpandGroup(INT64_C(2000000000), INT64_C(2000000000)));
  EXPECT_FALSE(mSetExpandGroup(INT64_C(4000000000000000000), 1));
  EXPECT_EQ(s.values.size(), 10u);
  EXPECT_TRUE(mSetExpandGroup(3, 2));  // 3 x 2 x 2 = 12 more
  EXPECT_EQ(s.values.size(), 22u);
  EXPECT_TRUE(s.group.empty());
}

TEST_F(SetSyntaxTest, ThruStepsAndTheirTolerance) {
  struct Case {
    double a, b, c;
    INT4 code;
    double count, step;
  };
  const Case cases[] = {
      {1, 5, 1, 0, 4, 1},
      {5, 1, 1, 0, 4, -1},
      {1, 2, 0.3, 0, 3, 0.3},       // 1 + 3 x 0.3 = 1.9; 2.2 would pass the end
      {0, 1, 0.1, 0, 10, 0.1},      // 1 is reached although 10 x 0.1 rounds below it
      {1, 5, -2, 0, 2, 2},
      {1, 5, 0, kSetBadIncrement, 0, 0},
      {1E14, 2E14, 0.001, kSetIncrementTooSmall, 0, 0},  // |c| <= 1E-12 x 2E14 = 200
  };
  for (const Case& c : cases) {
    const ThruSteps r = mSetThruSteps(c.a, c.b, c.c);
    EXPECT_EQ(r.code, c.code) << c.a << ":" << c.b << "/" << c.c;
    if (c.code != 0) continue;
    EXPECT_EQ(r.count, c.count) << c.a << ":" << c.b << "/" << c.c;
    EXPECT_DOUBLE_EQ(r.step, c.step) << c.a << ":" << c.b << "/" << c.c;
  }
}

TEST_F(SetSyntaxTest, TheEndWithoutDataAndInsideAGroup) {
  EXPECT_EQ(Read({}), 1);
  EXPECT_TRUE(Got().empty());
  EXPECT_TRUE(Shown(" No new data recorded."));
  EXPECT_EQ(mErrorState().IERROR, 0);

  // END inside a group: Y closes it, N drops its values.
  mTranscriptHost().ClearQueue();
  const struct {
    const char* answer;
    Values kept;
  } answers[] = {{"Y", {1, 2, 3, 4}}, {"n", {1, 2}}};
  for (const auto& a : answers) {
    mTranscriptHost().ClearQueue();
    for (const char* line : {"1 2 (3 4", "END", a.answer}) mTranscriptHost().QueueLine(line);
    mOutputLine().Interactive = MTRUE;
    ENTRYREGIME();
    mSetValueStore().room = 1000;
    mSetValueStore().wanted = 0;
    mSessionClearTranscript();
    INT4 count = 0, ok = 0;
    STOPIO(count, ok, Work());
    EXPECT_EQ(ok, 1);
    ExpectValues(a.kept, a.answer);
    EXPECT_TRUE(Shown("* ERROR * Unmatched parenthesis in data for SET."));
    EXPECT_TRUE(Shown("Insert closing parenthesis (Yes/No)?"));
  }
}

TEST_F(SetSyntaxTest, OutsideTheInteractiveModeAFaultEndsTheCommand) {
  // The faulty line ends the entry; the next data line is passed over and the
  // command line after it is kept to be run next.
  mTranscriptHost().ClearQueue();
  for (const char* line : {"1 0(2)", "3 4", "PRINT C1"}) mTranscriptHost().QueueLine(line);
  mOutputLine().Interactive = MFALSE;
  ENTRYREGIME();
  EXPECT_EQ(mIoBlock().InteractiveReentry, 0);
  mSetValueStore().room = 1000;
  INT4 count = 0, ok = 1;
  STOPIO(count, ok, Work());
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(mIoBlock().DataEnd, kDataCommandLine);
  bool impossible = false;
  for (INT4 k = 0; k < kErrorSlots; ++k) impossible = impossible || mErrorState().ERNUM[k] == 24;
  EXPECT_TRUE(impossible);

  // No value before the end: "No data." and the command fails.
  mErrorState() = ErrorState{};
  EXPECT_EQ(Read({}, false), 0);
  EXPECT_TRUE(Shown("* ERROR * No data."));
  EXPECT_GT(mErrorState().IERROR, 0);
}

TEST_F(SetSyntaxTest, AFormatMustSuitTheColumnBeforeAnyLineIsRead) {
  MakeColumn(1, {1, 2});  // numeric
  TXTALC(2, 4, 2, Work());  // text of width 4
  struct Case {
    std::vector<FormatItem> items;
    INT4 column;
    bool insert;
    const char* error;
  };
  const FormatItem a5{kFmtText, 1, 5, 0, 0, 0}, a3{kFmtText, 1, 3, 0, 0, 0}, f5{kFmtF, 6, 10, 1, 0, 0},
      skip{kFmtSkip, 1, 2, 0, 0, 0};
  const Case cases[] = {
      {{a5, f5}, 1, false, "* ERROR * Cannot SET both numeric and alpha values."},
      {{skip}, 1, false, "* ERROR * Format does not input any data."},
      {{a3}, 1, true, "* ERROR * Cannot insert text into a numeric column."},
      {{f5}, 2, true, "* ERROR * Cannot insert numeric into a text column."},
      {{a5}, 2, true, "* ERROR * Cannot insert text into a narrower column."},
  };
  for (const Case& c : cases) {
    mErrorState() = ErrorState{};
    mSessionClearTranscript();
    IOBLOCK& io = mIoBlock();
    io.InsertFlag = c.insert ? 1 : 0;
    io.FirstRow = 2;
    io.SecondRow = 3;
    FMTRESERVE(static_cast<INT4>(c.items.size()), io.FormatTable, Work());
    std::copy(c.items.begin(), c.items.end(), mFormatTable(io.FormatTable, Work()));
    io.FormatItemCount = static_cast<INT4>(c.items.size());
    mTranscriptHost().ClearQueue();
    mTranscriptHost().QueueLine("never read");
    INT4 count = -1;
    SETFMT(c.column, count, Work());
    EXPECT_EQ(count, 0) << c.error;
    EXPECT_TRUE(Shown(c.error)) << c.error;
    EXPECT_GT(mErrorState().IERROR, 0) << c.error;
    EXPECT_EQ(mTranscriptHost().QueuedLines(), 1u) << c.error;
  }
}

}  // namespace
