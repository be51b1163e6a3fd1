// The parts of the high-resolution control chart that do not need a window: the
// label texts at the right of the chart, the subgroup each line label stands at,
// the runs a line is drawn in, the test labels with TEST STORE, the stamps of
// the X ticks and the chart's answers to the layout engine. Expected texts are
// worked by hand: 4 significant digits for values (fewer decimals as the number
// grows, "0.000" below 1E-4 in size), 2 for the sigma multiples; the limit values
// 10.63652 and 9.87948 are those of the X-bar chart of the chart transcript
// (10.258 +- 3 x 0.2523470 / 2, the pooled standard deviation over c4(31)).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvxconsts.h"
#include "stats/basic/tests/command_session_test_support.h"
#include "stats/quality/ControlChartParts.h"
#include "stats/quality/QcChartGraph.h"

namespace chart_graph_test {

constexpr double M = kMissingValue;

class ChartGraphTest : public stattest::CommandSessionTest {
 protected:
  // A chart of n points with one series per entry of `series` (series 1 first).
  static ChartOptions Chart(INT4 kind, const std::vector<std::vector<double>>& series) {
    ChartOptions o;
    o.KIND = kind;
    o.NPTS = o.NSUBG = static_cast<INT4>(series.front().size());
    o.NSERIES = static_cast<INT4>(series.size());
    for (const std::vector<double>& s : series) o.PLOT.insert(o.PLOT.end(), s.begin(), s.end());
    o.STAGE.assign(static_cast<size_t>(o.NPTS), 1);
    return o;
  }
};

TEST_F(ChartGraphTest, LabelValuesKeepFourSignificantDigits) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {10.63652, "10.64"},  {9.87948, "9.879"},   {10.258, "10.26"},    {0.00005, "0.000"}, {-0.00009, "0.000"},
      {0.012346, "0.01235"}, {-1234.5678, "-1235"}, {12345678.0, "12345678"}, {0.5, "0.5000"}, {-0.25, "-0.2500"}};
  for (const Case& c : cases) EXPECT_EQ(mChartLabelValue(c.value), c.text) << c.value;
}

TEST_F(ChartGraphTest, SigmaMultiplesKeepTwoSignificantDigits) {
  EXPECT_EQ(mChartMultiple(3.0), "3.0");
  EXPECT_EQ(mChartMultiple(-3.0), "-3.0");
  EXPECT_EQ(mChartMultiple(1.5), "1.5");
  EXPECT_EQ(mChartMultiple(0.5), "0.50");
  EXPECT_EQ(mChartMultiple(12.0), "12");
}

// Centre symbols by kind, the three-sigma limits as 3.0SL and -3.0SL, SLIMITS
// multiples, and the UB and LB labels of lines at or beyond their bounds.
TEST_F(ChartGraphTest, LineLabels) {
  ChartOptions o = Chart(qc::kXbar, {{1.0}});
  struct Case {
    INT4 kind;
    double multiple, value, upper, lower;
    const char* text;
  };
  const Case cases[] = {
      {kCentreLine, 0.0, 10.258, M, M, "X=10.26"},
      {kUpperLimit, 0.0, 10.63652, M, M, "3.0SL=10.64"},
      {kLowerLimit, 0.0, 9.87948, M, M, "-3.0SL=9.879"},
      {kUpperSlimit, 2.0, 10.51035, M, M, "2.0SL=10.51"},
      {kLowerSlimit, -1.0, 10.13183, M, M, "-1.0SL=10.13"},
      {kUpperSlimit, 2.0, 10.5, 10.5, M, "UB=10.50"},      // at the bound
      {kUpperLimit, 0.0, 10.63652, 10.5, M, "UB=10.64"},   // above it
      {kUpperSlimit, 1.0, 10.38417, 10.5, M, "1.0SL=10.38"},
      {kLowerSlimit, -2.0, 10.0, M, 10.0, "LB=10.00"},
      {kLowerLimit, 0.0, 9.87948, M, 9.5, "-3.0SL=9.879"},
      {kLowerLimit, 0.0, 9.87948, 9.0, M, "-3.0SL=9.879"},  // an upper bound leaves lower lines alone
  };
  for (const Case& c : cases) {
    o.SLIMUPPER = c.upper, o.SLIMLOWER = c.lower;
    EXPECT_EQ(mChartLineText(o, c.kind, c.multiple, c.value), c.text) << c.text;
  }
  struct Symbol {
    INT4 kind;
    const char* letters;
    INT4 bars;
  };
  const Symbol symbols[] = {{qc::kXbar, "X", 2}, {qc::kMA, "X", 2}, {qc::kI, "X", 2}, {qc::kEWMA, "X", 2},
                            {qc::kS, "S", 1},    {qc::kR, "R", 1},  {qc::kMR, "R", 1}, {qc::kP, "P", 1},
                            {qc::kNP, "NP", 1},  {qc::kU, "U", 1},  {qc::kC, "C", 1}};
  for (const Symbol& s : symbols) {
    o.KIND = s.kind;
    EXPECT_EQ(QCCENTRESYM(o), std::make_pair(std::string(s.letters), s.bars)) << s.kind;
  }
  o.KIND = qc::kNP;
  o.SLIMUPPER = o.SLIMLOWER = M;
  EXPECT_EQ(mChartLineText(o, kCentreLine, 0.0, 0.00004), "NP=0.000");
}

