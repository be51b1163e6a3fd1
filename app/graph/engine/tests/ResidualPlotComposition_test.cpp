// The residual plots as their drawers find them: the request items of each plot
// kind, the panel's variables, the tick positions and scale of the plot versus
// order, the note and empty line instead of a graph when every residual is
// missing, and the shortened response name. Expected positions, ticks and limits
// are worked by hand from the plot definitions (n rows: ticks at multiples of the
// increment, the scale from 1 - 0.02 n to 1.02 n).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableLabels.h"
#include "compute/tests/work_area_test_support.h"
#include "graph/engine/ResidualPlots.h"
#include "graph/engine/request/GraphComposition.h"
#include "graph/engine/tests/composition_capture_test_support.h"
#include "interp/SessionServices.h"
#include "qvxservice.h"

namespace residual_plot_composition_test {

using compositiontest::CapturedGraph;
using compositiontest::CapturedItem;
using worktest::kMissing;

double F(float v) { return static_cast<double>(v); }

// The histogram drawer replaced as well.
class Capture : public compositiontest::PlotCapture {
 public:
  void drawHistogram(INT4 panel) override {
    histograms.push_back(compositiontest::CaptureGraph(panel));
  }
  std::vector<CapturedGraph> histograms;
};

class ResidualPlotCompositionTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    use_.emplace(mGraphLayoutEngine, mSetGraphLayoutEngine, engine_);
  }
  void TearDown() override {
    use_.reset();
    worktest::WorkAreaTest::TearDown();
  }
  // n residuals 0.5, -0.5, ... in C1 and the response in C2 named as given.
  void Fit(INT4 n, const char* response = "Yield") {
    std::vector<double> residuals, values;
    for (INT4 i = 0; i < n; ++i) {
      residuals.push_back(i % 2 == 0 ? 0.5 : -0.5);
      values.push_back(10.0 + i);
    }
    MakeColumn(1, residuals);
    MakeColumn(2, values);
    ASSERT_EQ(mSetRCNameChecked(3, 2, response), MTRUE);
  }
  static std::vector<double> Ticks(const CapturedGraph& g) {
    const CapturedItem* tick = g.Find(28);
    if (!tick || tick->fixed[1] == 0) return {};
    std::vector<double> out;
    const INT4 block = static_cast<INT4>(tick->fixed[2]);
    for (INT4 i = 1; i <= static_cast<INT4>(tick->fixed[1]); ++i) out.push_back(mWorkArea().Word(block + i));
    return out;
  }

  Capture engine_;
  std::optional<ServiceOverride<GraphLayoutEngine>> use_;
};

// 150 rows versus their order: ticks every 20 rows (20 .. 140) and the axis from
// 1 - 3 = -2 to 153; 7 rows: a tick at every row and the axis from 0.86 to 7.14.
TEST_F(ResidualPlotCompositionTest, VersusOrderTicksAndScale) {
  struct Case {
    INT4 n;
    std::vector<double> ticks;
    double lo, hi;
  } cases[] = {
      {150, {20, 40, 60, 80, 100, 120, 140}, -2.0, 153.0},
      {7, {1, 2, 3, 4, 5, 6, 7}, 0.86, 7.14},
  };
  for (const Case& c : cases) {
    engine_.graphs.clear();
    Fit(c.n);
    RESORDER(1, 1, 2, 1, 0, Work());
    ASSERT_FALSE(Failed());
    ASSERT_EQ(engine_.graphs.size(), 1u) << c.n;
    const CapturedGraph& g = engine_.graphs[0];
    EXPECT_EQ(Ticks(g), c.ticks) << c.n;
    EXPECT_NEAR(g.userMin[0], c.lo, 1e-5) << c.n;
    EXPECT_NEAR(g.userMax[0], c.hi, 1e-5) << c.n;
    // x: the row positions; y: the residuals.
    ASSERT_EQ(g.xs.size(), static_cast<size_t>(c.n));
    EXPECT_EQ(g.xs.front(), 1.0);
    EXPECT_EQ(g.xs.back(), static_cast<double>(c.n));
    EXPECT_EQ(g.yColumn, 1);
    EXPECT_EQ(g.window, "Res vs Order for Yield");
    EXPECT_EQ(g.brushing, 1);
  }
  // The scratch column of the positions is gone with the graph.
  EXPECT_TRUE(mGraphComposition().scratch.empty());
}

// With an order column each row is placed at its rank in that column.
TEST_F(ResidualPlotCompositionTest, AnOrderColumnPlacesEachRowAtItsRank) {
  Fit(4);
  MakeColumn(3, {30, 10, 40, 20});
  RESORDER(1, 1, 2, 1, 3, Work());
  ASSERT_EQ(engine_.graphs.size(), 1u);
  EXPECT_EQ(engine_.graphs[0].xs, (std::vector<double>{3, 1, 4, 2}));
}

