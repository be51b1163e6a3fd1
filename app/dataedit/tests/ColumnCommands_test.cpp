// The Data window's column commands on the current worksheet without a window:
// Insert Columns and Move Columns with their Undo and Redo, the column step of the
// compressed display and the Editor menu's enabling tests. Every column k starts
// holding the one value k, so where each column went is read off its value; the
// expected layouts are worked out by hand from the commands' rules.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "compute/tests/work_area_test_support.h"
#include "dataedit/CellEdits.h"
#include "dataedit/ClipBlocks.h"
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

// Insert Rows with rows 3 to 4 selected: C1 of 10 rows gets two missing values at
// row 3, C2 of 2 rows ends above and stays; Undo takes them out again.
TEST_F(ColumnCommandsTest, InsertRowsReachesOnlyTheColumnsThatReachTheRow) {
  std::vector<double> ten;
  for (int i = 1; i <= 10; ++i) ten.push_back(i);
  MakeColumn(1, ten);
  MakeColumn(2, {21, 22});
  mDERefreshDataExtent(MFALSE);
  Select(1, 3, 1, 4);
  mDEInsertRows();
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1, 2, kMissing, kMissing, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{21, 22}));
  EXPECT_EQ(mReadCurrentDE().i4UndoKind, 7);
  EXPECT_EQ(mReadCurrentDE().i4ActiveRow, 3);
  mDEUndo();
  EXPECT_EQ(ColumnValues(1), ten);
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{21, 22}));
  EXPECT_EQ(mReadCurrentDE().i4UndoKind, 17);
  EXPECT_EQ(mReadCurrentDE().i4AnchorRow, 3);
  EXPECT_EQ(prompts_.count(), 0u);
}

TEST_F(ColumnCommandsTest, InsertCellsUndoRedoUndoLeavesTheColumnAsItWas) {
  MakeColumn(1, {1, 2, 3, 4, 5, 6});
  MakeColumn(2, {21, 22, 23, 24, 25, 26});
  mDERefreshDataExtent(MFALSE);
  const std::vector<double> before{21, 22, 23, 24, 25, 26};
  const std::vector<double> inserted{21, 22, 23, 24, kMissing, 25, 26};
  Select(2, 5, 2, 5);
  mDEInsertCells();
  EXPECT_EQ(ColumnValues(2), inserted);
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1, 2, 3, 4, 5, 6}));
  const struct {
    std::vector<double> values;
    INT4 kind;
  } steps[] = {{before, 18}, {inserted, 8}, {before, 18}};
  for (const auto& step : steps) {
    mDEUndo();
    EXPECT_EQ(ColumnValues(2), step.values);
    EXPECT_EQ(mReadCurrentDE().i4UndoKind, step.kind);
  }
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1, 2, 3, 4, 5, 6}));
}

TEST_F(ColumnCommandsTest, DeletingAWholeColumnTakesItsNameAndUndoBringsItBack) {
  MakeColumn(1, {1});
  MakeColumn(2, {2, 2});
  MakeColumn(3, {3});
  mFindRCVariable(VT_COL, 2)->mSetVariableName("Two", MFALSE);
  mDERefreshDataExtent(MFALSE);
  Select(2, 0, 2, 10000000);
  mCurrentDE()->bBlockingByCols = MTRUE;
  mDEDeleteCells();
  EXPECT_EQ(ColumnValues(2), std::vector<double>{3});
  EXPECT_STREQ(mGetRCName(VT_COL, 2), "");
  EXPECT_EQ(mGetRCRowCt(VT_COL, 3), 0);
  EXPECT_EQ(mReadCurrentDE().i4UndoKind, 6);
  mDEUndo();
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{2, 2}));
  EXPECT_STREQ(mGetRCName(VT_COL, 2), "Two");
  EXPECT_EQ(ColumnValues(3), std::vector<double>{3});
  EXPECT_EQ(mReadCurrentDE().i4UndoKind, 16);
  mDEUndo();
  EXPECT_EQ(ColumnValues(2), std::vector<double>{3});
  EXPECT_EQ(mReadCurrentDE().i4UndoKind, 6);
  EXPECT_EQ(prompts_.count(), 0u);
}

