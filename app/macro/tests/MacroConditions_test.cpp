// The conditions of IF, ELSEIF and WHILE as a macro session runs them: which values
// make a condition true (a number, a column's rows, a text read as the words a text
// column holds), conditions that read columns a loop changes or erases, a condition
// that fails, and the worksheet a condition leaves as it found it. Every expected
// value is worked out by hand from the lines run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "interp/SessionServices.h"
#include "interp/tests/typed_session_test_support.h"
#include "worksheet/VariableRef.h"

namespace {

using sessiontest::Lines;

class MacroConditionsTest : public sessiontest::MacroFileSessionTest {
 protected:
  MacroConditionsTest() : MacroFileSessionTest("CONDS.MAC") {}
  // The transcript of this session alone.
  static Lines RunAlone(const Lines& typed) {
    mSessionClearTranscript();
    return Run(typed);
  }
  static bool Has(const Lines& transcript, const std::string& line) {
    return std::find(transcript.begin(), transcript.end(), line) != transcript.end();
  }
  static std::vector<double> Column(INT4 c) {
    std::vector<double> values;
    for (INT4 row = 1; row <= mGetRCRowCt(VT_COL, c); ++row) values.push_back(mGetColCellValue(c, row, nullptr));
    return values;
  }
  // The macro CONDS: "yes" when the condition holds, else "no".
  void WriteBranch(const std::string& condition) const {
    WriteMacro("GMACRO\nCONDS\nIF " + condition + "\n  NOTE yes\nELSE\n  NOTE no\nENDIF\nENDMACRO\n");
  }
};

// A condition is true when one of its values, the missing value aside, is not zero.
// A text is read as the words a text column holds: eight characters a word, each row
// blank-padded to whole words, and as many words as the text has rows. "a" and seven
// blanks is the small positive number with bits 2020202020202061 (hex); a word whose
// eighth character is "z" has bits 7A.., about 1E281, which lies above the missing
// value and so counts as missing; the row of sixteen characters fills both words read
// for two rows, so the second row "b" is never read.
TEST_F(MacroConditionsTest, TheValuesOfAConditionChooseTheBranch) {
  struct Case {
    const char* what;
    Lines before;           // lines typed before the macro
    const char* condition;  // after IF
    bool holds;
  };
  const Case cases[] = {
      {"zero", {"LET K1 = 0"}, "K1", false},
      {"a number", {"LET K1 = 2.5"}, "K1", true},
      {"a tiny number", {"LET K1 = -1E-30"}, "K1", true},
      {"the missing value", {"LET K1 = '*'"}, "K1", false},
      {"a comparison that holds", {"LET K1 = 2"}, "K1 = 2", true},
      {"a comparison that fails", {"LET K1 = 2"}, "K1 > 2", false},
      {"AND of a true and a false test", {"LET K1 = 1", "LET K2 = 0"}, "K1 < 2 AND K2 > 0", false},
      {"OR of a true and a false test", {"LET K1 = 1", "LET K2 = 0"}, "K1 < 2 OR K2 > 0", true},
      {"arithmetic of constants", {"LET K1 = 3", "LET K2 = 3"}, "K1 - K2", false},
      {"a column of zeros", {"SET C1", "0 0 0", "END"}, "C1", false},
      {"a column with one non-zero row", {"SET C1", "0 * 4", "END"}, "C1", true},
      {"a column of missing values", {"SET C1", "* *", "END"}, "C1", false},
      {"a column compared, the last row holds", {"SET C1", "1 2 3", "END"}, "C1 > 2", true},
      {"a column compared, no row holds", {"SET C1", "1 2 3", "END"}, "C1 > 3", false},
      {"an entry", {"SET C1", "1 2 3", "END"}, "C1(2) = 2", true},
      {"a column function", {"SET C1", "1 2 3", "END"}, "N(C1) = 3", true},
      {"a text of one letter", {"LET C2(1) = \"a\""}, "C2", true},
      {"a text whose eighth letter is z", {"LET C2(1) = \"aaaaaaaz\""}, "C2", false},
      {"two rows read as the first row's two words",
       {"LET C2(1) = \"aaaaaaazaaaaaaaz\"", "LET C2(2) = \"b\""},
       "C2",
       false},
      {"texts compared", {"LET C2(1) = \"a\"", "LET C2(2) = \"b\""}, "C2 = \"b\"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBranch(c.condition);
    Lines typed{"ERASE C1 C2"};
    typed.insert(typed.end(), c.before.begin(), c.before.end());
    typed.push_back("%CONDS");
    const Lines transcript = RunAlone(typed);
    EXPECT_EQ(Has(transcript, "yes"), c.holds);
    EXPECT_EQ(Has(transcript, "no"), !c.holds);
  }
}

// A WHILE condition reads the column as the turn before left it.
TEST_F(MacroConditionsTest, AConditionSeesTheColumnTheLoopChanged) {
  struct Case {
    const char* what;
    std::string loop;  // the WHILE line and the body
    INT4 turns;        // K1 after the loop
    std::vector<double> column;  // C1 after the loop
  };
  // C1 = 0 1 before each loop.
  const Case cases[] = {
      // C1(1): 0, 2, 4, 6: three turns.
      {"an entry", "WHILE C1(1) < 5\n  LET C1(1) = C1(1) + 2\n", 3, {6, 1}},
      // SUM(C1): 1, 3, 5, 7, 9, 11: five turns.
      {"a whole column", "WHILE SUM(C1) < 10\n  LET C1 = C1 + 1\n", 5, {5, 6}},
      // C1 > 3 holds for no row until row 2 reaches 4: 1, 2, 3, 4, three turns.
      {"rows compared", "WHILE NOT(C1(2) > 3)\n  LET C1(2) = C1(2) + 1\n", 3, {0, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteMacro("GMACRO\nCONDS\nLET K1 = 0\n" + c.loop + "  LET K1 = K1 + 1\nENDWHILE\nENDMACRO\n");
    Run({"ERASE C1", "SET C1", "0 1", "END", "%CONDS"});
    EXPECT_DOUBLE_EQ(Constant(1), c.turns);
    EXPECT_EQ(Column(1), c.column);
  }
}

// A condition that fails prints the LET language's problem under the echoed
// statement and ends the macro. Here the loop erases the column its condition reads:
// the second test finds C3 empty, which the store of the condition's value reports
// at C3 (position 7 of "WHILE C3", so the marker stands in column 7 + 6).
TEST_F(MacroConditionsTest, AConditionOnAColumnTheLoopErasedFails) {
  WriteMacro("GMACRO\nCONDS\nLET K1 = 0\nWHILE C3\n  LET K1 = K1 + 1\n  ERASE C3\nENDWHILE\nNOTE after\nENDMACRO\n");
  const Lines transcript = RunAlone({"SET C3", "7 8", "END", "%CONDS"});
  EXPECT_DOUBLE_EQ(Constant(1), 1.0);
  EXPECT_TRUE(Has(transcript, std::string(12, ' ') + "S"));
  EXPECT_TRUE(Has(transcript, "*** Empty column, undefined or illegal stored constant at S"));
  EXPECT_TRUE(Has(transcript, "* ERROR * Completion of computation impossible."));
  EXPECT_FALSE(Has(transcript, "after"));
}

// A condition takes no column for its value: with every column holding data (CK2 is
// the column whose number K2 holds) it is tested as with some empty.
TEST_F(MacroConditionsTest, AConditionNeedsNoEmptyColumn) {
  WriteMacro(
      "GMACRO\nCONDS\nDO K2 = 1:1000\n  LET CK2(1) = K2\nENDDO\nIF C1000 = 1000 AND K1 = 4\n  NOTE yes\nELSE\n"
      "  NOTE no\nENDIF\nENDMACRO\n");
  const Lines transcript = RunAlone({"LET K1 = 4", "%CONDS"});
  EXPECT_TRUE(Has(transcript, "yes"));
  EXPECT_FALSE(Has(transcript, "no"));
  EXPECT_EQ(Column(1), (std::vector<double>{1}));
  EXPECT_EQ(Column(1000), (std::vector<double>{1000}));
}

// A loop whose condition and body read and write stored constants alone makes no
// column.
TEST_F(MacroConditionsTest, AConditionOnConstantsMakesNoColumn) {
  ASSERT_FALSE(mRCExists(VT_COL, 1));
  WriteMacro("GMACRO\nCONDS\nLET K1 = 0\nWHILE K1 < 3\n  LET K1 = K1 + 1\nENDWHILE\nENDMACRO\n");
  Run({"%CONDS"});
  EXPECT_DOUBLE_EQ(Constant(1), 3.0);
  EXPECT_FALSE(mRCExists(VT_COL, 1));
}

// A local macro's conditions read its own constants and columns.
TEST_F(MacroConditionsTest, ALocalMacroTestsItsOwnVariables) {
  WriteMacro(
      "MACRO\nCONDS X Y\nMCONSTANT X Y T\nMCOLUMN FLAG\nLET FLAG = X > 2\nLET T = 0\nWHILE FLAG(1)\n"
      "  LET T = T + 1\n  LET FLAG(1) = T < 2\nENDWHILE\nIF T = 2\n  LET Y = X\nELSEIF X = 1\n  LET Y = -1\nELSE\n"
      "  LET Y = 0\nENDIF\n"
      "ENDMACRO\n");
  struct Case {
    double x;
    double y;  // K2 after %CONDS K1 K2
  };
  // X > 2: two turns (FLAG(1) becomes 1 < 2, then 2 < 2), Y = X; else none, and Y
  // is -1 for X = 1, 0 otherwise.
  const Case cases[] = {{3, 3}, {1, -1}, {2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    Run({"LET K1 = " + std::to_string(static_cast<int>(c.x)), "LET K2 = 99", "%CONDS K1 K2"});
    EXPECT_DOUBLE_EQ(Constant(2), c.y);
  }
}

}  // namespace
