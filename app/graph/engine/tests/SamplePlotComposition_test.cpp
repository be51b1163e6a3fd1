// The one- and two-sample graphs as the boxplot element and the scatter-plot
// drawer find them: titles, window titles and subtitles by kind, the interval,
// mean and Ho items, the scale limits that bring the interval into view, one
// window per column, and the two-sample dotplot page with its mean lines.
// Intervals are from R 4.2.2 (qt, qnorm), within the t quantile routine's
// accuracy (about 1e-6 relative) for the t intervals; limits and titles worked by hand from
// the graph definitions, single-precision constants widened as the request
// carries them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableLabels.h"
#include "graph/engine/SamplePlots.h"
#include "graph/engine/request/GraphComposition.h"
#include "graph/engine/tests/sample_capture_test_support.h"
#include "qvxconsts.h"

namespace sample_plot_composition_test {

using compositiontest::CapturedGraph;
using compositiontest::CapturedItem;

double F(float v) { return static_cast<double>(v); }

class SamplePlotCompositionTest : public samplecapture::SamplePlotTest {
 protected:
  void SetUp() override {
    samplecapture::SamplePlotTest::SetUp();
    MakeColumn(1, {2, 4, 6, 8});
    MakeColumn(2, {1, 2, 3, 10, 11, 12});
    MakeColumn(3, {7});
    ASSERT_EQ(mSetRCNameChecked(3, 1, "Weight"), MTRUE);
  }
  void OneSample(INT4 kind, double level, std::vector<INT4> columns, double sigma = kMissingValue) {
    PLTONESMP(kind, level, 3.0, sigma, static_cast<INT4>(columns.size()), columns.data(), Work());
  }
};

// A t test at 95 on Weight as a dotplot: titles, subtitle, the items in order.
TEST_F(SamplePlotCompositionTest, TTestDotplotOfAColumn) {
  OneSample(1, 95, {1});
  ASSERT_FALSE(Failed());
  ASSERT_EQ(box_.boxes.size(), 1u);
  const CapturedGraph& g = box_.boxes[0];
  EXPECT_EQ(g.window, "t Dotplot of Weight");
  EXPECT_EQ(g.Codes(), (std::vector<INT4>{34, 34, 18, 50, 26, 26, 28, 43, 45, 45, 42, 45, 45, 45, 42}));
  EXPECT_EQ(g.items[0].text, "Dotplot of Weight");
  EXPECT_EQ(g.items[1].text, "(with Ho and 95% t-confidence interval for the mean)");
  EXPECT_EQ(g.items[2].fixed, (std::vector<double>{F(0.1f), F(0.9f), F(0.2f), F(0.8f)}));
  EXPECT_EQ(g.items[3].options.front(), (std::vector<double>{500}));
  EXPECT_EQ(g.items[3].List(507), (std::vector<double>{F(1.2f)}));
  EXPECT_EQ(Texts(g), (std::vector<std::string>{"[", "]", "X", "_", "Ho"}));
  // The interval line at the group position 0.9, from lower to upper.
  const CapturedItem& line = g.items[7];
  EXPECT_EQ(line.xs, (std::vector<double>{F(0.9f), F(0.9f)}));
  ASSERT_EQ(line.ys.size(), 2u);
  EXPECT_NEAR(line.ys[0], 0.891479486478959, 1e-5);
  EXPECT_NEAR(line.ys[1], 9.10852051352104, 1e-5);
  // The mean marker at 0.905, the Ho marker at Ho = 3.
  EXPECT_EQ(g.items[10].xs, (std::vector<double>{F(0.905f)}));
  EXPECT_EQ(g.items[10].ys, (std::vector<double>{5.0}));
  EXPECT_EQ(g.items[14].ys, (std::vector<double>{3.0}));
  EXPECT_EQ(g.items[14].List(101), (std::vector<double>{4}));
  // The one group: a scratch column of 1s as x, the data as y.
  EXPECT_EQ(g.xs, (std::vector<double>{1, 1, 1, 1}));
  EXPECT_EQ(g.yColumn, 1);
  EXPECT_EQ(g.brushing, 1);
  // Both ends of the interval lie outside the data 2 .. 8: range 8.21704102704208.
  const double range = 8.21704102704208;
  EXPECT_NEAR(g.userMin[0], 0.891479486478959 - F(0.05f) * range, 1e-5);
  EXPECT_NEAR(g.userMax[0], 9.10852051352104 + F(0.05f) * range, 1e-5);
  EXPECT_TRUE(mGraphComposition().scratch.empty());
}

// Subtitles and window titles by kind and level; the boxplot has its box item and
// marks the mean at 0.8; kinds without Ho have neither its text nor its marker.
TEST_F(SamplePlotCompositionTest, KindsLevelsAndHo) {
  struct Case {
    INT4 kind;
    double level, sigma;
    const char* window;
    const char* subtitle;
    bool ho;
  } cases[] = {
      {2, 95, kMissingValue, "t Boxplot of Weight", "(with Ho and 95% t-confidence interval for the mean)", true},
      {3, 5, kMissingValue, "t Dotplot of Weight", "(with 5% t-confidence interval for the mean)", false},
      {4, 90, kMissingValue, "t Boxplot of Weight", "(with 90% t-confidence interval for the mean)", false},
      {5, 95, 2.5, "Z Dotplot of Weight",
       "(with Ho and 95% Z-confidence interval for the mean, using sigma = 2.5000)", true},
      {7, 97.5, 2.0, "Z Dotplot of Weight",
       "(with 97.5% Z-confidence interval for the mean, using sigma = 2.0000)", false},
      {8, 5, 2.0, "Z Boxplot of Weight", "(with 5% Z-confidence interval for the mean, using sigma = 2.0000)",
       false},
  };
  for (const Case& c : cases) {
    box_.boxes.clear();
    OneSample(c.kind, c.level, {1}, c.sigma);
    ASSERT_EQ(box_.boxes.size(), 1u) << c.kind;
    const CapturedGraph& g = box_.boxes[0];
    EXPECT_EQ(g.window, c.window) << c.kind;
    EXPECT_EQ(g.items[1].text, c.subtitle) << c.kind;
    const std::vector<std::string> texts = Texts(g);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Ho"), c.ho ? 1 : 0) << c.kind;
    EXPECT_EQ(g.Find(42, 1) != nullptr, c.ho) << c.kind;  // the second marker is Ho's
    const bool box = c.kind % 2 == 0;
    EXPECT_EQ(g.Find(72) != nullptr, box) << c.kind;
    if (box) {
      EXPECT_EQ(g.Find(72)->List(700), (std::vector<double>{F(0.3f)})) << c.kind;
      EXPECT_EQ(g.Find(42)->xs, (std::vector<double>{F(0.8f)})) << c.kind;
      EXPECT_EQ(g.Find(43)->xs, (std::vector<double>{F(0.8f), F(0.8f)})) << c.kind;
    }
  }
}

// Two columns: two windows in order; the Z interval at 95 with sigma 3 of 1, 2,
// 3, 10, 11, 12 (4.0995 to 8.9005) lies inside the data: no scale limit.
TEST_F(SamplePlotCompositionTest, OneWindowPerColumnAndNoLimitInsideTheData) {
  OneSample(7, 95, {1, 2}, 3.0);
  ASSERT_EQ(box_.boxes.size(), 2u);
  EXPECT_EQ(box_.boxes[0].window, "Z Dotplot of Weight");
  EXPECT_EQ(box_.boxes[1].window, "Z Dotplot of C2");
  const CapturedGraph& g = box_.boxes[1];
  EXPECT_NEAR(g.Find(43)->ys[0], 4.09954416182235, 1e-12);
  EXPECT_NEAR(g.Find(43)->ys[1], 8.90045583817765, 1e-12);
  EXPECT_EQ(g.userMin[0], kMissingValue);
  EXPECT_EQ(g.userMax[0], kMissingValue);
}

// A column of one value has no mean: no interval, brackets or mean items; Ho stays.
TEST_F(SamplePlotCompositionTest, OneValueHasNoInterval) {
  OneSample(1, 95, {3});
  ASSERT_FALSE(Failed());
  ASSERT_EQ(box_.boxes.size(), 1u);
  const CapturedGraph& g = box_.boxes[0];
  EXPECT_EQ(Texts(g), (std::vector<std::string>{"Ho"}));
  EXPECT_EQ(g.Find(43), nullptr);
  EXPECT_EQ(g.userMin[0], kMissingValue);
}

// Before and After side by side: titles, names at 1 and 2, the page's second
// panel joining each mean's two ends (0.96 to 1.04 and 1.96 to 2.04).
TEST_F(SamplePlotCompositionTest, TwoColumnDotplotPage) {
  MakeColumn(4, {1, 2, 3});
  MakeColumn(5, {4, 8});
  ASSERT_EQ(mSetRCNameChecked(3, 4, "Before"), MTRUE);
  ASSERT_EQ(mSetRCNameChecked(3, 5, "After"), MTRUE);
  const INT4 columns[2] = {4, 5};
  PLTTWODOT(2, 2, columns, Work());
  ASSERT_FALSE(Failed()) << mErrorState().IERROR;
  ASSERT_EQ(box_.boxes.size(), 1u);
  const CapturedGraph& dots = box_.boxes[0];
  EXPECT_EQ(dots.window, "Dotplots of Before, After");
  EXPECT_EQ(dots.items[0].text, "Dotplots of Before and After");
  EXPECT_EQ(dots.items[1].text, "(means are indicated by lines)");
  EXPECT_EQ(dots.xs, (std::vector<double>{1, 1, 1, 2, 2}));
  EXPECT_EQ(dots.ys, (std::vector<double>{1, 2, 3, 4, 8}));
  EXPECT_EQ(dots.pointRows, (std::vector<double>{1, 2, 3, 1, 2}));
  // The data 1 .. 8 widened by 7/15 at both ends; axis 1 from 0.4 to 2.6.
  EXPECT_NEAR(dots.userMin[1], 1 - 7.0 / 15, 1e-12);
  EXPECT_NEAR(dots.userMax[1], 8 + 7.0 / 15, 1e-12);
  EXPECT_EQ(dots.userMin[0], F(0.4f));
  const CapturedItem* tick = dots.Find(28);
  ASSERT_NE(tick, nullptr);
  EXPECT_EQ(tick->fixed[1], 2.0);
  EXPECT_EQ(box_.tickNames[0], (std::vector<std::string>{"Before", "After"}));
  ASSERT_EQ(plot_.graphs.size(), 1u);
  const CapturedGraph& means = plot_.graphs[0];
  EXPECT_EQ(means.xs, (std::vector<double>{F(0.96f), F(1.96f), F(1.04f), F(2.04f)}));
  EXPECT_EQ(means.ys, (std::vector<double>{2, 6, 2, 6}));
  EXPECT_EQ(means.Codes(), (std::vector<INT4>{18, 52}));
  EXPECT_TRUE(mGraphComposition().scratch.empty());
}

// Kind 1 with names cut to 8 characters; the boxplot marks both means.
TEST_F(SamplePlotCompositionTest, DataByGroupsBoxplot) {
  MakeColumn(4, {5, 7, 1, 3, 9});
  MakeColumn(5, {2, 2, 1, 1, 2});
  ASSERT_EQ(mSetRCNameChecked(3, 4, "Measurement"), MTRUE);
  ASSERT_EQ(mSetRCNameChecked(3, 5, "Treatment"), MTRUE);
  const INT4 columns[2] = {4, 5};
  PLTTWOBOX(1, 2, columns, Work());
  ASSERT_EQ(box_.boxes.size(), 1u);
  const CapturedGraph& g = box_.boxes[0];
  EXPECT_EQ(g.window, "Boxplts of Measurem by Treatmen");
  EXPECT_EQ(g.items[0].text, "Boxplots of Measurem by Treatmen");
  EXPECT_EQ(g.items[1].text, "(means are indicated by solid circles)");
  const CapturedItem* means = g.Find(42);
  ASSERT_NE(means, nullptr);
  EXPECT_EQ(means->xs, (std::vector<double>{1, 2}));
  EXPECT_EQ(means->ys, (std::vector<double>{2, 7}));
  EXPECT_EQ(g.column, 5);
  EXPECT_TRUE(g.pointRows.empty());
}

// A grouping column of one group: only that mean's line is drawn.
TEST_F(SamplePlotCompositionTest, OneGroupDrawsOneMeanLine) {
  MakeColumn(4, {5, 7});
  MakeColumn(5, {1, 1});
  const INT4 columns[2] = {4, 5};
  PLTTWODOT(1, 2, columns, Work());
  ASSERT_EQ(plot_.graphs.size(), 1u);
  EXPECT_EQ(plot_.graphs[0].xs, (std::vector<double>{F(0.96f), F(1.04f)}));
  EXPECT_EQ(plot_.graphs[0].ys, (std::vector<double>{6, 6}));
}

}  // namespace sample_plot_composition_test
