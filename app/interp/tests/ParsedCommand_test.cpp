// The parsed command record: where the argument values live in the work area, and
// the record's state at session start.
#include <gtest/gtest.h>

#include <vector>

#include "compute/WorkArea.h"
#include "interp/ParsedCommand.h"
#include "missing_test_support.h"

namespace {

using qvxtest::kMissing;
constexpr double kFill = 7.5;  // a value no test stores

// A work area of plain memory covering the fixed region and a few stack words,
// every word holding kFill; the program's work area is restored afterwards.
class ArgumentSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = mWorkArea();
    memory_.assign(kWords, kFill);
    WorkArea& work = mWorkArea();
    work.base = reinterpret_cast<char*>(memory_.data());
    work.size = kWords - 1;
    work.limit = kWords - 1;
    work.top = kWorkBottom;
  }
  void TearDown() override { mWorkArea() = saved_; }

  static constexpr INT4 kWords = kWorkBottom + 10;
  static double Word(INT4 k) { return mWorkArea().Word(k); }

 private:
  WorkArea saved_;
  std::vector<double> memory_;
};

// Argument n's value is work-area word 1000 + n: the first argument is word 1001
// and the last (1000) word 2000; the stored-constant word K1000 (word 1000) below
// them and the first stack word (2001) above them are never touched.
TEST_F(ArgumentSlots, ValuesOccupyWords1001To2000) {
  mSetArgTypedOrVariableNumber(1, 3.0);
  mSetArgTypedOrVariableNumber(ArgLimit, -kMissing);  // a text argument's value
  EXPECT_EQ(Word(1001), 3.0);
  EXPECT_EQ(Word(2000), -kMissing);
  EXPECT_EQ(mArgTypedOrVariableNumber(1), 3.0);
  EXPECT_EQ(mArgTypedOrVariableNumber(1000), -kMissing);

  // Outside 1..1000 nothing is written and the value reads as missing.
  for (INT4 n : {0, -1, ArgLimit + 1}) {
    mSetArgTypedOrVariableNumber(n, 99.0);
    EXPECT_EQ(mArgTypedOrVariableNumber(n), kMissing) << n;
  }
  EXPECT_EQ(Word(1000), kFill);
  EXPECT_EQ(Word(2001), kFill);
  EXPECT_EQ(Word(999), kFill);
}

// At session start the record is in the state the per-command resets leave: the
// command not to be carried out, nothing looked up, no arguments' groups, no BY
// groups, the subcommand levels as the level reset leaves them (limit 2, one list
// announced).
TEST(ParsedCommandRecord, FreshRecordIsInResetState) {
  const ParsedCommand pc;
  EXPECT_EQ(pc.SkipExecution, 1);
  EXPECT_EQ(pc.CommandState, 0);
  EXPECT_EQ(pc.CommandTable, 0);
  EXPECT_EQ(pc.TextColumnsAccepted, -1);
  EXPECT_EQ(pc.ParseStyle, 1);
  EXPECT_EQ(pc.ArgumentMode, 1);
  EXPECT_EQ(pc.EqualsCount, 0);
  EXPECT_EQ(pc.TokenKind, 0);
  EXPECT_EQ(pc.FileNameGiven, 0);
  EXPECT_EQ(pc.ByColumnCount, 0);
  EXPECT_EQ(pc.SubLevelLimit, 2);
  EXPECT_EQ(pc.SubListCount, 1);
  EXPECT_EQ(pc.SubLevel + pc.SubResumeLevel + pc.SubListNumber + pc.SubLineHeld, 0);
  EXPECT_EQ(pc.SubLevelStart[0], 0);
  EXPECT_EQ(pc.SubLevelStart[1], 0);
  EXPECT_EQ(pc.MainCommandWord[0], ' ');
}

}  // namespace
