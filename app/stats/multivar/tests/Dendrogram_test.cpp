// The dendrogram's leaf order, worked by hand: the steps are replayed, the
// smaller of the two blocks joined moving next to the larger (the right one of
// equal blocks), and the sizes recorded for each step are then sorted into the
// rows of the positions.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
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

namespace dendrogram_drawing_test {

using dendrogram_test::Steps;

// Four items: (1, 2) at 1, (3, 4) at 2, then the two pairs at 3. Cut into two
// final clusters (K = 2) the cut column is n - K + 2 = 4 (step 3): the block of
// item 1 (positions 1-2) is found first, then, once it is marked, that of 3.
TEST(DendrogramDrawing, FinalClustersAndTheirJoins) {
  const ClusterSteps steps = Steps(4, {{1, 2}, {3, 4}, {1, 3}}, {1.0, 2.0, 3.0});
  DendrogramWork w;
  DENDINIT(4, w);
  DENDORDER(steps, w);
  DendrogramPicture d;
  d.steps = &steps;
  d.X.assign(5, 0.0);
  DendrogramPart part;
  ASSERT_TRUE(mDendrogramPart(2, w, part));
  EXPECT_EQ(part.first, 1);
  EXPECT_EQ(part.last, 2);
  EXPECT_EQ(part.column, 4);
  using Lines = std::vector<std::array<double, 4>>;
  auto lines = [](const std::vector<DendrogramSegment>& s) {
    Lines l;
    for (const DendrogramSegment& x : s) l.push_back({x.x1, x.y1, x.x2, x.y2});
    return l;
  };
  // The pair's join at 1 and both legs from 0; step 3 has one participant in the
  // block, not at its last position: nothing.
  EXPECT_EQ(lines(mDendrogramLines(1, 2, 4, 1, 2, w, d)), (Lines{{1, 1, 2, 1}, {1, 0, 1, 1}, {2, 0, 2, 1}}));
  EXPECT_EQ(d.X[2], 1.5);
  DENDMARK(1, 2, 4, w);
  ASSERT_TRUE(mDendrogramPart(2, w, part));
  EXPECT_EQ(part.first, 3);
  EXPECT_EQ(part.last, 4);
  EXPECT_EQ(part.column, 4);
  EXPECT_EQ(lines(mDendrogramLines(2, 2, 4, 3, 4, w, d)), (Lines{{3, 2, 4, 2}, {3, 0, 3, 2}, {4, 0, 4, 2}}));
  DENDMARK(3, 4, 4, w);
  EXPECT_FALSE(mDendrogramPart(2, w, part));
  // The join above the cut (group 0) from the nodes 1.5 and 3.5, its legs from
  // the levels where the pairs were formed.
  DENDMARK(1, 4, 4, w);
  EXPECT_EQ(lines(mDendrogramLines(0, 4, 4, 1, 4, w, d)), (Lines{{1.5, 3, 3.5, 3}, {1.5, 1, 1.5, 3}, {3.5, 2, 3.5, 3}}));
  EXPECT_EQ(d.X[4], 2.5);
  EXPECT_EQ(DENDFIRST(3, 3, w), 3);
  EXPECT_EQ(DENDFIRST(3, 1, w), 1);
}

// A chain: each item joins the growing cluster of 1; with K = 3 the final
// clusters come in the order of the joins above the cut: {1..4}, {5}, {6}.
TEST(DendrogramDrawing, PartsComeInTheOrderOfTheJoinsAboveTheCut) {
  const ClusterSteps steps = Steps(6, {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}}, {1, 2, 3, 4, 5});
  DendrogramWork w;
  DENDINIT(6, w);
  DENDORDER(steps, w);
  const INT4 cut = 6 - 3 + 2;
  std::vector<std::array<INT4, 3>> parts;
  DendrogramPart part;
  while (mDendrogramPart(3, w, part)) {
    parts.push_back({part.first, part.last, part.column});
    DENDMARK(part.first, part.last, cut, w);
  }
  EXPECT_EQ(parts, (std::vector<std::array<INT4, 3>>{{1, 4, 5}, {5, 5, 5}, {6, 6, 6}}));
  ASSERT_TRUE(mDendrogramPart(1, w, part));  // no cut: the whole tree
  EXPECT_EQ(part.first, 1);
  EXPECT_EQ(part.last, 6);
  EXPECT_EQ(part.column, 6);
}

