// The Data window's column commands and their one-level Undo (see ColumnCommands.h).
#define QVX_MODULE "ColumnCommands"

#include "dataedit/ColumnCommands.h"

#include <windows.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "compute/VariableAccess.h"
#include "compute/VariableMoves.h"
#include "compute/WorksheetServices.h"
#include "dataedit/CellEdits.h"
#include "dataedit/ClipBlocks.h"
#include "dataedit/DataWindow.h"
#include "dataedit/GridLayout.h"
#include "qvxbase.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/WorkBookWindows.h"

namespace {

// An undone command's kind is kept with kRedo added, so 1 to 10 stand for Undo and 11 to 20 for
// Redo: kDelete goes from 2 to 12 and back, kClear from 10 to 20. A new kind must stay within 1 to
// 10 or the two ranges overlap.
constexpr INT4 kCut = 1, kDelete = 2, kPasteInserting = 3, kPasteReplacing = 4, kInsertColumns = 5, kDeleteColumns = 6, kInsertRows = 7,
               kInsertCells = 8, kMoveColumns = 9, kClear = 10, kRedo = 10;

void FreeUndoBlocks() {
  mDEFreeClipHandle(0);
  mDEFreeClipHandle(1);
}

// The selected columns and rows, smaller first.
struct Selection {
  INT4 c0, c1, r0, r1;
};
Selection Selected(const DE& de) {
  return {std::min(de.i4AnchorCol, de.i4CornerCol), std::max(de.i4AnchorCol, de.i4CornerCol),
          std::min(de.i4AnchorRow, de.i4CornerRow), std::max(de.i4AnchorRow, de.i4CornerRow)};
}

// The longest row count among the columns c0..c1.
INT4 LongestRows(INT4 c0, INT4 c1) {
  INT4 longest = 0;
  for (INT4 c = c0; c <= c1; ++c) longest = std::max(longest, mGetRCRowCt(VT_COL, c));
  return longest;
}

// After a command changed which columns hold what: the worksheet counts as changed
// through the Data window, the grid follows, and the worksheet's own undo snapshot
// no longer applies.
void AfterColumnsChanged(INT4 all) {
  mSetWorksheetEditedFlag(MTRUE);
  mRefreshDataWindowColumns(all);
  mDERefreshDataExtent(MFALSE);
  mDERelayout(MFALSE);
  if (HWND window = mDEWindow()) InvalidateRect(window, nullptr, TRUE);
}

// Goes to the cell, ending any extension, and collapses the selection onto it.
void GoAndCollapse(INT4 column, INT4 row) {
  mCurrentDE()->bCollapseOnMove = MTRUE;
  mDEGoToCell(column, row);
  mDECollapseSelection();
}

// Replaces the undo field (0 the first block, 1 the second) by a block.
void SetUndo(INT4 index, MHANDLE block) {
  mDEFreeClipHandle(index);
  DE* de = mCurrentDE();
  (index == 0 ? de->hUndoData1 : de->hUndoData2) = block;
}
MHANDLE Undo(INT4 index) { return index == 0 ? mReadCurrentDE().hUndoData1 : mReadCurrentDE().hUndoData2; }

// Applies the undo block `from` in the mode, bringing back the selection it
// recorded; the block that undoes that becomes the undo field `to`, and `from` is
// freed. True when a block came back.
bool ApplyUndo(INT4 from, INT4 mode, INT4 to) {
  // Each block is used once: `from` is freed even when nothing came back, so a failed undo cannot
  // be tried again and mDEUndo then clears the kind.
  SetUndo(to, nullptr);
  const MHANDLE back = mDEApplyBlock(Undo(from), mode, MFALSE, MTRUE, MFALSE, MFALSE, nullptr);
  SetUndo(to, back);
  SetUndo(from, nullptr);
  return back != nullptr;
}

// Inserts `rows` empty rows at row `row` of the columns c0..c1 (whose longest row
// count is `longest`), from the active cell at (c0, row); the undo block is kept.
bool InsertEmptyRows(INT4 c0, INT4 c1, INT4 row, INT4 rows, INT4 longest) {
  // Rows below the longest column hold no values, so a block read there is empty: longest = 10 and
  // rows = 3 read rows 11 to 13. The block is freed here, and the one that undoes the insertion
  // goes to field 1.
  const MHANDLE empty = mDEBuildDataBlock(c0, longest + 1, c1, longest + rows);
  GoAndCollapse(c0, row);
  const MHANDLE back = mDEApplyBlock(empty, insertOp, MTRUE, MFALSE, MFALSE, MFALSE, nullptr);
  if (empty) GlobalFree(empty);
  SetUndo(1, back);
  return back != nullptr;
}

void RemoveInsertedColumns(const DE& de) {
  mRemoveVariables(VT_COL, de.i4UndoArg[2] + 1, de.i4UndoArg[2] + de.i4UndoArg[3]);
  AfterColumnsChanged(1);
}

void ReopenInsertedColumns(const DE& de) {
  mInsertVariables(VT_COL, de.i4UndoArg[2], de.i4UndoArg[3]);
  AfterColumnsChanged(0);
}

}  // namespace

