// The shared line routines: step corners worked by hand from the step rule, the
// default base over the graph kinds, and ordering that keeps tied points in
// their order.
#include "graph/elements/LineRoutines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/tests/graph_request_test_support.h"
#include "interp/ParsedCommand.h"

namespace line_routines_test {

using Values = std::vector<double>;

class LineRoutinesTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    grtest::ResetGraphBuild();
  }
  void TearDown() override {
    mPanelScales() = PanelScales{};
    worktest::WorkAreaTest::TearDown();
  }
};

struct StepCase {
  const char* name;
  Values x, y;
  INT4 order, kind, transpose, controlChart;
  Values stepX, stepY;
};

TEST_F(LineRoutinesTest, StepCorners) {
  const StepCase cases[] = {
      // Levels 1, 1, 2 at u = 1, 2, 3: equal levels make one run.
      {"kind -1", {1, 2, 3}, {1, 1, 2}, 1, -1, 0, 0, {1, 3, 3, 3}, {1, 1, 2, 2}},
      {"kind 1", {1, 2, 3}, {1, 1, 2}, 1, 1, 0, 0, {1, 2, 2, 3}, {1, 1, 2, 2}},
      {"kind 0", {1, 2, 3}, {1, 1, 2}, 1, 0, 0, 0, {1, 2.5, 2.5, 3}, {1, 1, 2, 2}},
      // Control charts: centred steps half a step beyond both ends.
      {"chart", {1, 2, 3}, {1, 1, 2}, 1, 0, 0, 1, {0.5, 2.5, 2.5, 3.5}, {1, 1, 2, 2}},
      // Uneven spacing, every level different: centred at the midpoints.
      {"uneven", {0, 1, 4}, {5, 3, 6}, 1, 0, 0, 0, {0, 0.5, 0.5, 2.5, 2.5, 4}, {5, 5, 3, 3, 6, 6}},
      // Order 2 steps along y with the levels in x; so does order 0 when transposed.
      {"along y", {1, 1, 2}, {1, 2, 3}, 2, -1, 0, 0, {1, 1, 2, 2}, {1, 3, 3, 3}},
      {"transposed", {1, 1, 2}, {1, 2, 3}, 0, 1, 1, 0, {1, 1, 2, 2}, {1, 2, 2, 3}},
      // Fewer than two points are left as they are.
      {"one point", {4}, {7}, 1, 0, 0, 0, {4}, {7}},
  };
  for (const StepCase& c : cases) {
    mGraphOptions().switches.transpose = c.transpose;
    mGraphOptions().switches.controlChart = c.controlChart;
    Values x = c.x, y = c.y;
    GSTEPPTS(x, y, c.order, c.kind);
    EXPECT_EQ(x, c.stepX) << c.name;
    EXPECT_EQ(y, c.stepY) << c.name;
  }
}

TEST_F(LineRoutinesTest, DefaultBaseByGraphKind) {
  struct Case {
    const char* command;
    INT4 direction, transpose, function, cpercent;
    double lo, hi, base;
  };
  const Case cases[] = {
      {"PLOT", 2, 0, 0, 0, -3, 8, -3},  // other graphs: the minimum
      {"PLOT", 1, 0, 0, 0, 2, 8, 2},
      {"HIST", 2, 0, 0, 0, -1, 9, 0},   // histograms from 0 ...
      {"HIST", 2, 0, 0, 0, 4, 9, 4},    // ... or the minimum above it
      {"HIST", 1, 0, 0, 0, 4, 9, 4},    // the interval axis: the minimum
      {"HIST", 1, 1, 0, 0, -2, 9, 0},   // transposed: the value axis is 1
      {"CHAR", 2, 0, 8, 0, -2, 5, 0},   // counting functions as histograms
      {"CHAR", 2, 0, 1, 1, 3, 100, 3},  // cumulative percentages too
      {"CHAR", 2, 0, 2, 0, 3, 9, 3},    // all positive: the minimum
      {"CHAR", 2, 0, 2, 0, -9, -3, -3}, // all negative: the maximum
      {"CHAR", 2, 0, 2, 0, -9, 3, 0},   // across 0: 0
      {"CHAR", 3, 0, 2, 0, -9, 3, -9},  // depth: the minimum
  };
  grtest::WriteRequest({}, 1, Work());
  for (const Case& c : cases) {
    std::copy(c.command, c.command + 4, mParsedCommand().MainCommandWord.begin());
    mGraphOptions().switches.transpose = c.transpose;
    mGraphOptions().chartAux.cpercent = c.cpercent;
    GPANAXFUNC(1, 2, c.function, Work());
    PanelScales& p = mPanelScales();
    const size_t a = static_cast<size_t>(c.direction - 1);
    p.scaleMin[a] = c.lo;
    p.scaleMax[a] = c.hi;
    EXPECT_EQ(GDEFBASE(c.direction, Work()), c.base) << c.command << " " << c.direction << " " << c.function;
  }
}

// Ordering by x keeps tied points (and points within the sort's tolerance) in
// row order; order 0 keeps the rows.
TEST_F(LineRoutinesTest, OrderKeepsTiesInRowOrder) {
  Values x = {3, 1, 2, 1, 3 + 1e-15}, y = {10, 20, 30, 40, 50};
  GORDERPTS(x, y, 1, Work());
  EXPECT_EQ(y, (Values{20, 40, 30, 10, 50}));
  GORDERPTS(x, y, 2, Work());
  EXPECT_EQ(y, (Values{10, 20, 30, 40, 50}));
  EXPECT_EQ(x, (Values{3, 1, 2, 1, 3 + 1e-15}));
  GORDERPTS(x, y, 0, Work());
  EXPECT_EQ(y, (Values{10, 20, 30, 40, 50}));
}

}  // namespace line_routines_test
