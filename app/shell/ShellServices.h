// What the rest of the program asks of the application shell: the shell's
// preferences and state, and its windows. (The system constants' functions live at
// the bottom, worksheet/SystemConstants.h.)
//
// The preference and state words are plain state that
// the shell sets. The window services and the message loop step are replaceable:
// their default objects do nothing (a program without the shell's windows, such as
// the Session test host), and the program installs its own at start-up
// (shell/WaitPump.h, ProgramServices.cpp). Tests steer them by installing objects of
// their own in place of ShellWindowNotices and MessagePump.
#pragma once
#include "qvxtypes.h"
#include "compute/WindowSideState.h"
#include "compute/WorkAreaMemory.h"
#include "worksheet/SystemConstants.h"  // the system constants
#include "worksheet/WorksheetPreferences.h"


// Preferences and state of the shell. The undo and fast-best-format preferences,
// the idle loop's state and the program's title are read by the worksheet model
// and kept with it (worksheet/WorksheetPreferences.h); the worksheet-size and
// dynamic-worksheet preferences are kept with the work area's memory
// (compute/WorkAreaMemory.h). The shell sets them all. The program's cursor stack
// and the user's cancel request are state words kept with the access layer
// (compute/WindowSideState.h).

// Runs the message loop once so that windows repaint and keys are taken; called
// before every output line end. The program's yield pump (shell/YieldPump.h) when
// installed; otherwise it does nothing.
void mDoYield();

// Windows of the shell. The History window is shell/HistoryWindow.h, the Info window
// shell/InfoWindow.h. By default (no frame: the tests, the windowless Session host) a
// new Data window is a message-only window that carries its worksheet; the program
// installs its notices at start-up, whose new Data windows are the data editor's
// (mCreateDataWindowNow, shell/ShellFrame.h).

// Creates a new Data window, whose creation adds a new empty worksheet to the
// workbook that becomes current; result its handle, 0 on failure.
MHWND mCreateDataWindow();
// Installs the editor submenu that belongs to the type of that window. Exported by
// name: the graph window library calls it when a graph window is activated.
extern "C" __declspec(dllexport) void mResetMenuBar(MHWND window);

// --------------------------------------------------------- replaceable services
// (see qvxservice.h)

// The shell's windows behind mCreateDataWindow, the Info window's list, the History
// lines of the worksheet model and mResetMenuBar. Until the windows exist: a Data
// window is a message-only window whose worksheet the workbook lists (0 when it
// cannot be created), and the other notices do nothing.
class ShellWindowNotices {
 public:
  virtual ~ShellWindowNotices() = default;
  virtual MHWND createDataWindow();
  // The Info window's list (shell/InfoWindow.h), which does nothing before the
  // window exists.
  virtual void infoRefreshWorksheetList();
  virtual void infoSelectWorksheet(const char* title);
  virtual MBOOL infoIsWorksheetSelected(const char* text);
  // The History window's append (shell/HistoryWindow.h).
  virtual void historyAppendCommand(const char* text, INT4 length);
  virtual void resetMenuBar(MHWND /*window*/) {}
};
ShellWindowNotices& mShellWindowNotices();
void mSetShellWindowNotices(ShellWindowNotices* notices);  // nullptr restores the default

// The message loop step behind mDoYield; the default does nothing.
class MessagePump {
 public:
  virtual ~MessagePump() = default;
  virtual void doYield() {}
};
MessagePump& mMessagePump();
void mSetMessagePump(MessagePump* pump);  // nullptr restores the default
