// Graph begin and finish drawn for real and compared with outlines of the
// segment tree written by hand (see graph_outline_test_support.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qvxmessages.h"
#include "compute/ErrorRecorder.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/tests/graph_outline_test_support.h"
#include "qvxdraw.h"

namespace {

using outlinetest::GraphOutlineTest;
using outlinetest::Lines;

// The polygon of the figure box, 0 to 1 both ways, in window units.
const std::string kFigureBox[2] = {
    "        (unnamed)",
    "          polygon (-0.99995, -0.99995) (0.99995, -0.99995) (0.99995, 0.99995) (-0.99995, 0.99995) "
    "(-0.99995, -0.99995)"};

// One two-dimensional graph of an empty request: the picture's options (the graph
// editor's first, set when the window was made), the editor's "handle" and "ghost", "grid",
// the lights include, "Figure1" with its regions in the order of the finish, the
// figure box through (0, 0) to (1, 1) and the data box through 0.2 to 0.8, each in
// window units: 2 x - 1 times 0.99995. Each box drawn is marked "SolidFill", the
// drawing library's face pattern being "solid" when none is set. The legend laid
// out no row, so its box segment is empty.
TEST_F(GraphOutlineTest, OneGraph) {
  grtest::WriteRequest({}, 1, mWorkArea());
  GBEGIN(mWorkArea());
  GFINISH(mWorkArea());
  ASSERT_EQ(mErrorState().IERROR, 0);
  const Lines expected = {
      "?Picture {angle=0,arrowdir=0,arrowstyle=0,polygon=0,isdata=0,"
      "qvx aspect ratio=1,graphicsversion=5,optiplot=0,toplayer=0,textfollowpath=1,ldfill=0,"
      "solidfill=0,3d=0,usebitmap=0,canbrush=0,brushrows=0,light scaling=0.00000} "
      "heuristics no related selection limit window -1 1 -1 1",
      "  handle",
      "  ghost",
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
      "      legend box",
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
      "?Picture {angle=0,arrowdir=0,arrowstyle=0,polygon=0,isdata=0,"
      "qvx aspect ratio=1,graphicsversion=5,optiplot=0,toplayer=0,textfollowpath=1,ldfill=0,"
      "solidfill=0,3d=0,usebitmap=0,canbrush=0,brushrows=0,light scaling=2.32500} "
      "heuristics no related selection limit window -1 1 -1 1",
      "  handle",
      "  ghost",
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
      "      legend box",
      "      legend {viewinfigurecoord=1} window -1 1 -1 1",
      "    object {3d=1} heuristics hidden surfaces=on rendering options hsr algorithm=painters",
      "      data {isdata=1} rendering options lighting interpolation=(faces=off,edges=off)",
      "    labels window -1 1 -1 1",
      "    annotation window -1 1 -1 1",
      "  annotation {toplayer=1} window -1 1 -1 1",
  };
  EXPECT_EQ(PictureOutline(), expected);
  EXPECT_EQ(OpenSegments(), 0);
}

// The lines of the legend box segment in the picture's outline.
Lines LegendBoxLines(const Lines& outline) {
  Lines box;
  bool inside = false;
  for (const std::string& line : outline) {
    if (line.rfind("      legend box", 0) == 0) inside = true;
    else if (line.rfind("      legend {", 0) == 0) break;
    if (inside) box.push_back(line);
  }
  return box;
}

// A legend that laid out rows (here its extents are widened as the legend drawer
// widens them: right to 0.87, the running position down to 0.77) is framed from its
// corner (0.82, 0.8) to 0.005 beyond its right extent and below its running
// position: x 0.82 to 0.875 and y 0.765 to 0.8, in window units 2 x - 1 times
// 0.99995.
TEST_F(GraphOutlineTest, ALegendWithRowsIsFramed) {
  grtest::WriteRequest({}, 1, mWorkArea());
  GBEGIN(mWorkArea());
  graphopt::LegendOptions& legend = mGraphOptions().legend;
  legend.five[0] = mGraphBuild().legendCorner[0] + 0.05;
  legend.region[1] = 0.77;
  GFINISH(mWorkArea());
  ASSERT_EQ(mErrorState().IERROR, 0);
  EXPECT_EQ(LegendBoxLines(PictureOutline()),
            (Lines{"      legend box {solidfill=1}", "        (unnamed)",
                   "          polygon (0.63997, 0.52997) (0.74996, 0.52997) (0.74996, 0.59997) (0.63997, 0.59997) "
                   "(0.63997, 0.52997)"}));
}

// The graph as rendered, at several sizes: without legend rows nothing is drawn
// between the data region's right edge (0.8) and the figure's (1): every pixel of
// the strip from 0.81 to 0.99 across, 0.01 to 0.99 up, has the colour of the
// strip's first pixel (an empty legend's box, a square of 0.005 at (0.82, 0.8),
// was drawn there).
TEST_F(GraphOutlineTest, NothingIsDrawnRightOfTheDataRegionWithoutALegend) {
  grtest::WriteRequest({}, 1, mWorkArea());
  GBEGIN(mWorkArea());
  GFINISH(mWorkArea());
  ASSERT_EQ(mErrorState().IERROR, 0);
  for (int side : {200, 300, 600}) {
    std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4);
    ASSERT_EQ(qd_render_to_buffer("?Picture", side, side, rgba.data()), 1) << side;
    const auto pixel = [&](int x, int y) {
      const size_t at = (static_cast<size_t>(y) * side + x) * 4;
      return std::vector<uint8_t>(rgba.begin() + at, rgba.begin() + at + 3);
    };
    const int left = static_cast<int>(0.81 * side), right = static_cast<int>(0.99 * side);
    const int top = static_cast<int>(0.01 * side), bottom = static_cast<int>(0.99 * side);
    const std::vector<uint8_t> background = pixel(left, top);
    int differing = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) differing += pixel(x, y) != background ? 1 : 0;
    EXPECT_EQ(differing, 0) << side;
  }
}

// An error while the graph is built: the window is cancelled with its picture.
TEST_F(GraphOutlineTest, AnErrorCancelsTheWindow) {
  grtest::WriteRequest({}, 1, mWorkArea());
  GBEGIN(mWorkArea());
  ASSERT_EQ(qd_show_existence_of("?Picture", "self"), 1);
  REPERR(msg::kInsufficientStorage, sev::kSevere);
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
