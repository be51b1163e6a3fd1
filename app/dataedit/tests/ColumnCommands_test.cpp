// The Data window's column commands on the current worksheet without a window:
// Insert Columns and Move Columns with their Undo and Redo, the column step of the
// compressed display and the Editor menu's enabling tests. Every column k starts
// holding the one value k, so where each column went is read off its value; the
// expected layouts are worked out by hand from the commands' rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "compute/tests/work_area_test_support.h"
#include "dataedit/CellEdits.h"
#include "dataedit/ColumnCommands.h"
#include "interp/ReaderState.h"
#include "test_support.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkVariable.h"

namespace column_commands_test {

using qvxtest::kMissing;

class ColumnCommandsTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    mReaderState().PromptKind = 1;  // waiting for a command line
    // The commands run from the active Data window: their own column changes do not
    // end the editor's undo as a command's would.
    mCurrentDE()->bWindowActive = MTRUE;
  }

  // Columns 1..n, column k holding the value k.
  static void Columns(INT4 n) {
    for (INT4 c = 1; c <= n; ++c) MakeColumn(c, {static_cast<double>(c)});
    mDERefreshDataExtent(MFALSE);
  }
  // Each column's first value from 1 to n, 0 for a column without rows.
  static std::vector<double> Layout(INT4 n) {
    std::vector<double> out;
    for (INT4 c = 1; c <= n; ++c) out.push_back(mGetRCRowCt(VT_COL, c) > 0 ? ColumnValues(c)[0] : 0.0);
    return out;
  }
  static void Select(INT4 c0, INT4 r0, INT4 c1, INT4 r1) {
    DE& de = *mCurrentDE();
    de.i4AnchorCol = de.i4ActiveCol = c0;
    de.i4AnchorRow = de.i4ActiveRow = r0;
    de.i4CornerCol = c1;
    de.i4CornerRow = r1;
    de.bBlockExtended = c0 != c1 || r0 != r1 ? MTRUE : MFALSE;
  }

  qvxtest::PromptRecorder prompts_;
};

TEST_F(ColumnCommandsTest, InsertColumnsOpensAGapThatUndoClosesAndRedoOpens) {
  Columns(5);
  Select(3, 1, 4, 1);
  mDEInsertColumns();
  EXPECT_EQ(Layout(7), (std::vector<double>{1, 2, 0, 0, 3, 4, 5}));
  EXPECT_EQ(mReadCurrentDE().i4UndoKind, 5);
  mDEUndo();
  EXPECT_EQ(Layout(7), (std::vector<double>{1, 2, 3, 4, 5, 0, 0}));
  EXPECT_EQ(mReadCurrentDE().i4UndoKind, 15);
  mDEUndo();
  EXPECT_EQ(Layout(7), (std::vector<double>{1, 2, 0, 0, 3, 4, 5}));
  EXPECT_EQ(mReadCurrentDE().i4UndoKind, 5);
  // A cell edit afterwards ends the undo.
  mDEAfterCellOperation(1);
  EXPECT_EQ(mReadCurrentDE().i4UndoKind, 0);
  mDEUndo();
  EXPECT_EQ(Layout(7), (std::vector<double>{1, 2, 0, 0, 3, 4, 5}));
  EXPECT_EQ(prompts_.count(), 0u);
}

