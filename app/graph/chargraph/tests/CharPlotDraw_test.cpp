// The plot symbols and the placing of titles and labels of the character scatter
// plots, worked by hand from their rules.
#include <gtest/gtest.h>

#include <string>

#include "compute/ErrorRecorder.h"
#include "graph/chargraph/CharPlotDraw.h"
#include "graph/chargraph/CharPlotState.h"
#include "qvxconsts.h"
#include "worksheet/tests/session_state_test_support.h"

namespace {

class CharPlotDrawTest : public qvxtest::FreshSessionTest {
 protected:
  static char Symbol(INT4 kind, double value, INT4 count) {
    mCharPlotState().ITYPE = kind;
    char c = '?';
    OPSYMB(value, count, c);
    return c;
  }
};

TEST_F(CharPlotDrawTest, CoincidingPointsShowTheirCount) {
  const char expected[] = "*23456789+";
  for (INT4 count = 1; count <= 10; ++count) EXPECT_EQ(Symbol(1, 0.0, count), expected[count - 1]) << count;
  EXPECT_EQ(Symbol(2, 3.0, 40000), '+');
  mCharPlotState().symbol = 'o';
  EXPECT_EQ(Symbol(1, 0.0, 1), 'o');
}

// Letters count the symbol value modulo 26 from "A" = 1; the remainder is raised
// above one half, so 0 and 26 are "Z" and 26.5 rounds to 27, which is "A".
TEST_F(CharPlotDrawTest, LetterSymbolsFollowTheValueModulo26) {
  struct Case {
    double value;
    char letter;
  } cases[] = {{1, 'A'}, {26, 'Z'}, {27, 'A'}, {0, 'Z'}, {kMissingValue, '*'}, {-1, 'Y'},
               {28.6, 'C'}, {2.4, 'B'}, {26.5, 'A'}, {25.5, 'Z'}, {-25, 'A'}, {53, 'A'}};
  for (INT4 kind : {2, 3})
    for (const Case& c : cases) EXPECT_EQ(Symbol(kind, c.value, 1), c.letter) << kind << " " << c.value;
}

TEST_F(CharPlotDrawTest, ThreeVariableClassesHaveTheirSymbols) {
  const char expected[] = "0./X";
  for (INT4 cls = 1; cls <= 4; ++cls) EXPECT_EQ(Symbol(4, cls, 1), expected[cls - 1]);
  EXPECT_EQ(Symbol(4, kMissingValue, 1), '*');
  EXPECT_EQ(Symbol(4, 2.2, 2), '2');  // a count shows whatever the class
}

TEST_F(CharPlotDrawTest, ImpossibleSymbolsAreInternalErrors) {
  for (auto [kind, value, count] : {std::tuple{1, 0.0, 0}, std::tuple{4, 5.0, 1}, std::tuple{5, 1.0, 1}}) {
    RESERR();
    Symbol(kind, value, count);
    EXPECT_GT(mErrorState().IERROR, 0) << kind << " " << value << " " << count;
  }
}

// Columns 12 to 69 (58 wide): a short text is centred on column 40 less half its
// length; a text wider than the span starts at the first column, cut to the plot
// width (57 columns) or height (17 lines). Only the last 8 characters are searched
// for trailing blanks.
TEST_F(CharPlotDrawTest, TextsAreCentredWithinTheirSpan) {
  struct Case {
    std::string text;
    INT4 first, last, direction;
    INT4 start, shown;
  } cases[] = {
      {"Hi      ", 12, 69, 0, 39, 2},
      {"Plot of Y       ", 12, 69, 0, 36, 9},
      {std::string(70, 'T') + "  ", 12, 69, 0, 12, 57},
      {"YY      ", 1, 17, 1, 8, 2},
      {std::string(20, 'L') + "    ", 1, 17, 1, 1, 17},
      {std::string(17, 'L') + "       ", 1, 17, 1, 1, 17},
      {"        ", 12, 69, 0, 40, 1},
      {"ab" + std::string(14, ' '), 12, 69, 0, 36, 9},  // blanks beyond the last 8 count
  };
  for (const Case& c : cases) {
    INT4 start = 0, shown = 0;
    OPCENTR(c.text.data(), static_cast<INT4>(c.text.size()), c.first, c.last, c.direction, start, shown);
    EXPECT_EQ(start, c.start) << c.text;
    EXPECT_EQ(shown, c.shown) << c.text;
  }
}

}  // namespace
