// The graphs of the Z and t procedures: the histograms of the intervals and tests
// (through the histogram graph's requests) and the one- and two-sample dotplots and
// boxplots asked of the graph engine, with their kinds, levels and columns; none
// after a column with too little data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/engine/GraphEngineServices.h"
#include "graph/engine/SamplePlots.h"
#include "qvxconsts.h"
#include "qvxservice.h"
#include "stats/basic/tests/command_session_test_support.h"
#include "stats/basic/tests/histogram_capture_test_support.h"

namespace {

using basicstattest::HistogramCapture;

class SimpleTestGraphsTest : public stattest::CommandSessionTest {
 protected:
  void SetUp() override {
    CommandSessionTest::SetUp();
    RunCommand({"SET C1", "2.5 3.1 4.7 5.0 10.2 7.3", "END"});
    RunCommand({"SET C2", "1.2 3.4 2.2 5.9 4.1 3.3 2.8", "END"});
    RunCommand({"SET C3", "4", "END"});
  }
  // The window titles of the histograms drawn, in order.
  std::vector<std::string> Windows() const {
    std::vector<std::string> windows;
    for (const basicstattest::CapturedGraph& g : engine_.graphs) windows.push_back(g.window);
    return windows;
  }
  // The subtitle (second title) of the first histogram.
  std::string Subtitle() const {
    const basicstattest::CapturedItem* title = engine_.graphs.empty() ? nullptr : engine_.graphs[0].Find(34, 1);
    return title ? title->text : "(none)";
  }

  HistogramCapture engine_;
  ServiceOverride<GraphLayoutEngine> use_{mGraphLayoutEngine, mSetGraphLayoutEngine, engine_};
};

using Plot = SamplePlotRequest::Plot;

TEST_F(SimpleTestGraphsTest, OneSamplePlotsByKind) {
  struct Case {
    std::vector<std::string> lines;
    Plot plot;
    INT4 kind;
    double level, mu0, sigma;
  } cases[] = {
      {{"TINT 0.9 C1 C2;", "GDOT."}, Plot::OneSample, 3, 90, 0, kMissingValue},
      {{"TINT C1 C2;", "GBOX."}, Plot::OneSample, 4, 95, 0, kMissingValue},
      {{"ZINT 2 C1 C2;", "GDOT."}, Plot::OneSample, 7, 95, 0, 2},
      {{"ZINT 2 C1 C2;", "GBOX."}, Plot::OneSample, 8, 95, 0, 2},
      {{"TTES 3 C1 C2;", "GDOT."}, Plot::OneSample, 1, 95, 3, kMissingValue},
      {{"TTES 3 C1 C2;", "GBOX."}, Plot::OneSample, 2, 95, 3, kMissingValue},
      {{"ZTES 3 2 C1 C2;", "GDOT."}, Plot::OneSample, 5, 95, 3, 2},
      {{"ZTES 3 2 C1 C2;", "GBOX."}, Plot::OneSample, 6, 95, 3, 2},
  };
  for (const Case& c : cases) {
    const size_t drawnBefore = mSamplePlotRecord().size();
    RunCommand(c.lines);
    SCOPED_TRACE(c.lines[0] + " " + c.lines[1]);
    ASSERT_EQ(mSamplePlotRecord().size(), drawnBefore + 1);
    const SamplePlotRequest& r = mSamplePlotRecord()[drawnBefore];
    EXPECT_EQ(r.plot, c.plot);
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_DOUBLE_EQ(r.level, c.level);
    EXPECT_DOUBLE_EQ(r.mu0, c.mu0);
    EXPECT_DOUBLE_EQ(r.sigma, c.sigma);
    EXPECT_EQ(r.columns, (std::vector<INT4>{1, 2}));
  }
}

// One graph for each pair; TWOT is kind 1, TWOS kind 2; GHIS draws nothing for them.
TEST_F(SimpleTestGraphsTest, TwoSamplePlotsOnePerPair) {
  RunCommand({"TWOS C1 C2 C2 C1;", "GDOT;", "GBOX;", "GHIS."});
  ASSERT_EQ(mSamplePlotRecord().size(), 4u);
  const Plot plots[] = {Plot::TwoDot, Plot::TwoBox, Plot::TwoDot, Plot::TwoBox};
  const std::vector<INT4> pairs[] = {{1, 2}, {1, 2}, {2, 1}, {2, 1}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(mSamplePlotRecord()[i].plot, plots[i]);
    EXPECT_EQ(mSamplePlotRecord()[i].kind, 2);
    EXPECT_EQ(mSamplePlotRecord()[i].columns, pairs[i]);
  }
  EXPECT_TRUE(engine_.graphs.empty());
  RunCommand({"SET C4", "1 1 1 1 1 1 2 2 2 2 2 2 2", "END"});
  RunCommand({"SET C5", "2.5 3.1 4.7 5.0 10.2 7.3 1.2 3.4 2.2 5.9 4.1 3.3 2.8", "END"});
  RunCommand({"TWOT C5 C4;", "GBOX."});
  ASSERT_EQ(mSamplePlotRecord().size(), 5u);  // after the four of TWOS
  EXPECT_EQ(mSamplePlotRecord()[4].plot, Plot::TwoBox);
  EXPECT_EQ(mSamplePlotRecord()[4].kind, 1);
  EXPECT_EQ(mSamplePlotRecord()[4].columns, (std::vector<INT4>{5, 4}));
}

// GHIS: one histogram per column, of the t or Z kind, with the interval's level and,
// for the tests, the hypothesised mean.
TEST_F(SimpleTestGraphsTest, HistogramsOfIntervalsAndTests) {
  RunCommand({"TINT 0.9 C1 C2;", "GHIS."});
  EXPECT_EQ(Windows(), (std::vector<std::string>{"T Hist of C1", "T Hist of C2"}));
  EXPECT_EQ(Subtitle(), "(with 90% t-confidence interval for the mean)");
  engine_.graphs.clear();
  RunCommand({"ZTES 3 2 C1;", "GHIS."});
  EXPECT_EQ(Windows(), (std::vector<std::string>{"Z Hist of C1"}));
  EXPECT_EQ(Subtitle().rfind("(with Ho and 95% Z-confidence interval for the mean, and sigma = 2", 0), 0u);
}

// A column with one value: message 18, and no graph of any kind, for the
// intervals, the tests and the two-sample pairs.
TEST_F(SimpleTestGraphsTest, NoGraphAfterTooLittleData) {
  RunCommand({"TINT C1 C3 C2;", "GHIS;", "GDOT;", "GBOX."});
  EXPECT_TRUE(mSamplePlotRecord().empty());
  EXPECT_TRUE(engine_.graphs.empty());
  RunCommand({"TTES C1 C3;", "GDOT."});
  RunCommand({"TWOS C1 C2 C1 C3;", "GBOX."});
  EXPECT_TRUE(mSamplePlotRecord().empty());
}

}  // namespace
