// GJITTER: the offsets of a jittered axis are n values evenly spaced from -s to s
// (s = amount x range) in a random order, so the multiset of offsets is checked;
// a constant column takes the range 0.1 x |value|, a one-row panel and an amount
// of "no jitter" leave the data alone, missing values stay missing, and a log axis
// multiplies by 10^offset with the range in decades over the positive values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "graph/engine/model/ModelParser.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/plot/PlotCommand.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/RequestLookup.h"
#include "interp/tests/grammar_test_support.h"
#include "missing_test_support.h"

namespace {

using qvxtest::kMissing;

class Jitter : public grammartest::GrammarTest {
 protected:
  // Jitters PLOT C2*C1 with the amounts (x, y) and returns the panel's values.
  static void Run(const std::vector<double>& x, const std::vector<double>& y, double ax, double ay,
                  std::vector<double>& jx, std::vector<double>& jy, INT4 logX = 0) {
    Reset();
    mGraphOptions() = graphopt::GraphOptionState{};
    mGraphCore() = GraphCoreState{};
    MakeColumn(1, x);
    MakeColumn(2, y);
    INT4 wordBlank = 0;
    SetLine("PLOT C2*C1", 0, wordBlank);
    GMODPARSE(Work(), Work());
    mGraphOptions().other.plot[0] = ax;
    mGraphOptions().other.plot[1] = ay;
    mGraphOptions().tick.logScale[0] = logX;
    GJITTER(Work(), Work());
    PanelAxis px, py, pz;
    GETPANEL(1, px, py, pz, Work());
    jx.assign(Work().Words(px.data + 1), Work().Words(px.data + 1) + px.rows);
    jy.assign(Work().Words(py.data + 1), Work().Words(py.data + 1) + py.rows);
  }

  // The sorted offsets new - old (or log10(new / old) on a log axis) of the rows
  // that are not missing.
  static std::vector<double> Offsets(const std::vector<double>& before, const std::vector<double>& after,
                                     bool logAxis = false) {
    std::vector<double> offsets;
    for (size_t i = 0; i < before.size(); ++i) {
      if (before[i] == kMissing) continue;
      offsets.push_back(logAxis ? std::log10(after[i] / before[i]) : after[i] - before[i]);
    }
    std::sort(offsets.begin(), offsets.end());
    return offsets;
  }

  static void ExpectNear(const std::vector<double>& got, const std::vector<double>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-12) << i;
  }
};

TEST_F(Jitter, OffsetsAreEvenlySpacedAndDealtOnce) {
  const std::vector<double> x = {1, 2, 3, 4, 5}, y = {10, 10, 10, 10, 10};
  std::vector<double> jx, jy;
  Run(x, y, 0.1, 0.2, jx, jy);
  // x: range 4, s = 0.4; y: all equal, range 0.1 x 10 = 1, s = 0.2.
  ExpectNear(Offsets(x, jx), {-0.4, -0.2, 0.0, 0.2, 0.4});
  ExpectNear(Offsets(y, jy), {-0.2, -0.1, 0.0, 0.1, 0.2});
  // The worksheet's columns are untouched.
  EXPECT_EQ(ColumnValues(1), x);
}

TEST_F(Jitter, MissingValuesStayMissing) {
  const std::vector<double> x = {1, kMissing, 3}, y = {5, 6, 7};
  std::vector<double> jx, jy;
  Run(x, y, 0.5, kMissing, jx, jy);
  EXPECT_EQ(jx[1], kMissing);
  // n = 3 offsets of s = 0.5 x 2 = 1: -1, 0, 1; the missing row took one of them.
  const std::vector<double> offsets = Offsets(x, jx);
  ASSERT_EQ(offsets.size(), 2u);
  for (double o : offsets) EXPECT_TRUE(std::fabs(o + 1) < 1e-12 || std::fabs(o) < 1e-12 || std::fabs(o - 1) < 1e-12);
  EXPECT_NE(offsets[0], offsets[1]);
  EXPECT_EQ(jy, y);  // y has no jitter amount
}

TEST_F(Jitter, NothingMovesForOneRowOrZeroAmounts) {
  std::vector<double> jx, jy;
  Run({4}, {7}, 0.5, 0.5, jx, jy);
  EXPECT_EQ(jx, std::vector<double>{4});
  EXPECT_EQ(jy, std::vector<double>{7});
  Run({1, 2, 3}, {4, 5, 6}, 0.0, 0.0, jx, jy);
  EXPECT_EQ(jx, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(jy, (std::vector<double>{4, 5, 6}));
}

TEST_F(Jitter, LogAxisMultipliesByPowersOfTen) {
  std::vector<double> jx, jy;
  // Two decades; s = 0.5 x 2 = 1: factors 0.1, 1 and 10.
  Run({1, 10, 100}, {1, 2, 3}, 0.5, kMissing, jx, jy, 1);
  ExpectNear(Offsets({1, 10, 100}, jx, true), {-1.0, 0.0, 1.0});
  // The range is taken over the positive values only: 1 to 100 again.
  Run({-1, 1, 100}, {1, 2, 3}, 0.5, kMissing, jx, jy, 1);
  ExpectNear(Offsets({-1, 1, 100}, jx, true), {-1.0, 0.0, 1.0});
  // No positive value: the axis is left as it is.
  Run({-1, 0, -3}, {1, 2, 3}, 0.5, kMissing, jx, jy, 1);
  EXPECT_EQ(jx, (std::vector<double>{-1, 0, -3}));
}

}  // namespace
