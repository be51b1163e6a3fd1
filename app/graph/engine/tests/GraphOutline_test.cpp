// Graph begin and finish drawn for real: the graph window library qvxgraf.dll
// makes the window in a test MDI frame on the X display, the drawing library
// keeps the segment tree, and the tree under "?Picture" is written as an outline
// (one line per segment: its name, its own user options in braces, heuristics,
// rendering options and window, and its polygons with their points in window
// units) and compared with an
// outline written by hand. The drawing library keeps user options with their
// names in lower case and their blanks collapsed, "name=value" joined by commas;
// other options the same with their values in lower case too, and the items of an
// option's list merged.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/WindowSideState.h"
#include "compute/tests/work_area_test_support.h"
#include "graph/elements/GraphDrawingBridge.h"
#include "graph/engine/GraphEngineServices.h"
#include "graph/engine/GraphUtilities.h"
#include "graph/engine/Views.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/tests/graph_request_test_support.h"
#include "graph/engine/tests/graph_window_host_test_support.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "graph/engine/tools/TextTools.h"
#include "graph/engine/tools/TrueTypeFonts.h"
#include "interp/InterpreterAccess.h"
#include "interp/InterpreterState.h"
#include "qvxdraw.h"
#include "qvxgraf.h"
#include "qvxservice.h"