// Versus fits: the items in order, the residual label by type, the dashed line at 0.
TEST_F(ResidualPlotCompositionTest, VersusFitsItems) {
  Fit(3, "Strength of yarn");
  MakeColumn(4, {9.5, 11.5, 13});
  RESFITS(1, 1, 4, 2, 2, Work());
  ASSERT_EQ(engine_.graphs.size(), 1u);
  const CapturedGraph& g = engine_.graphs[0];
  EXPECT_EQ(g.Codes(), (std::vector<INT4>{34, 34, 18, 50, 26, 26, 28, 28, 32}));
  EXPECT_EQ(g.window, "Res vs Fits for Strength");
  EXPECT_EQ(g.items[0].text, "Residuals Versus the Fitted Values");
  EXPECT_EQ(g.items[0].List(1072), (std::vector<double>{F(1.3f)}));
  EXPECT_EQ(g.items[1].text, "(response is Strength)");
  EXPECT_EQ(g.items[1].List(1072), (std::vector<double>{F(0.9f)}));
  EXPECT_EQ(g.items[2].fixed, (std::vector<double>{F(0.16f), F(0.9f), F(0.2f), F(0.8f)}));
  EXPECT_EQ(g.items[3].List(505), (std::vector<double>{6}));
  EXPECT_EQ(g.items[3].List(506), (std::vector<double>{4}));
  EXPECT_EQ(g.items[3].List(507), (std::vector<double>{F(0.7f)}));
  EXPECT_EQ(g.items[4].label, "Fitted Value");
  EXPECT_EQ(g.items[5].label, "Standardized Residual");
  EXPECT_EQ(g.items[6].Option(1076), (std::vector<double>{0.0, F(-0.027f)}));
  EXPECT_EQ(g.items[7].Option(281), (std::vector<double>{F(0.015f), F(0.0075f)}));
  EXPECT_EQ(g.items[8].List(103), (std::vector<double>{3}));
  EXPECT_EQ(g.column, 4);  // x: the fits
  EXPECT_EQ(g.yColumn, 1);
  // No label item for a residual type outside 1 to 3.
  engine_.graphs.clear();
  RESFITS(1, 1, 4, 2, 7, Work());
  ASSERT_EQ(engine_.graphs.size(), 1u);
  EXPECT_EQ(engine_.graphs[0].items[5].label, "");
}

// The histogram: bars filled solid in colour 15, not brushable, the residual
// label on axis 1 and none on axis 2; a long response name cut to 8 characters.
TEST_F(ResidualPlotCompositionTest, HistogramAndALongResponseName) {
  Fit(5, "LongResponseName");
  RESHIST(1, 1, 2, 3, Work());
  ASSERT_TRUE(engine_.graphs.empty());
  ASSERT_EQ(engine_.histograms.size(), 1u);
  const CapturedGraph& g = engine_.histograms[0];
  EXPECT_EQ(g.window, "Res Hist for LongResp");
  EXPECT_EQ(g.Codes(), (std::vector<INT4>{34, 34, 18, 70, 26, 26, 28, 28}));
  EXPECT_EQ(g.items[1].text, "(response is LongResp)");
  EXPECT_EQ(g.items[3].List(110), (std::vector<double>{1}));
  EXPECT_EQ(g.items[3].List(111), (std::vector<double>{15}));
  EXPECT_EQ(g.items[4].label, "Deleted Residual");
  EXPECT_EQ(g.items[5].label, "");
  EXPECT_EQ(g.brushing, 0);
  EXPECT_EQ(g.column, 1);
  EXPECT_EQ(g.yColumn, 0);
}

// Every residual missing: the note and an empty line, and no graph at all.
TEST_F(ResidualPlotCompositionTest, AllResidualsMissingDrawNothing) {
  MakeColumn(1, {kMissing, kMissing});
  MakeColumn(2, {1, 2});
  RESORDER(1, 1, 2, 2, 0, Work());
  RESFITS(1, 1, 2, 2, 2, Work());
  EXPECT_TRUE(engine_.graphs.empty());
  EXPECT_EQ(mSessionTranscript(),
            (std::vector<std::string>{"* Note * Could not calculate this type of residual with MSE=0", "",
                                      "* Note * Could not calculate this type of residual with MSE=0", ""}));
}

// Versus a variable: the variable's name labels axis 1, one window per variable.
TEST_F(ResidualPlotCompositionTest, VersusEachVariable) {
  Fit(3);
  MakeColumn(5, {1, 2, 3});
  ASSERT_EQ(mSetRCNameChecked(3, 5, "Temperature"), MTRUE);
  MakeColumn(6, {4, 5, 6});
  const std::vector<INT4> variables = {5, 6};
  RESVAR(1, 1, 2, 2, variables.data(), 1, Work());
  ASSERT_EQ(engine_.graphs.size(), 2u);
  EXPECT_EQ(engine_.graphs[0].window, "Res From Yield vs Temperat");
  EXPECT_EQ(engine_.graphs[0].items[4].label, "Temperature");
  EXPECT_EQ(engine_.graphs[0].items[0].text, "Residuals Versus Temperat");
  EXPECT_EQ(engine_.graphs[1].items[4].label, "C6");
  EXPECT_EQ(engine_.graphs[1].column, 6);
  EXPECT_EQ(engine_.graphs[1].Codes().back(), 32);
}

// Too little work area: message 29 with severity 4 and no graph.
TEST_F(ResidualPlotCompositionTest, NoRoomGivesMessage29) {
  Fit(3);
  const INT4 free = WRKFRE(Work());
  INT4 block = 0;
  WRKGET(free - 900, kWorkDoubles, block, Work());
  ASSERT_FALSE(Failed());
  RESFITS(1, 1, 2, 2, 1, Work());
  EXPECT_TRUE(engine_.graphs.empty());
  ExpectError(29);
  EXPECT_TRUE(mGraphComposition().scratch.empty());
}

}  // namespace residual_plot_composition_test
