// The end of a response-surface plot: a typed plot finds every mark clear and
// nothing changes; a plot that a design dialog queued has its temporary Quadratic
// Column erased and its marks (and the fit mark) cleared, the factor columns
// converted back to the remembered units (here the units they are in already).
#include <gtest/gtest.h>

#include "compute/tests/work_area_test_support.h"
#include "compute/VariableAccess.h"
#include "doe/design/DesignState.h"
#include "doe/design/SurfaceUnitsMarks.h"
#include "interp/DialogCommandFlag.h"
#include "worksheet/VariableRef.h"
#include "worksheet/tests/session_state_test_support.h"

namespace surfaceunitsmarks_test {

class SurfaceUnitsMarksTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    qvxtest::InstallLayersForTest();
    mDOECurrent() = DOECurrentState{};
    mDOEClearMarks();
    MakeColumn(7, {2, 0, 0, 1, 2, 10, 1, 2, 0, 0, 0});
  }
  void TearDown() override {
    mClgSetFromDialog(MFALSE);
    mDOEClearMarks();
    worktest::WorkAreaTest::TearDown();
  }
};

// A typed plot (not from generated text) sees no marks and erases nothing.
TEST_F(SurfaceUnitsMarksTest, TypedPlotChangesNothing) {
  mDOECurrent().marks.contour = true;
  mDOECurrent().marks.plotColumn = 7;
  EXPECT_EQ(mDOEAfterRSPlot(), 1);
  EXPECT_EQ(mGetRCRowCt(VT_COL, 7), 11);
}

TEST_F(SurfaceUnitsMarksTest, QueuedPlotsEraseTheirColumnAndClearTheirMarks) {
  mClgSetFromDialog(MTRUE);  // the plot runs from generated text
  for (const bool contour : {true, false}) {
    MakeColumn(7, {2, 0, 0, 1, 2, 10, 1, 2, 0, 0, 0});
    DOEMarks& marks = mDOECurrent().marks;
    marks.contour = contour;
    marks.surface = !contour;
    marks.rsFit = true;
    marks.plotColumn = 7;
    EXPECT_EQ(mDOEAfterRSPlot(), 1) << contour;
    EXPECT_FALSE(marks.contour);
    EXPECT_FALSE(marks.surface);
    EXPECT_FALSE(marks.rsFit);
    EXPECT_EQ(marks.plotColumn, 0);
    EXPECT_FALSE(mIsRCInUse(VT_COL, 7)) << contour;
  }
}

}  // namespace surfaceunitsmarks_test
