// The tick drawer against a drawing that keeps what it is given: default ticks at
// the nice scale, given positions outside the limits, categorical runs, decade
// ticks and their minor ticks, a logarithmic axis of less than half a decade, tick
// lengths and orientations, a rounding residue at zero, and the fitting of
// date/time labels.
//
// Scales: panel_scale_reference.py beside this file (the nice scale with margins
// 0.15, 0.03, 0.03, 0.15 and fill 0.99 in single precision), computed apart from
// the program: data 1..3 -> ends 0.9400000013411045 and 3.0599999986588955, ticks
// 1, 2, 3; data 2..4 -> ends 1.9400000013411045 and 4.0599999986588955, ticks 2, 3,
// 4; data -1.8..0.3 with 8 ticks -> -1.8 to 0.3 by 0.3. Decade ends: 0.015 per decade
// beyond the data's decades.
#include "graph/engine/frame/TickDrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/engine/frame/FrameDrawing.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/tests/frame_test_support.h"
#include "graph/engine/tools/TextTools.h"
#include "worksheet/DateTime.h"
#include "worksheet/FormatAccess.h"

namespace {

using frametest::At;
using graphopt::F;

using frametest::kX1;
using frametest::kX2;

class TickDrawingTest : public frametest::FrameTest {
 protected:
  // Loads the tick item at the request's first item and draws it.
  static void DrawFirstItem() {
    const INT4 p = static_cast<INT4>(W().Word(mGraphCore().header + 2));
    GITEMLOAD(28, p, W().Words(1) - 1);
    GTICKDR(W());
  }
  // Default ticks of the axis on side 1.
  static void DrawDefault(INT4 axis) {
    GRSTSCALE();
    GRSTCONN();
    GRSTLABEL();
    mGraphOptions().tick.axis = axis;
    GTICKDR(W());
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> texts;
    for (const frametest::Text& t : drawing_.texts) texts.push_back(t.text);
    return texts;
  }
  static void ExpectNear(const std::vector<double>& got, const std::vector<double>& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << what << " tick " << i;
  }
};

// Ticks at 1, 2, 3 of the x scale, in the numbered set "Set1" of
// "Object/Frame/Tick", each from 0.02 below the frame's bottom edge to it; their
// labels below them by the tick length and the label gap.
TEST_F(TickDrawingTest, DefaultTicksFollowTheNiceScale) {
  MakeColumn(1, {1, 2, 3});
  MakeColumn(2, {2, 8, 5});
  Graph({}, 1, 2);
  DrawDefault(1);
  ASSERT_EQ(mErrorState().IERROR, 0);
  const std::vector<double> f = {At(1, kX1, kX2), At(2, kX1, kX2), At(3, kX1, kX2)};
  ExpectNear(Ticks(1, 1), f, "x");
  EXPECT_EQ(mGraphOptions().frame.side[0][0].record[0], 1.0);  // the step
  const auto lines = drawing_.LinesIn("Object/Frame/Tick/Set1/Major");
  ASSERT_EQ(lines.size(), 3u);
  const double bottom = F(0.2f), tick = F(0.02f);
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(lines[i].points.size(), 2u);
    EXPECT_NEAR(lines[i].points[0].x, f[i], 1e-9);
    EXPECT_NEAR(lines[i].points[0].y, bottom - tick, 1e-9);
    EXPECT_NEAR(lines[i].points[1].y, bottom, 1e-9);
  }
  EXPECT_EQ(Labels(), (std::vector<std::string>{"1", "2", "3"}));
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(drawing_.texts[i].at.x, f[i], 1e-9);
    EXPECT_NEAR(drawing_.texts[i].at.y, bottom - tick - F(0.015f), 1e-9);
  }
  // Measured labels 0.02 - 0.25 x 0.02 high: the side's label depth.
  EXPECT_NEAR(mGraphOptions().tick.labelDepth[0][0], 0.015, 1e-12);
  EXPECT_TRUE(Ticks(1, 1, true).empty());  // no minor count, no minor ticks
  // The y axis: 2 to 8 by 1 on the left edge.
  DrawDefault(2);
  EXPECT_EQ(Ticks(2, 1).size(), 7u);
  EXPECT_NEAR(drawing_.LinesIn("Set2/Major")[0].points[0].x, F(0.2f) - tick, 1e-9);
}

