// A chart's bars drawn for real between the graph's begin and finish, the bar
// rectangles read back from the tree under "?Picture". The panel's scales are set
// by hand: X 0 to 4 and Y 0 to 8, so that data (u, v) lies in the data window at
// ((u / 2 - 1) x 0.99995, (v / 4 - 1) x 0.99995), kept in single precision.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/elements/LineElements.h"
#include "graph/engine/layout/RequestItems.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/tests/graph_outline_test_support.h"
#include "interp/InterpreterAccess.h"
#include "interp/Messages.h"
#include "interp/ParsedCommand.h"
#include "interp/SessionServices.h"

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
    INT4 x = 0, y = 0;
    WRKGET(static_cast<INT4>(positions.size()), kWorkDoubles, x, W);
    WRKGET(static_cast<INT4>(tops.size()), kWorkDoubles, y, W);
    for (size_t i = 0; i < positions.size(); ++i) {
      W.SetWord(x + 1 + static_cast<INT4>(i), positions[i]);
      W.SetWord(y + 1 + static_cast<INT4>(i), tops[i]);
    }
    ItemLoaderContext& context = mItemLoaderContext();
    context.xData = x, context.yData = y;
    context.xRows = context.yRows = static_cast<INT4>(positions.size());
    const graphopt::ChartGrouping chart = mGraphOptions().other.chart;
    const graphopt::AttrList width = mGraphOptions().bar.width;
    GBEGIN(W);
    mGraphOptions().other.chart = chart;
    PanelScales& p = mPanelScales();
    p.scaleMin[0] = 0.0, p.scaleMax[0] = 4.0;
    p.scaleMin[1] = 0.0, p.scaleMax[1] = 8.0;
    p.regionStart[0] = p.regionStart[1] = 0.2;
    p.regionEnd[0] = p.regionEnd[1] = 0.8;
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

}  // namespace bar_outline_test
