// Starting, ending and resetting brushing: the settings it starts with, the hit
// lists it frees in every open worksheet, and the indicator that a reset switches
// off, and the colour taken off and put back around printing. Without the graph
// library's preferences the colour in use stays.
#include <gtest/gtest.h>

#include <string>

#include "graph/elements/BrushedRows.h"
#include "graph/elements/BrushingSettings.h"
#include "graph/elements/tests/brushing_test_support.h"
#include "qvxdraw.h"
#include "qvxservice.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/tests/worksheet_test_support.h"

namespace {

class BrushingSettingsTest : public wstest::WorksheetTest {
 protected:
  brushtest::NoGraphWindows noGraphs_;
  ServiceOverride<GraphWindows> graphs_{mGraphWindows, mSetGraphWindows, noGraphs_};
  void TearDown() override {
    mBrushingSettings() = BrushingSettings{};
    wstest::WorksheetTest::TearDown();
  }
};

TEST_F(BrushingSettingsTest, StartingAndEndingBrushing) {
  BrushingSettings& s = mBrushingSettings();
  s.ids.showRows = MFALSE;
  s.ids.columns = {1, 3};
  s.colour = 0x00123456;
  EXPECT_EQ(mIsBrushingInitialized(), 0);
  mInitializeBrushing();
  EXPECT_EQ(mIsBrushingInitialized(), 1);
  EXPECT_EQ(s.ids.showRows, MTRUE);
  EXPECT_EQ(s.ids.showIds, MFALSE);
  EXPECT_TRUE(s.ids.columns.empty());
  EXPECT_EQ(s.colour, 0x00123456u);  // no stored colour: the one in use stays
  EXPECT_EQ(mGESetIndexBrush(17), 17);
  EXPECT_EQ(s.colourIndex, 17);

  // Both worksheets' hit lists go, whichever is current.
  const MHWND first = Open()->handle;
  const MHWND second = Open()->handle;
  ASSERT_EQ(mBrushCollectHits(first, {BrushHit{1, 2, 3, 0}}, MFALSE, 5), MTRUE);
  ASSERT_EQ(mBrushCollectHits(second, {BrushHit{4, 5, 1, 0}, BrushHit{6, 5, 2, 0}}, MFALSE, 5), MTRUE);
  s.ids.columns = {2};
  mTerminateBrushing();
  EXPECT_EQ(mIsBrushingInitialized(), 0);
  EXPECT_TRUE(s.ids.columns.empty());
  for (MHWND sheet : {first, second}) {
    EXPECT_EQ(mGetWorksheetBrushList(sheet), nullptr);
    EXPECT_EQ(mGetWorksheetBrushCapacity(sheet), 0);
    EXPECT_EQ(mGBHasBrushedRows(sheet), MFALSE);
  }
  mTerminateBrushing();  // a second end finds nothing to free
}

TEST_F(BrushingSettingsTest, RestartResetsTheIdSettingsAndTheIndicator) {
  BrushingSettings& s = mBrushingSettings();
  s.ids = BrushIdSettings{MFALSE, MTRUE, {4, 7}, 40};
  Open();
  mSetCurIndicatorVarOn(MTRUE);
  mSetCurIndicatorVarColumn("Flag");
  mSetCurIndicatorAutoUpdate(MFALSE);
  mSetCurIndicatorCodeReversed(MTRUE);
  mSetCurIndicatorRowCount(12);
  mRestartBrushing();
  EXPECT_EQ(s.ids.showRows, MTRUE);
  EXPECT_EQ(s.ids.showIds, MFALSE);
  EXPECT_TRUE(s.ids.columns.empty());
  const DE& de = mReadCurrentDE();
  EXPECT_EQ(de.bIndicatorVarOn, MFALSE);
  EXPECT_STREQ(de.szIndicatorVarColumn, "");
  EXPECT_EQ(de.i4IndicatorRowCount, 0);
  EXPECT_EQ(de.bIndicatorAutoUpdate, MTRUE);
  EXPECT_EQ(de.bIndicatorCodeReversed, MFALSE);
}

// Around printing the brushed rows lose their colour in every worksheet and get it
// back afterwards, the brushed sets unchanged.
TEST_F(BrushingSettingsTest, BrushedRowsLoseTheirColourForAWhile) {
  qd_reset_system();
  const MHWND first = Open()->handle;
  const MHWND second = Open()->handle;
  ASSERT_EQ(mBrushCollectHits(first, {BrushHit{1, 2, 3, 0}}, MFALSE, 5), MTRUE);
  ASSERT_EQ(mBrushCollectHits(second, {BrushHit{4, 5, 1, 0}}, MFALSE, 5), MTRUE);
  mGESetIndexBrush(9);
  mTempRemoveBrushingPoints(0);
  const std::string a = mBrushRowStylePath(first, 3), b = mBrushRowStylePath(second, 1);
  const std::string unbrushed = mBrushRowStylePath(first, 4);
  qd_create_segment(unbrushed.c_str());  // a row style of a point not brushed
  for (const std::string& path : {a, b}) EXPECT_EQ(qd_show_existence_of(path.c_str(), "color, attribute lock"), 2);
  mTempRemoveBrushingPoints(1);
  for (const std::string& path : {a, b}) EXPECT_EQ(qd_show_existence_of(path.c_str(), "color, attribute lock"), 0);
  EXPECT_EQ(mGetWorksheetBrushCount(first), 1);
  EXPECT_EQ(mGetWorksheetBrushCount(second), 1);
  mTempRemoveBrushingPoints(0);
  for (const std::string& path : {a, b}) {
    qd_open_segment(path.c_str());
    EXPECT_EQ(qd_show_one_color_by_index("markers"), 9) << path;
    qd_close_segment();
  }
  EXPECT_EQ(qd_show_existence_of(unbrushed.c_str(), "color"), 0);
  mBrushFreeHitList(first);
  mBrushFreeHitList(second);
  qd_reset_system();
}

}  // namespace
