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
#include "dataedit/DataWindow.h"
#include "dataedit/GridLayout.h"
#include "qvxbase.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/WorkBookWindows.h"

namespace {

constexpr INT4 kInsertColumns = 5, kMoveColumns = 9, kRedo = 10;

// Shows the hourglass for the lifetime of the object.
class WaitCursor {
 public:
  WaitCursor() : previous_(mWorkBookWindows().showWaitCursor()) {}
  ~WaitCursor() { mWorkBookWindows().restoreCursor(previous_); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  MHANDLE previous_;
};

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

void RemoveInsertedColumns(const DE& de) {
  mRemoveVariables(VT_COL, de.i4UndoArg[2] + 1, de.i4UndoArg[2] + de.i4UndoArg[3]);
  AfterColumnsChanged(1);
}

void ReopenInsertedColumns(const DE& de) {
  mInsertVariables(VT_COL, de.i4UndoArg[2], de.i4UndoArg[3]);
  AfterColumnsChanged(0);
}

}  // namespace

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
  if (!mHasRoomForVars(VT_COL, count)) return;
  FreeUndoBlocks();
  de->i4UndoArg[2] = s.c0 - 1;
  de->i4UndoArg[3] = count;
  de->i4UndoKind = kInsertColumns;
  mInsertVariables(VT_COL, s.c0 - 1, count);
  AfterColumnsChanged(0);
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

void mDEUndo() {
  DE* de = mCurrentDE();
  if (!de || de->i4UndoKind == 0) return;
  const WaitCursor wait;
  const INT4 kind = de->i4UndoKind;
  switch (kind) {
    case kInsertColumns:
      RemoveInsertedColumns(*de);
      break;
    case kInsertColumns + kRedo:
      ReopenInsertedColumns(*de);
      break;
    case kMoveColumns:
    case kMoveColumns + kRedo:
      mDEMoveColumns(de->i4UndoArg[4], de->i4UndoArg[5], de->i4UndoArg[6]);
      break;
    default:
      // The clipboard's and the row commands' codes undo through their blocks,
      // which those commands keep; none of them sets its code yet.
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
  if (s.c0 == 1 && s.c1 >= mGetLastUsedVarID(VT_COL)) return MFALSE;
  return de.i4ColsInUse > 1 || de.i4FirstCol >= 2 ? MTRUE : MFALSE;
}
