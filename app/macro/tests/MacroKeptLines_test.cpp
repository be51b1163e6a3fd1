// A global macro's LET lines are run again turn after turn; each turn must read the
// line as it means then: a NAME, a constant that came to hold text and the current
// worksheet all change what the same text stands for. Every expected value is worked
// out by hand from the macro's steps.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "interp/tests/typed_session_test_support.h"
#include "worksheet/Worksheet.h"

namespace {

class MacroKeptLinesTest : public sessiontest::MacroFileSessionTest {
 protected:
  MacroKeptLinesTest() : MacroFileSessionTest("KEPT.MAC") {}
};

// Turn 1: TOTAL is K11 and STEP K14, so K11 = 0 + 1 x 1 = 1. The names then move to
// K12 and K15; turn 2 writes K12 = 0 + 100 x 2 = 200 and leaves K11 at 1 (the
// first turn's reading would have given K11 = 0 + 1 x 2 = 2).
TEST_F(MacroKeptLinesTest, ANameGivenBetweenTurnsIsReadAtTheNextTurn) {
  WriteMacro(
      "GMACRO\nKEPT\nDO K1 = 1:2\n  LET TOTAL = K13 + STEP * K1\n"
      "  NAME K11 'OLD' K12 'TOTAL' K14 'PREV' K15 'STEP'\nENDDO\nENDMACRO\n");
  Run({"LET K11 = 0", "LET K12 = 0", "LET K13 = 0", "LET K14 = 1", "LET K15 = 100", "NAME K11 'TOTAL' K14 'STEP'",
       "%KEPT"});
  EXPECT_DOUBLE_EQ(Constant(11), 1.0);
  EXPECT_DOUBLE_EQ(Constant(12), 200.0);
}

// Turn 1 copies the number 5; K22 then holds the text "abc", which turn 2 copies as
// text.
TEST_F(MacroKeptLinesTest, AConstantThatNowHoldsTextIsReadAsText) {
  WriteMacro("GMACRO\nKEPT\nDO K1 = 1:2\n  LET K21 = K22\n  LET K22 = \"abc\"\nENDDO\nENDMACRO\n");
  Run({"LET K22 = 5", "%KEPT"});
  ASSERT_EQ(mIsConstText(21), MTRUE);
  char text[121] = {};
  ASSERT_EQ(mGetConstText(21, 120, text), MTRUE);
  EXPECT_STREQ(text, "abc");
}

// X is K5 of the first worksheet and K6 of the second. Turn 1 runs in the second:
// its K6 = 1 x 10; the macro makes the first current, and turn 2 writes its K5 =
// 2 x 10, leaving its K6 unset.
TEST_F(MacroKeptLinesTest, AWorksheetSwitchBetweenTurnsIsReadAtTheNextTurn) {
  Worksheet* first = mGetCurrentWorksheet();
  ASSERT_NE(first, nullptr);
  const std::string title = first->title;
  WriteMacro("GMACRO\nKEPT\nDO K1 = 1:2\n  LET X = K1 * 10\n  WORKSHEET '" + title + "'\nENDDO\nENDMACRO\n");
  Run({"NAME K5 'X'", "NEW", "NAME K6 'X'", "%KEPT"});
  ASSERT_EQ(mGetCurrentWorksheet(), first);
  EXPECT_DOUBLE_EQ(Constant(5), 20.0);
  double k6 = 0.0;
  EXPECT_EQ(mGetConstValue(6, k6), MFALSE);
}

}  // namespace
