// The bars of a chart: the chart functions over one cell, and the arrangements
// of the bars (running sums, percentages, cluster places, stack tops). Expected
// values by hand and from R's tapply over the same values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/elements/ChartData.h"
#include "graph/engine/options/GraphOptionState.h"
#include "interp/Messages.h"
#include "interp/SessionServices.h"
#include "interp/tests/group_test_support.h"

namespace chart_bars_test {

const double M = kMissingValue;

class ChartBarsTest : public grouptest::GroupTest {
 protected:
  void SetUp() override {
    grouptest::GroupTest::SetUp();
    mChartBars() = ChartBars{};
    mGraphOptions().panel = 1;
    mGraphOptions().other.chart.clusterOffset = kMissingValue;
  }
  // One panel of bars: category, cluster level, stack level, height.
  static ChartPanelBars& Panel(const std::vector<std::vector<double>>& bars) {
    ChartPanelBars b;
    for (const auto& r : bars) {
      b.categories.push_back(r[0]);
      b.positions.push_back(r[0]);
      b.clusters.push_back(static_cast<INT4>(r[1]));
      b.stacks.push_back(static_cast<INT4>(r[2]));
      b.heights.push_back(r[3]);
    }
    mChartBars().panels.push_back(b);
    return mChartBars().panels.back();
  }
  static std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (const std::string& l : mSessionTranscript())
      if (!l.empty()) lines.push_back(l);
    return lines;
  }
};

// 1, 5, 2, 8 and a missing value: R gives sum 16, mean 4, sd sqrt(10),
// median 3.5, min 1, max 8, sum of squares 94; 4 present, 1 missing.
TEST_F(ChartBarsTest, FunctionsOfOneCell) {
  const std::vector<double> x = {1, 5, 2, 8, M};
  struct Case {
    const char* name;
    double (*f)(std::span<const double>, INT4&);
    double expected;
  };
  const Case cases[] = {{"SUM", GCHSUM, 16},  {"MEAN", GCHMEAN, 4}, {"STDEV", GCHSTDEV, std::sqrt(10.0)},
                        {"MEDIAN", GCHMEDIAN, 3.5}, {"MIN", GCHMIN, 1}, {"MAX", GCHMAX, 8},
                        {"SSQ", GCHSSQ, 94}};
  for (const Case& c : cases) {
    INT4 noValue = -1;
    EXPECT_DOUBLE_EQ(c.f(x, noValue), c.expected) << c.name;
    EXPECT_EQ(noValue, 0) << c.name;
    // A cell of missing values only has no value.
    const std::vector<double> none = {M, M};
    EXPECT_EQ(c.f(none, noValue), M) << c.name;
    EXPECT_EQ(noValue, 1) << c.name;
  }
  EXPECT_EQ(GCHN(x), 4.0);
  EXPECT_EQ(GCHNMISS(x), 1.0);
  const std::vector<double> odd = {9, M, 2, 4};
  INT4 noValue = 0;
  EXPECT_EQ(GCHMEDIAN(odd, noValue), 4.0);
  EXPECT_EQ(GCHMIN(std::vector<double>{-3, 7}, noValue), -3.0);
  ExpectClean();
}

// STDEV needs two values; two equal values give 0 with warning 239.
TEST_F(ChartBarsTest, StandardDeviationOfSmallCells) {
  INT4 noValue = 0;
  EXPECT_EQ(GCHSTDEV(std::vector<double>{4, M}, noValue), M);
  EXPECT_EQ(noValue, 1);
  EXPECT_EQ(mErrorState().IERROR, 0);
  EXPECT_EQ(GCHSTDEV(std::vector<double>{3, 3}, noValue), 0.0);
  EXPECT_EQ(noValue, 0);
  EXPECT_EQ(mErrorState().IERROR, 0);
  ERFLUSH();
  EXPECT_EQ(Lines(), std::vector<std::string>{"* NOTE  * In one or more groups, all values in column are identical."});
}

// CUMULATIVE with clusters: each cluster level accumulates over the categories
// on its own (bars in the order category, cluster).
TEST_F(ChartBarsTest, RunningSumsPerClusterSeries) {
  ChartPanelBars& b = Panel({{1, 1, 1, 2}, {1, 2, 1, 5}, {2, 1, 1, 3}, {2, 2, 1, 1}, {3, 1, 1, 4}});
  GCHCUMU(Work(), Work());
  EXPECT_EQ(b.heights, (std::vector<double>{2, 5, 5, 6, 9}));
}

// CPERCENT: each bar a percentage of its category's total; a total of 0 gives 100.
TEST_F(ChartBarsTest, PercentagesOfTheCategoryTotal) {
  ChartPanelBars& b = Panel({{1, 1, 1, 1}, {1, 1, 2, 3}, {2, 1, 1, 0}, {2, 1, 2, 0}, {3, 1, 1, -2}});
  GCHPCT(Work(), Work());
  EXPECT_EQ(b.heights, (std::vector<double>{25, 75, 100, 100, 100}));
}

// CLUSTER places: three levels without an offset sit at c - 0.25, c, c + 0.25;
// an offset of 0.6 with three levels (0.6 >= 1 / 2) gives the note and 0.25;
// two levels with 0.4 sit at c - 0.2 and c + 0.2.
TEST_F(ChartBarsTest, ClusterPlaces) {
  struct Case {
    double offset;
    INT4 levels;
    std::vector<double> positions;
    bool note;
  };
  const Case cases[] = {{M, 3, {1.75, 2, 2.25}, false}, {0.6, 3, {1.75, 2, 2.25}, true}, {0.4, 2, {1.8, 2.2}, false}};
  for (const Case& c : cases) {
    mChartBars() = ChartBars{};
    mSessionClearTranscript();
    mGraphOptions().other.chart.clusterOffset = c.offset;
    std::vector<std::vector<double>> bars;
    for (INT4 j = 1; j <= c.levels; ++j) bars.push_back({2, static_cast<double>(j), 1, 1});
    ChartPanelBars& b = Panel(bars);
    GCHCLUST(Work(), Work());
    ASSERT_EQ(b.positions.size(), c.positions.size());
    for (size_t i = 0; i < c.positions.size(); ++i) EXPECT_NEAR(b.positions[i], c.positions[i], 1e-12) << c.offset;
    EXPECT_EQ(mChartBars().clusterBars, c.levels);
    const std::vector<std::string> expected =
        c.note ? std::vector<std::string>{"* NOTE * Cluster offset too large--default used"} : std::vector<std::string>{};
    EXPECT_EQ(Lines(), expected) << c.offset;
  }
}

// STACK: the bars at one place become running tops; each cluster place of a
// category stacks on its own.
TEST_F(ChartBarsTest, StackTopsPerPlace) {
  ChartPanelBars& b = Panel({{1, 1, 1, 2}, {1, 1, 2, 3}, {1, 2, 1, 4}, {1, 2, 2, 1}, {2, 1, 1, 5}});
  b.positions = {0.75, 0.75, 1.25, 1.25, 1.75};
  GCHSTACK(Work(), Work());
  EXPECT_EQ(b.heights, (std::vector<double>{2, 5, 4, 5, 5}));
}

}  // namespace chart_bars_test
