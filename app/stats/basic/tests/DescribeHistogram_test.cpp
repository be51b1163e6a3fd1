// The histogram graph of descriptive statistics through the graph engine's
// recording seam: the items and options of each request in drawing order, the
// titles, the normal curve and the interval marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "graph/engine/GraphEngineServices.h"
#include "graph/engine/GraphRequest.h"
#include "qvxconsts.h"
#include "qvxservice.h"
#include "stats/basic/procedures/DescribeHistogram.h"
#include "stats/basic/tests/basicstat_test_support.h"
#include "stats/basic/tests/fixed_intervals_test_support.h"

namespace {

using basicstattest::FixedIntervals;

class DescribeHistogramTest : public basicstattest::BasicStatTest {
 protected:
  void SetUp() override {
    basicstattest::BasicStatTest::SetUp();
    mClearGraphRequestRecord();
    SetColumn(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  }
  static std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    for (const GraphRequestItem& item : mGraphRequestRecord()) calls.push_back(item.call);
    return calls;
  }
  static const GraphRequestItem* Find(const std::string& call, size_t nth = 0) {
    for (const GraphRequestItem& item : mGraphRequestRecord())
      if (item.call == call && nth-- == 0) return &item;
    return nullptr;
  }
  static double F(float v) { return static_cast<double>(v); }
};

TEST_F(DescribeHistogramTest, PlainHistogramInDrawingOrder) {
  const INT4 columns[] = {1};
  const double miss = GETMISS();
  DESCHIST(1, columns, 0, 0, 0, miss, miss, miss, Work());
  const std::vector<std::string> expected = {
      "CAOPEN",  "GRSTHIST", "CAWTITLE", "CANEWCOL", "CARESET",  "CAPANEL",  "CASTART",  "CAREGION", "CAREGION",
      "CATITLE", "CAOPTARR", "CAITEM26", "CALABEL",  "CAOPTARR", "CAITEM26", "CALABEL",  "CAOPTARR", "CAITEM28",
      "CAOPTARR", "CAOPTVAL", "CAITEM28", "CAOPTARR", "CAOPT281", "CAOPTVAL", "CABAR",    "CAOPTARR", "CAOPTARR",
      "CARUNHIST", "CACLOSE"};
  EXPECT_EQ(Calls(), expected);
  EXPECT_EQ(Find("CAWTITLE")->text, "Hist of C1");
  EXPECT_EQ(Find("CATITLE")->text, "Histogram of C1");
  EXPECT_EQ(Find("CALABEL", 1)->text, "Frequency");
  EXPECT_EQ(Find("CAREGION", 1)->values, (std::vector<double>{18, F(0.16f), F(0.9f), F(0.2f), F(0.8f)}));
  // The scratch column holds the values and is given back.
  EXPECT_EQ(Find("CANEWCOL")->values[0], 10);
  EXPECT_EQ(mGetRCRowCt(VT_COL, static_cast<INT4>(Find("CANEWCOL")->values[1])), 0);
}

// Without the engine's interval rule, a graph that needs intervals is not built.
TEST_F(DescribeHistogramTest, NoIntervalsNoRequest) {
  const INT4 columns[] = {1};
  const double miss = GETMISS();
  DESCHIST(1, columns, 0, 1, 0, miss, miss, miss, Work());
  EXPECT_EQ(Calls(), (std::vector<std::string>{"CAOPEN", "GRSTHIST", "CACLOSE"}));
}

// The curve: 100 points from the first bar's lower edge 0 to the last one's upper
// edge 12, y = m w phi((x - mean) / sd) / sd with m = 10, w = 2, mean 5.5 and
// sd 3.0276503540974917 (Python: statistics.stdev, math.exp). Its top 2.635 is
// above the tallest bar (2 values), so the y scale runs to 1.05 times it.
TEST_F(DescribeHistogramTest, NormalCurve) {
  FixedIntervals engine;
  const ServiceOverride<GraphLayoutEngine> use(mGraphLayoutEngine, mSetGraphLayoutEngine, engine);
  const INT4 columns[] = {1};
  const double miss = GETMISS();
  DESCHIST(1, columns, 0, 1, 0, miss, miss, miss, Work());
  EXPECT_EQ(Find("CAWTITLE")->text, "NHist of C1");
  EXPECT_EQ(Find("CATITLE")->text, "Histogram of C1, with Normal Curve");
  const GraphRequestItem* curve = Find("CAITEMXY");
  ASSERT_NE(curve, nullptr);
  ASSERT_EQ(curve->values.size(), 2u + 200u);
  EXPECT_EQ(curve->values[0], 43);
  EXPECT_EQ(curve->values[2], 0.0);
  EXPECT_NEAR(curve->values[3], 0.5061141118383139, 1e-12);
  EXPECT_NEAR(curve->values[2 + 2 * 99], 12.0, 1e-12);
  EXPECT_NEAR(curve->values[3 + 2 * 45], 2.6350289934166753, 1e-12);
  const GraphRequestItem* run = Find("CARUNHIST");
  EXPECT_EQ(run->values[2], 0.0);
  EXPECT_NEAR(run->values[3], 2.7667803174395353, 1e-12);
}

// A 95% Z interval with sigma 2: 5.5 -/+ qnorm(0.975) x 2 / sqrt(10) (R 4.2.2:
// 4.2604099353908769 and 6.7395900646091231), marked 0.11 of the tallest bar below
// zero; a 97.5% Z test adds Ho at the hypothesized mean.
TEST_F(DescribeHistogramTest, IntervalMarks) {
  FixedIntervals engine;
  const ServiceOverride<GraphLayoutEngine> use(mGraphLayoutEngine, mSetGraphLayoutEngine, engine);
  const INT4 columns[] = {1};
  DESCHIST(1, columns, 0, 0, 3, 95.0, GETMISS(), 2.0, Work());
  EXPECT_EQ(Find("CAWTITLE")->text, "Z Hist of C1");
  EXPECT_EQ(Find("CATITLE", 1)->text, "(with 95% Z-confidence interval for the mean, and sigma = 2.0000)");
  const GraphRequestItem* line = Find("CAITEMXY");
  ASSERT_NE(line, nullptr);
  const double F2 = 2.0;  // the tallest bar: two values in [2, 4), ...
  EXPECT_NEAR(line->values[2], 4.2604099353908769, 1e-12);
  EXPECT_NEAR(line->values[4], 6.7395900646091231, 1e-12);
  EXPECT_EQ(line->values[3], F(-0.11f) * F2);
  EXPECT_EQ(Find("CATEXT", 0)->text, "[");
  EXPECT_EQ(Find("CATEXT", 1)->text, "]");
  EXPECT_EQ(Find("CATEXT", 2)->text, "X");
  EXPECT_EQ(Find("CATEXT", 3)->text, "_");
  EXPECT_EQ(Find("CATEXT", 4), nullptr);
  const GraphRequestItem* run = Find("CARUNHIST");
  EXPECT_EQ(run->values[2], F(-0.15f) * F2);
  EXPECT_EQ(run->values[3], F(1.05f) * F2);

  mClearGraphRequestRecord();
  DESCHIST(1, columns, 0, 0, 1, 97.5, 4.0, 2.0, Work());
  EXPECT_EQ(Find("CATITLE", 1)->text, "(with Ho and 97.5% Z-confidence interval for the mean, and sigma = 2.0000)");
  EXPECT_EQ(Find("CATEXT", 4)->text, "Ho");
  EXPECT_EQ(Find("CATEXT", 4)->values[0], 4.0);
}

// BY: one graph per group, each subtitled with its value, all with the column's
// intervals (item 91).
TEST_F(DescribeHistogramTest, ByGroups) {
  FixedIntervals engine;
  const ServiceOverride<GraphLayoutEngine> use(mGraphLayoutEngine, mSetGraphLayoutEngine, engine);
  SetColumn(2, {1, 1, 1, 2, 2, 2, 3, 3, 3, 3});
  const INT4 columns[] = {1};
  const double miss = GETMISS();
  DESCHIST(1, columns, 2, 0, 0, miss, miss, miss, Work());
  EXPECT_EQ(Find("CAWTITLE")->text, "Hist of C1 by C2");
  const std::vector<std::string> calls = Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "CARUNHIST"), 3);
  for (size_t g = 0; g < 3; ++g) EXPECT_EQ(Find("CATITLE", 2 * g + 1)->text, "(C2 = " + std::to_string(g + 1) + ")");
  EXPECT_EQ(Find("CAITEM91")->values[0], 6);
}

}  // namespace
