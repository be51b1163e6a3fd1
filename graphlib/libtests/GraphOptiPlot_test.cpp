// The optimization plot window: its plot region, scrolling by whole cells, the
// window and segments it is made with, and one sub-plot's lines.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GraphOptiPlot.h"
#include "GraphTestHost.h"

// The host's optimization object and its call-backs, as the program exports them.
namespace {
int g_plotObject = 0;
std::vector<std::pair<INT4, float>> g_reportedX;
INT4 g_info[4] = {6, 3, 4, 8};  // f, F, r, R
}  // namespace
extern "C" __declspec(dllexport) void* mGetCurOptiPtr() { return &g_plotObject; }
extern "C" __declspec(dllexport) void mSetOptiXVal(INT4 column, float x) { g_reportedX.emplace_back(column, x); }
extern "C" __declspec(dllexport) void mGetOptiPlotInfo(INT4* f, INT4* F, INT4* r, INT4* R) {
  *f = g_info[0];
  *F = g_info[1];
  *r = g_info[2];
  *R = g_info[3];
}

namespace {
using graphtest::GraphHost;

TEST(OptiPlotLayout, ThePlotRegionKeepsCellsTheirSize) {
  // right = 1 - (1.7 / f)(f - F) when F < f, bottom = (1.7 / r)(r - R) - 1 when
  // R < r; both less the 0.005 gap.
  struct Case {
    OptiCounts counts;
    float right, bottom;
  } cases[] = {
      {{3, 8, 6, 4}, 0.145F, -0.995F},   // three of six places: 1 - 1.7 / 2 = 0.15
      {{6, 4, 6, 4}, 0.995F, -0.995F},   // exactly filled
      {{9, 2, 6, 4}, 0.995F, -0.145F},   // two of four rows: 1.7 / 2 - 1 = -0.15
      {{1, 1, 4, 4}, -0.28F, 0.28F},     // 1 - 1.7 * 3 / 4 = -0.275, 1.7 * 3 / 4 - 1 = 0.275
  };
  for (const Case& c : cases) {
    const OptiRegion r = mOptiPlotRegion(c.counts);
    EXPECT_FLOAT_EQ(r.left, -0.7F);
    EXPECT_FLOAT_EQ(r.top, 0.7F);
    EXPECT_NEAR(r.right, c.right, 1e-5) << c.counts.factors;
    EXPECT_NEAR(r.bottom, c.bottom, 1e-5) << c.counts.responses;
  }
}

TEST(OptiPlotLayout, ScrollingMovesByWholeCells) {
  struct Case {
    INT4 code, thumb, p, visible, total, next;
  } cases[] = {
      // eight responses, four visible rows: page down by three (visible - 1), then by one
      {SB_PAGEDOWN, 0, 0, 4, 8, 3},
      {SB_PAGEDOWN, 0, 3, 4, 8, 4},
      {SB_PAGEDOWN, 0, 4, 4, 8, 4},
      {SB_LINEDOWN, 0, 4, 4, 8, 4},
      {SB_LINEDOWN, 0, 2, 4, 8, 3},
      {SB_LINEUP, 0, 0, 4, 8, 0},   // at the top nothing moves
      {SB_LINEUP, 0, 3, 4, 8, 2},
      {SB_PAGEUP, 0, 4, 4, 8, 1},   // r <= p: back by r - 1
      {SB_PAGEUP, 0, 2, 4, 8, 0},   // p < r: back to the top
      {SB_PAGEUP, 0, 0, 4, 8, 0},
      {SB_THUMBPOSITION, 2, 0, 4, 8, 2},
      {SB_THUMBPOSITION, 9, 0, 4, 8, 4},  // never past the last place
      {SB_THUMBTRACK, 3, 1, 4, 8, 1},     // tracking alone moves nothing
      {SB_PAGEDOWN, 0, 0, 2, 3, 1},       // two visible: page steps of one
  };
  for (const Case& c : cases)
    EXPECT_EQ(mOptiScrollPosition(true, c.code, c.thumb, c.p, c.visible, c.total), c.next)
        << c.code << " at " << c.p;
  // Columns page the same way: ten factors, three visible.
  EXPECT_EQ(mOptiScrollPosition(false, SB_PAGEUP, 0, 5, 3, 10), 3);
  EXPECT_EQ(mOptiScrollPosition(false, SB_PAGEUP, 0, 2, 3, 10), 0);
  EXPECT_EQ(mOptiScrollPosition(false, SB_PAGEDOWN, 0, 6, 3, 10), 7);
}

class OptiPlotWindow : public GraphHost {
 protected:
  // An optimization plot of F factors and R responses with f and r visible places.
  HWND Plot(INT4 F, INT4 R, INT4 f, INT4 r) {
    const double width = 1, height = 0.75;
    INT4 flag = 0;
    HM_CREATE_OPTIPLOT(&width, &height, &flag, &F, &R, &f, &r);
    EXPECT_EQ(flag, 1);
    HWND window = static_cast<HWND>(mGraphWindowState().building);
    HM_DONE_CREATING_OPTIPLOT();
    HM_SHOW_GRAPH_WINDOW();
    return window;
  }
  static std::string Option(const char* path, const char* name) {
    char text[64] = {};
    mDLShowUserOptionOf(path, name, text, sizeof text);
    std::string s = text;
    s.erase(0, s.find_first_not_of(' '));
    return s;
  }
  static void Window(const char* path, float (&w)[4]) {
    mDLOpenSegment(path);
    mDLShowWindow(&w[0], &w[1], &w[2], &w[3]);
    mDLCloseSegment();
  }
};

TEST_F(OptiPlotWindow, IsMadeWithItsCountsSegmentsAndScrollBars) {
  HWND plot = Plot(3, 8, 6, 4);
  ASSERT_TRUE(IsWindow(plot));
  EXPECT_EQ(mIsOptiPlot(plot), 1);
  EXPECT_EQ(mGetMROpt(plot), &g_plotObject);
  const LONG style = GetWindowLongA(plot, GWL_STYLE);
  EXPECT_FALSE(style & WS_HSCROLL);  // three factors fit six places
  EXPECT_TRUE(style & WS_VSCROLL);   // eight responses do not fit four rows
  INT lo = -1, hi = -1;
  GetScrollRange(plot, SB_VERT, &lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 4);
  mGraphMakeCurrent(plot);
  EXPECT_EQ(Option("?Current", "OptiPlot"), "1");
  EXPECT_EQ(Option("?Current", "OptiNumFactors"), "3");
  EXPECT_EQ(Option("?Current", "OptiNumResps"), "8");
  EXPECT_EQ(Option("?Current", "OptiVisFactors"), "6");
  EXPECT_EQ(Option("?Current", "OptiVisResps"), "4");
  EXPECT_EQ(Option("?Current/annotation", "TopLayer"), "1");
  float w[4];
  Window("?Current/plot", w);
  EXPECT_NEAR(w[0], -0.7, 1e-5);
  EXPECT_NEAR(w[1], 0.145, 1e-5);
  EXPECT_NEAR(w[2], -0.995, 1e-5);
  EXPECT_NEAR(w[3], 0.7, 1e-5);
  Window("?Current/dlabel", w);
  EXPECT_NEAR(w[0], -0.997, 1e-5);
  EXPECT_NEAR(w[1], -0.7, 1e-5);
  EXPECT_NEAR(w[2], 0.7, 1e-5);
  EXPECT_NEAR(w[3], 0.997, 1e-5);
  const OptiCounts c = mOptiReadCounts();
  EXPECT_EQ(c.factors, 3);
  EXPECT_EQ(c.visibleResponses, 4);
}

TEST_F(OptiPlotWindow, TheScrollBarMovesByRows) {
  g_info[0] = 6, g_info[1] = 3, g_info[2] = 4, g_info[3] = 8;
  HWND plot = Plot(3, 8, 6, 4);
  SendMessageA(plot, WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(GetScrollPos(plot, SB_VERT), 0);
  SendMessageA(plot, WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(GetScrollPos(plot, SB_VERT), 3);
  SendMessageA(plot, WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(GetScrollPos(plot, SB_VERT), 4);
  SendMessageA(plot, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1), 0);
  EXPECT_EQ(GetScrollPos(plot, SB_VERT), 1);
  // Saving brings the cells home.
  mOptiPlotHome(plot);
  EXPECT_EQ(GetScrollPos(plot, SB_VERT), 0);
}

TEST_F(OptiPlotWindow, ASubPlotHasItsFrameCurveAndLines) {
  HWND plot = Plot(2, 2, 6, 4);
  mGraphMakeCurrent(plot);
  g_reportedX.clear();
  // Cell of row 0, column 1: x from 1 to 2, y from R - 0 = 2 to 3.
  const double xs[] = {10, 15, 20}, ys[] = {0, 5, 10};
  mOptiGenSubplot(1, 2, 2, 0, 1, 3, 0, 10, 15, 2.5, xs, ys);
  // The factor line at (15 - 10) / 10 × 0.9 + 1 + 0.05 = 1.5, reported to the host.
  ASSERT_EQ(g_reportedX.size(), 1U);
  EXPECT_EQ(g_reportedX[0].first, 1);
  EXPECT_NEAR(g_reportedX[0].second, 1.5, 1e-5);
  EXPECT_EQ(Option("?Current/plot/FactLine1", "OptiLine"), "1");
  mDLOpenSegment("?Current/plot/FactLine1");
  INT4 value = -1;
  mDLShowUserValue(&value);
  mDLCloseSegment();
  EXPECT_EQ(value, 1);
  std::vector<INT4> lines;
  char kind[32];
  INT4 key = 0;
  mDLBeginContentsSearch("?Current/plot/FactLine1", "lines");
  while (mDLFindContents(kind, &key, sizeof kind)) lines.push_back(key);
  mDLEndContentsSearch();
  ASSERT_EQ(lines.size(), 1U);
  float p[6];
  mDLShowLine(lines[0], p);
  EXPECT_NEAR(p[0], 1.5, 1e-5);
  EXPECT_NEAR(p[1], -10, 1e-5);
  EXPECT_NEAR(p[4], 12, 1e-5);  // R + 10
  // Column 1 draws no response line; column 0 does, at (2.5 - 0) / 10 × 0.9 + y0 + 0.05.
  EXPECT_EQ(mDLShowExistenceOf("?Current/plot/OptiLine", "self"), 0);
  mOptiGenSubplot(0, 2, 2, 1, 0, 3, 0, 10, 15, 2.5, xs, ys);
  EXPECT_EQ(g_reportedX.size(), 1U);  // no report without the flag, no factor line below row 0
  EXPECT_EQ(mDLShowExistenceOf("?Current/plot/FactLine0", "self"), 0);
  lines.clear();
  mDLBeginContentsSearch("?Current/plot/OptiLine", "lines");
  while (mDLFindContents(kind, &key, sizeof kind)) lines.push_back(key);
  mDLEndContentsSearch();
  ASSERT_EQ(lines.size(), 1U);
  mDLShowLine(lines[0], p);
  EXPECT_NEAR(p[1], 0.225 + 1 + 0.05, 1e-5);  // row 1: y0 = R - 1 = 1
  EXPECT_NEAR(p[3], 2, 1e-5);                 // across all F = 2 columns
  // A flat curve (one x value) is drawn without dividing by zero.
  const double flat[] = {4, 4};
  mOptiGenSubplot(0, 2, 2, 0, 0, 2, 1, 1, 4, 1, flat, flat);
  mClearOptiPlot();
  lines.clear();
  mDLBeginContentsSearch("?Current/plot/...", "lines, polylines");
  while (mDLFindContents(kind, &key, sizeof kind)) lines.push_back(key);
  mDLEndContentsSearch();
  EXPECT_TRUE(lines.empty());
}

}  // namespace
