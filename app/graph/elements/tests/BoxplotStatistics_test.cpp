// The statistics of one box: quartiles at (n + 1) / 4 and 3 (n + 1) / 4 with
// linear interpolation (R's quantile type 6 from three values on), the median,
// the whisker ends within 1.5 interquartile ranges and the rows in sorted order.
#include "graph/elements/BoxplotStatistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace boxplot_statistics_test {

// The first n of 7.5, 2, 11, 4.25, 9, 1, 6, 3.5, 12, 8, 5, 10. Expected values
// from R 4.2.2: quantile(x[1:n], c(0.25, 0.5, 0.75), type = 6); n = 1 and 2 by
// the rule for fewer than three values (the first and the last sorted value).
TEST(BoxplotStatisticsTest, QuartilesAndMedianForOneToTwelveValues) {
  const std::vector<double> x = {7.5, 2, 11, 4.25, 9, 1, 6, 3.5, 12, 8, 5, 10};
  struct Case {
    INT4 n;
    double q1, median, q3;
  };
  const Case cases[] = {
      {1, 7.5, 7.5, 7.5},       {2, 2.0, 4.75, 7.5},        {3, 2.0, 7.5, 11.0},     {4, 2.5625, 5.875, 10.125},
      {5, 3.125, 7.5, 10.0},    {6, 1.75, 5.875, 9.5},      {7, 2.0, 6.0, 9.0},      {8, 2.375, 5.125, 8.625},
      {9, 2.75, 6.0, 10.0},     {10, 3.125, 6.75, 9.5},     {11, 3.5, 6.0, 9.0},     {12, 3.6875, 6.75, 9.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    std::vector<double> y(x.begin(), x.begin() + c.n);
    BoxStatistics s;
    GBOXSTAT(y.data(), c.n, nullptr, s);
    EXPECT_DOUBLE_EQ(s.q1, c.q1);
    EXPECT_DOUBLE_EQ(s.median, c.median);
    EXPECT_DOUBLE_EQ(s.q3, c.q3);
    EXPECT_DOUBLE_EQ(s.step, 1.5 * (c.q3 - c.q1));
    EXPECT_TRUE(std::is_sorted(y.begin(), y.end()));
  }
}

// 1 to 9 and 30: median 5.5, Q1 2.75, Q3 8.25, step 8.25, upper fence 16.5: the
// upper whisker ends at 9 (rank 9) and 30 lies beyond it; the lower fence -5.5
// keeps the lower whisker at 1. The rows follow the values into sorted order.
TEST(BoxplotStatisticsTest, OutlierBeyondTheUpperFence) {
  std::vector<double> y = {30, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::vector<INT4> rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  BoxStatistics s;
  GBOXSTAT(y.data(), 10, rows.data(), s);
  EXPECT_DOUBLE_EQ(s.median, 5.5);
  EXPECT_DOUBLE_EQ(s.q1, 2.75);
  EXPECT_DOUBLE_EQ(s.q3, 8.25);
  EXPECT_DOUBLE_EQ(s.step, 8.25);
  EXPECT_EQ(s.lowerWhisker, 1.0);
  EXPECT_EQ(s.lowerRank, 1);
  EXPECT_EQ(s.upperWhisker, 9.0);
  EXPECT_EQ(s.upperRank, 9);
  EXPECT_EQ(y, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 30}));
  EXPECT_EQ(rows, (std::vector<INT4>{2, 3, 4, 5, 6, 7, 8, 9, 10, 1}));
}

// Whisker ends by hand. Two values: the box is both values and nothing lies
// outside. -40 and 1 to 9: Q1 1.75, Q3 7.25, lower fence -6.5, so the lower
// whisker ends at 1 (rank 2). 1 to 6 and x (n = 7: Q1 = 2, Q3 = 6, upper fence
// 12): x = 12 lies on the fence and ends the whisker; 12.5 lies beyond it.
// All equal values: a box of no height, every value within it.
TEST(BoxplotStatisticsTest, WhiskerEnds) {
  struct Case {
    std::vector<double> y;
    double lower, upper;
    INT4 lowerRank, upperRank;
  };
  const Case cases[] = {
      {{8, 3}, 3, 8, 1, 2},
      {{5, -40, 1, 2, 3, 4, 6, 7, 8, 9}, 1, 9, 2, 10},
      {{1, 2, 3, 4, 5, 6, 12}, 1, 12, 1, 7},
      {{1, 2, 3, 4, 5, 6, 12.5}, 1, 6, 1, 6},
      {{-3, -3, -3, -3}, -3, -3, 1, 4},
  };
  for (const Case& c : cases) {
    std::vector<double> y = c.y;
    BoxStatistics s;
    GBOXSTAT(y.data(), static_cast<INT4>(y.size()), nullptr, s);
    SCOPED_TRACE(y.back());
    EXPECT_EQ(s.lowerWhisker, c.lower);
    EXPECT_EQ(s.upperWhisker, c.upper);
    EXPECT_EQ(s.lowerRank, c.lowerRank);
    EXPECT_EQ(s.upperRank, c.upperRank);
  }
  std::vector<double> two = {8, 3};
  BoxStatistics s;
  GBOXSTAT(two.data(), 2, nullptr, s);
  EXPECT_EQ(s.q1, 3.0);
  EXPECT_EQ(s.q3, 8.0);
  EXPECT_EQ(s.median, 5.5);
}

}  // namespace boxplot_statistics_test