TEST_F(ColumnCommandsTest, DeletedCellsComeBackWithUndo) {
  MakeColumn(1, {1, 2, 3, 4, 5});
  MakeColumn(2, {6, 7, 8});
  mDERefreshDataExtent(MFALSE);
  Select(1, 2, 2, 3);
  mDEDeleteCells();
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1, 4, 5}));
  EXPECT_EQ(ColumnValues(2), std::vector<double>{6});
  EXPECT_EQ(mReadCurrentDE().i4UndoKind, 2);
  mDEUndo();
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1, 2, 3, 4, 5}));
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{6, 7, 8}));
  EXPECT_EQ(mReadCurrentDE().i4UndoKind, 12);
  // The selection the deletion began with comes back.
  EXPECT_EQ(mReadCurrentDE().i4CornerCol, 2);
  EXPECT_EQ(mReadCurrentDE().i4CornerRow, 3);
  mDEUndo();
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1, 4, 5}));
  EXPECT_EQ(mReadCurrentDE().i4UndoKind, 2);
}

// Text rows and numbers taken out and put back through the blocks come back byte
// for byte: the text column's stored rows (blank-padded to its stride) and the
// numbers' bits.
TEST_F(ColumnCommandsTest, TextAndNumbersComeBackByteForByte) {
  for (const auto& [row, text] : {std::pair{1, "ab"}, std::pair{2, "a longer text"}, std::pair{3, ""},
                                  std::pair{4, "x y"}})
    ASSERT_TRUE(mSetColCellText(1, row, text));
  MakeColumn(2, {0.1, kMissing, -0.0, -1e17});
  mDERefreshDataExtent(MFALSE);
  const INT4 stride = (mGetRCTextWidth(VT_COL, 1) + 7) / 8 * 8;
  const std::string textBefore(mGetRCTextPtr(VT_COL, 1), static_cast<size_t>(stride) * 4);
  const std::string numbersBefore(reinterpret_cast<const char*>(mGetRCValuePtr(VT_COL, 2)), 4 * sizeof(double));
  Select(1, 2, 2, 3);
  mDEDeleteCells();
  ASSERT_EQ(mGetRCRowCt(VT_COL, 1), 2);
  ASSERT_EQ(mGetRCRowCt(VT_COL, 2), 2);
  mDEUndo();
  ASSERT_EQ(mGetRCRowCt(VT_COL, 1), 4);
  EXPECT_EQ(std::string(mGetRCTextPtr(VT_COL, 1), static_cast<size_t>(stride) * 4), textBefore);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(mGetRCValuePtr(VT_COL, 2)), 4 * sizeof(double)), numbersBefore);
}

TEST_F(ColumnCommandsTest, ClearEmptiesCellsInPlaceAndUndoRedoAlternate) {
  MakeColumn(1, {1, 2, 3, 4});
  MakeColumn(2, {5, 6});
  mFindRCVariable(VT_COL, 2)->mSetVariableName("B", MFALSE);
  mDERefreshDataExtent(MFALSE);
  Select(1, 2, 1, 3);
  mDEClearCells();
  const std::vector<double> cleared{1, kMissing, kMissing, 4};
  EXPECT_EQ(ColumnValues(1), cleared);
  EXPECT_EQ(mReadCurrentDE().i4UndoKind, 10);
  const struct {
    std::vector<double> values;
    INT4 kind;
  } steps[] = {{{1, 2, 3, 4}, 20}, {cleared, 10}, {{1, 2, 3, 4}, 20}};
  for (const auto& step : steps) {
    mDEUndo();
    EXPECT_EQ(ColumnValues(1), step.values);
    EXPECT_EQ(mReadCurrentDE().i4UndoKind, step.kind);
  }
  // With the names row: the name goes too, and comes back.
  Select(2, 0, 2, 1);
  mDEClearCells();
  EXPECT_STREQ(mGetRCName(VT_COL, 2), "");
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{kMissing, 6}));
  mDEUndo();
  EXPECT_STREQ(mGetRCName(VT_COL, 2), "B");
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{5, 6}));
  EXPECT_EQ(prompts_.count(), 0u);
}

TEST_F(ColumnCommandsTest, SelectAllRunsToTheLastColumnAndRowInUse) {
  MakeColumn(1, {1, 2, 3});
  MakeColumn(3, {1, 2, 3, 4, 5});
  mDERefreshDataExtent(MFALSE);
  Select(2, 4, 2, 4);
  mDESelectAll();
  const DE& de = mReadCurrentDE();
  EXPECT_EQ(std::make_pair(de.i4AnchorCol, de.i4AnchorRow), std::make_pair(1, 1));
  EXPECT_EQ(std::make_pair(de.i4CornerCol, de.i4CornerRow), std::make_pair(3, 5));
  EXPECT_EQ(std::make_pair(de.i4ActiveCol, de.i4ActiveRow), std::make_pair(1, 1));
  EXPECT_TRUE(de.bBlockExtended);
}

