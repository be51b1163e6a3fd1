// A chart's bars drawn for real between the graph's begin and finish, the bar
// rectangles read back from the tree under "?Picture". The panel's scales are set
// by hand: X 0 to 4 and Y 0 to 8, so that data (u, v) lies in the data window at
// ((u / 2 - 1) x 0.99995, (v / 4 - 1) x 0.99995), kept in single precision.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/elements/LineElements.h"
#include "graph/engine/GraphRequest.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/layout/RequestItems.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/tests/graph_outline_test_support.h"
#include "interp/InterpreterAccess.h"
#include "interp/Messages.h"
#include "interp/ParsedCommand.h"
#include "interp/SessionServices.h"
#include "worksheet/VariableRef.h"

namespace bar_outline_test {

using outlinetest::Lines;

class BarOutlineTest : public outlinetest::GraphOutlineTest {
 protected:
  // A chart of one BAR item without grouping, its bars at the positions with the
  // tops, drawn with the number of bars per cluster; the polygons of the data.
  static Lines Draw(const std::vector<double>& positions, const std::vector<double>& tops, INT4 clusterBars) {
    WorkArea& W = mWorkArea();
    std::copy_n("CHAR", 4, mParsedCommand().MainCommandWord.begin());
    mSetGraphCommandWord("CHAR");
    grtest::WriteRequest({{70, {0, 0}, {}}}, 1, W);
    outlinetest::LoadItemXY(positions, tops, W);
    const graphopt::ChartGrouping chart = mGraphOptions().other.chart;
    const graphopt::AttrList width = mGraphOptions().bar.width;
    GBEGIN(W);
    mGraphOptions().other.chart = chart;
    outlinetest::SetPanelScales(4.0, 8.0);
    GITEMLOAD(70, mRequestItems(70, W).at(0), mRequestWords(W));
    mGraphOptions().bar.width = width;
    GBARDR(clusterBars, W);
    GFINISH(W);
    Lines polygons;
    bool data = false;
    for (const std::string& line : PictureOutline()) {
      data = data || line.rfind("      data {", 0) == 0;
      if (data && line.find("polygon (") != std::string::npos) polygons.push_back(line.substr(line.find("polygon")));
    }
    return polygons;
  }
  // The messages the drawing recorded.
  static Lines Messages() {
    ERFLUSH();
    Lines lines;
    for (const std::string& line : mSessionTranscript())
      if (!line.empty()) lines.push_back(line);
    return lines;
  }
};

// Stacked bars: the second bar at position 1 stands on the first one's top (2),
// the bar at position 2 starts a stack on the default base, the Y axis minimum
// 0. One bar per position: width 1 / 2.
TEST_F(BarOutlineTest, StackedBarsStandOnEachOther) {
  mGraphOptions().other.chart.stackColumn = 5;
  const Lines expected = {
      "polygon (-0.62497, -0.99995) (-0.37498, -0.99995) (-0.37498, -0.49997) (-0.62497, -0.49997) "
      "(-0.62497, -0.99995)",
      "polygon (-0.62497, -0.49997) (-0.37498, -0.49997) (-0.37498, 0.24999) (-0.62497, 0.24999) "
      "(-0.62497, -0.49997)",
      "polygon (-0.12499, -0.99995) (0.12499, -0.99995) (0.12499, -0.24999) (-0.12499, -0.24999) "
      "(-0.12499, -0.99995)",
  };
  EXPECT_EQ(Draw({1, 1, 2}, {2, 5, 3}, 1), expected);
  EXPECT_EQ(mErrorState().IERROR, 0);
}

// Three bars per cluster: 1 / 4 wide each. WIDTH 0.9 with three bars per
// cluster is too wide (1 - 2 x 0.25 = 0.5 < 0.9): the default width is used and
// warning 145 (severity 2, printed as a note) is given once for the drawing.
TEST_F(BarOutlineTest, ClusteredBarsAndTheirWidth) {
  const Lines quarter = {
      "polygon (-0.62497, -0.99995) (-0.49997, -0.99995) (-0.49997, -0.74996) (-0.62497, -0.74996) "
      "(-0.62497, -0.99995)",
      "polygon (-0.37498, -0.99995) (-0.24999, -0.99995) (-0.24999, -0.49997) (-0.37498, -0.49997) "
      "(-0.37498, -0.99995)",
  };
  EXPECT_EQ(Draw({0.875, 1.375}, {1, 2}, 3), quarter);
  EXPECT_EQ(Messages(), Lines{});
  INT4 b = 0;
  WRKGET(1, kWorkDoubles, b, mWorkArea());
  mWorkArea().SetWord(b + 1, 0.9);
  mGraphOptions().bar.width = {1, b};
  EXPECT_EQ(Draw({0.875, 1.375}, {1, 2}, 3), quarter);
  EXPECT_EQ(Messages(), Lines{"* NOTE  * Bar width too large--default used."});
}

// A statistical command's histogram with the midpoints 1, 2 and 4 (which the
// MIDPOINT subcommand refuses as unequally spaced): one width, the first gap, so
// the cut points are 0.5, 1.5, 3.5 and 4.5 and the middle bar is twice as wide.
// The values 1 | 2 2 3 | 4 4.5 give heights 1, 3 and 2 (4.5, on the last cut
// point, in the last interval). The bars are checked against each other, in
// whatever scale the graph takes: shared edges, widths 1 : 2 : 1, heights 1 : 3 : 2
// from one base.
TEST_F(BarOutlineTest, CompositionWithUnequalMidpoints) {
  WorkArea& W = mWorkArea();
  MakeColumn(1, {1, 2, 2, 3, 4, 4.5});
  CAOPEN(-1, W);
  CARESET();
  INT4 panel = 0;
  CAPANEL(panel, 1, 0, mGetRCAddress(VT_COL, 1), 0, 6, 0, 0, W);
  INT4 q = 0, place = 0;
  CASTART(q, W);
  CABAR(q, 0, 0, W);
  WRKGET(3, kWorkDoubles, place, W);
  const double midpoints[3] = {1, 2, 4};
  for (INT4 i = 0; i < 3; ++i) W.SetWord(place + 1 + i, midpoints[i]);
  CAITEM91(q, 3, place, W);
  CARUNHIST(W);
  CACLOSE(W);
  ASSERT_EQ(mErrorState().IERROR, 0);
  // Each bar's left, right, bottom and top.
  const std::vector<std::array<double, 4>> bars = DataRectangles();
  ASSERT_EQ(bars.size(), 3u);
  const double unit = bars[0][1] - bars[0][0], height = bars[0][3] - bars[0][2];
  const double tolerance = 2e-5;
  EXPECT_NEAR(bars[1][0], bars[0][1], tolerance);
  EXPECT_NEAR(bars[2][0], bars[1][1], tolerance);
  EXPECT_NEAR(bars[1][1] - bars[1][0], 2 * unit, tolerance);
  EXPECT_NEAR(bars[2][1] - bars[2][0], unit, tolerance);
  for (const auto& bar : bars) EXPECT_NEAR(bar[2], bars[0][2], tolerance);
  EXPECT_NEAR(bars[1][3] - bars[1][2], 3 * height, tolerance);
  EXPECT_NEAR(bars[2][3] - bars[2][2], 2 * height, tolerance);
}

}  // namespace bar_outline_test
