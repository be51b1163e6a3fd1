// The histogram graph of descriptive statistics: the request of each graph as the
// engine's histogram drawer finds it (items in drawing order with their options),
// the titles, the normal curve, the interval marks and the work area given back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "graph/engine/GraphEngineServices.h"
#include "qvxconsts.h"
#include "qvxservice.h"
#include "stats/basic/procedures/DescribeHistogram.h"
#include "stats/basic/tests/basicstat_test_support.h"
#include "stats/basic/tests/histogram_capture_test_support.h"

namespace {

using basicstattest::CapturedGraph;
using basicstattest::CapturedItem;
using basicstattest::HistogramCapture;

class DescribeHistogramTest : public basicstattest::BasicStatTest {
 protected:
  void SetUp() override {
    basicstattest::BasicStatTest::SetUp();
    SetColumn(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  }
  static double F(float v) { return static_cast<double>(v); }
  // The nth text item's text.
  static std::string Text(const CapturedGraph& g, INT4 code, size_t nth) {
    const CapturedItem* item = g.Find(code, nth);
    return item ? item->text : "(none)";
  }
};

TEST_F(DescribeHistogramTest, PlainHistogramInDrawingOrder) {
  HistogramCapture engine(false);
  const ServiceOverride<GraphLayoutEngine> use(mGraphLayoutEngine, mSetGraphLayoutEngine, engine);
  const INT4 columns[] = {1};
  const double miss = kMissingValue;
  const INT4 top = WRKTOP(Work());
  DESCHIST(1, columns, 0, 0, 0, miss, miss, miss, Work());
  ASSERT_EQ(engine.graphs.size(), 1u);
  const CapturedGraph& g = engine.graphs[0];
  EXPECT_EQ(g.Codes(), (std::vector<INT4>{17, 18, 34, 26, 26, 28, 28, 70}));
  EXPECT_EQ(g.window, "Hist of C1");
  EXPECT_EQ(Text(g, 34, 0), "Histogram of C1");
  EXPECT_EQ(g.items[3].label, "C1");
  EXPECT_EQ(g.items[4].label, "Frequency");
  EXPECT_EQ(g.items[1].fixed, (std::vector<double>{F(0.16f), F(0.9f), F(0.2f), F(0.8f)}));
  // The title's size 1.3; the y ticks' size, length pair and label offset.
  ASSERT_EQ(g.items[2].options.size(), 1u);
  EXPECT_EQ(g.items[2].options[0][0], 1072);
  ASSERT_EQ(g.items[6].options.size(), 3u);
  EXPECT_EQ(g.items[6].options[1], (std::vector<double>{281, F(0.015f), F(0.0075f)}));
  EXPECT_EQ(g.items[6].options[2], (std::vector<double>{1076, F(-0.02f), 0}));
  // The scratch column holds the values and is given back with the work area.
  EXPECT_EQ(g.rows, 10);
  EXPECT_GE(g.column, 500);
  EXPECT_EQ(mGetRCRowCt(VT_COL, g.column), 0);
  EXPECT_EQ(WRKTOP(Work()), top);
}

// Without the engine's interval rule, a graph that needs intervals is not built.
TEST_F(DescribeHistogramTest, NoIntervalsNoRequest) {
  HistogramCapture engine(false);
  const ServiceOverride<GraphLayoutEngine> use(mGraphLayoutEngine, mSetGraphLayoutEngine, engine);
  const INT4 columns[] = {1};
  const double miss = kMissingValue;
  const INT4 top = WRKTOP(Work());
  DESCHIST(1, columns, 0, 1, 0, miss, miss, miss, Work());
  EXPECT_TRUE(engine.graphs.empty());
  EXPECT_EQ(WRKTOP(Work()), top);
}

// The curve: 100 points from the first bar's lower edge 0 to the last one's upper
// edge 12, y = m w phi((x - mean) / sd) / sd with m = 10, w = 2, mean 5.5 and
// sd 3.0276503540974917 (Python: statistics.stdev, math.exp). Its top 2.635 is
// above the tallest bar (2 values), so the y scale runs to 1.05 times it.
TEST_F(DescribeHistogramTest, NormalCurve) {
  HistogramCapture engine;
  const ServiceOverride<GraphLayoutEngine> use(mGraphLayoutEngine, mSetGraphLayoutEngine, engine);
  const INT4 columns[] = {1};
  const double miss = kMissingValue;
  DESCHIST(1, columns, 0, 1, 0, miss, miss, miss, Work());
  ASSERT_EQ(engine.graphs.size(), 1u);
  const CapturedGraph& g = engine.graphs[0];
  EXPECT_EQ(g.window, "NHist of C1");
  EXPECT_EQ(Text(g, 34, 0), "Histogram of C1, with Normal Curve");
  const CapturedItem* curve = g.Find(43);
  ASSERT_NE(curve, nullptr);
  ASSERT_EQ(curve->xs.size(), 100u);
  EXPECT_EQ(curve->fixed[0], 100);
  EXPECT_EQ(curve->xs[0], 0.0);
  EXPECT_NEAR(curve->ys[0], 0.5061141118383139, 1e-12);
  EXPECT_NEAR(curve->xs[99], 12.0, 1e-12);
  EXPECT_NEAR(curve->ys[45], 2.6350289934166753, 1e-12);
  EXPECT_EQ(g.userMin[1], 0.0);
  EXPECT_NEAR(g.userMax[1], 2.7667803174395353, 1e-12);
}

// A 95% Z interval with sigma 2: 5.5 -/+ qnorm(0.975) x 2 / sqrt(10) (R 4.2.2:
// 4.2604099353908769 and 6.7395900646091231), marked 0.11 of the tallest bar below
// zero; a 97.5% Z test adds Ho at the hypothesized mean.
TEST_F(DescribeHistogramTest, IntervalMarks) {
  HistogramCapture engine;
  const ServiceOverride<GraphLayoutEngine> use(mGraphLayoutEngine, mSetGraphLayoutEngine, engine);
  const INT4 columns[] = {1};
  DESCHIST(1, columns, 0, 0, 3, 95.0, kMissingValue, 2.0, Work());
  ASSERT_EQ(engine.graphs.size(), 1u);
  const CapturedGraph& g = engine.graphs[0];
  EXPECT_EQ(g.window, "Z Hist of C1");
  EXPECT_EQ(Text(g, 34, 1), "(with 95% Z-confidence interval for the mean, and sigma = 2.0000)");
  const CapturedItem* line = g.Find(43);
  ASSERT_NE(line, nullptr);
  const double F2 = 2.0;  // the tallest bar: two values in [2, 4), ...
  ASSERT_EQ(line->xs.size(), 2u);
  EXPECT_NEAR(line->xs[0], 4.2604099353908769, 1e-12);
  EXPECT_NEAR(line->xs[1], 6.7395900646091231, 1e-12);
  EXPECT_EQ(line->ys[0], F(-0.11f) * F2);
  EXPECT_EQ(Text(g, 45, 0), "[");
  EXPECT_EQ(Text(g, 45, 1), "]");
  EXPECT_EQ(Text(g, 45, 2), "X");
  EXPECT_EQ(Text(g, 45, 3), "_");
  EXPECT_EQ(g.Find(45, 4), nullptr);
  // "[" is aligned (1, 0): stored as the text's alignment (-1, 0).
  EXPECT_EQ(g.Find(45, 0)->options[1], (std::vector<double>{1075, -1, 0}));
  EXPECT_EQ(g.userMin[1], F(-0.15f) * F2);
  EXPECT_EQ(g.userMax[1], F(1.05f) * F2);

  engine.graphs.clear();
  DESCHIST(1, columns, 0, 0, 1, 97.5, 4.0, 2.0, Work());
  ASSERT_EQ(engine.graphs.size(), 1u);
  const CapturedGraph& t = engine.graphs[0];
  EXPECT_EQ(Text(t, 34, 1), "(with Ho and 97.5% Z-confidence interval for the mean, and sigma = 2.0000)");
  EXPECT_EQ(Text(t, 45, 4), "Ho");
  EXPECT_EQ(t.Find(45, 4)->fixed[0], 4.0);
}

// BY: one graph per group, each subtitled with its value, all with the column's
// intervals: item 91 holds their midpoints 1, 3, ..., 11.
TEST_F(DescribeHistogramTest, ByGroups) {
  HistogramCapture engine;
  const ServiceOverride<GraphLayoutEngine> use(mGraphLayoutEngine, mSetGraphLayoutEngine, engine);
  SetColumn(2, {1, 1, 1, 2, 2, 2, 3, 3, 3, 3});
  const INT4 columns[] = {1};
  const double miss = kMissingValue;
  DESCHIST(1, columns, 2, 0, 0, miss, miss, miss, Work());
  ASSERT_EQ(engine.graphs.size(), 3u);
  const std::vector<INT4> rows = {3, 3, 4};
  for (size_t g = 0; g < 3; ++g) {
    const CapturedGraph& graph = engine.graphs[g];
    EXPECT_EQ(graph.window, "Hist of C1 by C2");
    EXPECT_EQ(Text(graph, 34, 1), "(C2 = " + std::to_string(g + 1) + ")");
    EXPECT_EQ(graph.rows, rows[g]);
    const CapturedItem* intervals = graph.Find(91);
    ASSERT_NE(intervals, nullptr);
    EXPECT_EQ(intervals->fixed[0], 6);
    EXPECT_EQ(intervals->fixed[1], 6);
    EXPECT_EQ(intervals->values, (std::vector<double>{1, 3, 5, 7, 9, 11}));
  }
}

}  // namespace
