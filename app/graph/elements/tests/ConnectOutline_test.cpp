// A CONNECT line drawn for real between the graph's begin and finish, its points
// read back from the tree under "?Picture". The panel's scales are set by hand: X 0
// to 4 and Y 0 to 8 on the data region 0.2 to 0.8, so that data (u, v) lies in the
// data window at ((u / 2 - 1) x 0.99995, (v / 4 - 1) x 0.99995), kept in single
// precision.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/elements/LineElements.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/layout/RequestItems.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/tests/draw_contents_test_support.h"
#include "graph/engine/tests/graph_outline_test_support.h"
#include "graph/engine/tests/graph_window_host_test_support.h"
#include "qvxconsts.h"

namespace connect_outline_test {

struct Point {
  double u, v;
};

class ConnectOutlineTest : public outlinetest::GraphOutlineTest {
 protected:
  // One ungrouped CONNECT item with its options through the points (x, y); the
  // window points of the line it draws (empty when it draws none).
  static std::vector<Point> Draw(const std::vector<std::vector<double>>& options, const std::vector<double>& x,
                                 const std::vector<double>& y) {
    WorkArea& W = mWorkArea();
    grtest::WriteRequest({{52, {0, 0}, options}}, 1, W);
    outlinetest::LoadItemXY(x, y, W);
    GBEGIN(W);
    outlinetest::SetPanelScales(4.0, 8.0);
    GITEMLOAD(52, mRequestItems(52, W).at(0), mRequestWords(W));
    GCONNDR(W);
    GFINISH(W);
    // The line's piece in the panel's data segment.
    const std::vector<qd_key> lines = drawtest::ContentKeys("?Picture/figure1/object/data/connect1/*", "polylines");
    std::vector<Point> points;
    if (lines.empty()) return points;
    std::vector<float> xyz(3 * static_cast<size_t>(qd_show_polyline_count(lines.back())));
    int count = 0;
    qd_show_polyline(lines.back(), &count, xyz.data());
    for (int i = 0; i < count; ++i) points.push_back({xyz[3 * i], xyz[3 * i + 1]});
    // The graph's window is closed again: the cases never fill the graph window
    // library's table of windows.
    auto current = grhost::Export<MHWND (*)()>(grhost::TheHost().library, "mGetCurrentGraphHandle");
    if (current && current()) SendMessageA(static_cast<HWND>(current()), WM_CLOSE, 0, 0);
    return points;
  }
};

// The data point (u, v) in the data window.
Point Window(double u, double v) { return {(u / 2 - 1) * 0.99995, (v / 4 - 1) * 0.99995}; }

// Points already in order along the ordering axis, or not ordered (ORDER 0), are
// drawn as they come; others are ordered first, and missing points left out.
TEST_F(ConnectOutlineTest, LinesThroughOrderedAndUnorderedPoints) {
  const double m = kMissingValue;
  const struct Case {
    const char* what;
    std::vector<std::vector<double>> options;
    std::vector<double> x, y;
    std::vector<Point> expected;
  } cases[] = {
      {"in order along X", {}, {1, 2, 3}, {2, 6, 4}, {Window(1, 2), Window(2, 6), Window(3, 4)}},
      {"ordered along X", {}, {3, 1, 2}, {4, 2, 6}, {Window(1, 2), Window(2, 6), Window(3, 4)}},
      {"equal X keep their order", {}, {2, 1, 2}, {8, 2, 4}, {Window(1, 2), Window(2, 8), Window(2, 4)}},
      {"a missing Y left out", {}, {1, 2, 3}, {2, m, 4}, {Window(1, 2), Window(3, 4)}},
      {"a missing X left out", {}, {1, m, 3}, {2, 6, 4}, {Window(1, 2), Window(3, 4)}},
      {"ORDER 0", {{522, 0}}, {3, 1, 2}, {4, 2, 6}, {Window(3, 4), Window(1, 2), Window(2, 6)}},
      {"ORDER 2, in order along Y", {{522, 2}}, {3, 1, 2}, {2, 4, 6}, {Window(3, 2), Window(1, 4), Window(2, 6)}},
      {"ORDER 2, ordered along Y", {{522, 2}}, {1, 2, 3}, {6, 2, 4}, {Window(2, 2), Window(3, 4), Window(1, 6)}},
      {"one point", {}, {2}, {4}, {Window(2, 4)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Point> drawn = Draw(c.options, c.x, c.y);
    ASSERT_EQ(mErrorState().IERROR, 0);
    ASSERT_EQ(drawn.size(), c.expected.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_NEAR(drawn[i].u, c.expected[i].u, 1e-6) << "point " << i;
      EXPECT_NEAR(drawn[i].v, c.expected[i].v, 1e-6) << "point " << i;
    }
  }
}

}  // namespace connect_outline_test