// A limit missing for the last subgroups is labelled at its last present value;
// the search starts at the last subgroup on the scale.
TEST_F(ChartGraphTest, LabelStandsAtTheLastPresentValue) {
  const ChartOptions o = Chart(qc::kXbar, {{1, 2, 3, 4, 5}, {7, 7.5, 8, M, M}, {M, M, M, M, M}});
  EXPECT_EQ(QCLABELPOS(o, 2, 5), 3);
  EXPECT_EQ(QCLABELPOS(o, 2, 2), 2);
  EXPECT_EQ(QCLABELPOS(o, 2, 9), 3);  // a scale beyond the data
  EXPECT_EQ(QCLABELPOS(o, 3, 5), 0);  // no value: no label
  EXPECT_EQ(QCLABELPOS(o, 1, 0), 0);
}

// A line is drawn in runs of consecutive present values; a gap breaks it.
TEST_F(ChartGraphTest, LinesBreakAtMissingValues) {
  using Runs = std::vector<std::pair<INT4, INT4>>;
  const ChartOptions o = Chart(qc::kI, {{1, 2, M, 4, M, M, 7, 8}, {M, M, M, M, M, M, M, M}, {5, 5, 5, 5, 5, 5, 5, 5}});
  EXPECT_EQ(mChartRuns(o, 1), (Runs{{1, 2}, {4, 4}, {7, 8}}));
  EXPECT_EQ(mChartRuns(o, 2), Runs{});
  EXPECT_EQ(mChartRuns(o, 3), (Runs{{1, 8}}));
}

TEST_F(ChartGraphTest, LongLabelsAreCutToForty) {
  EXPECT_EQ(mChartCutLabel(std::string(45, 'a')), std::string(40, 'a'));
  EXPECT_EQ(mChartCutLabel("Stage B"), "Stage B");
}

// Failing points carry their smallest failed selected test, 5 percent of the
// Y range (20 here, so 1) above a point at or above its stage's centre and
// below the others; TEST STORE keeps subgroup and test in subgroup order.
TEST_F(ChartGraphTest, TestLabelsAndStoredFailures) {
  ChartOptions o = Chart(qc::kI, {{12, 8, 10, 3, 15, 6}});
  o.YMIN = 0.0, o.YMAX = 20.0;
  o.NTESTS = 2;
  o.TESTS = {1, 2};
  o.STAGE = {1, 1, 1, 2, 2, 2};
  o.CENTRE = {10.0, 5.0};
  // Point 1 fails tests 1 and 5 (5 not selected), point 2 test 2, point 4 test 5
  // only (not selected), point 5 tests 1 and 2, point 6 test 2 above stage 2's centre.
  o.TESTFLAGS = {1 | 16, 2, 0, 16, 3, 2};
  const std::vector<ChartTestLabel> labels = mChartTestLabels(o);
  ASSERT_EQ(labels.size(), 4u);
  const ChartTestLabel want[] = {{1, 1, 13.0}, {2, 2, 7.0}, {5, 1, 16.0}, {6, 2, 7.0}};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(labels[k].subgroup, want[k].subgroup);
    EXPECT_EQ(labels[k].test, want[k].test);
    EXPECT_DOUBLE_EQ(labels[k].y, want[k].y);
  }
  RunCommand({"SET C20", "99 99 99 99 99 99 99", "END"});
  o.TESTSTORE = {20, 21};
  mChartStoreTests(o, labels, Work());
  EXPECT_EQ(Values(20), (std::vector<double>{1, 2, 5, 6}));
  EXPECT_EQ(Values(21), (std::vector<double>{1, 2, 1, 2}));
}

// Stamps stand at ticks on subgroup numbers within the column; ticks every 2.5
// subgroups and ticks before or after the rows get none.
TEST_F(ChartGraphTest, StampsOnlyAtWholeSubgroups) {
  EXPECT_EQ(mChartStampRows({0.0, 2.5, 5.0, 7.5, 10.0}, 10), (std::vector<INT4>{0, 0, 5, 0, 10}));
  EXPECT_EQ(mChartStampRows({2.0, 4.0, 6.0, 8.0, 10.0, 12.0}, 11), (std::vector<INT4>{2, 4, 6, 8, 10, 0}));
  EXPECT_EQ(mChartStampRows({1.0000000001, 2.9999999999}, 3), (std::vector<INT4>{1, 3}));
}

// The answers the layout engine gets while it lays out and labels a chart.
TEST_F(ChartGraphTest, AnswersToTheLayoutEngine) {
  ChartOptions o = Chart(qc::kXbar, {{1, 2, 3, 4, 5, 6, 7}});
  o.YMIN = 9.5, o.YMAX = 12.5;
  o.XLAB = "Sample Number", o.YLAB = "Sample Mean";
  o.TITLES = {"X-bar Chart for C1", std::string(90, 'T')};
  ChartCallbacks chart(o);
  double low = 0.0, high = 0.0;
  INT4 count = 0;
  chart.QCAXISRANGE(1, low, high, count);
  EXPECT_EQ(low, 1.0);
  EXPECT_EQ(high, 7.0);
  EXPECT_EQ(count, 7);
  chart.QCAXISRANGE(2, low, high, count);
  EXPECT_EQ(low, 9.5);
  EXPECT_EQ(high, 12.5);
  EXPECT_EQ(count, 1);
  auto text = [&](INT4 which) {
    char field[100];
    INT4 length = -1;
    chart.QCLABELTEXT(which, field, 100, length);
    return std::string(field, static_cast<size_t>(length));
  };
  EXPECT_EQ(text(1), "Sample Number");
  EXPECT_EQ(text(2), "Sample Mean");
  EXPECT_EQ(text(3), "X-bar Chart for C1");
  EXPECT_EQ(text(4), std::string(80, 'T'));  // at most 80 characters
  o.STAMPGIVEN = 1;
  EXPECT_EQ(text(1), "");  // the stamp row takes the X label's place
  EXPECT_EQ(chart.CHARTCONNCODE(), 53);
  chart.connectReading = 1;
  EXPECT_EQ(chart.CHARTCONNCODE(), 52);
}

}  // namespace chart_graph_test
