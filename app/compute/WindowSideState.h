// State words that the window side sets and the statistical side reads: the
// user's cancel request, the last floating-point fault, the program's cursor stack,
// the data editor's busy flag, and the handles of the
// windows the statistical side brings forward or asks about. They are plain state,
// kept with the access layer so that the statistical side reads them without calling
// the windows.
#pragma once
#include "qvxtypes.h"

// The flags among them, as the program starts (a state record; the handles are
// facts of the windows and stay outside it).
struct WindowSideFlags {
  MBOOL cancelRequested = MFALSE;
  INT4 floatingPointFault = 0;
  MBOOL editorBusy = MFALSE;
  MBOOL infoRepaintPending = MFALSE;  // the Info window wants a listing at its next repaint
  MBOOL distinctQuiet = MFALSE;       // a dialog lists distinct values without group-limit questions
};
WindowSideFlags& mWindowSideFlags();

// The program's cursor stack (base library), made by the shell at start-up; 0 until
// then, when no wait cursor is shown.
MHANDLE mGetCursorStack();
void mSetCursorStack(MHANDLE stack);
// The user's cancel request (Ctrl+Break while messages are pumped): set by the
// Session window, read by the interpreter's cancel poll, cleared by it.
MBOOL mCancelRequested();
void mSetCancelRequested(MBOOL requested);
// The code of the last floating-point fault (129 to 138; 0 none), recorded by the
// shell's fault handler and taken by the statistical side.
INT4 mGetFloatingPointFault();
void mSetFloatingPointFault(INT4 code);
// 1 while the data editor commits a cell edit or inserts or deletes cells under a
// wait cursor, 0 otherwise; set by the data editor around those operations (once
// the editor works on the current worksheet, the getter reads that worksheet's DE
// busy flag).
MBOOL mDEIsBusy();
void mDESetBusy(MBOOL busy);
// The handles of the Session window (set by the Session window), the frame's MDI
// client and the Info window (set by the shell) when they are created; 0 while the
// window does not exist.
MHWND mGetSessionWindow();
void mSetSessionWindow(MHWND window);
MHWND mGetMDIClient();
void mSetMDIClient(MHWND window);
MHWND mGetInfoWindow();
void mSetInfoWindow(MHWND window);
