// The end of a response-surface plot: a typed plot finds every mark clear and
// nothing changes; a plot that a design dialog queued has its temporary Quadratic
// Column erased and its marks (and the fit mark) cleared, the factor columns
// converted back to the remembered units (here the units they are in already).
//
// The response-surface marks around a generated contour plot: its fit converts
// the factor columns to the plot's units, the plot's end converts them back,
// erases the fitted quadratic's temporary column and clears the marks; with the
// marks clear nothing changes. Coded values by hand: x' = 1 - 2 (20 - x) / 10.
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

// A contour and a surface plot queued by one accept share the temporary column:
// the contour plot's end erases it and keeps its number for the surface plot,
// whose fit stores the quadratic there again and whose end erases it too.
TEST_F(SurfaceUnitsMarksTest, ContourAndSurfaceQueuedTogetherEachEraseTheColumn) {
  mClgSetFromDialog(MTRUE);
  DOEMarks& marks = mDOECurrent().marks;
  marks.contour = marks.surface = true;
  marks.plotColumn = 7;
  EXPECT_EQ(mDOEAfterRSPlot(), 1);
  EXPECT_FALSE(mIsRCInUse(VT_COL, 7));
  EXPECT_FALSE(marks.contour);
  EXPECT_TRUE(marks.surface);
  EXPECT_EQ(marks.plotColumn, 7);
  MakeColumn(7, {2, 0, 0, 1, 2, 10, 1, 2, 0, 0, 0});  // the surface plot's fit
  EXPECT_EQ(mDOEAfterRSPlot(), 1);
  EXPECT_FALSE(mIsRCInUse(VT_COL, 7));
  EXPECT_FALSE(marks.surface);
  EXPECT_EQ(marks.plotColumn, 0);
}

}  // namespace surfaceunitsmarks_test

namespace surfacemarks_test {

class SurfaceMarks : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    mDOECurrent() = DOECurrentState{};
    DOEDesign& d = mDOECurrentDesign();
    mDOEResetDesign(d);
    d.u4DesignKind = kDOECentralComposite;
    d.u2Factors = 1;
    mDOEResetFactorEntries(d);
    d.aFactor[0].dLow = 10;
    d.aFactor[0].dHigh = 20;
    MakeColumn(4, {10, 15, 20});  // the factor, after StdOrder, RunOrder and Blocks
    MakeColumn(9, {1, 2, 3});     // the plot's fitted quadratic
    mClgSetFromDialog(MTRUE);     // the commands run from generated text
  }
  void TearDown() override {
    mClgSetFromDialog(MFALSE);
    worktest::WorkAreaTest::TearDown();
  }
};

TEST_F(SurfaceMarks, GeneratedContourPlotRestoresUnitsAndErasesItsColumn) {
  DOEMarks& marks = mDOECurrent().marks;
  marks.contour = true;
  marks.contourUnits = kDOECoded;
  marks.plotColumn = 9;
  ASSERT_EQ(mDOEBeforeRSFit(), 1);
  EXPECT_EQ(ColumnValues(4), (std::vector<double>{-1, 0, 1}));
  EXPECT_EQ(mDOECurrentDesign().u4Units, kDOECoded);
  ASSERT_EQ(mDOEAfterRSFit(), 1);  // the plot still needs its units
  EXPECT_EQ(ColumnValues(4), (std::vector<double>{-1, 0, 1}));
  ASSERT_EQ(mDOEAfterRSPlot(), 1);
  EXPECT_EQ(ColumnValues(4), (std::vector<double>{10, 15, 20}));
  EXPECT_EQ(mDOECurrentDesign().u4Units, kDOEUncoded);
  EXPECT_EQ(mRCExists(VT_COL, 9), MFALSE);
  EXPECT_FALSE(marks.contour);
  EXPECT_FALSE(marks.rsFit);
}

TEST_F(SurfaceMarks, ClearMarksChangeNothing) {
  EXPECT_EQ(mDOEBeforeRSFit(), 1);
  EXPECT_EQ(mDOEAfterRSFit(), 1);
  EXPECT_EQ(mDOEAfterRSPlot(), 1);
  EXPECT_EQ(mDOEGetRSCoefficientUnits(), 0);
  EXPECT_EQ(ColumnValues(4), (std::vector<double>{10, 15, 20}));
  EXPECT_EQ(mRCExists(VT_COL, 9), MTRUE);
}

}  // namespace surfacemarks_test
