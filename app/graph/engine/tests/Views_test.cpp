// Views and coordinates: the window a region's segment gets (whole figure, data
// region in figure or page units, none in a 3-D segment), the current view that
// maps figure coordinates into the window, and the text unit.
#include "graph/engine/Views.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "graph/engine/GraphUtilities.h"
#include "graph/engine/GraphWindowLibrary.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "interp/SessionServices.h"
#include "qvxservice.h"
#include "worksheet/tests/session_state_test_support.h"

namespace views_test {

// Records the windows set, with the user options of the open segment given.
class RecordedDrawing : public GraphDrawing {
 public:
  std::map<std::string, INT4> options;
  std::vector<std::vector<double>> windows;
  std::vector<std::string> calls;
  INT4 userOption(std::string_view name) override {
    const auto it = options.find(std::string(name));
    return it == options.end() ? 0 : it->second;
  }
  void unsetWindow() override { calls.push_back("unset"); }
  void setWindow(double l, double r, double b, double t) override {
    calls.push_back("window");
    windows.push_back({l, r, b, t});
  }
  void setWindowPattern(std::string_view pattern) override { calls.push_back(std::string(pattern)); }
  void closeSegment() override { calls.push_back("close"); }
};

class LandscapePage : public GraphWindowLibrary {
 public:
  INT4 opened = 0;
  void aspectRatio(INT4& w, INT4& h) override {
    w = 800;
    h = 600;
  }
  INT4 openWindowedParent() override { return ++opened; }
};

class ViewsTest : public qvxtest::FreshSessionTest {
 protected:
  void SetUp() override {
    drawingInstalled_.emplace(mGraphDrawing, mSetGraphDrawing, drawing_);
    pageInstalled_.emplace(mGraphWindowLibrary, mSetGraphWindowLibrary, page_);
  }
  RecordedDrawing drawing_;
  LandscapePage page_;
  std::optional<ServiceOverride<GraphDrawing>> drawingInstalled_;
  std::optional<ServiceOverride<GraphWindowLibrary>> pageInstalled_;
};

void ExpectWindow(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << i;
}

TEST_F(ViewsTest, WindowsOfRegions) {
  mAttributeCaches().lineType = 3;
  GSETVIEW(1);
  ExpectWindow(drawing_.windows.back(), {-1, 1, -1, 1});
  EXPECT_EQ(drawing_.calls, (std::vector<std::string>{"unset", "window", "clear", "close"}));
  EXPECT_EQ(page_.opened, 1);
  EXPECT_EQ(mAttributeCaches().lineType, -1);
  EXPECT_DOUBLE_EQ(mCurrentView().xr, 1.0);
  EXPECT_DOUBLE_EQ(mCurrentView().height, 0.75);

  const INT4 data = GCLIPREG({0.2, 0.8, 0.2, 0.8}, 1);
  drawing_.options["ViewInFigureCoord"] = 1;
  GSETVIEW(data);
  ExpectWindow(drawing_.windows.back(), {-0.6, 0.6, -0.6, 0.6});
  EXPECT_NEAR(mCurrentView().xl, 0.2, 1e-12);
  EXPECT_NEAR(mCurrentView().width, 0.6, 1e-12);
  EXPECT_NEAR(mCurrentView().height, 0.45, 1e-12);

  // Within a figure region of the left half: relative to it, or in page units.
  double* f = mGraphOptions().regions.figure;
  f[3] = 0.5;
  const INT4 left = GCLIPREG({0.1, 0.4, 0.2, 0.8}, 1);
  GSETVIEW(left);
  ExpectWindow(drawing_.windows.back(), {-0.6, 0.6, -0.6, 0.6});
  drawing_.options["ViewInFigureCoord"] = 0;
  GSETVIEW(left);
  ExpectWindow(drawing_.windows.back(), {-0.8, -0.2, -0.6, 0.6});
}

// The frame and the data labels draw in the window of the figure's own segment,
// which the Figure Box step set: for a figure region of the left half and 0 to 0.9
// up, clipped, the region in page units, (2 x - 1) each way: -1 to 0 across and -1
// to 0.8 up, with the figure filling the view; without figure clipping the whole
// page, in which the figure is the left half and 0.9 of the height.
TEST_F(ViewsTest, TheFigureViewIsTheRegionTheFigureIsShownIn) {
  double* f = mGraphOptions().regions.figure;  // x-min, y-min, z-min, x-max, y-max, z-max
  f[3] = 0.5, f[4] = 0.9;
  ClipRegionTable& t = mClipRegions();
  t.figure = GCLIPREG({0.0, 0.5, 0.0, 0.9}, 1);
  mSetFigureView();
  ExpectWindow(drawing_.windows.back(), {-1.0, 0.0, -1.0, 0.8});
  EXPECT_DOUBLE_EQ(mCurrentView().xl, 0.0);
  EXPECT_DOUBLE_EQ(mCurrentView().xr, 1.0);
  EXPECT_DOUBLE_EQ(mCurrentView().yb, 0.0);
  EXPECT_DOUBLE_EQ(mCurrentView().yt, 1.0);
  t.figure = 1;
  mSetFigureView();
  ExpectWindow(drawing_.windows.back(), {-1.0, 1.0, -1.0, 1.0});
  EXPECT_DOUBLE_EQ(mCurrentView().xr, 2.0);
  EXPECT_DOUBLE_EQ(mCurrentView().yt, 1.0 / 0.9);
}

TEST_F(ViewsTest, DataWindowOfTheEffectiveDataRegion) {
  // A figure region of the left half; the effective data region 0.25 to 0.75 of
  // its width and 0.2 to 0.8 of its height.
  mGraphOptions().regions.figure[3] = 0.5;
  PanelScales& p = mPanelScales();
  p.regionStart[0] = 0.25, p.regionEnd[0] = 0.75;
  p.regionStart[1] = 0.2, p.regionEnd[1] = 0.8;
  GDATAWIN();
  const ClipRegionTable& t = mClipRegions();
  EXPECT_EQ(t.nextFree, 3);
  EXPECT_DOUBLE_EQ(t.x0[1], 0.125);
  EXPECT_DOUBLE_EQ(t.x1[1], 0.375);
  EXPECT_DOUBLE_EQ(t.y0[1], 0.2);
  EXPECT_DOUBLE_EQ(t.y1[1], 0.8);
  EXPECT_DOUBLE_EQ(mCurrentView().xl, 0.25);
  EXPECT_DOUBLE_EQ(mCurrentView().xr, 0.75);
  GDATAWIN();  // the same rectangle keeps its number
  EXPECT_EQ(t.nextFree, 3);
  // Without data clipping the current clipping region serves: here the figure.
  mGraphOptions().switches.dataClipping = 0;
  GDATAWIN();
  EXPECT_EQ(mCurrentView().xl, 0.0);
  EXPECT_EQ(mCurrentView().xr, 2.0);  // the whole page in the half-page figure
}

TEST_F(ViewsTest, ThreeDimensionalSegmentGetsNoWindow) {
  drawing_.options["3D"] = 1;
  GSETVIEW(1);
  EXPECT_TRUE(drawing_.windows.empty());
  EXPECT_EQ(page_.opened, 0);
}

// A 3-D graph in a figure region (a FIGURE subcommand, a layout panel) views the
// figure's own region as the whole figure, relative to it whatever its segment's
// "ViewInFigureCoord" (0, inherited from the Figure segment), so that it keeps the
// whole window; a smaller region is still the view's internal error.
TEST_F(ViewsTest, AThreeDimensionalGraphInAFigureRegionKeepsTheWholeWindow) {
  drawing_.options["3D"] = 1;
  const ClipRect figures[] = {{0.1, 0.6, 0.1, 0.7}, {0.0, 0.5, 0.0, 1.0}, {0.5, 1.0, 0.0, 0.5}};
  for (const ClipRect& r : figures) {
    double* f = mGraphOptions().regions.figure;  // x-min, y-min, z-min, x-max, y-max, z-max
    f[0] = r.x0, f[3] = r.x1, f[1] = r.y0, f[4] = r.y1;
    GSETVIEW(GCLIPREG(r, 1));
    EXPECT_TRUE(drawing_.windows.empty());
    EXPECT_TRUE(mSessionTranscript().empty()) << mSessionTranscript().front();
    EXPECT_DOUBLE_EQ(mCurrentView().xl, 0.0);
    EXPECT_DOUBLE_EQ(mCurrentView().xr, 1.0);
    EXPECT_DOUBLE_EQ(mCurrentView().yb, 0.0);
    EXPECT_DOUBLE_EQ(mCurrentView().yt, 1.0);
  }
  // The left half of the last figure: the window would be -1 to 0 across.
  GSETVIEW(GCLIPREG({0.5, 0.75, 0.0, 0.5}, 1));
  EXPECT_TRUE(drawing_.windows.empty());
  EXPECT_EQ(mSessionTranscript(), (std::vector<std::string>{"* ASSERTION FAILED IN MODULE GVIEW    AT LINE 450000"}));
}

TEST_F(ViewsTest, FigureCoordinatesIntoTheWindow) {
  mCurrentView() = {0.2, 0.8, 0.1, 0.6, 1, 1};
  double u = 0, v = 0, w = 0;
  GTOWIN(0.2, 0.6, 3.0, u, v, w);
  EXPECT_DOUBLE_EQ(u, -0.99995);
  EXPECT_DOUBLE_EQ(v, 0.99995);
  EXPECT_EQ(w, 3.0);
  GTOWIN(0.5, 0.35, 0, u, v, w);
  EXPECT_NEAR(u, 0.0, 1e-15);
  EXPECT_NEAR(v, 0.0, 1e-15);
}

TEST_F(ViewsTest, ClampAndTextUnit) {
  EXPECT_EQ(GCLAMP(5, 0, 10), 5);
  EXPECT_EQ(GCLAMP(-1, 0, 10), 0);
  EXPECT_EQ(GCLAMP(11, 0, 10), 10);
  EXPECT_EQ(GCLAMP(5, 5, 10), 5);
  // The whole figure on a landscape page: the square root of the height factor.
  EXPECT_DOUBLE_EQ(GTEXTSCALE(), std::sqrt(0.75));
}

}  // namespace views_test
