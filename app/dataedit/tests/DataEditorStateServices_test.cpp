// The data editor's state services above the worksheet model: the brushing
// worksheet, the column steps, the Insert Columns check, the missing-value test and
// what a changed column tells the editor.
#include <gtest/gtest.h>

#include <cmath>

#include "compute/tests/work_area_test_support.h"
#include "dataedit/DataEditorBrushing.h"
#include "dataedit/DataEditorColumns.h"
#include "dataedit/DataEditorServices.h"
#include "graphlib/GraphLibraryServices.h"
#include "qvxconsts.h"
#include "qvxservice.h"
#include "test_support.h"
#include "worksheet/DataEditorAccess.h"

namespace dataeditorstateservices_test {

// The active graph's worksheet, as the graph library would give it.
class AssociatedGraph : public GraphWindows {
 public:
  MHWND associatedWorksheet(MHWND graph) override { return graph ? nullptr : worksheet; }
  MHWND worksheet = nullptr;
};

class DataEditorStateServicesTest : public worktest::WorkAreaTest {
 protected:
  AssociatedGraph graph_;
  ServiceOverride<GraphWindows> installed_{mGraphWindows, mSetGraphWindows, graph_};
};

TEST_F(DataEditorStateServicesTest, TheBrushWorksheetFollowsTheActiveGraph) {
  Worksheet* first = worksheet_;
  Worksheet* second = Open();
  ASSERT_EQ(mGetCurrentWorksheet(), second);
  EXPECT_EQ(mGetBrushWorksheet(), second) << "no graph: the current worksheet";
  graph_.worksheet = first->handle;
  EXPECT_EQ(mGetBrushWorksheet(), first);
  mSetIndicatorRowCount(12);
  mSetIndicatorVarColumn("Brushed");
  EXPECT_EQ(first->editorState.i4IndicatorRowCount, 12);
  EXPECT_STREQ(first->editorState.szIndicatorVarColumn, "Brushed");
  EXPECT_EQ(second->editorState.i4IndicatorRowCount, 0);

  graph_.worksheet = reinterpret_cast<MHWND>(static_cast<intptr_t>(0x5ee));  // a worksheet closed since
  EXPECT_EQ(mGetBrushWorksheet(), nullptr);
  mSetIndicatorRowCount(99);  // nobody to set
  EXPECT_EQ(mGetIndicatorRowCount(), 0);
  EXPECT_EQ(mGetIndicatorAutoUpdate(), 1);
}

TEST_F(DataEditorStateServicesTest, ColumnStepsReportLeavingTheWorksheet) {
  qvxtest::PromptRecorder prompts;
  EXPECT_EQ(mGetOffsetCol(3, 2), 5);
  EXPECT_EQ(mGetOffsetCol(1000, 0), 1000);
  EXPECT_EQ(mGetNextCol(7), 8);
  EXPECT_EQ(prompts.count(), 0u);
  EXPECT_EQ(mGetOffsetCol(1000, 1), 1001);
  EXPECT_EQ(mGetOffsetCol(2, -5), 0);
  ASSERT_EQ(prompts.count(), 2u);
  EXPECT_NE(prompts.last().text.find("!( theRequestedCol <= 0 || theRequestedCol > SEL_NCOL )"), std::string::npos);
}

TEST_F(DataEditorStateServicesTest, TheMissingValueIsComparedBitForBit) {
  EXPECT_TRUE(mDEIsMissing(1.23456E+30));
  EXPECT_FALSE(mDEIsMissing(std::nextafter(1.23456E+30, 0.0)));
  EXPECT_FALSE(mDEIsMissing(-1.23456E+30));
  EXPECT_FALSE(mDEIsMissing(0.0));
}

// Columns 1 to 3 in use (the cached extent says 3); a selection may start at most
// at column 4 and must fit below column 1000.
TEST_F(DataEditorStateServicesTest, InsertColumnsNeedsRoomAndASelectionOfColumns) {
  for (INT4 c : {1, 2, 3}) MakeColumn(c, {1.0});
  mSetLastCol(3);
  struct Case {
    INT4 anchor, corner;
    MBOOL byRows;
    MBOOL possible;
  } cases[] = {{2, 3, MFALSE, MTRUE}, {4, 4, MFALSE, MTRUE}, {5, 6, MFALSE, MFALSE}, {2, 3, MTRUE, MFALSE},
               {3, 1, MFALSE, MTRUE}};
  for (const Case& c : cases) {
    mSetAnchor(c.anchor, 1);
    mSetCorner(c.corner, 1);
    mSetBlockingByRows(c.byRows);
    EXPECT_EQ(mDECanInsertColumns(), c.possible) << c.anchor << "-" << c.corner << " rows " << c.byRows;
  }
  mSetBlockingByRows(MFALSE);
  MakeColumn(999, {1.0});
  mSetAnchor(1, 1);
  mSetCorner(1, 1);
  EXPECT_EQ(mDECanInsertColumns(), MTRUE);  // 999 + 1 columns fit
  mSetCorner(2, 1);
  EXPECT_EQ(mDECanInsertColumns(), MFALSE);  // 999 + 2 do not
}

// A change made by a command (the Data window is not active) ends the editor's undo.
TEST_F(DataEditorStateServicesTest, AColumnChangedByACommandEndsTheEditorsUndo) {
  MakeColumn(2, {1.0});
  mSetUndoKind(3);
  mSetWindowActive(MTRUE);
  mNoteColumnChanged(2);
  EXPECT_EQ(mGetUndoKind(), 3);
  EXPECT_EQ(mGetRCModified(VT_COL, 2), MTRUE);
  mSetWindowActive(MFALSE);
  mNoteColumnChanged(2);
  EXPECT_EQ(mGetUndoKind(), 0);
}

}  // namespace dataeditorstateservices_test
