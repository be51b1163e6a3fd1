// The frame drawer against a drawing that keeps what it is given: the default
// frame with its axis labels from the column names, the cases where items replace
// or suppress the defaults, reference lines, grid lines at the recorded ticks,
// the default axis label texts and the control chart's "Subgroup" word.
//
// Scales from panel_scale_reference.py (see TickDrawing_test.cpp): data 1..3 ->
// 0.9400000013411045 to 3.0599999986588955 with ticks 1, 2, 3; data 2..8 ->
// 1.8200000040233135 to 8.179999995976686 with ticks 2 to 8. Texts measure 0.01
// per character less half an "X" (0.005) wide and 0.02 - 0.25 x 0.02 = 0.015 high.
#include "graph/engine/frame/FrameDrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/engine/frame/TickDrawing.h"
#include "graph/engine/request/RequestWriters.h"
#include "graph/engine/scale/ChartPanelSources.h"
#include "graph/engine/tests/frame_test_support.h"
#include "graph/engine/tools/TextTools.h"

namespace {

using frametest::At;
using frametest::kEnd;
using frametest::kStart;
using graphopt::F;

constexpr double m = kMissingValue;
using frametest::kX1;
using frametest::kX2;
constexpr double kY1 = 1.8200000040233135, kY2 = 8.179999995976686;   // data 2..8

class FrameDrawingTest : public frametest::FrameTest {
 protected:
  void SetUp() override {
    frametest::FrameTest::SetUp();
    MakeColumn(1, {1, 2, 3});
    MakeColumn(2, {2, 8, 5});
    Name(1, "Height");
  }
  // A text list of the texts; option 107 naming it.
  static std::vector<double> LabelOption(const std::vector<std::string>& texts) {
    std::vector<INT4> blocks;
    INT4 L = 0;
    for (const std::string& t : texts) {
      INT4 b = 0;
      CASTORETXT(t + "<", L, b, W());
      blocks.push_back(b);
    }
    INT4 list = 0;
    WRKGET(static_cast<INT4>(texts.size()) + 1, kWorkIntegers, list, W());
    W().SetInt(list, static_cast<INT4>(texts.size()));
    for (size_t k = 0; k < blocks.size(); ++k) W().SetInt(list + 1 + static_cast<INT4>(k), blocks[k]);
    return {107, static_cast<double>(list), static_cast<double>(texts.size()), static_cast<double>(L)};
  }
  INT4 Sets(const std::string& part) const {
    const auto it = drawing_.numbered.find("Object/Frame/" + part);
    return it == drawing_.numbered.end() ? 0 : it->second;
  }
  static std::string Label(INT4 axis) {
    char text[80];
    INT4 n = 0;
    GAXISLABEL(axis, n, text, 80, W());
    return std::string(text, static_cast<size_t>(n));
  }
};

// Ticks and an axis on side 1 of both axes; the axis lines along the bottom and
// left edges across the inner area; the labels "Height" (the x column's name)
// below the x tick labels and "C2" left of the y tick labels.
TEST_F(FrameDrawingTest, DefaultFrame) {
  Graph({}, 1, 2);
  GFRAMEDR(W());
  ASSERT_EQ(mErrorState().IERROR, 0);
  EXPECT_EQ(Sets("Tick"), 2);
  EXPECT_EQ(Sets("Axis"), 2);
  EXPECT_EQ(drawing_.LinesIn("Tick/Set1/Major").size(), 3u);
  EXPECT_EQ(drawing_.LinesIn("Tick/Set2/Major").size(), 7u);
  const double low = F(0.2f), high = F(0.8f);
  const auto x = drawing_.LinesIn("Axis/Set1"), y = drawing_.LinesIn("Axis/Set2");
  ASSERT_EQ(x.size(), 1u);
  ASSERT_EQ(y.size(), 1u);
  EXPECT_NEAR(x[0].points[0].x, kStart, 1e-9);
  EXPECT_NEAR(x[0].points[1].x, kEnd, 1e-9);
  EXPECT_NEAR(x[0].points[1].y, low, 1e-9);
  EXPECT_NEAR(y[0].points[0].x, low, 1e-9);
  EXPECT_NEAR(y[0].points[1].y, kEnd, 1e-9);
  const auto xl = drawing_.TextsIn("Axis/Set1"), yl = drawing_.TextsIn("Axis/Set2");
  ASSERT_EQ(xl.size(), 1u);
  ASSERT_EQ(yl.size(), 1u);
  EXPECT_EQ(xl[0].text, "Height");
  EXPECT_NEAR(xl[0].at.x, (low + high) / 2, 1e-9);
  // Tick length, tick-label gap, axis-label gap and the depth of the tick labels.
  EXPECT_NEAR(xl[0].at.y, low - (F(0.02f) + F(0.015f) + F(0.015f) + 0.015), 1e-9);
  EXPECT_EQ(yl[0].text, "C2");
  EXPECT_NEAR(yl[0].at.x, low - (F(0.02f) + F(0.015f) + 0.005 + F(0.015f)), 1e-9);
  EXPECT_NEAR(yl[0].at.y, (low + high) / 2, 1e-9);
  EXPECT_EQ(xl[0].angle, 0);
  EXPECT_EQ(yl[0].angle, 90);  // written upward
  EXPECT_EQ(drawing_.open.size(), 0u);  // everything closed
}

// What the items and the frame switches leave of the defaults.
TEST_F(FrameDrawingTest, ItemsAndSwitchesReplaceTheDefaults) {
  struct Case {
    const char* what;
    std::vector<grtest::Item> items;
    INT4 noDefault, noFrame, overlaidPanel;
    INT4 tickSets, axisSets;
    INT4 axisDrawn[2][2];  // x side 1, 2; y side 1, 2
  };
  const Case cases[] = {
      {"defaults", {}, 0, 0, 0, 2, 2, {{1, 0}, {1, 0}}},
      {"x ticks on side 2 only", {{28, {1, 0, 0}, {{260, 2}}}}, 0, 0, 0, 3, 2, {{1, 0}, {1, 0}}},
      {"an x axis on side 2 only", {{26, {1, m, m}, {{260, 2}}}}, 0, 0, 0, 2, 2, {{0, 1}, {1, 0}}},
      {"NOFRAME keeps the items", {{28, {2, 0, 0}, {}}}, 1, 0, 0, 1, 0, {{0, 0}, {0, 0}}},
      {"NOFRAME 1", {{28, {2, 0, 0}, {}}}, 1, 1, 0, 0, 0, {{0, 0}, {0, 0}}},
      {"second panel of an overlay", {}, 0, 0, 1, 0, 0, {{0, 0}, {0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drawing_ = frametest::FrameDrawing{};
    mGraphOptions() = graphopt::GraphOptionState{};
    mPanelScales() = PanelScales{};
    Graph(c.items, 1, 2);
    mGraphOptions().switches.noDefaultFrame = c.noDefault;
    mGraphOptions().switches.noFrame = c.noFrame;
    if (c.overlaidPanel) mGraphOptions().switches.overlay = 1, mGraphOptions().panel = 2;
    GFRAMEDR(W());
    ASSERT_EQ(mErrorState().IERROR, 0);
    EXPECT_EQ(Sets("Tick"), c.tickSets);
    EXPECT_EQ(Sets("Axis"), c.axisSets);
    for (INT4 a = 0; a < 2; ++a)
      for (INT4 s = 0; s < 2; ++s) EXPECT_EQ(mGraphOptions().frame.side[a][s].axisDrawn, c.axisDrawn[a][s]);
  }
}

// With ticks given on side 2 of x, the default x ticks on side 1 are computed and
// recorded but neither drawn nor labelled.
TEST_F(FrameDrawingTest, HiddenDefaultTicksAreStillRecorded) {
  Graph({{28, {1, 0, 0}, {{260, 2}}}}, 1, 2);
  GFRAMEDR(W());
  ASSERT_EQ(mErrorState().IERROR, 0);
  EXPECT_EQ(drawing_.LinesIn("Tick/Set1/Major").size(), 3u);  // the item's, side 2
  EXPECT_EQ(drawing_.TextsIn("Tick/Set1").size(), 3u);
  EXPECT_TRUE(drawing_.LinesIn("Tick/Set2/Major").empty());
  EXPECT_TRUE(drawing_.TextsIn("Tick/Set2").empty());
  EXPECT_EQ(Ticks(1, 1).size(), 3u);
  EXPECT_EQ(mGraphOptions().frame.side[0][0].labelsDrawn, 0);
}

// Reference lines on y (side 2 by default): a value outside the axis draws
// neither line nor label, and label i stays with value i; on a log axis a value
// not above 0 is skipped.
TEST_F(FrameDrawingTest, ReferenceLines) {
  INT4 b = Block({100, 5});
  Graph({{32, {2, 2, static_cast<double>(b)}, {LabelOption({"a", "b"})}}}, 1, 2);
  GFRAMEDR(W());
  ASSERT_EQ(mErrorState().IERROR, 0);
  const auto lines = drawing_.LinesIn("Reference/Set1");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(lines[0].points[0].x, F(0.2f), 1e-9);
  EXPECT_NEAR(lines[0].points[1].x, F(0.8f), 1e-9);
  EXPECT_NEAR(lines[0].points[0].y, At(5, kY1, kY2), 1e-9);
  const auto texts = drawing_.TextsIn("Reference/Set1");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "b");
  EXPECT_NEAR(texts[0].at.x, F(0.8f) + F(0.02f) + F(0.015f), 1e-9);
  EXPECT_NEAR(texts[0].at.y, At(5, kY1, kY2), 1e-9);

  drawing_ = frametest::FrameDrawing{};
  mGraphOptions() = graphopt::GraphOptionState{};
  mGraphOptions().tick.logScale[1] = 1;
  mPanelScales() = PanelScales{};
  MakeColumn(2, {1, 100});
  b = Block({0, 10});
  Graph({{32, {2, 2, static_cast<double>(b)}, {}}}, 1, 2);
  GFRAMEDR(W());
  ASSERT_EQ(mErrorState().IERROR, 0);
  const auto logLines = drawing_.LinesIn("Reference/Set1");
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_NEAR(logLines[0].points[0].y, At(1, -0.03, 2.03), 1e-9);  // log10 10 on the decade ends
}

// Grid lines across the data region at the ticks recorded on the item's side.
TEST_F(FrameDrawingTest, GridLinesFollowTheRecordedTicks) {
  Graph({{30, {1}, {}}}, 1, 2);
  GFRAMEDR(W());
  ASSERT_EQ(mErrorState().IERROR, 0);
  const auto lines = drawing_.LinesIn("Grid/Set1/Major");
  ASSERT_EQ(lines.size(), 3u);
  for (INT4 i = 0; i < 3; ++i) {
    EXPECT_NEAR(lines[i].points[0].x, At(i + 1, kX1, kX2), 1e-9);
    EXPECT_NEAR(lines[i].points[0].y, F(0.2f), 1e-9);
    EXPECT_NEAR(lines[i].points[1].y, F(0.8f), 1e-9);
  }
  EXPECT_TRUE(drawing_.LinesIn("Grid/Set1/Minor").empty());
}

// Axis labels placed by their items: an offset replaces both displacements from
// the middle of the side; a y label on the left that is not aligned above its
// anchor moves a further label gap (0.015 of the figure's width) to the left.
TEST_F(FrameDrawingTest, AxisLabelOffsetsAndAlignment) {
  const double low = F(0.2f), high = F(0.8f), mid = (low + high) / 2;
  const double away = F(0.02f) + F(0.015f) + 0.005 + F(0.015f);  // y side 1, tick labels 0.005 wide
  struct Case {
    const char* what;
    INT4 axis;
    std::vector<std::vector<double>> options;
    double x, y;
  };
  const Case cases[] = {
      {"y aligned to its end", 2, {{1075, 1, 0}}, low - away - F(0.015f), mid},
      {"y at an offset", 2, {{1076, -0.1, 0.05}}, low - 0.1, mid + 0.05},
      {"y at no offset, centred", 2, {{1076, 0, 0}, {1075, 0, 0}}, low, mid},
      {"y at an offset, centred", 2, {{1076, -0.1, 0}, {1075, 0, 0}}, low - 0.1 - F(0.015f), mid},
      {"x at an offset", 1, {{1076, 0.1, -0.1}}, mid + 0.1, low - 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drawing_ = frametest::FrameDrawing{};
    mGraphOptions() = graphopt::GraphOptionState{};
    mPanelScales() = PanelScales{};
    Graph({{26, {static_cast<double>(c.axis), m, m}, c.options}}, 1, 2);
    GFRAMEDR(W());
    ASSERT_EQ(mErrorState().IERROR, 0);
    const auto texts = drawing_.TextsIn("Axis/Set1");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(texts[0].at.x, c.x, 1e-9);
    EXPECT_NEAR(texts[0].at.y, c.y, 1e-9);
  }
}

// The axis line between the item's start and end, kept within the inner area;
// none when the start lies at or beyond the window's top (data 1..3: the window
// 0.9034482786580 to 3.0965517213420 by the reference script) or the end at or
// below its bottom.
TEST_F(FrameDrawingTest, AxisLineBetweenStartAndEnd) {
  struct Case {
    double start, end;
    bool drawn;
    double from, to;
  };
  const Case cases[] = {
      {m, m, true, kStart, kEnd},
      {1.5, 2.5, true, At(1.5, kX1, kX2), At(2.5, kX1, kX2)},
      {0, 10, true, kStart, kEnd},
      {3.1, m, false, 0, 0},
      {m, 0.9, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.end));
    drawing_ = frametest::FrameDrawing{};
    mGraphOptions() = graphopt::GraphOptionState{};
    mPanelScales() = PanelScales{};
    Graph({{26, {1, c.start, c.end}, {}}}, 1, 2);
    GFRAMEDR(W());
    ASSERT_EQ(mErrorState().IERROR, 0);
    const auto lines = drawing_.LinesIn("Axis/Set1");
    ASSERT_EQ(lines.size(), c.drawn ? 1u : 0u);
    if (!c.drawn) continue;
    EXPECT_NEAR(lines[0].points[0].x, c.from, 1e-9);
    EXPECT_NEAR(lines[0].points[1].x, c.to, 1e-9);
  }
}

class ChartLabels : public ControlChartAxes {
 public:
  void QCLABELTEXT(INT4 axis, char* text, INT4 width, INT4& length) override {
    const std::string label = axis == 1 ? "Sample" : "Sample Mean";
    std::memset(text, ' ', static_cast<size_t>(width));
    std::memcpy(text, label.data(), label.size());
    length = static_cast<INT4>(label.size());
  }
};

// Default axis label texts: the variables' names, the histogram's measure on its
// value axis, the control chart's own labels, the item's text, none for an axis
// without a variable.
TEST_F(FrameDrawingTest, AxisLabelTexts) {
  Graph({}, 1, 2);
  EXPECT_EQ(Label(1), "Height");
  EXPECT_EQ(Label(2), "C2");
  Graph({}, 0, 2);
  EXPECT_EQ(Label(1), "");

  Command("HIST");
  struct Case {
    INT4 cumulative, percent, density;
    const char* text;
  };
  const Case cases[] = {
      {1, 1, 0, "Cumulative Percent"}, {1, 0, 1, "Cumulative Density"}, {1, 0, 0, "Cumulative Frequency"},
      {0, 1, 0, "Percent"},            {0, 0, 1, "Density"},            {0, 0, 0, "Frequency"},
  };
  for (const Case& c : cases) {
    graphopt::HistogramOptions& h = mGraphOptions().histogram;
    h.cumulative = c.cumulative, h.percent = c.percent, h.density = c.density;
    EXPECT_EQ(Label(2), c.text);
  }
  mGraphOptions().switches.transpose = 1;  // the value axis is then x
  EXPECT_EQ(Label(1), "Frequency");
  mGraphOptions().switches.transpose = 0;
  Command("PLOT");

  ChartLabels chart;
  ServiceOverride<ControlChartAxes> installed(mControlChartAxes, mSetControlChartAxes, chart);
  mGraphOptions().switches.controlChart = 1;
  EXPECT_EQ(Label(2), "Sample Mean");
  mGraphOptions().switches.controlChart = 0;

  const std::vector<double> own = LabelOption({"Weight in kg"});
  mGraphOptions().label.text = {static_cast<INT4>(own[1]), static_cast<INT4>(own[2]), static_cast<INT4>(own[3])};
  EXPECT_EQ(Label(2), "Weight in kg");
}

// The "Subgroup" word: once per graph, with the labels of side 1 of x of a control
// chart that asked for it, at the chart's offset left of the data region; the row
// then moves one text line down and the chart gets it in y data units.
TEST_F(FrameDrawingTest, SubgroupWordOnceBelowTheXAxis) {
  MakeColumn(2, {2, 8});
  Graph({}, 1, 2);
  ControlChartAxes chart;
  chart.subgroupLabelAsked = 1;
  chart.subgroupLabelOffset = 0.05;
  ServiceOverride<ControlChartAxes> installed(mControlChartAxes, mSetControlChartAxes, chart);
  struct Case {
    INT4 controlChart, axis, side;
    bool drawn;
  };
  const Case cases[] = {{0, 1, 1, false}, {1, 2, 1, false}, {1, 1, 2, false}, {1, 1, 1, true}, {1, 1, 1, false}};
  for (const Case& c : cases) {
    mGraphOptions().switches.controlChart = c.controlChart;
    mTickLabelState().lowSide = c.side == 1 ? 1 : 0;
    const size_t before = drawing_.texts.size();
    double y = 0.15;
    INT4 axis = c.axis, side = c.side;
    GSUBGRPLBL(axis, side, y);
    EXPECT_EQ(drawing_.texts.size() - before, c.drawn ? 1u : 0u);
    if (!c.drawn) {
      EXPECT_EQ(y, 0.15);
      continue;
    }
    EXPECT_EQ(drawing_.texts.back().text, "Subgroup");
    EXPECT_NEAR(drawing_.texts.back().at.x, F(0.2f) - 0.05, 1e-9);
    EXPECT_NEAR(drawing_.texts.back().at.y, 0.15, 1e-9);
    EXPECT_NEAR(y, 0.15 - 0.015, 1e-12);
    // The window of y (data 2..8, ends 1.82 and 8.18 widened by the margins
    // 0.01 / 0.58 of the scale) over the data region 0.2 to 0.8.
    const PanelScales& s = mPanelScales();
    const double want = s.windowMin[1] + (y - F(0.2f)) * (s.windowMax[1] - s.windowMin[1]) / (F(0.8f) - F(0.2f));
    EXPECT_NEAR(chart.subgroupLabelPosition, want, 1e-12);
  }
  // Tick labels written upward: the word stays horizontal and the labels drawn
  // after it keep their direction.
  chart.subgroupLabelDrawn = 0;
  mGraphOptions().label.angle[0] = 0.0;
  mGraphOptions().label.angle[1] = 1.0;
  mSetTextDirection(0.0, 1.0);
  double y = 0.15;
  INT4 axis = 1, side = 1;
  GSUBGRPLBL(axis, side, y);
  EXPECT_EQ(drawing_.texts.back().text, "Subgroup");
  EXPECT_EQ(drawing_.texts.back().angle, 0);
  EXPECT_EQ(mTextState().angle, 90);
}

}  // namespace
