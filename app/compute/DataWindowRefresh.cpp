// Bringing the data window's columns up to date after a command (see
// WorksheetServices.h). The data editor's grid operations are in
// dataedit/DataEditorServices.h; only the order of the steps is fixed here.
#include "compute/FormatAccess.h"
#include "compute/VariableAccess.h"
#include "compute/WindowServices.h"
#include "compute/WorksheetServices.h"
#include "dataedit/DataEditorServices.h"
#include "qvxbase.h"
#include "qvxservice.h"
#include "compute/WindowSideState.h"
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
  if (!wholeGrid && !whole) {
    INT4 left = 0, right = 0;
    mDEGetColumnPosition(c, left, right);
  }
  if (mGetIsCellActive() && mGetActiveCol() == c) mDEPlaceCellEditor();
  if (mGetIsCompressed() && hadContent != HasContent(c)) return true;
  if (!wholeGrid && !whole) mDERepaintColumn(c);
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
  const INT4 last = mGetLastColID();
  for (INT4 c = mGetFirstColID(); c <= last; ++c) {
    if (!all && (!mGetRCModified(VT_COL, c) || mIsMacroLocalVar(VT_COL, c))) continue;
    if (RefreshColumn(c, wholeGrid)) wholeGrid = true;
  }
  mDEStoreDataExtent(mDEGetDataExtent());
  if (wholeGrid) {
    mDERepaintGrid();
    mDEUpdateCompressedMap();
    mDESetScrollRanges();
    mDERestoreCellEditor();
  }
  mFRequestInfoRepaint();
  if (pushed) mCursorPop(cursors);
}