// Answers 0 or kDEMaxColumns + 1 when the end is passed, so callers must test the range. In
// compressed mode unused columns are passed over: from 2, with 3 and 4 unused, step 1 gives 5. A
// step other than 1 or -1 counts only by its sign.
INT4 mDENextColumn(INT4 column, INT4 step) {
  const DE& de = mReadCurrentDE();
  if ((step == 1 || step == -1) && !de.bIsCompressed) return column + step;
  if (de.bIsCompressed && step == -1 && column == 1) return 0;
  if (de.bIsCompressed && step == 1 && column == kDEMaxColumns) return kDEMaxColumns + 1;
  const INT4 direction = step < 0 ? -1 : 1;
  INT4 next = column + direction;
  while (next >= 1 && next <= kDEMaxColumns && mDEIsColUnused(next)) next += direction;
  return next;
}

void mDEClearUndoKind() {
  if (DE* de = mCurrentDE()) de->i4UndoKind = 0;
}

void mDEInsertColumns() {
  DE* de = mCurrentDE();
  if (!de) return;
  if (de->bBlockingByRows) {
    mAssert("! mGetBlockingByRows( )", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  const Selection s = Selected(*de);
  const INT4 count = s.c1 - s.c0 + 1;
  // Tested before FreeUndoBlocks, so a refusal leaves the previous undo usable.
  if (!mHasRoomForVars(VT_COL, count)) return;
  FreeUndoBlocks();
  // The new columns go after column c0 - 1, as many as are selected; for columns 3 to 5 the
  // arguments are 2 and 3. No block is kept, since undoing just removes these columns.
  de->i4UndoArg[2] = s.c0 - 1;
  de->i4UndoArg[3] = count;
  de->i4UndoKind = kInsertColumns;
  mInsertVariables(VT_COL, s.c0 - 1, count);
  AfterColumnsChanged(0);
}

void mDEInsertCells() {
  DE* de = mCurrentDE();
  if (!de) return;
  if (de->bBlockingByRows || de->bBlockingByCols) {
    mAssert("! mGetBlockingByRows( ) && ! mGetBlockingByCols( )", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  const Selection s = Selected(*de);
  if (s.r0 < 1) {
    mAssert("i4InsertBeforeRow >= 1", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  const WaitCursor wait;
  FreeUndoBlocks();
  const bool done = InsertEmptyRows(s.c0, s.c1, s.r0, s.r1 - s.r0 + 1, LongestRows(s.c0, s.c1));
  mCurrentDE()->i4UndoKind = done ? kInsertCells : 0;
  mResetWorksheetUndo();
}

void mDEInsertRows() {
  DE* de = mCurrentDE();
  if (!de) return;
  if (de->bBlockingByCols) {
    mAssert("! mGetBlockingByCols( )", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  const WaitCursor wait;
  FreeUndoBlocks();
  const INT4 activeCol = de->i4ActiveCol, activeRow = de->i4ActiveRow;
  const Selection s = Selected(*de);
  const INT4 row = std::max(s.r0, 1);
  INT4 c0 = 0, c1 = 0, longest = 0;
  for (INT4 c = std::max(de->i4FirstCol, 1); c <= de->i4LastCol; ++c) {
    const INT4 rows = mGetRCRowCt(VT_COL, c);
    // A column that ends above the row has nothing to push down. The range runs from the first to
    // the last column that reaches it: row 5 with lengths 8, 3, 6 and 2 gives columns 1 to 3 and
    // longest 8.
    if (rows < row) continue;
    if (c0 == 0) c0 = c;
    c1 = c;
    longest = std::max(longest, rows);
  }
  const bool done = c0 > 0 && InsertEmptyRows(c0, c1, row, s.r1 - s.r0 + 1, longest);
  // InsertEmptyRows moved the active cell to column c0, so the earlier one is restored.
  if (activeCol >= 1) GoAndCollapse(activeCol, activeRow);
  mCurrentDE()->i4UndoKind = done ? kInsertRows : 0;
  mResetWorksheetUndo();
}

// Works in two steps: the cells, names row included, are taken out into undo field 0, then the
// emptied columns are removed. If the first step gives no block, the columns stay and no undo is
// offered.
void mDEDeleteColumns() {
  DE* de = mCurrentDE();
  if (!de) return;
  if (de->bBlockingByRows) {
    mAssert("! mGetBlockingByRows( )", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  const WaitCursor wait;
  FreeUndoBlocks();
  const Selection s = Selected(*de);
  const MHANDLE shape = mDEBuildShapeBlock(s.c0, 0, s.c1, LongestRows(s.c0, s.c1));
  const MHANDLE back = mDEApplyBlock(shape, deleteOp, MFALSE, MFALSE, MFALSE, MFALSE, nullptr);
  if (shape) GlobalFree(shape);
  SetUndo(0, back);
  de = mCurrentDE();
  if (!back) {
    de->i4UndoKind = 0;
    return;
  }
  de->i4UndoArg[2] = s.c0 - 1;
  de->i4UndoArg[3] = s.c1 - s.c0 + 1;
  mRemoveVariables(VT_COL, s.c0, s.c1);
  AfterColumnsChanged(1);
  mCurrentDE()->i4UndoKind = kDeleteColumns;
  mDECollapseSelection();
}

// Whole columns go to mDEDeleteColumns; otherwise the cells are taken out and kept in field 0. The
// kind must be 0 after a failure, because mDECut relabels a nonzero kind as a cut.
void mDEDeleteCells() {
  DE* de = mCurrentDE();
  if (!de) return;
  if (de->bBlockingByCols) {
    mDEDeleteColumns();
  } else {
    const WaitCursor wait;
    FreeUndoBlocks();
    const DECellRect r = mDEGetSelectionRect();
    const MHANDLE shape = mDEBuildShapeBlock(r.c0, r.r0, r.c1, r.r1);
    const MHANDLE back = mDEApplyBlock(shape, deleteOp, MFALSE, MFALSE, MFALSE, MFALSE, nullptr);
    if (shape) GlobalFree(shape);
    SetUndo(0, back);
    mCurrentDE()->i4UndoKind = back ? kDelete : 0;
    if (back) mDECollapseSelection();
  }
  mResetWorksheetUndo();
}

// Takes the selected cells out and puts the same number of empty rows in their place. Undo needs
// both halves: field 0 brings the old cells back, field 1 removes the empty ones.
void mDEClearCells() {
  DE* de = mCurrentDE();
  if (!de) return;
  const WaitCursor wait;
  FreeUndoBlocks();
  const DECellRect r = mDEGetSelectionRect();
  if (r.r0 < 0) {
    mAssert("i4InsertBeforeRow >= 0", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  const INT4 longest = LongestRows(r.c0, r.c1);
  // The names row takes no data row.
  const INT4 rows = (de->bBlockingByCols ? longest + 1 : r.r1 - r.r0 + 1) - (r.r0 == 0 ? 1 : 0);
  // Selected rows 0 to 4 need 4 empty rows; with longest = 20 they are read from rows 21 to 24,
  // below the columns' values.
  const MHANDLE empty = mDEBuildDataBlock(r.c0, longest + 1, r.c1, longest + rows);
  const MHANDLE shape = mDEBuildShapeBlock(r.c0, r.r0, r.c1, r.r1);
  SetUndo(0, mDEApplyBlock(shape, deleteOp, MFALSE, MFALSE, MFALSE, MTRUE, nullptr));
  if (shape) GlobalFree(shape);
  SetUndo(1, mDEApplyBlock(empty, 3, MTRUE, MFALSE, MFALSE, MFALSE, nullptr));
  if (empty) GlobalFree(empty);
  const bool done = Undo(0) && Undo(1);
  mCurrentDE()->i4UndoKind = done ? kClear : 0;
  if (done) mDECollapseSelection();
  mResetWorksheetUndo();
}

void mDESelectAll() {
  DE* de = mCurrentDE();
  if (!de) return;
  INT4 first = 1;
  if (de->bIsCompressed) mDECompressedCol(first);
  de = mCurrentDE();
  de->bCollapseOnMove = MTRUE;
  // The move comes first because it ends any extension; the new anchor and corner are set after
  // it.
  mDEGoToCell(first, 1);
  de = mCurrentDE();
  de->i4AnchorCol = first;
  de->i4AnchorRow = 1;
  de->i4CornerCol = std::max(de->i4LastCol, first);
  de->i4CornerRow = std::max(de->i4LastRow, 1);
  de->bBlockExtended = MTRUE;
  de->bBlockingByRows = de->bBlockingByCols = MFALSE;
  if (HWND window = mDEWindow()) InvalidateRect(window, nullptr, TRUE);
  mDELoadCellEdit(0);
}

void mDEMoveColumns(INT4 first, INT4 last, INT4 before) {
  DE* de = mCurrentDE();
  if (!de) return;
  if (first > last) {
    mAssert("i4ColFirst <= i4ColLast", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  if (before >= first && before <= last) {
    mAssert("( i4MoveBeforeCol < i4ColFirst ) || ( i4ColLast < i4MoveBeforeCol )", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  const INT4 count = last - first + 1;
  std::vector<INT4> ids(static_cast<size_t>(count));
  std::iota(ids.begin(), ids.end(), first);
  if (!mMoveVariables(VT_COL, count, ids.data(), before)) return;
  de = mCurrentDE();
  de->i4UndoKind = kMoveColumns;
  // The move back: the moved run now starts at `before` (or before - count when it
  // moved right) and goes back before the column that followed it.
  de->i4UndoArg[4] = before < first ? before : before - count;
  // Moving 2 to 3 before 6 leaves the run at 4 to 5, to go back before 2. Moving 5 to 6 before 2
  // leaves it at 2 to 3, to go back before 7.
  de->i4UndoArg[6] = before < first ? last + 1 : last + 1 - count;
  de->i4UndoArg[5] = de->i4UndoArg[4] + count - 1;
  AfterColumnsChanged(1);
  INT4 column = mReadCurrentDE().i4UndoArg[4];
  if (mReadCurrentDE().bIsCompressed) mDECompressedCol(column);
  mCurrentDE()->bCollapseOnMove = MTRUE;
  mDEGoToCell(column, 1);
  mDECollapseSelection();
  mResetWorksheetUndo();
}

// Serves Undo and Redo alike, as the kind tells which is due. Applying a block yields its inverse:
// a deletion's block in field 0 is inserted again and leaves one in field 1, which Redo deletes
// with to refill field 0.
void mDEUndo() {
  DE* de = mCurrentDE();
  if (!de || de->i4UndoKind == 0) return;
  const WaitCursor wait;
  const INT4 kind = de->i4UndoKind;
  bool back = true;
  switch (kind) {
    case kCut:
    case kDelete:
      back = ApplyUndo(0, insertOp, 1);
      break;
    case kCut + kRedo:
    case kDelete + kRedo:
      back = ApplyUndo(1, deleteOp, 0);
      break;
    case kInsertColumns:
      RemoveInsertedColumns(*de);
      break;
    case kInsertColumns + kRedo:
      ReopenInsertedColumns(*de);
      break;
    case kDeleteColumns:
      // The columns must be reopened before their cells can go back in; Redo runs the other way
      // round, cells out first and then the columns.
      mInsertVariables(VT_COL, de->i4UndoArg[2], de->i4UndoArg[3]);
      back = ApplyUndo(0, insertOp, 1);
      AfterColumnsChanged(0);
      break;
    case kDeleteColumns + kRedo:
      back = ApplyUndo(1, deleteOp, 0);
      RemoveInsertedColumns(mReadCurrentDE());
      break;
    case kPasteReplacing:
    case kClear:
    case kPasteReplacing + kRedo:
    case kClear + kRedo: {
      // The cells put in go, the cells taken out come back; each step's undo block
      // takes the other's place.
      const MHANDLE taken = mDEApplyBlock(Undo(1), deleteOp, MFALSE, MTRUE, MFALSE, MTRUE, nullptr);
      SetUndo(1, nullptr);
      back = ApplyUndo(0, insertOp, 1);
      // `taken` waits in a local variable because ApplyUndo reads field 0 and frees it at its end;
      // stored sooner, it would replace the block still to be inserted.
      SetUndo(0, taken);
      back = back && taken;
      break;
    }
    case kInsertRows:
    case kInsertCells:
      back = ApplyUndo(1, deleteOp, 0);
      mDECollapseSelection();
      break;
    case kInsertRows + kRedo:
    case kInsertCells + kRedo:
    case kPasteInserting + kRedo:
      back = ApplyUndo(0, insertOp, 1);
      break;
    case kPasteInserting:
      back = ApplyUndo(1, deleteOp, 0);
      break;
    case kMoveColumns:
    case kMoveColumns + kRedo:
      // The arguments go by value, so mDEMoveColumns can rewrite the same fields to describe the
      // opposite move, ready for the next Undo or Redo.
      mDEMoveColumns(de->i4UndoArg[4], de->i4UndoArg[5], de->i4UndoArg[6]);
      break;
    default:
      return;
  }
  if (!back) {
    mDEClearUndoKind();
    return;
  }
  de = mCurrentDE();
  de->i4UndoKind = kind > kRedo ? kind - kRedo : kind + kRedo;
  if (HWND window = mDEWindow()) InvalidateRect(window, nullptr, TRUE);
  mResetWorksheetUndo();
}

MBOOL mDECanInsertCells() {
  const DE& de = mReadCurrentDE();
  if (de.bBlockingByRows || de.bBlockingByCols) return MFALSE;
  const Selection s = Selected(de);
  if (s.r0 == 0) return MFALSE;
  // Some selected column must reach the first selected row, or there is nothing to push down: with
  // a longest of 5, row 5 is accepted and row 6 is not.
  return LongestRows(s.c0, s.c1) >= s.r0 ? MTRUE : MFALSE;
}

MBOOL mDECanInsertRows() {
  const DE& de = mReadCurrentDE();
  const Selection s = Selected(de);
  return s.r0 >= 1 && s.r0 <= de.i4LastRow && !de.bBlockingByCols ? MTRUE : MFALSE;
}

MBOOL mDECanMoveColumns() {
  const DE& de = mReadCurrentDE();
  if (de.bBlockingByRows) return MFALSE;
  const Selection s = Selected(de);
  // When the selection covers column 1 through the last used column, there is no other used column
  // to move past.
  if (s.c0 == 1 && s.c1 >= mGetLastUsedVarID(VT_COL)) return MFALSE;
  return de.i4ColsInUse > 1 || de.i4FirstCol >= 2 ? MTRUE : MFALSE;
}
