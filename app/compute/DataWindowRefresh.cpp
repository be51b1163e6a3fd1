// Bringing the data window's columns up to date after a command (see
// WorksheetServices.h). The data editor's grid operations are reached through
// DataWindowNotices; only the order of the steps is fixed here.
#include "compute/DataWindowNotices.h"
#include "worksheet/FormatAccess.h"
#include "compute/VariableAccess.h"
#include "compute/WindowServices.h"
#include "compute/WorksheetServices.h"
#include "qvxbase.h"
#include "qvxservice.h"
#include "compute/WindowSideState.h"
#include "worksheet/ColumnSideMemo.h"
#include "worksheet/ExistingVariables.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"

namespace {

constexpr UINT4 kWaitCursor = 32514;  // the hourglass

constinit ServiceSlot<DataWindowColumnRefresh> g_refresh;

bool HasContent(INT4 c) { return mIsRCNamed(VT_COL, c) || mGetRCHasData(VT_COL, c); }

// Updates column c's format state and repaints its area unless the whole grid will
// be repainted; result true when the column needs the whole grid repainted.
bool RefreshColumn(INT4 c, bool wholeGrid) {
  const bool hadContent = HasContent(c);
  bool whole = false;
  if (mRCExists(VT_COL, c)) {
    mSetRCModified(VT_COL, c, MFALSE);
    mColumnEmptied(c);
  }
  if (mGetRCHasData(VT_COL, c)) {
    if (!mGetRCAutomatic(VT_COL, c)) mSetRCRefreshPending(VT_COL, c, MTRUE);
    if (mGetRCRefreshPending(VT_COL, c)) {
      mSetRCRefreshPending(VT_COL, c, MFALSE);
      whole = true;
    } else {
      mColumnChanged(c);
    }
  }
  DataWindowNotices& grid = mDataWindowNotices();
  if (!wholeGrid && !whole) grid.locateColumn(c);
  if (grid.cellActiveInColumn(c)) grid.placeCellEditor();
  if (grid.isCompressed() && hadContent != HasContent(c)) return true;
  if (!wholeGrid && !whole) grid.repaintColumn(c);
  return whole;
}

}  // namespace

DataWindowColumnRefresh& mDataWindowColumnRefresh() { return g_refresh.get(); }
void mSetDataWindowColumnRefresh(DataWindowColumnRefresh* refresh) { g_refresh.install(refresh); }

void mRefreshDataWindowColumns(INT4 all) { mDataWindowColumnRefresh().refreshDataWindowColumns(all); }

void DataWindowColumnRefresh::refreshDataWindowColumns(INT4 all) {
  if (!mGetCurrentWorksheet()) return;
  MHANDLE cursors = all ? mGetCursorStack() : nullptr;
  const bool pushed = cursors && mCursorPush(cursors, kWaitCursor);
  bool wholeGrid = all != 0;
  const INT4 first = mGetFirstColID(), last = mGetLastColID();
  if (!all && mColumnPassesMaySkip()) {
    // Nothing reached a column since the last refresh: none is modified and the
    // stored extent is the worksheet's.
    mFRequestInfoRepaint();
    return;
  }
  if (all) {
    for (INT4 c = first; c <= last; ++c)
      if (RefreshColumn(c, wholeGrid)) wholeGrid = true;
  } else {
    // An absent column has nothing to show again (it was never modified).
    mForEachExistingRCVariable(VT_COL, first, last, [&wholeGrid](INT4 c) {
      if (!mGetRCModified(VT_COL, c) || mIsMacroLocalVar(VT_COL, c)) return;
      if (RefreshColumn(c, wholeGrid)) wholeGrid = true;
    });
  }
  mDataWindowNotices().storeDataExtent();
  if (wholeGrid) mDataWindowNotices().relayoutGrid();
  mFRequestInfoRepaint();
  if (pushed) mCursorPop(cursors);
}