TEST_F(ColumnCommandsTest, MovedColumnsGoBackWithUndoAndAgainWithRedo) {
  Columns(7);
  mFindRCVariable(VT_COL, 5)->mSetVariableName("Five", MFALSE);
  mDEMoveColumns(5, 6, 2);
  const std::vector<double> moved{1, 5, 6, 2, 3, 4, 7};
  EXPECT_EQ(Layout(7), moved);
  EXPECT_STREQ(mGetRCName(VT_COL, 2), "Five");
  EXPECT_EQ(mReadCurrentDE().i4UndoKind, 9);
  EXPECT_EQ(mReadCurrentDE().i4ActiveCol, 2);
  EXPECT_EQ(mReadCurrentDE().i4ActiveRow, 1);
  mDEUndo();
  EXPECT_EQ(Layout(7), (std::vector<double>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_STREQ(mGetRCName(VT_COL, 5), "Five");
  EXPECT_EQ(mReadCurrentDE().i4UndoKind, 19);
  mDEUndo();
  EXPECT_EQ(Layout(7), moved);
  EXPECT_EQ(mReadCurrentDE().i4UndoKind, 9);
  // Moving right: C2..C3 before C6 leaves C4, C5 in their place and them after.
  mDEMoveColumns(2, 3, 6);
  EXPECT_EQ(Layout(7), (std::vector<double>{1, 2, 3, 5, 6, 4, 7}));
  mDEUndo();
  EXPECT_EQ(Layout(7), moved);
  EXPECT_EQ(prompts_.count(), 0u);
}

TEST_F(ColumnCommandsTest, AMoveWithBrokenBoundsChangesNothing) {
  Columns(5);
  mDEMoveColumns(3, 2, 5);  // first after last
  mDEMoveColumns(2, 4, 3);  // before inside the run
  EXPECT_EQ(Layout(5), (std::vector<double>{1, 2, 3, 4, 5}));
  EXPECT_EQ(mReadCurrentDE().i4UndoKind, 0);
}

TEST_F(ColumnCommandsTest, TheCompressedDisplaysColumnStepSkipsUnusedColumns) {
  MakeColumn(2, {1.0});
  MakeColumn(5, {1.0});
  mDERefreshDataExtent(MFALSE);
  struct Case {
    bool compressed;
    INT4 column, step, expected;
  };
  const Case cases[] = {
      {false, 2, 1, 3},    {false, 2, -1, 1},  {false, 2, 2, 5},   {false, 5, -2, 2},  {true, 2, 1, 5},
      {true, 5, -1, 2},    {true, 5, 1, 6},    {true, 2, -1, 0},   {true, 1, -1, 0},   {true, 1000, 1, 1001},
      {true, 7, 1, 8},     {false, 1000, 1, 1001},
  };
  for (const Case& c : cases) {
    mCurrentDE()->bIsCompressed = c.compressed ? MTRUE : MFALSE;
    EXPECT_EQ(mDENextColumn(c.column, c.step), c.expected) << c.compressed << " " << c.column << " " << c.step;
  }
}

// C1 of 10 rows and C2 of 2 rows.
TEST_F(ColumnCommandsTest, TheInsertAndMoveItemsFollowTheSelection) {
  MakeColumn(1, std::vector<double>(10, 1.0));
  MakeColumn(2, {2.0, 2.0});
  mDERefreshDataExtent(MFALSE);
  struct Case {
    INT4 c0, r0, c1, r1;
    bool byRows, byCols;
    bool cells, rows, move;
  };
  const Case cases[] = {
      {2, 3, 2, 3, false, false, false, true, true},   // C2 ends above row 3
      {1, 3, 2, 4, false, false, true, true, false},   // C1 reaches row 3; C1..C2 is every column in use
      {1, 0, 1, 2, false, false, false, false, true},  // the names row on top
      {1, 11, 1, 11, false, false, false, false, true},
      {1, 3, 1000, 3, true, false, false, true, false},
      {2, 0, 2, 10000000, false, true, false, false, true},
  };
  for (const Case& c : cases) {
    Select(c.c0, c.r0, c.c1, c.r1);
    mCurrentDE()->bBlockingByRows = c.byRows ? MTRUE : MFALSE;
    mCurrentDE()->bBlockingByCols = c.byCols ? MTRUE : MFALSE;
    EXPECT_EQ(mDECanInsertCells() != MFALSE, c.cells) << c.c0 << "," << c.r0;
    EXPECT_EQ(mDECanInsertRows() != MFALSE, c.rows) << c.c0 << "," << c.r0;
    EXPECT_EQ(mDECanMoveColumns() != MFALSE, c.move) << c.c0 << "," << c.r0;
  }
}

}  // namespace column_commands_test
