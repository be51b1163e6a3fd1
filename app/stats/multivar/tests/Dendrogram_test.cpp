// The dendrogram's leaf order, worked by hand: the steps are replayed, the
// smaller of the two blocks joined moving next to the larger (the right one of
// equal blocks), and the sizes recorded for each step are then sorted into the
// rows of the positions.
#include <gtest/gtest.h>

#include <vector>

#include "multivar_test_support.h"
#include "stats/multivar/Dendrogram.h"

namespace dendrogram_test {

ClusterSteps Steps(INT4 n, const std::vector<std::pair<INT4, INT4>>& joins, const std::vector<double>& levels = {}) {
  ClusterSteps s;
  s.J.assign(static_cast<size_t>(n), 0);
  s.I = s.J;
  s.levels.assign(static_cast<size_t>(n), 0.0);
  for (size_t k = 0; k < joins.size(); ++k) {
    s.J[k + 1] = joins[k].first;
    s.I[k + 1] = joins[k].second;
    if (!levels.empty()) s.levels[k + 1] = levels[k];
  }
  return s;
}

std::vector<INT4> Order(const DendrogramWork& w) {
  std::vector<INT4> order;
  for (INT4 p = 1; p <= w.n; ++p) order.push_back(w.at(p, 1));
  return order;
}

DendrogramWork Ordered(INT4 n, const std::vector<std::pair<INT4, INT4>>& joins) {
  DendrogramWork w;
  DENDINIT(n, w);
  DENDORDER(Steps(n, joins), w);
  return w;
}

TEST(DendrogramOrder, EachMoveKeepsItsBlockTogetherOnItsSide) {
  const struct {
    const char* what;
    INT4 n;
    std::vector<std::pair<INT4, INT4>> joins;
    std::vector<INT4> order;
  } cases[] = {
      // (1, 3): equal sizes, 3 to the right moves left next to 1; then 2 joins
      // where it stands.
      {"right block of equal size moves left", 3, {{1, 3}, {1, 2}}, {1, 3, 2}},
      // (1, 4) with 4 in a pair: 1 moves right to end before it (2 and 3 shift
      // left); then (1, 2): 2, alone at the left with 3 between, moves right to
      // end before the block of 1.
      {"smaller block moves right", 5, {{4, 5}, {1, 4}, {1, 2}, {1, 3}}, {3, 2, 1, 4, 5}},
      // (1, 2) of two blocks of three with 5 between: the block of 1, on the
      // right, moves left to start after the block of 2, and 5 shifts right.
      {"equal sizes joined across a gap", 8, {{6, 7}, {1, 6}, {2, 3}, {2, 4}, {1, 2}, {1, 5}, {1, 8}},
       {2, 3, 4, 1, 6, 7, 5, 8}},
      // (2, 5): 5 moves left next to 2, 3 and 4 shift right; then the pair of 3
      // and 4 is larger than 1, which moves right.
      {"larger block stays", 5, {{2, 5}, {3, 4}, {1, 3}, {1, 2}}, {2, 5, 1, 3, 4}},
  };
  for (const auto& c : cases) EXPECT_EQ(Order(Ordered(c.n, c.joins)), c.order) << c.what;
}

TEST(DendrogramOrder, SizesOfEachStepAreSortedIntoTheRowsOfThePositions) {
  const DendrogramWork w = Ordered(8, {{6, 7}, {1, 6}, {2, 3}, {2, 4}, {1, 2}, {1, 5}, {1, 8}});
  // Row p holds, in columns 2..8, the sizes of the clusters that the item at
  // position p represented at each step (0 where it took no part).
  const std::vector<std::vector<INT4>> rows = {
      {0, 0, 1, 2, 3, 0, 0},  // item 2
      {0, 0, 1, 0, 0, 0, 0},  // item 3
      {0, 0, 0, 1, 0, 0, 0},  // item 4
      {0, 1, 0, 0, 3, 6, 7},  // item 1
      {1, 2, 0, 0, 0, 0, 0},  // item 6
      {1, 0, 0, 0, 0, 0, 0},  // item 7
      {0, 0, 0, 0, 0, 1, 0},  // item 5
      {0, 0, 0, 0, 0, 0, 1},  // item 8
  };
  for (INT4 p = 1; p <= 8; ++p) {
    std::vector<INT4> row;
    for (INT4 c = 2; c <= 8; ++c) row.push_back(w.at(p, c));
    EXPECT_EQ(row, rows[static_cast<size_t>(p - 1)]) << "position " << p;
  }
}

TEST(DendrogramOrder, TheTopIsTheLargestLevelWhereLaterJoinsMayBeLower) {
  // A median join at 2 followed by one at 1.65 (a reversal).
  const ClusterSteps s = Steps(3, {{1, 2}, {1, 3}}, {2.0, 1.65});
  for (INT4 linkage : {1, 2, 5, 7}) EXPECT_EQ(mDendrogramTop(linkage, 3, s), 2.0) << linkage;
  for (INT4 linkage : {3, 4, 6}) EXPECT_EQ(mDendrogramTop(linkage, 3, s), 1.65) << linkage;
}

}  // namespace dendrogram_test
