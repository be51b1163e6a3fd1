// The sort kernels: index quicksorts checked against an independent sort (ties,
// missing values, long columns in orders that drive the sort deep), the stable
// insertion sort and the reordering by distance from a target.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "kernels/SortKernels.h"

namespace {

constexpr double kMissing = 1.23456E+30;

using IndexSort = void (*)(const double*, const INT4&, INT4*);
const IndexSort kDoubleSorts[] = {QSORTIX, QSORTIXR};

// P must be a permutation of `entries` (1-based key indices) whose keys ascend.
// Checked against the independent order of std::stable_sort on the same entries:
// the keys in P's order must be exactly the keys in that order, and where no two
// keys are equal the permutation itself must be that order.
template <typename Key>
void ExpectSortedPermutation(const std::vector<Key>& keys, std::vector<INT4> entries, const std::vector<INT4>& P) {
  ASSERT_EQ(P.size(), entries.size());
  std::vector<INT4> got = P, want = entries;
  std::sort(got.begin(), got.end());
  std::sort(want.begin(), want.end());
  ASSERT_EQ(got, want) << "P is not a permutation of the given entries";
  std::stable_sort(entries.begin(), entries.end(), [&](INT4 a, INT4 b) { return keys[a - 1] < keys[b - 1]; });
  bool distinct = true;
  for (size_t i = 0; i < P.size(); ++i) {
    ASSERT_EQ(keys[P[i] - 1], keys[entries[i] - 1]) << "position " << i + 1;
    if (i > 0 && keys[entries[i] - 1] == keys[entries[i - 1] - 1]) distinct = false;
  }
  if (distinct) {
    EXPECT_EQ(P, entries);
  }
}

std::vector<INT4> Identity(size_t n) {
  std::vector<INT4> p(n);
  std::iota(p.begin(), p.end(), 1);
  return p;
}

TEST(SortKernels, IndexSortSmallCases) {
  for (IndexSort sort : kDoubleSorts) {
    // N = 0 leaves P untouched; N = 1 sets P(1) = 1.
    INT4 p[3] = {7, 8, 9};
    const double x[3] = {3.0, 1.0, 2.0};
    sort(x, 0, p);
    EXPECT_EQ(p[0], 7);
    sort(x, 1, p);
    EXPECT_EQ(p[0], 1);
    EXPECT_EQ(p[1], 8);
    // Keys 3, 1, 2 give P = 2, 3, 1.
    sort(x, 3, p);
    EXPECT_EQ(std::vector<INT4>(p, p + 3), (std::vector<INT4>{2, 3, 1}));
  }
}

TEST(SortKernels, IndexSortWithTiesAndMissingValues) {
  std::mt19937 rng(20240611);
  for (IndexSort sort : kDoubleSorts) {
    for (INT4 n = 2; n <= 300; n += (n < 40 ? 1 : 37)) {
      for (int distinctValues : {1, 2, 5, 1000000}) {
        // A large negative value first; it must sort first, never with the missing values.
        std::vector<double> x(static_cast<size_t>(n), -1.0E+30);
        INT4 missing = 0;
        for (size_t i = 1; i < x.size(); ++i) {
          if (rng() % 5 == 0) {
            x[i] = kMissing;
            ++missing;
          } else {
            x[i] = static_cast<double>(static_cast<int>(rng() % distinctValues) - distinctValues / 2);
          }
        }
        const std::vector<double> before = x;
        std::vector<INT4> p(static_cast<size_t>(n), -1);
        sort(x.data(), n, p.data());
        EXPECT_EQ(x, before) << "the keys must not move";
        ExpectSortedPermutation(x, Identity(x.size()), p);
        for (INT4 i = n - missing; i < n; ++i) EXPECT_EQ(x[p[i] - 1], kMissing) << "missing values last";
        if (HasFailure()) return;
      }
    }
  }
}

TEST(SortKernels, IndexSortOfIntegersReordersTheGivenEntries) {
  // Keys named by a given subset of entries in a given order; entries outside
  // P(1..N) are not touched.
  const std::vector<INT4> keys = {5, INT_MIN, -3, 7, INT_MAX, -3, 0, 5, -1, 2};
  std::vector<INT4> p = {10, 4, 2, 8, 5, 1, 3, 6, /* beyond N: */ 99, 98};
  QSORTIX2(keys.data(), static_cast<INT4>(keys.size()), p.data(), 8);
  EXPECT_EQ(p[8], 99);
  EXPECT_EQ(p[9], 98);
  ExpectSortedPermutation(keys, {10, 4, 2, 8, 5, 1, 3, 6}, std::vector<INT4>(p.begin(), p.begin() + 8));

  std::mt19937 rng(7);
  for (INT4 n : {2, 3, 17, 1000}) {
    std::vector<INT4> k(static_cast<size_t>(n));
    for (INT4& v : k) v = static_cast<INT4>(rng());  // signed, both signs
    std::vector<INT4> q = Identity(k.size());
    std::shuffle(q.begin(), q.end(), rng);
    const std::vector<INT4> given = q;
    QSORTIX2(k.data(), n, q.data(), n);
    ExpectSortedPermutation(k, given, q);
  }
}

// Long columns. The pending-segment stack grows by one for each split whose two
// parts both need sorting; k such nested splits need at least 2^(k+2) - 2
// elements, reached when every split is even. Sorted and equal keys are split
// evenly, so 2^23 of them hold 21 segments pending at once, one more than a stack
// of 20 has room for. Ascending keys with the smallest one last make every
// partition shave off only a couple of elements, which without the bound on the
// depth would take time quadratic in the length; an organ pipe splits unevenly
// often enough to go past that bound too, so both end in the heapsort.
TEST(SortKernels, LongColumnsInOrdersThatDriveTheSortDeep) {
  constexpr INT4 kDeep = (1 << 23) + 5;
  constexpr INT4 kLong = (1 << 21) + 3;
  struct Case {
    const char* name;
    INT4 n;
    double (*key)(INT4 i, INT4 n);
  } cases[] = {
      {"ascending", kDeep, [](INT4 i, INT4) { return static_cast<double>(i); }},
      {"all equal", kDeep, [](INT4, INT4) { return 2.5; }},
      {"three values and missing", kDeep, [](INT4 i, INT4) { return i % 4 == 3 ? kMissing : (i * 7 % 3); }},
      {"ascending, smallest last", kLong,
       [](INT4 i, INT4 n) { return i == n - 1 ? -1.0 : static_cast<double>(i); }},
      {"organ pipe", kLong, [](INT4 i, INT4 n) { return static_cast<double>(std::min(i, n - 1 - i)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> x(static_cast<size_t>(c.n));
    for (INT4 i = 0; i < c.n; ++i) x[static_cast<size_t>(i)] = c.key(i, c.n);
    std::vector<INT4> p(x.size());
    QSORTIX(x.data(), c.n, p.data());
    ExpectSortedPermutation(x, Identity(x.size()), p);
  }
}

TEST(SortKernels, InsertionSortIsStable) {
  // K = 2, 1, 2, 1 gives 1, 1, 2, 2, the values of equal keys in their order.
  INT4 k[] = {2, 1, 2, 1};
  double v[] = {10.0, 20.0, 30.0, 40.0};
  ISORTX(4, k, v);
  EXPECT_EQ(std::vector<INT4>(k, k + 4), (std::vector<INT4>{1, 1, 2, 2}));
  EXPECT_EQ(std::vector<double>(v, v + 4), (std::vector<double>{20.0, 40.0, 10.0, 30.0}));

  // Against std::stable_sort of the pairs by key; N = 1 and 0 change nothing.
  std::mt19937 rng(3);
  for (INT4 n : {0, 1, 2, 9, 200}) {
    std::vector<INT4> keys(static_cast<size_t>(n));
    std::vector<double> values(keys.size());
    std::vector<std::pair<INT4, double>> pairs;
    for (size_t i = 0; i < keys.size(); ++i) {
      keys[i] = static_cast<INT4>(rng() % 7) - 3;
      values[i] = static_cast<double>(i);
      pairs.emplace_back(keys[i], values[i]);
    }
    std::stable_sort(pairs.begin(), pairs.end(), [](auto& a, auto& b) { return a.first < b.first; });
    ISORTX(n, keys.data(), values.data());
    for (size_t i = 0; i < keys.size(); ++i) {
      EXPECT_EQ(keys[i], pairs[i].first);
      EXPECT_EQ(values[i], pairs[i].second);
    }
  }
}

TEST(SortKernels, NearSortOrdersByDistanceFromTheTarget) {
  struct Case {
    double target;
    std::vector<double> v, wantV;
    std::vector<INT4> wantP;  // P starts as 1..N
  } cases[] = {
      {10.0, {1, 2, 3, 4}, {4, 3, 2, 1}, {4, 3, 2, 1}},  // all below: reversed
      {0.0, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}},   // all above: unchanged
      {2.6, {1, 2, 3, 4}, {3, 2, 4, 1}, {3, 2, 4, 1}},
      {1.0, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}},            // V(1) = T: unchanged
      {3.0, {1, 2, 3}, {3, 2, 1}, {3, 2, 1}},            // V(N) = T: reversed
      {2.0, {1, 2, 3}, {2, 1, 3}, {2, 1, 3}},            // 1 and 3 equally far keep their order
      {0.5, {-1, 1, 1.5, 2}, {1, 1.5, -1, 2}, {2, 3, 1, 4}},  // -1 and 2 are both 1.5 away
      {5.0, {7}, {7}, {1}},
  };
  for (const Case& c : cases) {
    std::vector<double> v = c.v;
    std::vector<INT4> p = Identity(v.size());
    NEARSORT(c.target, static_cast<INT4>(v.size()), v.data(), p.data());
    EXPECT_EQ(v, c.wantV) << "T = " << c.target;
    EXPECT_EQ(p, c.wantP) << "T = " << c.target;
  }
}

}  // namespace
