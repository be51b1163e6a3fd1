// The automatic histogram intervals. Expected scales come from the nice scale's
// second computation (gscale_reference.py, with the histogram's margins 0.15, 0,
// 0, 0.15 and fills 0.5) and the interval rules worked by hand.
#include "graph/engine/HistogramIntervals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "graph/engine/GraphRequest.h"
#include "graph/engine/options/GraphOptionState.h"

namespace histogram_intervals_test {

using Values = std::vector<double>;

class HistogramIntervalsTest : public worktest::WorkAreaTest {
 protected:
  static HistogramIntervals Intervals(std::vector<INT4> columns, INT4 lowest = 0, INT4 highest = 0) {
    HistogramIntervals h;
    HINTERVAL(columns, lowest, highest, h, Work());
    return h;
  }
  static void ExpectIntervals(const HistogramIntervals& h, INT4 k, double first, double width, const char* what) {
    EXPECT_EQ(h.k, k) << what;
    EXPECT_NEAR(h.first, first, 1e-9) << what;
    EXPECT_NEAR(h.width, width, 1e-9) << what;
    ASSERT_EQ(h.cuts.size(), static_cast<size_t>(k) + 1) << what;
    for (INT4 i = 0; i <= k; ++i) EXPECT_NEAR(h.cuts[i], first - width / 2 + i * width, 1e-9) << what << " cut " << i;
    EXPECT_NEAR(h.lower, h.cuts.front(), 1e-12) << what;
    EXPECT_NEAR(h.upper, h.cuts.back(), 1e-12) << what;
  }
};

TEST_F(HistogramIntervalsTest, AutomaticIntervals) {
  // Integers 1 to 6: one interval per possible value (resolution 1, m = 6).
  MakeColumn(1, {3, 1, 6, 2, 5, 4, 4});
  ExpectIntervals(Intervals({1}), 6, 1, 1, "1 to 6");
  // Tenths 0.1 to 0.9: nine possible values of width 0.1.
  MakeColumn(2, {0.1, 0.9, 0.5});
  ExpectIntervals(Intervals({2}), 9, 0.1, 0.1, "tenths");
  // Integers 1 to 11 (m = 11): 6 to 9 intervals of the nice scale, 2 .. 12 by 2.
  MakeColumn(3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  ExpectIntervals(Intervals({3}), 6, 2, 2, "1 to 11");
  // 100 values 1.57 .. 38.2: 12 to 18 intervals; 15 of width 2.5 from 2.5.
  Values hundred;
  for (INT4 i = 1; i <= 100; ++i) hundred.push_back(std::round((0.37 * i + 1.2) * 100) / 100);
  MakeColumn(4, hundred);
  ExpectIntervals(Intervals({4}), 15, 2.5, 2.5, "100 values");
  // 1000 values 3 .. 15.987: 26 to 39 intervals; 27 of width 0.5 from 3.
  Values thousand;
  for (INT4 i = 1; i <= 1000; ++i) thousand.push_back(std::round(((i * 7919) % 1000) * 13.0 + 3000) / 1000);
  MakeColumn(5, thousand);
  ExpectIntervals(Intervals({5}), 27, 3, 0.5, "1000 values");
}

// Several columns share one set of intervals over all their values; NINTERVAL's
// bounds replace the automatic count and keep every tick of the scale.
TEST_F(HistogramIntervalsTest, ColumnsTogetherAndGivenCounts) {
  MakeColumn(1, {1, 2, 3});
  MakeColumn(2, {4, 5, 6});
  ExpectIntervals(Intervals({1, 2}), 6, 1, 1, "1 to 6 in two columns");
  MakeColumn(3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  // The nice scale of 1 .. 11 with exactly 8 ticks: 0 .. 10.5 by 1.5 (the
  // reference), the empty first interval kept.
  ExpectIntervals(Intervals({3}, 8, 8), 8, 0, 1.5, "NINTERVAL 8");
}

// The intervals of one histogram by its modes: given cut points (ticks at them),
// given midpoints (one width, the first gap: MIDPOINT 1 2 4 cuts at 0.5, 1.5,
// 3.5, 4.5), or automatic (ticks at the midpoints, or at the cut points in
// cut-point mode).
TEST_F(HistogramIntervalsTest, GivenOrAutomaticByMode) {
  MakeColumn(1, {3, 1, 6, 2, 5, 4});
  // A block of given values; its list (count, position).
  auto given = [](const Values& v) {
    INT4 b = 0;
    WRKGET(static_cast<INT4>(v.size()), kWorkDoubles, b, Work());
    for (size_t i = 0; i < v.size(); ++i) Work().SetWord(b + 1 + static_cast<INT4>(i), v[i]);
    return graphopt::AttrList{static_cast<INT4>(v.size()), b};
  };
  struct Case {
    const char* what;
    INT4 cutMode;
    Values cutPoints, midpoints, cuts, ticks;
  };
  const Values automaticCuts = {0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5};
  const Case cases[] = {
      {"cut points", 1, {0, 3, 10}, {}, {0, 3, 10}, {0, 3, 10}},
      {"midpoints", 0, {}, {1, 2, 4}, {0.5, 1.5, 3.5, 4.5}, {1, 2, 4}},
      {"automatic", 0, {}, {}, automaticCuts, {1, 2, 3, 4, 5, 6}},
      {"automatic cut points", 1, {}, {}, automaticCuts, automaticCuts},
  };
  for (const Case& c : cases) {
    graphopt::HistogramOptions& h = mGraphOptions().histogram;
    h = graphopt::HistogramOptions{};
    h.cutMode = c.cutMode;
    h.midpointMode = 1 - c.cutMode;
    h.cutPoints = given(c.cutPoints);
    h.midpoints = given(c.midpoints);
    HistogramIntervals intervals;
    Values ticks;
    const INT4 columns[1] = {1};
    HISTINTV(columns, intervals, ticks, Work());
    EXPECT_EQ(intervals.cuts, c.cuts) << c.what;
    EXPECT_EQ(ticks, c.ticks) << c.what;
    EXPECT_EQ(intervals.k, static_cast<INT4>(c.cuts.size()) - 1) << c.what;
  }
}

// The descriptive statistics' interval rule: the automatic intervals of the
// column, given as their lower cut points (1 to 10: ten of width 1 from 0.5).
TEST_F(HistogramIntervalsTest, IntervalRuleOfStatisticalCommands) {
  MakeColumn(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  INT4 k = 0;
  Values positions;
  GHISTINT(1, k, positions, Work());
  EXPECT_EQ(k, 10);
  EXPECT_EQ(positions, (Values{0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5}));
}

}  // namespace histogram_intervals_test
