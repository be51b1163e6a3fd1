// The shift estimate and interval of the Mann-Whitney command against brute force:
// all n1 n2 differences x(i) - y(j) formed and sorted; the estimate is their
// median, the interval ends the (Ka+1)-th and (m-Ka)-th smallest with
// Ka = trunc(m/2 - 0.5 + z sdU), z the normal quantile of (100 - c)/200 (for 95
// percent -1.959963984540054), each to within half the search tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "stats/tables/MannWhitney.h"

namespace {

std::vector<double> Sample(std::mt19937& gen, int n, double shift, double step) {
  std::normal_distribution<double> normal(shift, 3.0);
  std::vector<double> x(static_cast<size_t>(n));
  for (double& v : x) v = std::round(normal(gen) / step) * step;  // a coarse step makes ties
  std::sort(x.begin(), x.end());
  return x;
}

TEST(MannWhitney, ShiftIntervalEqualsOrderStatisticsOfDifferences) {
  std::mt19937 gen(35);
  const struct {
    int n1, n2;
    double step;
  } cases[] = {{5, 7, 0.001}, {10, 10, 0.5}, {12, 30, 0.01}, {40, 25, 1.0}, {3, 2, 0.1}};
  for (const auto& k : cases) {
    const std::vector<double> x = Sample(gen, k.n1, 1.0, k.step);
    const std::vector<double> y = Sample(gen, k.n2, 0.0, k.step);
    std::vector<double> d;
    for (double a : x)
      for (double b : y) d.push_back(a - b);
    std::sort(d.begin(), d.end());
    const size_t m = d.size();
    const double median = m % 2 ? d[m / 2] : (d[m / 2 - 1] + d[m / 2]) / 2.0;
    const double sdU = std::sqrt(k.n1 * k.n2 * (k.n1 + k.n2 + 1) / 12.0);
    const double ka = std::max(0.0, std::trunc(m / 2.0 - 0.5 - 1.959963984540054 * sdU));
    double confidence = 95.0;
    ShiftInterval r;
    SCOPED_TRACE(testing::Message() << k.n1 << " x " << k.n2);
    ASSERT_TRUE(SHIFTCI(y, x, confidence, r));
    EXPECT_NEAR(r.lower, d[static_cast<size_t>(ka)], r.searchTol / 2);
    EXPECT_NEAR(r.upper, d[m - 1 - static_cast<size_t>(ka)], r.searchTol / 2);
    EXPECT_NEAR(r.estimate, median, r.searchTol / 20);
    const double zAchieved = (ka + 0.5 - m / 2.0) / sdU;
    // The achieved confidence 100 (1 - 2 Phi(z')), Phi(z) = erfc(-z / sqrt 2) / 2.
    EXPECT_NEAR(confidence, 100.0 * (1.0 - std::erfc(-zAchieved / std::sqrt(2.0))), 1e-6);
  }
}

TEST(MannWhitney, CountsAndTrimmedVariance) {
  const std::vector<double> y{1, 2, 4};
  const std::vector<double> x{0, 3, 5};
  // x - y: -1 -2 -4 | 2 1 -1 | 4 3 1
  EXPECT_EQ(DIFFCNT(-1, y, x), 4);
  EXPECT_EQ(DIFFCNT(0.5, y, x), 4);
  EXPECT_EQ(DIFFCNT(1, y, x), 6);
  EXPECT_EQ(DIFFCNT(10, y, x), 9);
  EXPECT_EQ(DIFFCNT(-5, y, x), 0);
  // Ten values: g = 1; mean of x(2..9) = 5.5 for 1..10; sum of squares
  // 2 (0.25 + 2.25 + 6.25 + 12.25) = 42 plus 1 ((1 - 5.5)^2 + (10 - 5.5)^2) = 40.5, over 100.
  const std::vector<double> ten{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  double mean = 0.0, var = 0.0;
  TRIMVAR(ten, mean, var);
  EXPECT_DOUBLE_EQ(mean, 5.5);
  EXPECT_DOUBLE_EQ(var, 0.825);
}

}  // namespace
