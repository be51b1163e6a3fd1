// The order statistics of DESC by selection: every rank asked lands where a full
// sort would put it, for data with many ties, runs and extreme orders; and the
// quartiles, trimmed mean and decimals of a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "qvxconsts.h"
#include "stats/basic/procedures/DescribeKernels.h"

namespace {

// A small linear congruential generator, so that the data do not depend on the
// library's random engines.
std::vector<double> Data(INT4 n, uint32_t seed, INT4 distinct) {
  std::vector<double> x(static_cast<size_t>(n));
  for (auto& v : x) {
    seed = seed * 1664525u + 1013904223u;
    v = static_cast<double>((seed >> 8) % static_cast<uint32_t>(distinct));
  }
  return x;
}

TEST(DescribeKernels, MedianOfFive) {
  struct Case {
    double v[5];
    double median;
  } const cases[] = {{{1, 2, 3, 4, 5}, 3}, {{5, 4, 3, 2, 1}, 3}, {{2, 2, 9, 1, 2}, 2},
                     {{7, 1, 7, 1, 4}, 4}, {{-1, 8, 8, 8, 0}, 8}, {{3, 1, 2, 5, 4}, 3}};
  for (const Case& c : cases) EXPECT_EQ(MEDIAN5(c.v[0], c.v[1], c.v[2], c.v[3], c.v[4]), c.median);
}

TEST(DescribeKernels, SelectionPlacesRanksAsASortWould) {
  struct Case {
    INT4 n;
    INT4 distinct;
  } const cases[] = {{1, 1}, {2, 2}, {3, 1}, {7, 3}, {10, 10}, {31, 2}, {500, 7}, {1000, 1000}, {4097, 50}};
  uint32_t seed = 17;
  for (const Case& c : cases) {
    for (int shape = 0; shape < 3; ++shape) {
      std::vector<double> x = Data(c.n, seed++, c.distinct);
      if (shape == 1) std::sort(x.begin(), x.end());
      if (shape == 2) std::sort(x.rbegin(), x.rend());
      std::vector<double> sorted = x;
      std::sort(sorted.begin(), sorted.end());
      const INT4 n = c.n;
      std::vector<INT4> ranks = {1, std::max(1, n / 10), std::max(1, n / 4), std::max(1, n / 4), (n + 1) / 2,
                                 n / 2 + 1 > n ? n : n / 2 + 1, std::max(1, n - n / 4), n};
      std::sort(ranks.begin(), ranks.end());
      std::vector<double> values(ranks.size());
      DESCSELECT(x, ranks, values);
      for (size_t i = 0; i < ranks.size(); ++i) {
        const INT4 r = ranks[i];
        ASSERT_EQ(values[i], sorted[static_cast<size_t>(r - 1)]) << "n " << n << " rank " << r;
        ASSERT_EQ(x[static_cast<size_t>(r - 1)], sorted[static_cast<size_t>(r - 1)]);
        // Partitioned around the rank.
        for (INT4 p = 0; p < r - 1; ++p) ASSERT_LE(x[static_cast<size_t>(p)], values[i]);
        for (INT4 p = r; p < n; ++p) ASSERT_GE(x[static_cast<size_t>(p)], values[i]);
      }
    }
  }
}

// Expected values from R 4.2.2: quantile(x, c(.25, .75), type = 6), median,
// mean(sort(x)[(k + 1):(N - k)]) with k = (N - 10) %/% 20 + 1, sd(x) / sqrt(N).
TEST(DescribeKernels, LevelStatistics) {
  const double miss = kMissingValue;
  struct Case {
    std::vector<double> x;
    double median, trMean, q1, q3, seMean;
    INT4 decimals;
  } const cases[] = {
      {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 5.5, 5.5, 2.75, 8.25, 0.957427107756338, 3},
      {{8, 3}, 5.5, 5.5, miss, miss, 2.5, 2},
      {{2.1, 4.5, 3.3}, 3.3, 3.3, 2.1, 4.5, 0.692820323027551, 3},
      // N = 5: q = 1.5, Q1 halfway between x(1) and x(2), Q3 between x(4) and x(5).
      {{1, 2, 4, 8, 16}, 4, 6.2, 1.5, 12, 2.72763633939717, 2},
      // N = 30: two trimmed at each end.
      {{18, 10.5, 4.5, 1.5, 100, 33, 45, 19.5, 25.5, 9, 16.5, 13.5, 31.5, 21, 27, 15, 6, 37.5, 22.5, 12,
        30, 36, 3, 24, 42, 39, 7.5, 34.5, 43.5, 40.5},
       23.25, 23.8269230769231, 11.625, 36.375, 3.51506882041597, 2},
  };
  for (const Case& c : cases) {
    std::vector<double> x = c.x;
    const DescStats s = DescribeLevel(x, 0, -1);
    EXPECT_EQ(s.n, static_cast<double>(c.x.size()));
    EXPECT_NEAR(s.median, c.median, 1e-12);
    EXPECT_NEAR(s.trMean, c.trMean, 1e-12);
    EXPECT_NEAR(s.q1, c.q1, 1e-12);
    EXPECT_NEAR(s.q3, c.q3, 1e-12);
    EXPECT_NEAR(s.seMean, c.seMean, 1e-12);
    EXPECT_EQ(s.decimals, c.decimals);
  }
  // One value: no spread; none: all missing with 2 decimals.
  std::vector<double> one = {12.3456789};
  const DescStats s1 = DescribeLevel(one, 2, -1);
  EXPECT_EQ(s1.stDev, miss);
  EXPECT_EQ(s1.q1, miss);
  EXPECT_EQ(s1.median, 12.3456789);
  EXPECT_EQ(s1.decimals, 3);
  EXPECT_EQ(s1.nMissing, 2);
  std::vector<double> none;
  const DescStats s0 = DescribeLevel(none, 4, -1);
  EXPECT_EQ(s0.mean, miss);
  EXPECT_EQ(s0.decimals, 2);
  // DECI wins over the automatic decimals.
  std::vector<double> ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ(DescribeLevel(ten, 0, 0).decimals, 0);
}

}  // namespace
