// The diagnostic scatter plots: the request of a plot as the scatter-plot drawer
// finds it (items in order with their values and texts, the widened ranges, the
// switches), the rows of the plotted points kept across the reset, and two plots
// in a row. Expected values are the ones the plots are defined with; the
// single-precision constants are widened as the request carries them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/tests/work_area_test_support.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphComposition.h"
#include "graph/engine/tests/composition_capture_test_support.h"
#include "qvxconsts.h"
#include "qvxservice.h"
#include "stats/regress/DiagnosticPlot.h"
#include "worksheet/VariableRef.h"

namespace diagnostic_plot_test {

using compositiontest::CapturedGraph;
using compositiontest::CapturedItem;
using compositiontest::PlotCapture;

double F(float v) { return static_cast<double>(v); }

class DiagnosticPlotTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    use_.emplace(mGraphLayoutEngine, mSetGraphLayoutEngine, engine_);
  }
  void TearDown() override {
    use_.reset();
    worktest::WorkAreaTest::TearDown();
  }
  // A scratch column of the values: its number and data index.
  static std::pair<INT4, INT4> Scratch(const std::vector<double>& values) {
    INT4 c = 0, d = 0;
    CANEWCOL(static_cast<INT4>(values.size()), c, d, Work());
    for (size_t i = 0; i < values.size(); ++i) Work().SetWord(d + 1 + static_cast<INT4>(i), values[i]);
    return {c, d};
  }
  // One plot of y against x with the texts of delta beta against the probability.
  static void Plot(const std::vector<double>& xs, const std::vector<double>& ys) {
    const auto [cx, dx] = Scratch(xs);
    const auto [cy, dy] = Scratch(ys);
    DIAGPLOT(cx, cy, dx, dy, DiagnosticPlotText("Delta Beta versus P<"),
             DiagnosticPlotText("Delta Beta versus Probability<"), DiagnosticPlotText("Probability<"),
             DiagnosticPlotText("Delta Beta<"), static_cast<INT4>(xs.size()), Work());
  }
  // A list of rows in the work area, as the caller hands it to the plots.
  static INT4 RowList(const std::vector<double>& rows) {
    INT4 index = 0;
    WRKGET(static_cast<INT4>(rows.size()), kWorkDoubles, index, Work());
    for (size_t i = 0; i < rows.size(); ++i) Work().SetWord(index + static_cast<INT4>(i), rows[i]);
    return index;
  }

  PlotCapture engine_;
  std::optional<ServiceOverride<GraphLayoutEngine>> use_;
};

