// MED3 over every order of three values, with ties.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "stats/tables/MedianOfThree.h"

namespace {

TEST(MedianOfThree, EveryOrder) {
  const std::array<std::array<double, 3>, 4> sets = {{{1, 2, 3}, {-5, 0, 5}, {2, 2, 7}, {4, 4, 4}}};
  for (auto set : sets) {
    // Ascending order puts the median at index 1 and lets next_permutation reach every order
    // before it wraps.
    std::sort(set.begin(), set.end());
    const double median = set[1];
    // Equal values give fewer passes: {2, 2, 7} has three orders, {4, 4, 4} one.
    do {
      double m = 0.0;
      MED3(set[0], set[1], set[2], m);
      EXPECT_EQ(m, median);
    } while (std::next_permutation(set.begin(), set.end()));
  }
}

}  // namespace
