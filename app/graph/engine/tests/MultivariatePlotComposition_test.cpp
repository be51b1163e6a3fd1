// The scree, score and loading plots as the scatter-plot drawer finds them:
// points, ticks and scale of the scree plot, the titles from the first and last
// analysed columns, the dashed zero lines of the score plot and the loading
// plot's two panels with ranges that take in the origin. Expected values are
// worked by hand (six eigenvalues: axis from 1 - 0.12 to 6.12; a range widened
// by a fifteenth of its length at both ends).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableLabels.h"
#include "compute/tests/work_area_test_support.h"
#include "graph/engine/MultivariatePlots.h"
#include "graph/engine/request/GraphComposition.h"
#include "graph/engine/tests/composition_capture_test_support.h"
#include "graph/engine/tests/sample_capture_test_support.h"
#include "qvxservice.h"

namespace multivariate_plot_composition_test {

using compositiontest::CapturedGraph;
using compositiontest::CapturedItem;

double F(float v) { return static_cast<double>(v); }

// The loading plot begins a page, which needs the graph window library.
class MultivariatePlotCompositionTest : public samplecapture::SamplePlotTest {
 protected:
  void SetUp() override {
    samplecapture::SamplePlotTest::SetUp();
    MakeColumn(1, {1, 2});
    MakeColumn(2, {3, 4});
    MakeColumn(3, {5, 6});
    ASSERT_EQ(mSetRCNameChecked(3, 1, "Height"), MTRUE);
    ASSERT_EQ(mSetRCNameChecked(3, 2, "Reach"), MTRUE);
    ASSERT_EQ(mSetRCNameChecked(3, 3, "Weight"), MTRUE);
  }
  compositiontest::PlotCapture& engine_ = plot_;
};

TEST_F(MultivariatePlotCompositionTest, ScreePlotOfSixEigenvalues) {
  const std::vector<double> eigen = {3.1, 1.2, 0.8, 0.5, 0.3, 0.1};
  SCREEPLT(1, 6, eigen.data(), 1, 3, Work());
  ASSERT_FALSE(Failed());
  ASSERT_EQ(engine_.graphs.size(), 1u);
  const CapturedGraph& g = engine_.graphs[0];
  EXPECT_EQ(g.window, "Scree Plot of Height-Weight");
  EXPECT_EQ(g.xs, (std::vector<double>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(g.ys, eigen);
  EXPECT_EQ(g.Codes(), (std::vector<INT4>{18, 34, 50, 52, 26, 26, 28, 28}));
  EXPECT_EQ(g.items[1].text, "Scree Plot of Height-Weight");
  EXPECT_EQ(g.items[3].List(104), (std::vector<double>{4}));
  EXPECT_EQ(g.items[4].label, "Component Number");
  EXPECT_EQ(g.items[5].label, "Eigenvalue");
  EXPECT_NEAR(g.userMin[0], 0.88, 1e-6);
  EXPECT_NEAR(g.userMax[0], 6.12, 1e-6);
  const CapturedItem& tick = g.items[6];
  ASSERT_EQ(tick.fixed[1], 6.0);
  for (INT4 i = 1; i <= 6; ++i) EXPECT_EQ(Work().Word(static_cast<INT4>(tick.fixed[2]) + i), i);
  EXPECT_TRUE(mGraphComposition().scratch.empty());
}

TEST_F(MultivariatePlotCompositionTest, ScorePlotOfFactors) {
  const std::vector<double> x = {-1, 0.5, 0.5}, y = {0.2, -0.4, 0.2};
  SCOREPLT(2, 3, x.data(), y.data(), 1, 3, Work());
  ASSERT_EQ(engine_.graphs.size(), 1u);
  const CapturedGraph& g = engine_.graphs[0];
  EXPECT_EQ(g.window, "Score Plot of Height-Weight");
  EXPECT_EQ(g.Codes(), (std::vector<INT4>{34, 18, 50, 26, 26, 28, 28, 32, 32}));
  EXPECT_EQ(g.items[3].label, "First Factor");
  EXPECT_EQ(g.items[4].label, "Second Factor");
  EXPECT_EQ(g.items[7].fixed[0], 1.0);
  EXPECT_EQ(g.items[8].fixed[0], 2.0);
  EXPECT_EQ(g.brushing, 1);
  EXPECT_EQ(g.xs, x);
  EXPECT_EQ(g.ys, y);
}

// All loadings positive: the origin rows still take part in the ranges. x over
// 0, 0.2, 0, 0.4, 0, 0.3: -0.4/15 to 0.4 + 0.4/15; y over 0, 0.8, 0, 0.6, 0, 0.5:
// -0.8/15 to 0.8 + 0.8/15.
TEST_F(MultivariatePlotCompositionTest, LoadingPlotRangesIncludeTheOrigin) {
  const std::vector<double> first = {0.2, 0.4, 0.3}, second = {0.8, 0.6, 0.5};
  const std::vector<INT4> variables = {1, 2, 3};
  LOADPLT(2, 3, first.data(), second.data(), variables.data(), 1, 3, Work());
  ASSERT_FALSE(Failed()) << mErrorState().IERROR << " " << engine_.graphs.size();
  ASSERT_EQ(engine_.graphs.size(), 2u);
  const CapturedGraph& lines = engine_.graphs[0];
  EXPECT_EQ(lines.window, "Load Plot of Height-Weight");
  EXPECT_EQ(lines.xs, (std::vector<double>{0, 0.2, 0, 0.4, 0, 0.3}));
  EXPECT_EQ(lines.ys, (std::vector<double>{0, 0.8, 0, 0.6, 0, 0.5}));
  EXPECT_NEAR(lines.userMin[0], -0.4 / 15, 1e-12);
  EXPECT_NEAR(lines.userMax[0], 0.4 + 0.4 / 15, 1e-12);
  EXPECT_NEAR(lines.userMin[1], -0.8 / 15, 1e-12);
  EXPECT_NEAR(lines.userMax[1], 0.8 + 0.8 / 15, 1e-12);
  const CapturedItem* title = lines.Find(34);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, "Loading Plot of Height-Weight");
  EXPECT_EQ(lines.Find(26)->label, "First   Factor");
  EXPECT_EQ(lines.Find(26, 1)->label, "Second   Factor");
  EXPECT_EQ(lines.Find(50)->List(505), (std::vector<double>{0}));
  const CapturedGraph& names = engine_.graphs[1];
  EXPECT_EQ(names.xs, first);
  EXPECT_EQ(names.ys, second);
  EXPECT_NEAR(names.userMax[1], 0.8 + 0.8 / 15, 1e-12);
  EXPECT_EQ(names.Codes(), (std::vector<INT4>{18, 50}));
  EXPECT_EQ(names.items[1].Option(1076), (std::vector<double>{0.0, F(0.008f)}));
  EXPECT_TRUE(mGraphComposition().scratch.empty());
}

}  // namespace multivariate_plot_composition_test
