// The stable radix sorts of doubles against an independent method: std::stable_sort
// with the comparison < (which counts -0 and +0 equal), on tables of hand-made cases
// (ties, negatives, signed zeros, missing values, infinities, tiny sizes, all equal,
// already sorted, reversed) and on long columns with many ties. Every comparison is
// of the bits, so that -0 and +0 in the wrong places show.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include "kernels/RadixSort.h"
#include "qvxconsts.h"

namespace {

constexpr double kSortInf = std::numeric_limits<double>::infinity();

std::vector<uint64_t> ValueBits(const std::vector<double>& x) {
  std::vector<uint64_t> bits;
  for (const double v : x) bits.push_back(std::bit_cast<uint64_t>(v));
  return bits;
}

// The rows 1..n in the order the reference gives, ascending or descending.
std::vector<INT4> StableReferenceOrder(const std::vector<double>& x, bool descending) {
  std::vector<INT4> rows(x.size());
  std::iota(rows.begin(), rows.end(), 1);
  std::stable_sort(rows.begin(), rows.end(), [&](INT4 a, INT4 b) {
    return descending ? x[a - 1] > x[b - 1] : x[a - 1] < x[b - 1];
  });
  return rows;
}

std::vector<double> GatheredRows(const std::vector<double>& x, const std::vector<INT4>& rows) {
  std::vector<double> out;
  for (const INT4 r : rows) out.push_back(x[static_cast<size_t>(r - 1)]);
  return out;
}

// Every sort of the kernel on x against the reference.
void ExpectRadixAgrees(const std::vector<double>& x) {
  const size_t n = x.size();
  for (const bool descending : {false, true}) {
    SCOPED_TRACE(descending ? "descending" : "ascending");
    const std::vector<INT4> want = StableReferenceOrder(x, descending);
    std::vector<double> key = x, keyTmp(n);
    std::vector<INT4> pos(n), posTmp(n);
    std::iota(pos.begin(), pos.end(), 1);
    mRadixSortKeyed(key.data(), pos.data(), keyTmp.data(), posTmp.data(), n, descending);
    EXPECT_EQ(pos, want);
    EXPECT_EQ(ValueBits(key), ValueBits(GatheredRows(x, want)));
  }
  const std::vector<INT4> want = StableReferenceOrder(x, false);
  std::vector<double> values = x, tmp(n);
  mRadixSortValues(values.data(), tmp.data(), n);
  EXPECT_EQ(ValueBits(values), ValueBits(GatheredRows(x, want)));
  std::vector<INT4> P(n, -1);
  mRadixOrder(x.data(), static_cast<INT4>(n), P.data());
  EXPECT_EQ(P, want);
}

struct SortCase {
  const char* what;
  std::vector<double> x;
};

TEST(RadixSort, AgreesWithStableSortOnHandMadeCases) {
  const double m = kMissingValue;
  const SortCase cases[] = {
      {"no values", {}},
      {"one value", {-3.5}},
      {"two in order", {1, 2}},
      {"two reversed", {2, 1}},
      {"ties keep their rows", {3, 1, 3, 1, 2, 3, 1}},
      {"negatives and positives", {-1, 5, -7.25, 0.5, -0.5, 7.25, -1e300, 1e-300, -1e-300}},
      {"signed zeros are one value", {0.0, -0.0, 1.0, -0.0, 0.0, -1.0, -0.0}},
      {"missing values last", {m, 2, m, -4, 1e29, m, 0}},
      {"infinities around the missing value", {kSortInf, m, -kSortInf, 3, m, kSortInf, -kSortInf}},
      {"all equal", {7, 7, 7, 7, 7, 7}},
      {"already sorted", {-3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"reversed", {8, 7, 6, 5, 4, 3, 2, 1, 0, -1, -2, -3}},
      {"denormals", {4.9e-324, -4.9e-324, 0.0, 2.2e-308, -0.0, 1e-310}},
  };
  for (const SortCase& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectRadixAgrees(c.x);
  }
}

// The order by hand of one case, so that the reference itself is checked: -0 and +0
// stay as they came, the missing values after 1e29 and before +infinity.
TEST(RadixSort, SignedZerosKeepTheirOrderAndTheMissingValueSortsAsItsNumber) {
  const double m = kMissingValue;
  std::vector<double> x = {m, 0.0, kSortInf, -0.0, -2.0, 1e29, -0.0, 0.0};
  std::vector<double> tmp(x.size());
  mRadixSortValues(x.data(), tmp.data(), x.size());
  EXPECT_EQ(ValueBits(x), ValueBits({-2.0, 0.0, -0.0, -0.0, 0.0, 1e29, m, kSortInf}));
}

// A NaN sorts by its bits: after +infinity with the sign bit clear, before
// -infinity with it set.
TEST(RadixSort, NaNsSortByTheirSign) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> x = {1.0, nan, -kSortInf, -nan, kSortInf};
  std::vector<INT4> P(x.size());
  mRadixOrder(x.data(), static_cast<INT4>(x.size()), P.data());
  EXPECT_EQ(P, (std::vector<INT4>{4, 3, 1, 5, 2}));
}

// Sizes around the switch from straight insertion to the passes, and long columns
// of few distinct values (ties everywhere), of values sharing their high bits (so
// that passes are skipped) and of values spread over every exponent.
TEST(RadixSort, AgreesWithStableSortOnLongColumns) {
  std::mt19937_64 random(20261219);
  for (const size_t n : {31, 32, 33, 34, 1000, 65537}) {
    SCOPED_TRACE(n);
    std::vector<double> ties(n), close(n), spread(n);
    for (size_t i = 0; i < n; ++i) {
      ties[i] = static_cast<double>(static_cast<int>(random() % 9) - 4);
      if (ties[i] == 0.0 && random() % 2) ties[i] = -0.0;
      close[i] = 1000.0 + static_cast<double>(random() % 64);
      spread[i] = std::ldexp(static_cast<double>(random() % 1000) - 500.0, static_cast<int>(random() % 600) - 300);
    }
    for (size_t i = 0; i < n; i += 7) ties[i] = i % 2 ? -0.0 : kMissingValue;
    ExpectRadixAgrees(ties);
    ExpectRadixAgrees(close);
    ExpectRadixAgrees(spread);
  }
}

}  // namespace
