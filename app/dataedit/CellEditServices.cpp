// What the Session window asks of the data editor (see CellEditServices.h).
#include "dataedit/CellEditServices.h"

#include "qvxservice.h"
#include "worksheet/CurrentWorksheet.h"

namespace {
constinit ServiceSlot<CellEditState> g_state;
MHWND g_ctrlDTarget = nullptr;
}  // namespace

CellEditState& mCellEditState() { return g_state.get(); }
void mSetCellEditState(CellEditState* state) { g_state.install(state); }

MBOOL mDEIsCellChangePending() { return mCellEditState().isCellChangePending(); }
void mDEActivateDataWindow() { mCellEditState().activateDataWindow(); }
void mSetCTRLDtoCurrentWorksheet() { g_ctrlDTarget = mCGetCurrentWorksheetHandle(); }
MHWND mGetCTRLDWorksheet() { return g_ctrlDTarget; }
