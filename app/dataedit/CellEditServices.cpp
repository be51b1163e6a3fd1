// What the Session window asks of the data editor (see CellEditServices.h).
#include "dataedit/CellEditServices.h"

#include "dataedit/DataWindow.h"
#include "qvxservice.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/WorkBook.h"

namespace {
constinit ServiceSlot<CellEditState> g_state;
}  // namespace

CellEditState& mCellEditState() { return g_state.get(); }
void mSetCellEditState(CellEditState* state) { g_state.install(state); }

MBOOL mDEIsCellChangePending() { return mCellEditState().isCellChangePending(); }
MBOOL CellEditState::isCellChangePending() { return mReadCurrentDE().bCellChangePending; }
void mDEActivateDataWindow() { mCellEditState().activateDataWindow(); }
void CellEditState::activateDataWindow() { mDEShowDataWindow(); }
// The standing windows are placed, and may be activated, before the first
// worksheet exists: then there is nothing to remember.
CtrlDTarget& mCtrlDTarget() {
  static CtrlDTarget target;
  return target;
}
void mSetCTRLDtoCurrentWorksheet() {
  mCtrlDTarget().worksheet = mGetCurrentWorksheet() ? mCGetCurrentWorksheetHandle() : nullptr;
}
MHWND mGetCTRLDWorksheet() { return mCtrlDTarget().worksheet; }
