// The stable order by one key: orders worked out by hand from the way the keys
// are made, and orders of mixed keys against std::stable_sort with <, at sizes
// below and above the switch to the radix sort. Then the rows of the logistic
// patterns sorted by a first value with ties (-0.0 among them) and a second
// value, in the order worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <numeric>
#include <vector>

#include "stats/regress/KeyOrder.h"
#include "stats/regress/LogisticPatterns.h"

namespace key_order_test {

std::vector<INT4> Ascending(size_t n) {
  std::vector<INT4> items(n);
  std::iota(items.begin(), items.end(), 1);
  return items;
}

// Keys (i mod 7) - 3 for items i = 1..n, the zeros alternately -0.0 and +0.0:
// the order takes the values -3 .. 3 in turn, each value's items in the order
// they came in.
TEST(KeyOrder, TiesKeepTheirOrderAndMinusZeroEqualsZero) {
  for (const size_t n : {20, 255, 256, 3000}) {
    for (const bool reversed : {false, true}) {
      std::vector<double> key(n);
      bool minus = true;
      for (size_t i = 1; i <= n; ++i) {
        const INT4 v = static_cast<INT4>(i % 7) - 3;
        key[i - 1] = v != 0 ? v : (minus = !minus) ? -0.0 : 0.0;
      }
      std::vector<INT4> items = Ascending(n);
      if (reversed) std::reverse(items.begin(), items.end());
      const std::vector<INT4> given = items;
      std::vector<INT4> expected;
      for (INT4 v = -3; v <= 3; ++v)
        for (const INT4 i : given)
          if (static_cast<INT4>(i % 7) - 3 == v) expected.push_back(i);
      ASSERT_TRUE(mStableKeyOrder(key.data(), items)) << n;
      EXPECT_EQ(items, expected) << n << (reversed ? " reversed" : "");
    }
  }
}

// Keys over the whole range of doubles (negative and positive, subnormal,
// huge, the missing value, infinities, repeated values) in a scrambled order:
// the same order as std::stable_sort with <.
TEST(KeyOrder, MixedKeysInTheOrderOfAComparisonSort) {
  const double kinds[] = {-1e300, -2.5, -1.0, -5e-324, -0.0, 0.0, 5e-324, 1e-300, 0.1, 0.5, 1.0, 1.0 + 1e-16,
                          2.5, 1e30, 1.23456789e300, std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
  for (const size_t n : {40, 5000}) {
    std::vector<double> key(n);
    for (size_t i = 0; i < n; ++i) key[i] = kinds[(i * 7919) % std::size(kinds)] * (i % 5 == 0 ? 3.0 : 1.0);
    std::vector<INT4> items = Ascending(n);
    for (size_t i = 0; i < n; ++i) std::swap(items[i], items[(i * 104729) % n]);
    std::vector<INT4> expected = items;
    std::stable_sort(expected.begin(), expected.end(),
                     [&](INT4 a, INT4 b) { return key[static_cast<size_t>(a - 1)] < key[static_cast<size_t>(b - 1)]; });
    ASSERT_TRUE(mStableKeyOrder(key.data(), items)) << n;
    EXPECT_EQ(items, expected) << n;
  }
}

TEST(KeyOrder, NaNLeavesTheItemsAsTheyAre) {
  for (const size_t n : {10, 1000}) {
    std::vector<double> key(n, 1.0);
    for (size_t i = 0; i < n; ++i) key[i] = static_cast<double>(n - i);
    key[n / 2] = std::numeric_limits<double>::quiet_NaN();
    std::vector<INT4> items = Ascending(n);
    EXPECT_FALSE(mStableKeyOrder(key.data(), items)) << n;
    EXPECT_EQ(items, Ascending(n)) << n;
  }
}

// Rows 1..n with a first covariate of -0.0 (r mod 3 = 0), +0.0 (r mod 3 = 1) or
// 1 (r mod 3 = 2) and a second covariate -r, except that the last rows share one
// second value: the rows of first value 0 (both zeros alike) by their second
// value, that is by row number downwards, then the rows of first value 1 the
// same way; rows equal in both values in row order.
TEST(KeyOrder, PatternRowsByTheFirstValueThenTheSecond) {
  static std::deque<std::vector<double>> kept;
  for (const INT4 n : {30, 900}) {
    std::vector<double> x1(static_cast<size_t>(n)), x2(static_cast<size_t>(n));
    const INT4 shared = n - 5;  // rows above it have the second value -shared
    for (INT4 r = 1; r <= n; ++r) {
      x1[static_cast<size_t>(r - 1)] = r % 3 == 0 ? -0.0 : r % 3 == 1 ? 0.0 : 1.0;
      x2[static_cast<size_t>(r - 1)] = -static_cast<double>(std::min(r, shared));
    }
    kept.push_back(std::move(x1));
    PatternData d;
    d.covariates.push_back(kept.back());
    kept.push_back(std::move(x2));
    d.covariates.push_back(kept.back());
    d.scales = LOGCSCAL(d.covariates);
    std::vector<INT4> expected;
    for (const bool one : {false, true}) {
      const auto inGroup = [&](INT4 r) { return (r % 3 == 2) == one; };
      for (INT4 r = shared; r <= n; ++r)
        if (inGroup(r)) expected.push_back(r);
      for (INT4 r = shared - 1; r >= 1; --r)
        if (inGroup(r)) expected.push_back(r);
    }
    std::vector<INT4> rows(static_cast<size_t>(n));
    std::iota(rows.begin(), rows.end(), 1);
    std::reverse(rows.begin(), rows.end());
    LOGSORTROWS(d, std::vector<INT4>(static_cast<size_t>(n), 1), {1}, rows);
    EXPECT_EQ(rows, expected) << n;
  }
}

// First values that share their upper 32 order bits and differ only in the last
// bits of the mantissa (1 + k 2^-50, k = 37 r mod 10), given in an order that is
// not theirs, and a second value -r: the rows in the order of a comparison sort
// by the first value, then the second, then the row, at sizes below and above
// the switch to the radix sort.
TEST(KeyOrder, PatternRowsWhoseFirstValuesShareTheirUpperBits) {
  static std::deque<std::vector<double>> kept;
  for (const INT4 n : {40, 600}) {
    std::vector<double> x1(static_cast<size_t>(n)), x2(static_cast<size_t>(n));
    for (INT4 r = 1; r <= n; ++r) {
      x1[static_cast<size_t>(r - 1)] = 1.0 + std::ldexp(static_cast<double>((37 * r) % 10), -50);
      x2[static_cast<size_t>(r - 1)] = -static_cast<double>(r);
    }
    kept.push_back(x1);
    PatternData d;
    d.covariates.push_back(kept.back());
    kept.push_back(x2);
    d.covariates.push_back(kept.back());
    d.scales = LOGCSCAL(d.covariates);
    std::vector<INT4> rows = Ascending(static_cast<size_t>(n));
    std::vector<INT4> expected = rows;
    std::sort(expected.begin(), expected.end(), [&](INT4 a, INT4 b) {
      const size_t i = static_cast<size_t>(a - 1), j = static_cast<size_t>(b - 1);
      if (x1[i] != x1[j]) return x1[i] < x1[j];
      if (x2[i] != x2[j]) return x2[i] < x2[j];
      return a < b;
    });
    LOGSORTROWS(d, std::vector<INT4>(static_cast<size_t>(n), 1), {1}, rows);
    EXPECT_EQ(rows, expected) << n;
  }
}

}  // namespace key_order_test
