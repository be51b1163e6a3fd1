// The grid axis of GRID, worked by hand from its rules: a nice step, an origin on a
// multiple of 10 steps, even end indexes, and ends pulled inside the range.
#include <gtest/gtest.h>

#include <cmath>

#include "graph/chargraph/ContourPlot.h"

namespace {

TEST(GridScaleTest, AxesOfTheDefaultPlotAndAGivenRange) {
  struct Case {
    double low, high;
    INT4 positions;
    double step, origin;
    INT4 first, last;
  } cases[] = {
      // 2/34.001 -> 0.06 needs 37 positions; 0.0606 -> 0.07 from -2.1, indexes 16..44
      // (-0.98..0.98), the ends pulled inside -1..1.
      {-1, 1, 34, 0.07, -2.1, 16, 44},
      // 2/57.001 -> 0.04 from -1.6; index 14 (-1.04) is outside, so the first index is
      // the integer part of 15 + 1.
      {-1, 1, 57, 0.04, -1.6, 16, 65},
      // 10/34.001 -> 0.3 needs 35 positions; 0.303 -> 0.35 from -7, indexes 20..48
      // (0..9.8).
      {0, 10, 34, 0.35, -7.0, 20, 48},
  };
  for (const Case& c : cases) {
    double step = 0.0, origin = 0.0;
    INT4 first = 0, last = 0;
    GRIDSCL(c.low, c.high, c.positions, step, origin, first, last);
    EXPECT_NEAR(step, c.step, 1e-12) << c.low << " " << c.high;
    EXPECT_NEAR(origin, c.origin, 1e-12) << c.low << " " << c.high;
    EXPECT_EQ(first, c.first) << c.low << " " << c.high;
    EXPECT_EQ(last, c.last) << c.low << " " << c.high;
  }
}

// A range far beyond 10^40 still finds a step that covers it.
TEST(GridScaleTest, HugeRangesEnd) {
  double step = 0.0, origin = 0.0;
  INT4 first = 0, last = 0;
  GRIDSCL(-1.0E45, 1.0E45, 34, step, origin, first, last);
  EXPECT_TRUE(std::isfinite(step));
  EXPECT_GT(step, 2.0E45 / 35);
  EXPECT_LE(last - first + 1, 34);
  EXPECT_LE(first * step + origin, -0.9E45);
  EXPECT_GE(last * step + origin, 0.9E45);
}

}  // namespace