// x from 0 to 1 and y from 2 to 6: the scales run from -0.1 to 1.1 and from 1.6
// to 6.4. Items in their order with the values and texts the plot sends.
TEST_F(DiagnosticPlotTest, RequestOfOnePlot) {
  CAOPEN(-1, Work());
  Plot({0.0, 0.25, 1.0}, {4.0, 2.0, 6.0});
  ASSERT_FALSE(Failed());
  ASSERT_EQ(engine_.graphs.size(), 1u);
  const CapturedGraph g = engine_.graphs[0];
  CACLOSE(Work());

  EXPECT_EQ(g.window, "Delta Beta versus P");
  EXPECT_EQ(g.Codes(), (std::vector<INT4>{17, 18, 34, 26, 26, 28, 28, 50}));
  EXPECT_NEAR(g.userMin[0], -0.1, 1e-15);
  EXPECT_NEAR(g.userMax[0], 1.1, 1e-15);
  EXPECT_NEAR(g.userMin[1], 1.6, 1e-15);
  EXPECT_NEAR(g.userMax[1], 6.4, 1e-15);
  EXPECT_EQ(g.brushing, 1);
  EXPECT_EQ(g.figureClipping, 1);
  EXPECT_EQ(g.dataClipping, 1);
  EXPECT_EQ(g.xs, (std::vector<double>{0.0, 0.25, 1.0}));
  EXPECT_EQ(g.ys, (std::vector<double>{4.0, 2.0, 6.0}));
  EXPECT_EQ(g.rows, 3);
  EXPECT_TRUE(g.pointRows.empty());

  const std::vector<CapturedItem>& it = g.items;
  ASSERT_EQ(it.size(), 8u);
  const double miss = kMissingValue;
  const struct {
    size_t item;
    std::vector<double> fixed;
    std::string text;  // the title or the axis label
    std::vector<double> size, offset;
  } cases[] = {
      {2, {}, "Delta Beta versus Probability", {F(1.3f)}, {0.0, F(-0.04f)}},
      {3, {1, miss, miss}, "Probability", {F(1.1f)}, {0.0, F(-0.08f)}},
      {4, {2, miss, miss}, "Delta Beta", {F(1.1f)}, {F(-0.09f), 0.0}},
      {5, {1, 0, 0}, "", {1.0}, {0.0, F(-0.025f)}},
      {6, {2, 0, 0}, "", {1.0}, {F(-0.02f), 0.0}},
  };
  for (const auto& c : cases) {
    const CapturedItem& item = it[c.item];
    if (!c.fixed.empty()) {
      EXPECT_EQ(item.fixed, c.fixed) << c.item;
    }
    EXPECT_EQ(c.item == 2 ? item.text : item.label, c.text) << c.item;
    EXPECT_EQ(item.List(1072), c.size) << c.item;
    EXPECT_EQ(item.Option(1076), c.offset) << c.item;
  }
  EXPECT_EQ(it[0].fixed, (std::vector<double>{0.0, 1.0, 0.0, 1.0}));
  EXPECT_EQ(it[0].List(112), (std::vector<double>{0.0}));
  EXPECT_EQ(it[1].fixed, (std::vector<double>{F(0.16f), F(0.88f), F(0.13f), F(0.85f)}));
  EXPECT_EQ(it[6].Option(281), (std::vector<double>{F(0.015f), F(0.0075f)}));
  EXPECT_EQ(it[7].fixed, (std::vector<double>{0.0, 0.0}));
  EXPECT_EQ(it[7].List(505), (std::vector<double>{6.0}));
  EXPECT_EQ(it[7].List(506), (std::vector<double>{1.0}));
  EXPECT_EQ(it[7].List(507), (std::vector<double>{F(0.8f)}));
  EXPECT_EQ(mGraphComposition().scratch.size(), 0u);
}

// The rows of the plotted points that the caller set are still set when the
// drawer runs, though the reset clears them as it clears every option; each of
// two plots in a row starts afresh (its own panel, items and ranges).
TEST_F(DiagnosticPlotTest, RowsOfThePointsSurviveTheReset) {
  CAOPEN(-1, Work());
  const INT4 rows = RowList({4, 9, 11});
  mGraphOptions().other.pointRows = rows;
  mGraphOptions().switches.transpose = 1;
  Plot({0.0, 0.5, 1.0}, {1.0, 2.0, 3.0});
  Plot({10.0, 20.0, 30.0}, {-1.0, 0.0, 1.0});
  ASSERT_FALSE(Failed());
  ASSERT_EQ(engine_.graphs.size(), 2u);
  for (const CapturedGraph& g : engine_.graphs) {
    EXPECT_EQ(g.pointRows, (std::vector<double>{4, 9, 11}));
    EXPECT_EQ(g.Codes().size(), 8u);
  }
  EXPECT_EQ(mGraphOptions().switches.transpose, 0);
  const CapturedGraph& second = engine_.graphs[1];
  EXPECT_EQ(second.xs, (std::vector<double>{10.0, 20.0, 30.0}));
  EXPECT_NEAR(second.userMin[0], 8.0, 1e-12);
  EXPECT_NEAR(second.userMax[0], 32.0, 1e-12);
  EXPECT_NEAR(second.userMin[1], -1.2, 1e-12);
  EXPECT_NEAR(second.userMax[1], 1.2, 1e-12);
  CARESET();
  EXPECT_EQ(mGraphOptions().other.pointRows, 0);
  CACLOSE(Work());
}

// The texts are 60-character fields; a text is cut at 60.
TEST(DiagnosticPlotText, BlankPaddedField) {
  EXPECT_EQ(DiagnosticPlotText("Leverage<"), "Leverage<" + std::string(51, ' '));
  EXPECT_EQ(DiagnosticPlotText(std::string(70, 'x')).size(), 60u);
}

}  // namespace diagnostic_plot_test
