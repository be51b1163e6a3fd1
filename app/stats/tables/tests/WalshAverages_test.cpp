// Selection among the Walsh averages against brute force: every average
// (x(i) + x(j))/2, i <= j, formed and sorted; and the signed-rank statistic
// against the sum of the (mid)ranks of |x - m0| over the positive differences,
// zeros dropped. Samples are drawn with many ties (values on a coarse grid).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "stats/tables/WalshAverages.h"
#include "stats/tables/WilcoxonCommands.h"

namespace walsh_averages_test {

std::vector<double> Sample(std::mt19937& gen, int n, int grid) {
  std::uniform_int_distribution<int> pick(-grid, grid);
  std::vector<double> x(static_cast<size_t>(n));
  for (double& v : x) v = pick(gen) * 0.25;
  std::sort(x.begin(), x.end());
  return x;
}

std::vector<double> AllAverages(const std::vector<double>& x) {
  std::vector<double> w;
  for (size_t i = 0; i < x.size(); ++i)
    for (size_t j = i; j < x.size(); ++j) w.push_back((x[i] + x[j]) / 2.0);
  std::sort(w.begin(), w.end());
  return w;
}

TEST(WalshAverages, SelectionEqualsBruteForce) {
  std::mt19937 gen(20261214);
  for (int n : {5, 6, 7, 12, 31, 64, 200}) {
    for (int grid : {3, 40, 1000}) {
      const std::vector<double> x = Sample(gen, n, grid);
      const std::vector<double> w = AllAverages(x);
      const double eps = mWalshTolerance(x.data(), n, 0.0);
      const size_t step = std::max<size_t>(1, w.size() / 97);
      for (size_t r = 1; r <= w.size(); r += step) {
        double got = 0.0;
        ASSERT_TRUE(WALSHSEL(x.data(), n, static_cast<double>(r), x[static_cast<size_t>(n / 2)], eps, got));
        EXPECT_EQ(got, w[r - 1]) << "n " << n << " grid " << grid << " rank " << r;
      }
    }
  }
}

TEST(WalshAverages, WeightedSelection) {
  // Values 1, 2, 3 with weights 1, 1, 2: cumulative 1, 2, 4.
  const struct {
    double target;
    double value;
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 3}};
  for (const auto& k : cases) {
    std::vector<double> values{3, 1, 2}, weights{2, 1, 1};
    double got = 0.0;
    ASSERT_TRUE(WMEDSEL(values, weights, k.target, got));
    EXPECT_EQ(got, k.value);
  }
  double m = 0.0;
  MED3(5, 1, 3, m);
  EXPECT_EQ(m, 3);
  MED3(1, 9, 4, m);
  EXPECT_EQ(m, 4);
}

// Sum of the midranks of |d| over d > 0, zeros dropped.
double SignedRank(const std::vector<double>& x, double m0) {
  std::vector<double> d;
  for (double v : x)
    if (v != m0) d.push_back(v - m0);
  std::vector<double> a(d.size());
  for (size_t i = 0; i < d.size(); ++i) a[i] = std::fabs(d[i]);
  double w = 0.0;
  for (size_t i = 0; i < d.size(); ++i) {
    if (d[i] <= 0) continue;
    double less = 0, same = 0;
    for (double b : a) {
      less += b < a[i];
      same += b == a[i];
    }
    w += less + (same + 1) / 2.0;
  }
  return w;
}

TEST(WalshAverages, SignedRankStatisticAndEstimate) {
  std::mt19937 gen(7);
  for (int n : {5, 9, 30, 101}) {
    const std::vector<double> x = Sample(gen, n, 6);
    const std::vector<double> w = AllAverages(x);
    const size_t m = w.size();
    const double median = m % 2 ? w[m / 2] : (w[m / 2 - 1] + w[m / 2]) / 2.0;
    for (double m0 : {0.0, 0.5, -0.25}) {
      WalshTest t;
      const double eps = mWalshTolerance(x.data(), n, m0);
      ASSERT_TRUE(WALSHTEST(x.data(), n, m0, 0, eps, t));
      EXPECT_EQ(t.nForTest, n - std::count(x.begin(), x.end(), m0));
      EXPECT_DOUBLE_EQ(t.w, SignedRank(x, m0)) << n << " " << m0;
      EXPECT_EQ(t.estimate, median);
      EXPECT_LE(t.p, 1.0);
    }
  }
}

}  // namespace walsh_averages_test
