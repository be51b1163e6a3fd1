// Window and worksheet services of the statistical side: the columns' update marks
// and the data window's refresh after a command, the Info window's repaint request
// and questions about open worksheets. The window side of a session restart and the
// clean-up steps at program exit are the shell's (shell/WindowRestart.h).
//
// A column local to the running macro (one the macro language created for itself)
// is never marked or reported. Texts are an FSTRING record followed by the field
// length by reference. Tests observe the column marks, the repaint request and the
// raising of windows by installing a WindowUpdates of their own.
#pragma once
#include "qvxbase.h"

// ------------------------------------------------ column marks and data window
// Sets the update mark of every existing column in use of the current worksheet
// (from the lowest to the highest number in use) that is not local to the macro.
void mFMarkColumnsInUse();
// Unless column c is local to the running macro, sets its update mark to 0.
void mFClearColumnMark(const INT4& c);
// Unless column c is local to the running macro, tells the data editor that its
// data changed.
void mFNoteColumnChanged(const INT4& c);
// Brings the data window's columns up to date after a command (every column in use
// under the wait cursor when full is non-zero, else the changed ones), then redraws
// the data window.
void mFRefreshDataWindow(const INT4& full);
// Has the data editor apply its preferences and fonts to the data windows again;
// called when the worksheet is reset and at session start.
void mFRefreshDataSettings();
// When the Info window exists and shows another worksheet selected than the current
// one, invalidates it once: the request stays pending (further requests do nothing)
// until the Info window has repainted and cleared it. Without an Info window a
// pending request is dropped.
void mFRequestInfoRepaint();
// Called by the Info window when it has repainted.
void mFClearInfoRepaintRequest();
// Called by the Info window when it wants a listing at its next repaint.
void mFSetInfoRepaintPending();
MBOOL mFInfoRepaintPending();

// ------------------------------------------------------------------ worksheets
// 1 when rows were inserted into or deleted from the current worksheet's data
// window since the last call (the worksheet's edited flag), else 0; clears the flag.
INT4 mFTakeWorksheetEdited();
// 1 when an open worksheet has the title (trailing blanks stripped, at most 260
// characters; case ignored), else 0.
INT4 mFIsWorksheetOpen(FSTRING text, const INT4& length);
// 1 when that worksheet is open and is the current worksheet, else 0.
INT4 mFIsCurrentWorksheet(FSTRING text, const INT4& length);
// Marks every variable of the current worksheet unchanged and zeroes its change counters.
void mFClearWorksheetModified();

// The updates behind mFMarkColumnsInUse, mFRequestInfoRepaint and the raising of one
// window for the shell's mFRestoreZOrder (bringToTop, never given a null window); the defaults
// are the behaviour described above (see qvxservice.h for replacing them), the Info
// window repainted and the window raised through the program's windows
// (worksheet/WorkBookWindows.h).
class WindowUpdates {
 public:
  virtual ~WindowUpdates() = default;
  virtual void markColumnsInUse();
  virtual void requestInfoRepaint();
  virtual void bringToTop(MHWND window);
};
WindowUpdates& mWindowUpdates();
void mSetWindowUpdates(WindowUpdates* updates);  // nullptr restores the default