// A block whose records do not add up is refused whole, with the message, before
// anything of it is applied; another version is refused without one.
TEST_F(ColumnCommandsTest, AnUnsoundBlockIsRefusedBeforeAnythingIsApplied) {
  MakeColumn(1, {1, 2});
  MakeColumn(2, {3, 4});
  mDERefreshDataExtent(MFALSE);
  const MHANDLE good = mDEBuildDataBlock(1, 1, 2, 2);
  ASSERT_NE(good, nullptr);
  std::vector<char> bytes(GlobalSize(good));
  std::memcpy(bytes.data(), GlobalLock(good), bytes.size());
  GlobalUnlock(good);
  GlobalFree(good);
  // Offsets: header record 0..71 (payload from 8); first column record from 72
  // (payload from 80: column, operation, ..., row bytes at word 7), its 16 value
  // bytes from 164; the second column record from 180.
  struct Case {
    const char* what;
    size_t offset;
    INT4 value;
    bool message;
  };
  const Case cases[] = {
      {"version 3", 8, 3, false},
      {"row bytes 16 for numbers", 80 + 7 * 4, 16, true},
      {"column 1001", 80, 1001, true},
      {"format type 6", 80 + 6 * 4, 6, true},
      {"a record longer than its rows", 76, 84 + 24, true},
      {"an unknown tag", 180, 7, true},
      {"rows past the limit", 80 + 3 * 4, 10000001, true},
  };
  for (const Case& c : cases) {
    std::vector<char> bad = bytes;
    std::memcpy(bad.data() + c.offset, &c.value, sizeof c.value);
    const MHANDLE block = GlobalAlloc(GMEM_MOVEABLE, bad.size());
    std::memcpy(GlobalLock(block), bad.data(), bad.size());
    GlobalUnlock(block);
    prompts_.clear();
    Select(1, 1, 1, 1);
    EXPECT_EQ(mDEApplyBlock(block, insertOp, MTRUE, MFALSE, MFALSE, MTRUE, nullptr), nullptr) << c.what;
    EXPECT_EQ(prompts_.count(), c.message ? 1u : 0u) << c.what;
    if (c.message && prompts_.count() == 1) {
      EXPECT_EQ(prompts_.last().text, "Corrupt Clipboard Buffer") << c.what;
    }
    EXPECT_EQ(ColumnValues(1), (std::vector<double>{1, 2})) << c.what;
    EXPECT_EQ(ColumnValues(2), (std::vector<double>{3, 4})) << c.what;
    GlobalFree(block);
  }
}

// The selection as a rectangle: whole columns run from the names row to their
// longest row count, whole rows from the first to the last column in use; any
// other selection is its corners in order.
TEST_F(ColumnCommandsTest, TheSelectionRectangle) {
  MakeColumn(2, {1, 2, 3});
  MakeColumn(3, {1, 2, 3, 4, 5, 6, 7});
  MakeColumn(5, {1});
  mDERefreshDataExtent(MFALSE);
  struct Case {
    INT4 anchorCol, anchorRow, cornerCol, cornerRow;
    bool byRows, byCols;
    DECellRect expected;
  };
  const Case cases[] = {
      {4, 6, 2, 3, false, false, {2, 3, 4, 6}},
      {2, 0, 3, 10000000, false, true, {2, 0, 3, 7}},
      {4, 0, 4, 10000000, false, true, {4, 0, 4, 0}},  // an empty column: its names row only
      {1, 5, 1000, 2, true, false, {2, 2, 5, 5}},
  };
  for (const Case& c : cases) {
    DE& de = *mCurrentDE();
    de.i4AnchorCol = c.anchorCol;
    de.i4AnchorRow = c.anchorRow;
    de.i4CornerCol = c.cornerCol;
    de.i4CornerRow = c.cornerRow;
    de.bBlockingByRows = c.byRows ? MTRUE : MFALSE;
    de.bBlockingByCols = c.byCols ? MTRUE : MFALSE;
    const DECellRect r = mDEGetSelectionRect();
    EXPECT_EQ(std::vector<INT4>({r.c0, r.r0, r.c1, r.r1}),
              std::vector<INT4>({c.expected.c0, c.expected.r0, c.expected.c1, c.expected.r1}))
        << c.anchorCol << "," << c.anchorRow;
  }
}

}  // namespace column_commands_test