TEST(DendrogramDrawing, TickLabelsByCountAndKind) {
  // Alignment -9 leaves the tick drawer's own; the offset counts in label text
  // sizes across the axis (0: none).
  struct Case {
    INT4 c, kind;
    bool columns;
    INT4 labels;
    double size, dx, dy, height;
    INT4 ha, va;
    double offset;
  };
  const double f025 = static_cast<double>(0.025f), f033 = static_cast<double>(0.33f), f042 = static_cast<double>(0.42f);
  const double f03 = static_cast<double>(0.3f);
  const Case cases[] = {
      {81, 1, false, 0, 1.0, 0, 0, 0.15, -9, -9, 0.0},
      {80, 2, true, 1, f042, 0, 1, 0.08, -9, -9, -f03},  // 40 to 80 variables: numbers
      {40, 2, true, 1, 40 * f025 * f033 + f042, 0, 1, 0.08, -9, -9, -f03},
      {60, 1, true, 1, 20 * f025 * f033 + f042, 0, 1, 0.08, -9, -9, -f03},
      {39, 2, true, 2, static_cast<double>(0.6f), 1, static_cast<double>(0.85f), 0.03, 1, 0, 0.0},
      {25, 2, true, 2, 0.75, 1, static_cast<double>(0.8f), 0.03, 1, 0, 0.0},
      {9, 2, true, 2, 0.75, 1, static_cast<double>(0.8f), 0.03, 1, 0, 0.0},
      {8, 2, true, 2, 0.75, 0, 0, 0.1, -9, -9, 0.0},
      {5, 2, true, 2, 1.0, 0, 0, 0.1, -9, -9, 0.0},
      {5, 2, false, 1, 1.0, 0, 0, 0.1, -9, -9, 0.0},  // items without columns: numbers
      {39, 1, true, 1, 0.75, 0, 0, 0.1, -9, -9, 0.0},
      {16, 1, true, 1, 0.75, 0, 0, 0.1, -9, -9, 0.0},
      {15, 1, true, 1, 1.0, 0, 0, 0.1, -9, -9, 0.0},
  };
  for (const Case& c : cases) {
    const DendrogramXLabels l = mDendrogramXLabels(c.c, c.kind, c.columns);
    EXPECT_EQ(l.kind, c.labels) << c.c;
    if (l.kind != 0) {
      EXPECT_DOUBLE_EQ(l.size, c.size) << c.c;
    }
    EXPECT_EQ(l.direction[0], c.dx) << c.c;
    EXPECT_EQ(l.direction[1], c.dy) << c.c;
    EXPECT_EQ(l.titleHeight, c.height) << c.c;
    EXPECT_EQ(l.alignment[0], c.ha) << c.c;
    EXPECT_EQ(l.alignment[1], c.va) << c.c;
    EXPECT_EQ(l.offset, c.offset) << c.c;
  }
}

// Similarity: (1 - i (M / 3) / dmax) 100, the top tick (1 - M / dmax) 100, which
// reads 0.00 (not -0.00) when the last join is at dmax; distance: i M / 3.
TEST(DendrogramDrawing, VerticalLabelsAndClusterLabels) {
  const double M = std::sqrt(26.0), dmax = std::sqrt(229.0);
  EXPECT_EQ(mDendrogramYLabels(1, M, dmax), (std::vector<std::string>{"100.00", "88.77", "77.54", "66.30"}));
  EXPECT_EQ(mDendrogramYLabels(2, M, dmax), (std::vector<std::string>{"0.00", "1.70", "3.40", "5.10"}));
  EXPECT_EQ(mDendrogramYLabels(1, M, M), (std::vector<std::string>{"100.00", "66.67", "33.33", "0.00"}));
  EXPECT_EQ(mDendrogramClusterLabel(1), "Cluster 1 ");
  EXPECT_EQ(mDendrogramClusterLabel(12), "Cluster 12");
  EXPECT_EQ(mDendrogramClusterLabel(123), "Cluster 123");
}

}  // namespace dendrogram_drawing_test
