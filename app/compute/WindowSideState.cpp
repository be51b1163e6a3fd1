// The state words shared with the window side (see WindowSideState.h).
#include "compute/WindowSideState.h"

namespace {

// What the shell makes at start-up and the windows while they exist.
struct WindowHandles {
  MHANDLE cursorStack = nullptr;
  MHWND sessionWindow = nullptr;
  MHWND mdiClient = nullptr;
  MHWND infoWindow = nullptr;
};
WindowHandles g_handles;

}  // namespace

// The record is built on the first call, so code running during static initialisation can use it
// too. Callers get a reference to the one shared copy, and assigning a fresh WindowSideFlags
// resets every flag but leaves g_handles alone.
WindowSideFlags& mWindowSideFlags() {
  static WindowSideFlags flags;
  return flags;
}

MHANDLE mGetCursorStack() { return g_handles.cursorStack; }
void mSetCursorStack(MHANDLE stack) { g_handles.cursorStack = stack; }
MBOOL mCancelRequested() { return mWindowSideFlags().cancelRequested; }
// Any non-zero argument is stored as MTRUE, so 5 reads back as MTRUE. Reading does not clear the
// request; it stands until MFALSE is set here.
void mSetCancelRequested(MBOOL requested) { mWindowSideFlags().cancelRequested = requested ? MTRUE : MFALSE; }
INT4 mGetFloatingPointFault() { return mWindowSideFlags().floatingPointFault; }
// Holds one code, unchecked: a second fault overwrites the first.
void mSetFloatingPointFault(INT4 code) { mWindowSideFlags().floatingPointFault = code; }
MBOOL mDEIsBusy() { return mWindowSideFlags().editorBusy; }
void mDESetBusy(MBOOL busy) { mWindowSideFlags().editorBusy = busy ? MTRUE : MFALSE; }
MHWND mGetSessionWindow() { return g_handles.sessionWindow; }
void mSetSessionWindow(MHWND window) { g_handles.sessionWindow = window; }
MHWND mGetMDIClient() { return g_handles.mdiClient; }
void mSetMDIClient(MHWND window) { g_handles.mdiClient = window; }
MHWND mGetInfoWindow() { return g_handles.infoWindow; }
// Only the value is stored, so null must be passed once the window is gone, or the getter keeps
// returning a dead handle.
void mSetInfoWindow(MHWND window) { g_handles.infoWindow = window; }
