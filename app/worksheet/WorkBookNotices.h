// What the workbook tells the program's windows about its list of worksheets and
// asks of them: the Info window's worksheet list, the menu bar, a new Data window
// and the main window, the History window, and the data editor's status line,
// cell-edit window and block selection.
//
// The worksheet model knows no windows: the window side installs its
// implementation at start-up. Until then, and in a program without windows, there
// are no such windows: the notices do nothing, no Data window is made (0), nothing
// is selected in the Info window, there is no cell-edit window (0) and no block
// selection.
#pragma once
#include "qvxtypes.h"

class WorkBookNotices {
 public:
  virtual ~WorkBookNotices() = default;
  // Refills the Info window's worksheet list, keeping its selection.
  virtual void infoRefreshWorksheetList() {}
  // Refills the Info window's worksheet list and selects the entry with that title.
  virtual void infoSelectWorksheet(const char* /*title*/) {}
  // 1 when the Info window's worksheet box has a selected entry whose text differs
  // from the given text.
  virtual MBOOL infoIsWorksheetSelected(const char* /*text*/) { return MFALSE; }
  // Installs the editor submenu that belongs to the type of that window.
  virtual void resetMenuBar(MHWND /*window*/) {}
  // Creates a new Data window, whose creation adds a new empty worksheet that
  // becomes current; its handle, 0 on failure.
  virtual MHWND createDataWindow() { return nullptr; }
  // Brings the main window (or, when it cannot be raised, the given window) to the top.
  virtual void bringMainWindowToTop(MHWND /*window*/) {}
  // Appends the text (length characters) and a line break to the History window.
  virtual void historyAppendCommand(const char* /*text*/, INT4 /*length*/) {}
  // Shows the current worksheet's title in the data editor's status line.
  virtual void showCurrentWorksheetStatus() {}
  // The data editor's cell-edit window (0: none).
  virtual MHWND cellEditWindow() { return nullptr; }
  // 1 when the data editor's two selection corners differ.
  virtual MBOOL hasBlockSelection() { return MFALSE; }
};

// The installed object; the default one until something is installed.
WorkBookNotices& mWorkBookNotices();
// Installs notices (nullptr: the default again).
void mSetWorkBookNotices(WorkBookNotices* notices);
