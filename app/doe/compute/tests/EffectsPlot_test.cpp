// The normal plot of effects: its scores worked by hand and against the normal
// quantiles they approximate, the order handed to the graph, and whole character
// plots whose lines were laid out by hand from the plot's rules (scale of each
// axis, odd vertical positions, counts in shared cells, labels and their dots).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "doe/compute/tests/printed_lines_test_support.h"
#include "doe/compute/EffectsPlot.h"
#include "graph/chargraph/CharPlotHelpers.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/SessionServices.h"
#include "interp/SessionSwitches.h"
#include "interp/TranscriptHost.h"
#include "kernels/NormalQuantile.h"
#include "qvxmessages.h"

namespace effectsplot_test {

using Lines = std::vector<std::string>;

class EffectsPlotTest : public doetest::PrintedLinesTest {
 protected:
  void TearDown() override {
    mSessionSwitches().CharGraphHeight = 17;
    mSessionSwitches().CharGraphWidth = 57;
    doetest::PrintedLinesTest::TearDown();
  }
};

// k = 7 with a tie: ranks 1, 2, 3, 4, 5.5, 5.5, 7; p = (r - 0.375) / 7.25 and
// 4.909999847412109 (p^0.14000000059604645 - (1 - p)^0.14000000059604645), worked
// out with a calculator.
TEST_F(EffectsPlotTest, ScoresOfSevenValuesWithATie) {
  const std::vector<double> values = {3.0, -1.0, 3.0, 0.5, 8.0, -2.0, 1.0};
  const std::vector<double> ranks = {5.5, 2.0, 5.5, 3.0, 7.0, 1.0, 4.0};
  EXPECT_EQ(mEffectRanks(values), ranks);
  const std::vector<double> expected = {0.5423634461054336, -0.7561335327058355, 0.5423634461054336, -0.3514735257371197,
                                        1.3645861628174634, -1.364586162817463,  0.0};
  const std::vector<double> scores = mEffectScores(values);
  ASSERT_EQ(scores.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(scores[i], expected[i], 1e-14) << i;
}

// The approximation stays within 0.0032 of the normal quantile of (r - 3/8) / (k + 1/4)
// for every k up to 63 (its worst case, 0.00317, is at k = 63).
TEST_F(EffectsPlotTest, ScoresFollowTheNormalQuantiles) {
  for (size_t k = 1; k <= 63; ++k) {
    std::vector<double> values(k);
    for (size_t i = 0; i < k; ++i) values[i] = static_cast<double>((i * 37) % k) - 0.5 * static_cast<double>(k);
    const std::vector<double> ranks = mEffectRanks(values), scores = mEffectScores(values);
    for (size_t i = 0; i < k; ++i) {
      double q = 0.0;
      INVNORMAL((ranks[i] - 0.375) / (static_cast<double>(k) + 0.25), q);
      EXPECT_NEAR(scores[i], q, 0.0032) << "k " << k << " value " << i;
    }
  }
}

// The graph receives the points ordered by score, equal scores by value, with
// their labels and p-values.
TEST_F(EffectsPlotTest, GraphPointsInScoreOrder) {
  EffectsPlotInput in;
  in.values = {4.0, -2.0, 4.0, 1.0};
  in.labels = {"A", "B", "AB", "C"};
  in.pValues = {0.01, 0.2, 0.03, 0.5};
  const EffectsGraphPoints g = mEffectGraphPoints(in);
  EXPECT_EQ(g.values, (std::vector<double>{-2.0, 1.0, 4.0, 4.0}));
  EXPECT_EQ(g.labels, (std::vector<std::string>{"B", "C", "A", "AB"}));
  EXPECT_EQ(g.pValues, (std::vector<double>{0.2, 0.5, 0.01, 0.03}));
  EXPECT_LT(g.scores[0], g.scores[1]);
  EXPECT_EQ(g.scores[2], g.scores[3]);
}

TEST_F(EffectsPlotTest, FactorLetters) {
  const struct {
    INT4 factor;
    char letter;
  } cases[] = {{1, 'A'}, {8, 'H'}, {9, 'J'}, {25, 'Z'}, {26, 'a'}, {33, 'h'}, {34, 'j'}, {50, 'z'}, {51, '0'}, {60, '9'}};
  for (const auto& c : cases) EXPECT_EQ(mEffectLetter(c.factor), c.letter) << c.factor;
}

// The scale of each axis over its cells: (increment, origin, first cell, last cell).
TEST_F(EffectsPlotTest, ScaleChoice) {
  const struct {
    double a, b;
    INT4 cells;
    double inc, origin;
    INT4 first, last;
  } cases[] = {
      {30.0, 30.0, 47, 3.0, -150.0, 50, 96},  // all equal: a tenth of the value
      {5.0, 5.0, 47, 1.0, -50.0, 50, 96},     // all equal and small: 1
      {-3.0, -3.0, 47, 1.0, -60.0, 34, 80},   // all equal and negative
      {1.0, 9.0, 47, 0.2, -2.0, 12, 58},      // non-negative: starts at the cell of 0 (-origin / inc = 10) or above
      {-2.0, 4.0, 47, 0.15, -4.5, 14, 60},
  };
  for (const auto& c : cases) {
    double b = c.b, inc = 0.0, origin = 0.0;
    INT4 cells = c.cells, first = 0, last = 0;
    OSCALE(2, c.a, b, cells, inc, origin, first, last);
    EXPECT_NEAR(inc, c.inc, 1e-12) << c.a << " " << c.b;
    EXPECT_NEAR(origin, c.origin, 1e-9) << c.a << " " << c.b;
    EXPECT_EQ(first, c.first) << c.a << " " << c.b;
    EXPECT_EQ(last, c.last) << c.a << " " << c.b;
  }
}

// A caller's increment too small for the range is enlarged with a note.
TEST_F(EffectsPlotTest, GivenIncrementEnlargedWithANote) {
  double b = 100.0, inc = 0.1, origin = 0.0;
  INT4 cells = 47, first = 0, last = 0;
  const Lines shown = Shown([&] { OSCALE(2, 0.0, b, cells, inc, origin, first, last); });
  EXPECT_EQ(shown, (Lines{"* Increment increased to cover range"}));
  EXPECT_GE((last - first + 1) * inc, 100.0);
}

// Height 5: 9 vertical cells in 5 lines. The two equal effects share a cell ("2"),
// near the right edge their labels start at column 60 and end with dots.
TEST_F(EffectsPlotTest, CharacterPlotWithSharedCell) {
  mSessionSwitches().CharGraphHeight = 5;
  EffectsPlotInput in;
  in.values = {4.0, -2.0, 4.0};
  in.labels = {"A", "B", "AB"};
  in.factorNames = {"Temp", "Press"};
  const Lines expected = {
      "",
      "          -                                           2    A...",
      "       0.0+",
      "          -",
      "   Nscores-   *    B",
      "          -",
      "           ------+---------+---------+---------+---------+ Effects",
      "              -1.5       0.0       1.5       3.0       4.5",
      "A = Temp      B = Press",
      "",
  };
  EXPECT_EQ(Shown([&] { EFFPLOT(1, in); }), expected);
  EXPECT_FALSE(Failed());
}

// Eight effects at height 6: three in one cell ("3") with three labels, eleven
// factors in legend lines of five (the ninth is J).
TEST_F(EffectsPlotTest, CharacterPlotOfEightEffects) {
  mSessionSwitches().CharGraphHeight = 6;
  EffectsPlotInput in;
  in.values = {10.0, -8.0, 1.0, 0.5, -0.4, 0.3, 0.2, 0.2};
  in.labels = {"A", "B", "AB", "C", "AC", "BC", "ABC", "D"};
  in.factorNames = {"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10", "a11"};
  const Lines expected = {
      "",
      "          -                                             *  A",
      "          -                     * *    C,AB",
      "       0.0+                     3    BC,ABC,D",
      "          -                   *    AC",
      "   Nscores-*    B",
      "          -",
      "           +---------+---------+---------+---------+------ Effects",
      "        -8.0      -4.0       0.0       4.0       8.0",
      "A = a1        B = a2        C = a3        D = a4        E = a5",
      "F = a6        G = a7        H = a8        J = a9        K = a10",
      "L = a11",
      "",
  };
  EXPECT_EQ(Shown([&] { EFFPLOT(1, in); }), expected);
}

// The graphs of plain effects that are all 0 say that Lenth's margin is missing;
// with a margin they print nothing. (This test program hosts no graph window, so
// the drawing itself fails after the note: the error is cleared between graphs.)
TEST_F(EffectsPlotTest, GraphsNoteAMissingMargin) {
  EffectsPlotInput in;
  in.values = {0.0, 0.0, 0.0, 0.0};
  in.labels = {"A", "B", "C", "D"};
  const Lines note = {"Lenth's pseudo standard error cannot be computed.", ""};
  EXPECT_EQ(Shown([&] { EFFPLOT(2, in); }), note);
  RESERR();
  EXPECT_EQ(Shown([&] { EFFPARETO(in); }), note);
  RESERR();
  in.values = {10.0, -8.0, 1.0, 0.5, -0.4, 0.3, 0.2};
  in.labels = {"A", "B", "C", "D", "E", "F", "G"};
  EXPECT_TRUE(Shown([&] { EFFPLOT(2, in); }).empty());
  RESERR();
  EXPECT_TRUE(Shown([&] { EFFPARETO(in); }).empty());
  RESERR();
}

TEST_F(EffectsPlotTest, NoValuesIsRefused) {
  EffectsPlotInput in;
  const Lines shown = Shown([&] { EFFPLOT(1, in); });
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(Failed());
}

}  // namespace effectsplot_test
