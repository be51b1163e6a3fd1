// The shared helpers of the character graphs: box statistics against R's fivenum()
// hinges, the nice scale worked by hand from its rules, the median interval of a
// notch against binomial tail sums, and the quoted text of a subcommand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <cstring>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/chargraph/CharPlotHelpers.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "worksheet/tests/session_state_test_support.h"

namespace {

class CharPlotHelpersTest : public qvxtest::FreshSessionTest {};

// Hinges and medians of x_i = i^2 + (i mod 3), i = 1..N (2, 6, 9, 17, 27, 36, 50, 66,
// 81, 101, 123, 144), given in descending order; expected values from R's fivenum()
// (depths floor((N + 3) / 2) / 2 and (N + 1) / 2), worked in Python.
TEST_F(CharPlotHelpersTest, BoxStatisticsHaveTukeysHinges) {
  struct Case {
    INT4 n;
    double median, lower, upper;
  } cases[] = {
      {1, 2.0, 2.0, 2.0},    {2, 4.0, 2.0, 6.0},    {3, 6.0, 4.0, 7.5},     {4, 7.5, 4.0, 13.0},
      {5, 9.0, 6.0, 17.0},   {6, 13.0, 6.0, 27.0},  {7, 17.0, 7.5, 31.5},   {8, 22.0, 7.5, 43.0},
      {9, 27.0, 9.0, 50.0},  {10, 31.5, 9.0, 66.0}, {11, 36.0, 13.0, 73.5}, {12, 43.0, 13.0, 91.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    std::vector<double> x;
    for (INT4 i = c.n; i >= 1; --i) x.push_back(i * i + i % 3);
    double median, lower, upper, lowAdj, highAdj, step;
    INT4 lowRank, highRank;
    OBOXSTAT(x.data(), c.n, median, lower, upper, lowAdj, highAdj, lowRank, highRank, step);
    EXPECT_TRUE(std::is_sorted(x.begin(), x.end()));
    EXPECT_DOUBLE_EQ(median, c.median);
    EXPECT_DOUBLE_EQ(lower, c.lower);
    EXPECT_DOUBLE_EQ(upper, c.upper);
    EXPECT_DOUBLE_EQ(step, 1.5 * (c.upper - c.lower));
    if (c.n == 1) {
      EXPECT_EQ(lowRank, 1);
      EXPECT_EQ(highRank, 1);
      EXPECT_DOUBLE_EQ(lowAdj, 2.0);
      EXPECT_DOUBLE_EQ(highAdj, 2.0);
    }
  }
}

// 1..9 and 30: hinges 3 and 8, step 7.5; 30 lies beyond 8 + 7.5, so 9 is the upper
// adjacent value (rank 9) and 1 the lower one (rank 1).
TEST_F(CharPlotHelpersTest, AdjacentValuesStopAtTheInnerFences) {
  std::vector<double> x = {30, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  double median, lower, upper, lowAdj, highAdj, step;
  INT4 lowRank, highRank;
  OBOXSTAT(x.data(), 10, median, lower, upper, lowAdj, highAdj, lowRank, highRank, step);
  EXPECT_DOUBLE_EQ(median, 5.5);
  EXPECT_DOUBLE_EQ(lower, 3.0);
  EXPECT_DOUBLE_EQ(upper, 8.0);
  EXPECT_DOUBLE_EQ(step, 7.5);
  EXPECT_EQ(lowRank, 1);
  EXPECT_EQ(highRank, 9);
  EXPECT_DOUBLE_EQ(highAdj, 9.0);
  EXPECT_DOUBLE_EQ(lowAdj, 1.0);
}

struct ScaleCase {
  const char* name;
  INT4 mode;
  double low, high;
  INT4 npos;
  double inc;  // 0: chosen
  double wantInc, wantStart;
  INT4 wantI1, wantI2, wantNpos;
};

// Worked by hand from the rules: START = 10 INC ANINT((VMAX - (NPOS + 10) INC) /
// (10 INC)), I1 and I2 rounded and made even, mode 0 spread over NPOS positions and
// never below the index of zero for non-negative data.
TEST_F(CharPlotHelpersTest, ScaleChoosesNiceIncrementsAndPositions) {
  const ScaleCase cases[] = {
      // 0 and 0: INC 1, START -70, index 70; spread from 70 (zero) over 57.
      {"zeros", 0, 0.0, 0.0, 57, 0.0, 1.0, -70.0, 70, 126, 57},
      {"zeros mode 1", 1, 0.0, 0.0, 57, 0.0, 1.0, -70.0, 70, 70, 1},
      // 50 and 50: INC 5, START -300, index 70; zero at index 60.
      {"fifties", 0, 50.0, 50.0, 57, 0.0, 5.0, -300.0, 60, 116, 57},
      // 0..20 by a given 0.5: START = 5 ANINT(-13.5 / 5) = -15, indices 30..70.
      {"given fits", 1, 0.0, 20.0, 57, 0.5, 0.5, -15.0, 30, 70, 41},
      // 0..100 by a given 0.1 needs 1001 positions: 0.101 -> 0.12, 0.15, ... until 2.0
      // (50 positions) fits: START -40, indices 20..70, spread 16 is below zero's 20.
      {"given too small", 0, 0.0, 100.0, 57, 0.1, 2.0, -40.0, 20, 76, 57},
      // -7..3 with mode 0: INC = 10/57.001 -> 0.2, START = 2 ANINT((3 - 13.4)/2) = -10,
      // indices 15 -> 14 (even, toward zero) and 65 -> 66 (53 positions), spread by
      // 2 NINT(4/4) = 2 to 12..68.
      {"negative data", 0, -7.0, 3.0, 57, 0.0, 0.2, -10.0, 12, 68, 57},
      // 0..1E9 by a given 0.1: its indices would overflow; the nice increments climb
      // to 2E7 (1.6E7 needs 62.5 positions): START = 2E8 ANINT(-0.34E9 / 2E8) = -4E8,
      // indices 20..70.
      {"given far too small", 1, 0.0, 1.0E9, 57, 0.1, 2.0E7, -4.0E8, 20, 70, 51},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    double high = c.high;
    INT4 npos = c.npos;
    double inc = c.inc;
    double start = 0.0;
    INT4 i1 = 0, i2 = 0;
    OSCALE(c.mode, c.low, high, npos, inc, start, i1, i2);
    EXPECT_NEAR(inc, c.wantInc, 1e-12);
    EXPECT_NEAR(start, c.wantStart, 1e-9);
    EXPECT_EQ(i1, c.wantI1);
    EXPECT_EQ(i2, c.wantI2);
    EXPECT_EQ(npos, c.wantNpos);
  }
}

// Data spanning about 1E45 still find an increment that covers them.
TEST_F(CharPlotHelpersTest, ScaleCoversAHugeRange) {
  double high = 0.0;
  INT4 npos = 57;
  double inc = 0.0, start = 0.0;
  INT4 i1 = 0, i2 = 0;
  OSCALE(1, -1.0E45, high, npos, inc, start, i1, i2);
  EXPECT_LE(npos, 57);
  EXPECT_LE(start + i1 * inc, -1.0E45);
  EXPECT_GE(start + i2 * inc, -1.0E35);  // 0 within the rounding of 1E45
  EXPECT_EQ(high, 0.0);
  double low = 5.0;
  high = 2.0;  // raised to the low value
  npos = 57;
  inc = 0.0;
  OSCALE(1, low, high, npos, inc, start, i1, i2);
  EXPECT_EQ(high, 5.0);
}

// A given increment far below the rounding of the values (1E17 by 1E-9): the
// indices of the origin's rounding would overflow; the increment grows until they
// can be counted and the scale still holds the value.
TEST_F(CharPlotHelpersTest, ScaleOfAFarValueByATinyIncrement) {
  double high = 1.0E17;
  INT4 npos = 57;
  double inc = 1.0E-9, start = 0.0;
  INT4 i1 = 0, i2 = 0;
  OSCALE(1, 1.0E17, high, npos, inc, start, i1, i2);
  EXPECT_GE(npos, 1);
  EXPECT_LE(npos, 57);
  EXPECT_EQ(npos, i2 - i1 + 1);
  EXPECT_LE(start + (i1 - 0.5) * inc, 1.0E17);
  EXPECT_GE(start + (i2 + 0.5) * inc, 1.0E17);
}

// Hostile ranges and increments (magnitudes 1E-30 to 1E30, given increments down
// to 1E-12): every scale ends, fits its positions and covers its values.
TEST_F(CharPlotHelpersTest, HostileRangesStillFindAScale) {
  std::mt19937 random(135);
  auto magnitude = [&](double low, double high) {
    return std::pow(10.0, std::uniform_real_distribution<double>(low, high)(random));
  };
  for (int round = 0; round < 400; ++round) {
    const double a = (random() % 2 ? -1.0 : 1.0) * magnitude(-30.0, 30.0);
    const double b = random() % 4 == 0 ? a : a + magnitude(-30.0, 30.0);
    const INT4 mode = static_cast<INT4>(random() % 2);
    double high = b, inc = random() % 3 == 0 ? 0.0 : magnitude(-12.0, 2.0), start = 0.0;
    INT4 npos = 57, i1 = 0, i2 = 0;
    OSCALE(mode, a, high, npos, inc, start, i1, i2);
    SCOPED_TRACE(std::to_string(round));
    EXPECT_GT(inc, 0.0);
    EXPECT_EQ(i2 - i1 + 1, npos);
    EXPECT_LE(npos, 57);
    EXPECT_GE(npos, 1);
    const double slack = inc + 1.0E-9 * std::max(std::fabs(a), std::fabs(high));
    EXPECT_LE(start + i1 * inc, a + slack);
    EXPECT_GE(start + i2 * inc, high - slack);
  }
}

TEST_F(CharPlotHelpersTest, RoundsToTheUnitHalvesAwayFromZero) {
  EXPECT_DOUBLE_EQ(OROUND(2.5, 1.0), 3.0);
  // The tiny fuzz added before rounding moves an exact negative half up.
  EXPECT_DOUBLE_EQ(OROUND(-2.5, 1.0), -2.0);
  EXPECT_DOUBLE_EQ(OROUND(-2.6, 1.0), -3.0);
  EXPECT_DOUBLE_EQ(OROUND(7.4, 5.0), 5.0);
  EXPECT_DOUBLE_EQ(OROUND(7.5, 5.0), 10.0);
}

TEST_F(CharPlotHelpersTest, GridWidthIsClampedTo130) {
  INT4 width = 200;
  OGRIDW(9, width);
  EXPECT_EQ(width, 130);
  EXPECT_EQ(mOutputLine().RightEndColumn, 131);
  EXPECT_EQ(mOutputLine().Column, 9);
  EXPECT_EQ(mErrorState().IERROR, 0);
  width = 9;
  OGRIDW(9, width);  // start not below the width: ODOTBOX 299400
  EXPECT_GT(mErrorState().IERROR, 0);
}

// Notch ends. n = 10 at 95 percent: depth 2 and lambda 0.6576576576576582 (binomial
// tails 0.978515625 and 0.890625), so (2 + lambda, 9 - lambda) for 1..10. n = 5:
// nothing reaches 95 percent, (x(1), x(5)). n = 3 at 50 percent: depth 1 = n/2 with
// lambda 0.5, interpolated like any other: (1.5, 3).
TEST_F(CharPlotHelpersTest, MedianIntervalOfANotch) {
  const double ten[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  double lower = 0.0, upper = 0.0;
  OMEDCI(ten, 10, 0.05, 5.5, lower, upper);
  EXPECT_NEAR(lower, 2.6576576576576582, 1e-13);
  EXPECT_NEAR(upper, 8.3423423423423418, 1e-13);
  const double five[] = {1, 2, 3, 4, 5};
  OMEDCI(five, 5, 0.05, 3.0, lower, upper);
  EXPECT_DOUBLE_EQ(lower, 1.0);
  EXPECT_DOUBLE_EQ(upper, 5.0);
  const double three[] = {1, 2, 4};
  OMEDCI(three, 3, 0.5, 2.0, lower, upper);
  EXPECT_DOUBLE_EQ(lower, 1.5);
  EXPECT_DOUBLE_EQ(upper, 3.0);
  EXPECT_EQ(mErrorState().IERROR, 0);
  OMEDCI(three, 1, 0.05, 1.0, lower, upper);  // message 24
  EXPECT_EQ(mErrorState().IERROR, 1);
}

void SetLine(const std::string& line) {
  ParsedCommand& pc = mParsedCommand();
  pc.InputLine.fill(' ');
  std::memcpy(pc.InputLine.data(), line.data(), line.size());
}

TEST_F(CharPlotHelpersTest, QuotedTextOfASubcommand) {
  struct Case {
    const char* line;
    bool interactive;
    std::string text;  // the text read
    INT4 ierr, iend;
    bool read;  // the text was taken (and the rest of the array blanked)
  } cases[] = {
      {"TITLE 'it''s'.", false, "it's", 0, 1, true},
      {"TITLE '';", false, "", 0, 0, true},
      {"TITLE 'a b' ;  # comment.", false, "a b", 0, 0, true},
      {"TITLE ''';", false, "", 1, 1, false},        // three quotes
      {"TITLE ''';", true, "", 0, 0, false},         // typed: ignored, may be typed again
      {"TITLE abc;", false, "", 1, 1, false},        // no quotes outside a macro
      {"TITLE 'a' 'b'.", false, "", 1, 1, false},    // a single quote inside the text
      {"TITLE 'abcdefghi'.", false, "", 1, 1, false},  // longer than the 8 characters asked
      {"TITLE 'abc'", false, "", 1, 1, false},       // no ending
      {"TITLE 'abc'", true, "abc", 0, 0, true},     // typed: ";" assumed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    RESERR();
    mOutputLine().Interactive = c.interactive ? MTRUE : MFALSE;
    SetLine(c.line);
    char text[8];
    std::memset(text, 'x', sizeof text);
    INT4 nchar = -1, ierr = -1, iend = -1;
    OGREAD(8, text, nchar, ierr, iend, mWorkArea());
    EXPECT_EQ(std::string(text, static_cast<size_t>(std::max(nchar, 0))), c.text);
    EXPECT_EQ(nchar, static_cast<INT4>(c.text.size()));
    EXPECT_EQ(ierr, c.ierr);
    EXPECT_EQ(iend, c.iend);
    EXPECT_EQ(mErrorState().IERROR > 0, c.ierr == 1);
    if (c.read) {
      EXPECT_EQ(std::string(text + nchar, 8 - static_cast<size_t>(nchar)), std::string(8 - nchar, ' '));
    }
  }
}

}  // namespace
