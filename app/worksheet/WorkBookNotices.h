// What the workbook tells the program's windows about its list of worksheets and
// asks of them: the Info window's worksheet list, the menu bar, a new Data window
// and the main window, the History window, and the data editor's status line,
// cell-edit window and block selection; and what it tells the command side: a
// worksheet switch about to happen, a worksheet added, the word of the graph
// command being drawn and a note to give out.
//
// The worksheet model knows neither windows nor commands: the upper layers install
// their implementation at start-up. Until then, and in a program without them,
// there are no such windows: the notices do nothing, no Data window is made (0),
// nothing is selected in the Info window, there is no cell-edit window (0), no
// block selection and no graph command being drawn.
#pragma once
#include "qvxbase.h"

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

  // Before the current worksheet changes: every column in use gets its update mark
  // and the Data window's columns are brought up to date.
  virtual void beforeWorksheetSwitch() {}
  // A worksheet was added: the command side makes its scratch texts unless they
  // exist.
  virtual void worksheetAdded() {}
  // The word of the command being run (its first four letters), blank-padded into
  // word (length characters); the word is left as it was when there is none.
  virtual void commandWord(FSTRING /*word*/, INT4 /*length*/) {}
  // Gives out the note with that message code at once.
  virtual void noteNow(INT4 /*code*/) {}
};

// The installed object; the default one until something is installed.
WorkBookNotices& mWorkBookNotices();
// Installs notices (nullptr: the default again).
void mSetWorkBookNotices(WorkBookNotices* notices);