// Given positions: only those within the data limits are kept; a categorical
// axis keeps the run of positions that name categories (rounded half away from
// zero), from the first one that does.
TEST_F(TickDrawingTest, GivenPositionsKeepWhatLiesOnTheAxis) {
  MakeColumn(1, {30, 10, 50, 20, 40});  // five categories, 10 to 50 in order
  MakeColumn(2, {1, 2, 3, 4, 5});
  struct Case {
    std::vector<double> given;
    INT4 role;
    std::vector<double> kept;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {{10, 20}, 0, {}, {}},  // a measurement axis scaled 0.94..3.06: both outside, count 0
      {{0.6, 2.4, 7}, 1, {0.6, 2.4}, {"10", "20"}},
      {{0.2, 1, 7, 2}, 1, {1}, {"10"}},
      {{7, 3, 4.4, 0}, 1, {3, 4.4}, {"30", "40"}},
      {{-1, 9}, 1, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.given));
    drawing_ = frametest::FrameDrawing{};
    mGraphOptions() = graphopt::GraphOptionState{};
    mPanelScales() = PanelScales{};
    mPanelScales().positions[0] = 5;
    if (c.role == 0) MakeColumn(1, {1, 2, 3});  // scale 0.94..3.06
    const INT4 block = Block(c.given);
    Graph({{28, {1, static_cast<double>(c.given.size()), static_cast<double>(block)}, {}}}, 1, 2, c.role);
    DrawFirstItem();
    ASSERT_EQ(mErrorState().IERROR, 0);
    std::vector<double> want;
    for (double v : c.kept) want.push_back(c.role == 1 ? At(v, 0.5, 5.5) : At(v, kX1, kX2));
    ExpectNear(Ticks(1, 1), want, "kept");
    EXPECT_EQ(mGraphOptions().frame.side[0][0].majorCount, static_cast<INT4>(c.kept.size()));
    EXPECT_EQ(drawing_.LinesIn("Major").size(), c.kept.size());
    EXPECT_EQ(Labels(), c.labels);
    MakeColumn(1, {30, 10, 50, 20, 40});
  }
}

// A text column on a categorical axis: a tick at each category, labelled with its
// text (leading blanks kept, trailing ones removed).
TEST_F(TickDrawingTest, TextCategoriesLabelTheirTicks) {
  Texts(1, {" Apple", "Banana", "Cherry", " Apple"});
  MakeColumn(2, {1, 2, 3, 4});
  mPanelScales().positions[0] = 3;
  Graph({}, 1, 2, 1);
  DrawDefault(1);
  ASSERT_EQ(mErrorState().IERROR, 0);
  ExpectNear(Ticks(1, 1), {At(1, 0.5, 3.5), At(2, 0.5, 3.5), At(3, 0.5, 3.5)}, "categories");
  EXPECT_EQ(Labels(), (std::vector<std::string>{" Apple", "Banana", "Cherry"}));
}

