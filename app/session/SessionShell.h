// What the Session window asks of the application shell: the wait for an input
// line, menus, the status bar, the toolbar and the popup rules.
//
// The shell sits above the Session window, so the window reaches it through one
// replaceable object that the shell installs at start-up (see qvxservice.h; the
// program's wait pump, menus, status bar and toolbar answer through
// shell/WaitPump.h). The default object, which the Session test host runs on, does
// the least real behaviour: the wait is a real message pump, popups may always be
// shown, the system menu is tracked as a popup, and the menu, status-bar and
// toolbar notices do nothing.
#pragma once
#include <windows.h>
#include <commdlg.h>

#include <string>

#include "qvxtypes.h"

class SessionShellCalls {
 public:
  virtual ~SessionShellCalls() = default;
  // Pumps messages until a line is ready for the interpreter, generated text is
  // pending or the program is closing (WM_QUIT, which is posted again for the
  // outer loop); replays the keys held during a computation first.
  virtual void waitForInputLine();
  // Brings the program's main window and the Session window to the top.
  virtual void activateMainWindow() {}
  // Puts the active window's editor submenu in the menu bar.
  virtual void resetMenuBar(HWND /*window*/) {}
  // Brings the menu states up to date for the active window.
  virtual void updateMenusForWindow(HMENU /*menu*/) {}
  // Whether a context menu may be shown now.
  virtual INT4 okToDisplayPopupMenu() { return 1; }
  // Shows a child window's system menu as a popup at the point of lParam.
  virtual void trackSystemMenuPopup(HWND window, LPARAM lParam);
  // Shows "Read-Only" or "Editable" in the status bar.
  virtual void statusBarShowEditMode(INT4 /*readOnly*/) {}
  virtual void redrawStatusBar() {}
  // Switches the toolbar's buttons to the set for the window.
  virtual void toolbarCustomize(HWND /*window*/) {}
  // Posts a menu command to the frame window (the Session window's top-level parent).
  virtual void postFrameCommand(HWND session, UINT command);
  // The save-file dialog "Save Session As" on a file name; true when a name was
  // chosen (it is then in `file`).
  virtual bool chooseOverflowFile(std::string& file);
  // The save-file dialog of "Save Window As": the filter ("|" between its parts),
  // the current folder to start in and the default extension; true when a name was
  // chosen (it is then in `file`).
  virtual bool chooseSaveFile(HWND owner, const char* filter, const char* defaultExtension, std::string& file);
  // The system's print dialog on a record; false when it gave no printer, with the
  // dialog's extended error (0 when the user cancelled).
  virtual bool printDialog(PRINTDLGA& record, DWORD& error) {
    const bool chosen = PrintDlgA(&record) != FALSE;
    error = chosen ? 0 : CommDlgExtendedError();
    return chosen;
  }
  // The printable area of a printer within margins given in hundredths of an inch:
  // its left and top edges, width and height in the printer's pixels.
  virtual void printableArea(HDC printer, INT4 leftMargin, INT4 topMargin, INT4 rightMargin, INT4 bottomMargin,
                             INT4& left, INT4& top, INT4& width, INT4& height);
  // The printing cancel box over the owner, with the title as its text and a
  // Cancel button, the owner disabled while it is up; whether its Cancel was
  // pressed; its end, which enables the owner again. The default is a box of the
  // Session window's own for a program without the shell's quasi-modal window.
  virtual HWND openCancelBox(HWND owner, const char* title);
  virtual bool cancelBoxCancelled(HWND box);
  virtual void closeCancelBox(HWND box);
  // The lines selected in the History window (false when none), and the end of
  // that selection.
  virtual bool historySelection(std::string& /*text*/) { return false; }
  virtual void cancelHistorySelection() {}
  // Calls help for a window with a help command and context.
  virtual void callHelp(HWND /*window*/, UINT /*command*/, ULONG_PTR /*context*/) {}
  // The help context of the common dialog about to open, by its title, and its end.
  virtual void setDialogHelp(const char* /*title*/) {}
  virtual void clearDialogHelp() {}
  // The common dialogs' help message: help at the open dialog's context, or the
  // contents when none is set.
  virtual void dialogHelpRequest() {}
};
SessionShellCalls& mSessionShellCalls();
void mSetSessionShellCalls(SessionShellCalls* calls);  // nullptr restores the default

// The shell's wait pump (SessionShellCalls::waitForInputLine).
void mWaitForInputLine();
