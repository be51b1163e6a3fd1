// The wait for the next command line: the message pump that runs between
// commands, and the program's answers to the Session window and the interpreter
// that go with it (the frame's idle timer and close request).
#pragma once
#include <windows.h>

#include "qvxtypes.h"

// Pumps messages until the Session window has a line ready or generated command
// text is pending; the input-ready flag, or 0 when the program is closing
// (WM_QUIT). A WM_QUIT that arrives while the interpreter still waits means the
// frame went away without STOP: "Stop.\n" is queued once so that the session
// ends, and the quit is remembered for the shutdown.
INT4 mWaitForInputPump();
// A WM_QUIT was taken by the wait (the shutdown does not wait for another).
bool mWaitSawQuit();
// 1 while the wait runs, so that the interpreter waits for a line (the menus'
// test for a command that may start now).
bool mWaitingForCommand();
// Offers a message to the modeless Find and Replace dialogs, the MDI system keys
// and the frame's accelerators; true when one of them took it.
bool mPreTranslateFrameMessage(MSG& msg);

// The graph library's modal loops pump through the program: one message is
// fetched (a WM_QUIT is dispatched like any other) and offered to the Find and
// Replace dialogs, the graph library's modeless message dialog, the MDI system
// keys and the frame's accelerators before it is translated and dispatched.
extern "C" __declspec(dllexport) void mProcessModalDlgMsg();
// One step of the yield pump, exported for the graph library (mDoYield).
extern "C" __declspec(dllexport) void mYield();

// Installs the program's answers to the Session window, the interpreter and the
// statistical side's window notices (new Data windows, the menu bar).
void mInstallShellPumps();

// The state record of the wait for input: whether it saw the end of the message
// loop (it then returns at once) and whether it is waiting now.
struct WaitPumpState {
  bool sawQuit = false;
  bool waiting = false;
};
WaitPumpState& mWaitPumpState();