namespace {

using Lines = std::vector<std::string>;

using grhost::Fonts;

std::string Last(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The outline of the open segment and everything below it.
void Outline(qd_key key, const std::string& name, INT4 depth, Lines& out) {
  qd_open_segment_by_key(key);
  std::string line(static_cast<size_t>(2 * depth), ' ');
  line += name;
  char text[1024] = {};
  if (qd_show_existence("user options") > 0) {
    qd_show_user_options(text, sizeof text);
    line += std::string(" {") + text + "}";
  }
  for (const char* kind : {"heuristics", "rendering options"}) {
    if (qd_show_existence(kind) == 0) continue;
    kind == std::string("heuristics") ? qd_show_heuristics(text, sizeof text) : qd_show_rendering_options(text, sizeof text);
    line += std::string(" ") + kind + " " + text;
  }
  if (qd_show_existence("window") > 0) {
    float w[4] = {};
    qd_show_window(&w[0], &w[1], &w[2], &w[3]);
    char window[96];
    std::snprintf(window, sizeof window, " window %g %g %g %g", w[0], w[1], w[2], w[3]);
    line += window;
  }
  out.push_back(line);
  struct Content {
    std::string kind;
    qd_key key;
  };
  std::vector<Content> contents;
  qd_begin_contents_search(".", "polygons, segments");
  char kind[64];
  qd_key item = 0;
  while (qd_find_contents(kind, sizeof kind, &item)) contents.push_back({kind, item});
  qd_end_contents_search();
  for (const Content& c : contents) {
    if (c.kind == "segment") {
      char path[512] = {};
      qd_show_segment(c.key, path, sizeof path);
      std::string child = Last(path);
      Outline(c.key, child.empty() || child[0] == '@' ? "(unnamed)" : child, depth + 1, out);
      continue;
    }
    int count = 0;
    float points[3 * 16] = {};
    qd_show_polygon(c.key, &count, points);
    std::string polygon(static_cast<size_t>(2 * depth + 2), ' ');
    polygon += "polygon";
    for (int i = 0; i < count && i < 16; ++i) {
      char point[48];
      std::snprintf(point, sizeof point, " (%.5f, %.5f)", points[3 * i], points[3 * i + 1]);
      polygon += point;
    }
    out.push_back(polygon);
  }
  qd_close_segment();
}

class GraphOutlineTest : public worktest::WorkAreaTest {
 protected:
  static void SetUpTestSuite() { grhost::StartHost(); }
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    mInstallGraphDrawingBridge();
    fontsInstalled_.emplace(mTrueTypeFonts, mSetTrueTypeFonts, fonts_);
    grtest::ResetGraphBuild();
  }
  void TearDown() override {
    mInterpreterState().CancelLatch = 0;
    mSetCancelRequested(MFALSE);
    fontsInstalled_.reset();
    mSetGraphDrawing(nullptr);
    worktest::WorkAreaTest::TearDown();
  }
  // The outline of the picture of the graph window last made.
  static Lines PictureOutline() {
    Lines out;
    const qd_key picture = qd_open_segment("?Picture");
    qd_close_segment();
    Outline(picture, "?Picture", 0, out);
    return out;
  }
  static INT4 OpenSegments() {
    qd_begin_open_segment_search();
    const INT4 n = qd_show_open_segment_count();
    qd_end_open_segment_search();
    return n;
  }

  Fonts fonts_;
  std::optional<ServiceOverride<TrueTypeFonts>> fontsInstalled_;
};

// The polygons of the figure box, 0 to 1 both ways, and of the legend box of the
// default data region (below), in window units.
const std::string kFigureBox[2] = {
    "        (unnamed)",
    "          polygon (-0.99995, -0.99995) (0.99995, -0.99995) (0.99995, 0.99995) (-0.99995, 0.99995) "
    "(-0.99995, -0.99995)"};
const std::string kLegendBox[2] = {
    "        (unnamed)",
    "          polygon (0.63997, 0.58997) (0.64997, 0.58997) (0.64997, 0.59997) (0.63997, 0.59997) "
    "(0.63997, 0.58997)"};

// One two-dimensional graph of an empty request: the picture's options, "grid",
// the lights include, "Figure1" with its regions in the order of the finish, the
// figure box through (0, 0) to (1, 1), the data box through 0.2 to 0.8 and the
// legend box from the corner 0.02 right of the data region (0.82, 0.8) to 0.005
// right and down, each in window units: 2 x - 1 times 0.99995. Each box segment is
// marked "SolidFill", the drawing library's face pattern being "solid" when none is
// set.
TEST_F(GraphOutlineTest, OneGraph) {
  grtest::WriteRequest({}, 1, mWorkArea());
  GBEGIN(mWorkArea());
  GFINISH(mWorkArea());
  ASSERT_EQ(mErrorState().IERROR, 0);
  const Lines expected = {
      "?Picture {qvx aspect ratio=1,graphicsversion=5,optiplot=0,toplayer=0,textfollowpath=1,ldfill=0,"
      "solidfill=0,3d=0,usebitmap=0,canbrush=0,brushrows=0,light scaling=0.00000} window -1 1 -1 1",
      "  grid",
      "  include",
      "    lights",
      "  figure1 {viewinfigurecoord=0} window -1 1 -1 1",
      "    region",
      "      figure box {solidfill=1}",
      kFigureBox[0],
      kFigureBox[1],
      "      data box {solidfill=1}",
      "        (unnamed)",
      "          polygon (-0.59997, -0.59997) (0.59997, -0.59997) (0.59997, 0.59997) (-0.59997, 0.59997) "
      "(-0.59997, -0.59997)",
      "      legend box {solidfill=1}",
      kLegendBox[0],
      kLegendBox[1],
      "      legend {viewinfigurecoord=1} window -1 1 -1 1",
      "    object",
      "      frame window -1 1 -1 1",
      "        tick",
      "        grid",
      "        reference",
      "        axis",
      "      data {viewinfigurecoord=1,isdata=1} window -1 1 -1 1",
      "    labels window -1 1 -1 1",
      "    annotation window -1 1 -1 1",
      "  annotation {toplayer=1} window -1 1 -1 1",
  };
  EXPECT_EQ(PictureOutline(), expected);
  EXPECT_EQ(mGraphBuild().windowOpen, 0);
  EXPECT_EQ(OpenSegments(), 0);
}

// A three-dimensional graph with two lights: the lights segment with a numbered
// light each and the scaling 2 x 1.1625 (red and blue) on the picture, no data box,
// and the object with its hidden surfaces and its data with the lighting.
TEST_F(GraphOutlineTest, ThreeDimensionalGraph) {
  const grtest::Item red{59, {1, 1, 1}, {{591, 2}}}, blue{59, {-1, 0, 1}, {{591, 4}}};
  grtest::WriteRequest({red, blue}, 1, mWorkArea());
  mGraphOptions().switches.graphFamily = 3;
  GBEGIN(mWorkArea());
  GFINISH(mWorkArea());
  ASSERT_EQ(mErrorState().IERROR, 0);
  const Lines expected = {
      "?Picture {qvx aspect ratio=1,graphicsversion=5,optiplot=0,toplayer=0,textfollowpath=1,ldfill=0,"
      "solidfill=0,3d=0,usebitmap=0,canbrush=0,brushrows=0,light scaling=2.32500} window -1 1 -1 1",
      "  grid",
      "  include",
      "    lights",
      "      light1",
      "      light2",
      "  figure1 {viewinfigurecoord=0} window -1 1 -1 1",
      "    region",
      "      figure box {solidfill=1}",
      kFigureBox[0],
      kFigureBox[1],
      "      data box",
      "      legend box {solidfill=1}",
      kLegendBox[0],
      kLegendBox[1],
      "      legend {viewinfigurecoord=1} window -1 1 -1 1",
      "    object {3d=1} heuristics hidden surfaces=on rendering options hsr algorithm=painters",
      "      data {isdata=1} rendering options lighting interpolation=(faces=off,edges=off)",
      "    labels window -1 1 -1 1",
      "    annotation window -1 1 -1 1",
      "  annotation {toplayer=1} window -1 1 -1 1",
  };
  EXPECT_EQ(PictureOutline(), expected);
  EXPECT_EQ(OpenSegments(), 0);
  mGraphOptions().switches.graphFamily = 2;
}

// An error while the graph is built: the window is cancelled with its picture.
TEST_F(GraphOutlineTest, AnErrorCancelsTheWindow) {
  grtest::WriteRequest({}, 1, mWorkArea());
  GBEGIN(mWorkArea());
  ASSERT_EQ(qd_show_existence_of("?Picture", "self"), 1);
  REPERR(29, 4);
  GFINISH(mWorkArea());
  EXPECT_EQ(qd_show_existence_of("?Picture", "self"), 0);
  EXPECT_EQ(OpenSegments(), 0);
}

// An interrupt between two overlaid panels: the window is cancelled and nothing
// stays open.
TEST_F(GraphOutlineTest, InterruptBetweenPanels) {
  grtest::WriteRequest({}, 2, mWorkArea());
  mGraphOptions().switches.overlay = 1;
  GBEGIN(mWorkArea());
  GFINISH(mWorkArea());
  ASSERT_EQ(mGraphBuild().windowOpen, 1);
  ASSERT_GT(OpenSegments(), 0);
  mSetCancelRequested(MTRUE);
  EXPECT_EQ(GCANCELCHK(), 1);
  EXPECT_EQ(mGraphBuild().windowOpen, 0);
  EXPECT_EQ(OpenSegments(), 0);
  EXPECT_EQ(qd_show_existence_of("?Picture", "self"), 0);  // the window went with its picture
}

}  // namespace
