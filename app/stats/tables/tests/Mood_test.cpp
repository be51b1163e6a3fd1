// The interval for the difference of two level medians of the Mood median test,
// against values worked by hand from the normal approximation.
#include "stats/tables/Mood.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(MoodDifferenceInterval, DepthsClampedForSmallLevels) {
  const double conf = static_cast<double>(0.95F);
  struct Case {
    std::vector<double> a, b;
    double achieved, lower, upper, tolerance;
  } cases[] = {
      // 3 and 4 values: both depths clamp to 1 (aA = 2/sqrt(3), aB = 1.5), so
      // achieved = 1 - 2 Phi(-(1.1547 sqrt(4/7) + 1.5 sqrt(3/7))) = 1 - 2 Phi(-1.8549);
      // the widest intervals (1, 3) and (4, 7) give (1 - 7, 3 - 4).
      {{1, 2, 3}, {4, 5, 6, 7}, 0.936383, -6.0, -1.0, 1e-6},
      // Two levels of 10 reach the wanted confidence exactly (aA = aB = z sqrt(1/2)).
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, conf, 0.0, 0.0, 1e-9},
  };
  for (const Case& c : cases) {
    double lower = 0.0, upper = 0.0, achieved = 0.0;
    ASSERT_TRUE(MEDDIFCI(c.a, c.b, conf, lower, upper, achieved));
    EXPECT_NEAR(achieved, c.achieved, c.tolerance);
    if (c.lower != 0.0 || c.upper != 0.0) {
      EXPECT_DOUBLE_EQ(lower, c.lower);
      EXPECT_DOUBLE_EQ(upper, c.upper);
    }
    EXPECT_LT(lower, upper);
  }
}

}  // namespace
