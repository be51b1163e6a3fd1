// The state words shared with the window side (see WindowSideState.h).
#include "compute/WindowSideState.h"

namespace {

struct WindowSideState {
  MHANDLE cursorStack = nullptr;
  MBOOL cancelRequested = MFALSE;
  INT4 floatingPointFault = 0;
  MBOOL editorBusy = MFALSE;
  MBOOL brushIndicator = MFALSE;
  MHWND sessionWindow = nullptr;
  MHWND mdiClient = nullptr;
  MHWND infoWindow = nullptr;
};
WindowSideState g_state;

}  // namespace

MHANDLE mGetCursorStack() { return g_state.cursorStack; }
void mSetCursorStack(MHANDLE stack) { g_state.cursorStack = stack; }
MBOOL mCancelRequested() { return g_state.cancelRequested; }
void mSetCancelRequested(MBOOL requested) { g_state.cancelRequested = requested ? MTRUE : MFALSE; }
INT4 mGetFloatingPointFault() { return g_state.floatingPointFault; }
void mSetFloatingPointFault(INT4 code) { g_state.floatingPointFault = code; }
MBOOL mDEIsBusy() { return g_state.editorBusy; }
void mDESetBusy(MBOOL busy) { g_state.editorBusy = busy ? MTRUE : MFALSE; }
MBOOL mDEGetBrushIndicator() { return g_state.brushIndicator; }
void mDESetBrushIndicator(MBOOL on) { g_state.brushIndicator = on ? MTRUE : MFALSE; }
MHWND mGetSessionWindow() { return g_state.sessionWindow; }
void mSetSessionWindow(MHWND window) { g_state.sessionWindow = window; }
MHWND mGetMDIClient() { return g_state.mdiClient; }
void mSetMDIClient(MHWND window) { g_state.mdiClient = window; }
MHWND mGetInfoWindow() { return g_state.infoWindow; }
void mSetInfoWindow(MHWND window) { g_state.infoWindow = window; }