// Decade ticks of a log axis and their automatic minor ticks: 8 per decade (at 2
// to 9) under 3 decades, 3 (at 2.5, 5, 7.5) under 6, else 1 (at 5); none falls
// outside the widened ends.
TEST_F(TickDrawingTest, DecadeTicksGetTheirMinorTicks) {
  MakeColumn(1, {1, 2, 3});
  struct Case {
    double top;
    INT4 decades;
    std::vector<double> minor;  // values within a decade
  };
  const Case cases[] = {
      {100, 2, {2, 3, 4, 5, 6, 7, 8, 9}},
      {1e4, 4, {2.5, 5, 7.5}},
      {1e7, 7, {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decades);
    drawing_ = frametest::FrameDrawing{};
    mGraphOptions() = graphopt::GraphOptionState{};
    mGraphOptions().tick.logScale[1] = 1;
    mPanelScales() = PanelScales{};
    MakeColumn(2, {1, c.top});
    Graph({}, 1, 2);
    DrawDefault(2);
    ASSERT_EQ(mErrorState().IERROR, 0);
    const double lo = -0.015 * c.decades, hi = c.decades + 0.015 * c.decades;
    std::vector<double> major, minor;
    for (INT4 e = 0; e <= c.decades; ++e) major.push_back(At(e, lo, hi));
    for (INT4 e = 0; e < c.decades; ++e)
      for (double v : c.minor) minor.push_back(At(e + std::log10(v), lo, hi));
    ExpectNear(Ticks(2, 1), major, "major");
    ExpectNear(Ticks(2, 1, true), minor, "minor");
    ASSERT_EQ(Labels().size(), static_cast<size_t>(c.decades + 1));
    EXPECT_EQ(Labels().front(), "1");
    if (c.decades == 2) {
      EXPECT_EQ(Labels().back(), "100");
    }
  }
}

// A log axis over 0.3 decades takes the linear nice ticks 2, 3, 4 and places
// them at their logarithms; the axis ends become the logarithms of the scale's.
TEST_F(TickDrawingTest, LogAxisUnderHalfADecadeTicksLinearly) {
  MakeColumn(1, {1, 2, 3});
  MakeColumn(2, {2, 4});
  mGraphOptions().tick.logScale[1] = 1;
  Graph({}, 1, 2);
  DrawDefault(2);
  ASSERT_EQ(mErrorState().IERROR, 0);
  const double lo = std::log10(1.9400000013411045), hi = std::log10(4.0599999986588955);
  ExpectNear(Ticks(2, 1), {At(std::log10(2), lo, hi), At(std::log10(3), lo, hi), At(std::log10(4), lo, hi)}, "y");
  EXPECT_EQ(Labels(), (std::vector<std::string>{"2", "3", "4"}));
  EXPECT_NEAR(mPanelScales().scaleMin[1], lo, 1e-15);
  EXPECT_NEAR(mPanelScales().scaleMax[1], hi, 1e-15);
}

// LENGTH 0.05 with ORIENT 3 (both ways) and one minor tick per interval: majors
// 0.05 outside and inside the frame, minors half as long; the side's outward
// length is the longer. A single major tick gets no minor ticks.
TEST_F(TickDrawingTest, LengthsOrientationsAndMinorTicks) {
  MakeColumn(1, {1, 2, 3});
  MakeColumn(2, {2, 8});
  const std::vector<std::vector<double>> options = {{281, 0.05, 0.025}, {288, 3, 3}, {286, 0, 1}};
  Graph({{28, {1, 0, 0}, options}}, 1, 2);
  DrawFirstItem();
  ASSERT_EQ(mErrorState().IERROR, 0);
  const double bottom = F(0.2f);
  const auto majors = drawing_.LinesIn("Major"), minors = drawing_.LinesIn("Minor");
  ASSERT_EQ(majors.size(), 3u);
  EXPECT_NEAR(majors[0].points[0].y, bottom - 0.05, 1e-9);
  EXPECT_NEAR(majors[0].points[1].y, bottom + 0.05, 1e-9);
  // Midway between the majors; those beyond the outer majors fall outside.
  ASSERT_EQ(minors.size(), 2u);
  EXPECT_NEAR(minors[0].points[0].x, At(1.5, kX1, kX2), 1e-9);
  EXPECT_NEAR(minors[0].points[0].y, bottom - 0.025, 1e-9);
  EXPECT_NEAR(minors[0].points[1].y, bottom + 0.025, 1e-9);
  EXPECT_EQ(mGraphOptions().frame.side[0][0].outwardTickLength, 0.05);

  drawing_ = frametest::FrameDrawing{};
  const INT4 one = Block({2});
  Graph({{28, {1, 1, static_cast<double>(one)}, {{286, 0, 4}}}}, 1, 2);
  DrawFirstItem();
  EXPECT_EQ(Ticks(1, 1).size(), 1u);
  EXPECT_TRUE(drawing_.LinesIn("Minor").empty());
  EXPECT_EQ(mGraphOptions().frame.side[0][0].minorCount, 0);
}

// Eight ticks asked for over -1.8..0.3: the scale -1.8 to 0.3 by 0.3, where
// -1.8 + 6 x 0.3 leaves a residue of about -2.2e-16. That tick is placed and
// labelled at exactly zero: "0.0", not "-0.0".
TEST_F(TickDrawingTest, RoundingResidueBecomesZero) {
  MakeColumn(1, {1, 2, 3});
  MakeColumn(2, {-1.8, 0.3});
  Graph({{28, {2, 0, 0}, {{286, 8, 0}}}}, 1, 2);
  DrawFirstItem();
  ASSERT_EQ(mErrorState().IERROR, 0);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"-1.8", "-1.5", "-1.2", "-0.9", "-0.6", "-0.3", "0.0", "0.3"}));
}

