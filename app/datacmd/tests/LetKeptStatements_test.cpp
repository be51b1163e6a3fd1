// A global macro's LET line is kept translated between its turns: a later turn reads
// it again as a new scan would whenever the decimal character or the list separator
// changed, and a kept line reports its problems each turn as the first did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datacmd/tests/let_test_support.h"
#include "interp/CommandCycle.h"

namespace {

using lettest::kMissing;
using lettest::LetTest;
using lettest::Lines;

class LetKeptStatementTest : public LetTest {
 protected:
  void SetUp() override {
    LetTest::SetUp();
    decimal_ = mGetInputDecimal();
    separator_ = mGetInputListSeparator();
    mCommandCycle().macroKind = 2;  // the lines come from a global macro
  }
  void TearDown() override {
    mCommandCycle().macroKind = 0;
    mSetInputDecimal(decimal_);
    mSetInputListSeparator(separator_);
    LetTest::TearDown();
  }

 private:
  char decimal_ = '.';
  char separator_ = ',';
};

// The same text under the characters of each turn: "2,5" is two and a half where ","
// is the decimal character (2.5 x 2 = 5) and two items where it separates (a
// problem: K31 keeps the 0 set before the turn); MOD(7;4) is 7 mod 4 = 3 where ";"
// separates, and ";" is no character of the language where "," does.
TEST_F(LetKeptStatementTest, EachTurnReadsWithTheCharactersInForceThen) {
  struct Turn {
    const char* statement;
    char decimal;
    char separator;
    INT4 k;
    bool fails;
    double value;
  } turns[] = {
      {"LET K31 = 2,5 * 2", ',', ';', 31, false, 5.0},
      {"LET K31 = 2,5 * 2", '.', ',', 31, true, 0.0},
      {"LET K31 = 2,5 * 2", ',', ';', 31, false, 5.0},
      {"LET K32 = MOD(7;4)", '.', ';', 32, false, 3.0},
      {"LET K32 = MOD(7;4)", '.', ',', 32, true, 0.0},
  };
  for (const Turn& t : turns) {
    mSetConstValue(t.k, 0.0);
    mSetInputDecimal(t.decimal);
    mSetInputListSeparator(t.separator);
    Let(t.statement);
    const std::string where = std::string(t.statement) + " with " + t.decimal + " and " + t.separator;
    EXPECT_EQ(Problems().empty(), !t.fails) << where;
    EXPECT_DOUBLE_EQ(Constant(t.k), t.value) << where;
  }
}

// 1 / 0 is missing with a warning under the statement; the kept line's second turn
// prints what its first printed.
TEST_F(LetKeptStatementTest, AKeptLineWarnsAtEveryTurn) {
  mSetConstValue(42, 0.0);
  Let("LET K41 = 1 / K42");
  const Lines first = Shown();
  ASSERT_FALSE(first.empty());
  EXPECT_DOUBLE_EQ(Constant(41), kMissing);
  mSetConstValue(41, 7.0);
  Let("LET K41 = 1 / K42");
  EXPECT_EQ(Shown(), first);
  EXPECT_DOUBLE_EQ(Constant(41), kMissing);
}

}  // namespace
