// The stable index sort OMSORT: hand-checked cases (ties keep the order they have in
// IDX, fewer than two entries change nothing, IDX may name the keys in any order),
// and long permutations checked against std::stable_sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "kernels/StableIndexSort.h"

namespace {

struct Case {
  const char* what;
  std::vector<double> keys;  // X(1..n)
  std::vector<INT4> idx;     // IDX before the sort
  std::vector<INT4> sorted;  // IDX after it, ordered by hand
};

TEST(StableIndexSort, HandCheckedCases) {
  const Case cases[] = {
      {"no entries", {}, {}, {}},
      {"one entry", {5}, {1}, {1}},
      {"two in order", {1, 2}, {1, 2}, {1, 2}},
      {"two reversed", {2, 1}, {1, 2}, {2, 1}},
      // Keys 3 1 3 1 2: the two 1s (entries 2, 4) and the two 3s (1, 3) keep IDX's order.
      {"ties in IDX order", {3, 1, 3, 1, 2}, {1, 2, 3, 4, 5}, {2, 4, 5, 1, 3}},
      // The same keys with IDX listing the tied entries the other way round.
      {"ties follow IDX, not X", {3, 1, 3, 1, 2}, {3, 4, 5, 2, 1}, {4, 2, 5, 3, 1}},
      {"all equal", {7, 7, 7, 7}, {4, 2, 3, 1}, {4, 2, 3, 1}},
      {"descending, odd count", {5, 4, 3, 2, 1, 0, -1}, {1, 2, 3, 4, 5, 6, 7}, {7, 6, 5, 4, 3, 2, 1}},
      // IDX names only some of the keys; keys 2 and 4 are not looked at.
      {"a subset of the keys", {9, -100, 1, -100, 5}, {5, 3, 1}, {3, 5, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<INT4> idx = c.idx;
    std::vector<INT4> work(idx.size() + 1, -1);
    const INT4 n = static_cast<INT4>(idx.size());
    OMSORT(c.keys.data(), idx.data(), work.data(), n);
    EXPECT_EQ(idx, c.sorted);
  }
}

// Long permutations with many ties, in lengths around powers of two where the
// merge passes end on a short run, against the standard library's stable sort.
TEST(StableIndexSort, AgreesWithStableSortOnLongPermutations) {
  std::mt19937 random(20261213);
  for (const INT4 n : {63, 64, 65, 1000, 4097}) {
    SCOPED_TRACE(n);
    std::vector<double> keys(static_cast<size_t>(n));
    for (double& k : keys) k = static_cast<double>(random() % 17);
    std::vector<INT4> idx(keys.size());
    std::iota(idx.begin(), idx.end(), 1);
    std::shuffle(idx.begin(), idx.end(), random);
    std::vector<INT4> want = idx;
    std::stable_sort(want.begin(), want.end(), [&](INT4 a, INT4 b) { return keys[a - 1] < keys[b - 1]; });
    std::vector<INT4> work(idx.size());
    OMSORT(keys.data(), idx.data(), work.data(), n);
    EXPECT_EQ(idx, want);
  }
}

}  // namespace