// Date/time labels fitted to the room per label on the x axis (0.6 of the figure
// over the count): a sample wider than the room turns the labels 45 degrees, or
// 90 beyond 25 labels, aligned to their end; long or many labels shrink to 0.017
// (factor 0.5) or 0.025 (0.7). The y axis only shrinks (20 labels in place of 30).
// Texts measure 0.01 per character less half an "X": 0.005.
TEST_F(TickDrawingTest, DateTimeLabelsFitTheAxis) {
  struct Case {
    INT4 length, count, mayRotate, side;
    INT4 angle;
    double factor, size;
  };
  const Case cases[] = {
      {19, 12, 1, 1, 45, 0.5, F(0.017f)},  // twelve long labels
      {5, 26, 1, 1, 90, 0.7, F(0.025f)},   // 26 short ones
      {19, 3, 1, 1, 0, 1.0, 0.0},          // room enough: unchanged
      {5, 14, 1, 2, 45, 1.0, 0.0},         // side 2, turned the other way; short and few
      {5, 21, 0, 1, 0, 0.5, F(0.017f)},    // y axis: more than 20
      {7, 16, 0, 1, 0, 0.7, F(0.025f)},
  };
  const std::string sample(19, '0');
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + " " + std::to_string(c.count));
    mGraphOptions() = graphopt::GraphOptionState{};
    mTextState() = TextState{};
    mGraphOptions().tick.currentLabelSize = 0.0;
    mTickLabelState().lowSide = c.side == 1 ? 1 : 0;
    double factor = 0.0, shift = 0.0;
    INT4 angle = -1;
    GTICKFIT(W(), sample.c_str(), 1, c.length, c.count, 0, factor, angle, shift, c.mayRotate);
    EXPECT_EQ(angle, c.angle);
    EXPECT_EQ(factor, c.factor);
    EXPECT_EQ(mGraphOptions().tick.currentLabelSize, c.size);
    if (c.angle != 0) {
      EXPECT_EQ(mTextState().angle, c.angle);
      EXPECT_EQ(mGraphOptions().label.placement[0], c.side == 1 ? 1 : -1);
      EXPECT_EQ(mGraphOptions().label.placement[1], 0);
    }
  }
}

// Twelve days in a column of a long date/time format, twelve ticks asked for on x:
// one tick per day, each labelled with its date in the column's format; the
// labels (16 characters, 0.155 wide) do not fit 0.6 / 12 apart, so they turn 45
// degrees and shrink to 0.017.
TEST_F(TickDrawingTest, DateTimeAxisLabelsTheDates) {
  std::vector<double> days;
  for (INT4 i = 0; i < 12; ++i) days.push_back(40000 + i);
  MakeColumn(1, days);
  MakeColumn(2, std::vector<double>(12, 1.0));
  mTimeCls format;
  ASSERT_EQ(format.SetFormat("mm/dd/yyyy hh:mm"), 1);
  TimeFormatRecord record{};
  format.Pack(&record);
  mSetRCFormatType(VT_COL, 1, 3);
  mSetRCDateFmt(VT_COL, 1, &record);
  Graph({{28, {1, 0, 0}, {{286, 12, 0}}}}, 1, 2);
  DrawFirstItem();
  ASSERT_EQ(mErrorState().IERROR, 0);
  std::vector<std::string> dates;
  for (double day : days) {
    char text[81];
    INT4 n = 0;
    mFormatColValue(day, text, &n, 1, 81);
    dates.emplace_back(text, static_cast<size_t>(n));
  }
  ASSERT_EQ(dates[0].size(), 16u);
  EXPECT_EQ(Labels(), dates);
  EXPECT_EQ(mGraphOptions().tick.currentLabelSize, F(0.017f));
  EXPECT_EQ(mTextState().angle, 45);
}

}  // namespace
