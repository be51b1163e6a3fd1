// The histogram's points by groups, worked by hand: ten values in three intervals
// of width 2 with counts 1, 4 and 5 under every display (also from the counts
// alone), an empty interval between two others, and every combination of two
// grouping columns in every interval.
#include "graph/engine/HistogramPoints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "graph/engine/options/GraphOptionState.h"
#include "qvxconsts.h"

namespace histogram_points_test {

using Values = std::vector<double>;

class HistogramPointsTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    mGraphOptions() = graphopt::GraphOptionState{};
  }
  static void Display(INT4 frequency, INT4 percent, INT4 cumulative) {
    graphopt::HistogramOptions& h = mGraphOptions().histogram;
    h.frequency = frequency, h.percent = percent, h.cumulative = cumulative;
  }
  static void ExpectNear(const Values& got, const Values& expected, const std::string& what) {
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-12) << what << " point " << i + 1;
  }
};

// Cut points 0, 2, 4, 6; one value in the first interval, four in the second and
// five in the third (each row holds its interval's midpoint). The same points
// come from the counts 1, 4, 5 that a caller found itself.
TEST_F(HistogramPointsTest, HeightsOfEveryDisplay) {
  const Values cuts = {0, 2, 4, 6}, midpoints = {1, 3, 3, 3, 3, 5, 5, 5, 5, 5};
  const std::vector<INT4> counts = {1, 4, 5};
  struct Case {
    const char* name;
    INT4 frequency, percent, cumulative;
    Values heights;
  };
  const Case cases[] = {
      {"frequency", 1, 0, 0, {1, 4, 5}},
      {"percent", 0, 1, 0, {10, 40, 50}},
      {"density", 0, 0, 0, {0.05, 0.2, 0.25}},  // c / (N x width)
      {"cumulative frequency", 1, 0, 1, {1, 5, 10}},
      {"cumulative percent", 0, 1, 1, {10, 50, 100}},
  };
  for (const Case& c : cases) {
    Display(c.frequency, c.percent, c.cumulative);
    HistogramPoints p;
    HISTGRPDAT(cuts, midpoints, 10, {}, p, Work());
    ExpectNear(p.heights, c.heights, c.name);
    ExpectNear(p.x, {1, 3, 5}, c.name);
    ExpectNear(p.widths, {2, 2, 2}, c.name);
    HistogramPoints q;
    mHistogramPointsOfCounts(cuts, counts, 10, q);
    ExpectNear(q.heights, c.heights, std::string(c.name) + " of counts");
    ExpectNear(q.x, {1, 3, 5}, std::string(c.name) + " of counts");
    ExpectNear(q.widths, {2, 2, 2}, std::string(c.name) + " of counts");
    EXPECT_TRUE(q.codes.empty());
  }
}

// Rows counted by their values: a missing value and one past the last cut point
// count nowhere, a value on an inner cut point in the upper interval, one on the
// last cut point in the last; an empty middle interval gets height 0, or the
// running sum when cumulative.
TEST_F(HistogramPointsTest, EmptyIntervalBetweenTwoOthers) {
  const Values cuts = {0, 2, 4, 6}, values = {0.5, 5.9, kMissingValue, 4, 6.5, 6};
  Display(1, 0, 0);
  HistogramPoints p;
  HISTGRPDAT(cuts, values, 4, {}, p, Work());
  ExpectNear(p.heights, {1, 0, 3}, "frequency");
  Display(1, 0, 1);
  HISTGRPDAT(cuts, values, 4, {}, p, Work());
  ExpectNear(p.heights, {1, 1, 4}, "cumulative");
}

// C1 with 2 values and C2 with 3: six points per interval, the codes of C2
// changing fastest; a combination without rows in an interval has height 0.
TEST_F(HistogramPointsTest, EveryCombinationOfTwoGroupingColumns) {
  MakeColumn(1, {10, 10, 20, 20, 20, 10});
  MakeColumn(2, {7, 8, 9, 7, 9, 9});
  const Values cuts = {0, 1, 2}, midpoints = {0.5, 0.5, 0.5, 1.5, 1.5, 1.5};
  Display(1, 0, 0);
  HistogramPoints p;
  const INT4 columns[2] = {1, 2};
  HISTGRPDAT(cuts, midpoints, 6, columns, p, Work());
  ASSERT_EQ(p.codes.size(), 2u);
  EXPECT_EQ(p.codes[0], (std::vector<INT4>{1, 1, 1, 2, 2, 2, 1, 1, 1, 2, 2, 2}));
  EXPECT_EQ(p.codes[1], (std::vector<INT4>{1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}));
  // Interval 1: rows 1 (10, 7), 2 (10, 8), 3 (20, 9); interval 2: rows 4 (20, 7),
  // 5 (20, 9), 6 (10, 9).
  ExpectNear(p.heights, {1, 1, 0, 0, 0, 1, 0, 0, 1, 1, 0, 1}, "frequency");
  ExpectNear(p.x, {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5}, "midpoints");
}

}  // namespace histogram_points_test
