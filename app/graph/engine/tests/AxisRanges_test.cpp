// Axis ranges of the panels: logarithmic axes, the axis an axis argument names
// (alone and overlaid), the user MIN and MAX imposed on a range, the range over
// several panels' values, and the note that drops shared axes for date/time data.
#include "graph/engine/scale/AxisRanges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/WorkVariableKinds.h"
#include "interp/SessionServices.h"

namespace {

class AxisRangesTest : public worktest::WorkAreaTest {
 protected:
  static WorkArea& W() { return mWorkArea(); }
  // Two-axis panel records with the x and y columns given, chained in order.
  static void Panels(const std::vector<std::pair<INT4, INT4>>& columns) {
    INT4 previous = 0, number = 0;
    for (const auto& [x, y] : columns) {
      INT4 b = 0;
      WRKGET(14, kWorkDoubles, b, W());
      const INT4 q = b + 1;
      const double words[14] = {static_cast<double>(++number), 14, 0, 2, static_cast<double>(x), 0, 0, 0, 0,
                                static_cast<double>(y), 0, 0, 0, 0};
      for (INT4 i = 0; i < 14; ++i) W().SetWord(q + i, words[i]);
      if (previous == 0)
        mGraphCore().firstPanel = q;
      else
        W().SetWord(previous + 2, q);
      previous = q;
    }
    mGraphCore().panelCount = static_cast<INT4>(columns.size());
  }
};

TEST_F(AxisRangesTest, LogarithmicAxes) {
  mGraphOptions().tick.logScale[1] = 1;
  EXPECT_EQ(GISLOG(1), 0);
  EXPECT_EQ(GISLOG(2), 1);
  EXPECT_EQ(GISLOG(3), 0);
}

TEST_F(AxisRangesTest, AxisArguments) {
  Panels({{1, 2}, {3, 1}});
  struct Case {
    INT4 overlay, panel, k;
    INT4 both, axis;
  };
  const Case cases[] = {
      {0, 1, 0, 1, 1},   // both axes
      {0, 1, 2, 0, 2},   // axis 2
      {0, 1, -1, 0, 1},  // C1 on x of panel 1
      {0, 1, -2, 0, 2},  // C2 on y of panel 1
      {0, 2, -1, 0, 2},  // C1 on y of panel 2
      {0, 1, -3, 0, 0},  // C3 not on panel 1
      {1, 1, -3, 0, 1},  // overlaid: C3 on x of panel 2
      {1, 1, -1, 1, 1},  // overlaid: C1 on x and on y
      {1, 1, -2, 0, 2},
      {1, 1, -7, 0, 0},  // shown nowhere
  };
  for (const Case& c : cases) {
    mGraphOptions().switches.overlay = c.overlay;
    mGraphOptions().panel = c.panel;
    INT4 both = -1, axis = -1;
    GAXISOF(c.k, both, axis, W());
    EXPECT_EQ(both, c.both) << c.overlay << " " << c.panel << " " << c.k;
    EXPECT_EQ(axis, c.axis) << c.overlay << " " << c.panel << " " << c.k;
  }
}

TEST_F(AxisRangesTest, UserMinimumAndMaximum) {
  struct Case {
    double userMin, userMax, min, max, wantMin, wantMax;
  };
  const double m = kMissingValue;
  const Case cases[] = {
      {m, m, 1, 5, 1, 5},
      {0, m, 1, 5, 0, 5},
      {m, 10, 1, 5, 1, 10},
      {7, m, 1, 5, 7, 7},  // the maximum is raised to a minimum above it
      {m, -2, 1, 5, -2, -2},
      {2, 3, 1, 5, 2, 3},
  };
  for (const Case& c : cases) {
    mGraphOptions().regions.rangeMin[1] = c.userMin;
    mGraphOptions().regions.rangeMax[1] = c.userMax;
    double lo = c.min, hi = c.max;
    GUSERRANGE(2, lo, hi);
    EXPECT_EQ(lo, c.wantMin);
    EXPECT_EQ(hi, c.wantMax);
  }
}

TEST_F(AxisRangesTest, RangeOverPanels) {
  INT4 a = 0, b = 0;
  WRKGET(3, kWorkDoubles, a, W());
  WRKGET(2, kWorkDoubles, b, W());
  const double first[] = {4, kMissingValue, -1}, second[] = {9, 2};
  for (INT4 i = 0; i < 3; ++i) W().SetWord(a + 1 + i, first[i]);
  for (INT4 i = 0; i < 2; ++i) W().SetWord(b + 1 + i, second[i]);
  const INT4 positions[] = {a, b}, lengths[] = {3, 2};
  double lo = 0, hi = 0;
  GPANRANGE(positions, lengths, 2, lo, hi, W());
  EXPECT_EQ(lo, -1);
  EXPECT_EQ(hi, 9);
  const INT4 onlyMissing[] = {1};
  const INT4 start[] = {a + 1};  // the missing value alone
  GPANRANGE(start, onlyMissing, 1, lo, hi, W());
  EXPECT_EQ(lo, kMissingValue);
  EXPECT_EQ(hi, kMissingValue);
}

TEST_F(AxisRangesTest, DateTimeDataDropSharedAxes) {
  MakeColumn(1, {1, 2, 3});
  MakeColumn(2, {4, 5, 6});
  MakeColumn(3, {40000, 40001, 40002});
  mSetRCFormatType(VT_COL, 3, 3);  // a date/time column
  struct Case {
    INT4 same, xySame, overlay, panel;
    std::vector<std::pair<INT4, INT4>> panels;
    std::vector<std::string> lines;
    INT4 sameAfter, overlayAfter;
  };
  const Case cases[] = {
      {1, 0, 0, 1, {{1, 2}, {3, 2}}, {"* NOTE * SAME and XYSAME not allowed with date/time data. Subcommand ignored."}, 0, 0},
      {3, 0, 1, 1, {{3, 2}}, {"* NOTE * OVERLAY not allowed with date/time data. Subcommand ignored."}, 0, 0},
      {1, 0, 0, 2, {{3, 2}}, {}, 1, 0},     // only for panel 1
      {1, 0, 0, 1, {{1, 2}}, {}, 1, 0},     // no date/time column
      {0, 0, 1, 1, {{3, 2}}, {}, 0, 1},     // nothing shared
  };
  for (const Case& c : cases) {
    mSessionClearTranscript();
    mGraphOptions().switches.sameAxes = c.same;
    mGraphOptions().switches.overlay = c.overlay;
    mGraphOptions().regions.xySame = c.xySame;
    mGraphOptions().panel = c.panel;
    Panels(c.panels);
    GDTSAMECHK(W());
    EXPECT_EQ(mSessionTranscript(), c.lines);
    EXPECT_EQ(mGraphOptions().switches.sameAxes, c.sameAfter);
    EXPECT_EQ(mGraphOptions().switches.overlay, c.overlayAfter);
    EXPECT_EQ(mGraphOptions().regions.xySame, 0);
  }
}

}  // namespace
