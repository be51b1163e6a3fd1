// What the Data window asks of the frame around it: its menu bar and Info-window
// selection when a Data window becomes active, the toolbar when one takes the focus,
// whether a menu command may run now and the question whether to save a worksheet
// before its window closes.
//
// It also lends the Data window its menus: the frame's menu bar and window, the
// menu states brought up to date before a popup copies them, the caption's system
// menu, and the File commands that belong to the file and worksheet dialogs.
//
// The frame lies above the data editor and installs its answers at start-up
// (mInstallDataWindowFrame, shell). Until then, and in a program without a frame,
// the menus and the toolbar have nothing to follow, a command may always run and
// closing asks nothing (result 7, No: the worksheet is closed unsaved, as a
// windowless host discards its worksheets). Tests install a DataWindowFrame of
// their own.
#pragma once
#include <windows.h>
#include <commdlg.h>

#include <string>
#include <string_view>

#include "qvxtypes.h"

class DataWindowFrame {
 public:
  virtual ~DataWindowFrame() = default;
  // The Data window became the active MDI child: its menu bar goes up and the Info
  // window selects the current worksheet.
  virtual void windowActivated(MHWND /*window*/) {}
  // The Data window took the keyboard focus: the toolbar follows it.
  virtual void windowFocused(MHWND /*window*/) {}
  // 1 when a menu command may run now.
  virtual MBOOL isReadyForCommand() { return MTRUE; }
  // Asks whether to save the current worksheet before its window closes (the
  // arguments of the dialog engine's question); 0 and 2 refuse the close.
  virtual INT4 askSaveWorksheetChanges(INT4 /*a1*/, INT4 /*a2*/, INT4 /*a3*/, INT4 /*a4*/, INT4 /*a5*/,
                                       INT4 /*a6*/) {
    return 7;
  }
  // The frame window (the owner of popup commands) and its menu bar; null without a
  // frame, and then no popup menu is shown.
  virtual HWND frameWindow() { return nullptr; }
  virtual HMENU menuBar() { return nullptr; }
  // The menu bar's own submenu at a position (0 File, 1 Edit, ... 6 Editor, 7
  // Window), after its states were brought up to date for the active window.
  virtual HMENU updatedSubMenu(INT4 /*position*/) { return nullptr; }
  // 1 when a popup menu may be shown now.
  virtual MBOOL okToDisplayPopupMenu() { return MTRUE; }
  // A menu item's text as a popup shows it: without its accelerator part and "&".
  virtual std::string popupItemText(std::string_view text) { return std::string(text); }
  // The caption's system-menu popup at a screen point.
  virtual void trackSystemMenuPopup(HWND /*window*/, POINT /*screen*/) {}
  // The list of open worksheets changed its titles: the Info window's list follows.
  virtual void worksheetListChanged() {}
  // File > Save Window As for the current worksheet.
  virtual void saveWorksheetAs(HWND /*window*/) {}
  // Help asked for from a common dialog (the font dialog's Help button).
  virtual void dialogHelp() {}
  // Chooses, by a dialog's title, the help topic the next common dialog's Help
  // button opens (1 when the title has one; 0 leaves the topic as it was), and
  // clears it again.
  virtual INT4 setDialogHelp(const char* /*title*/) { return 0; }
  virtual void clearDialogHelp() {}
  // The help contents (F1 in the cells).
  virtual void helpContents() {}
  // The help topic of a context number (a dialog's Help button).
  virtual void helpContext(INT4 /*context*/) {}
  // A data-editor dialog command that the frame's Edit Last Dialog repeats.
  virtual void setLastDialog(INT4 /*command*/) {}
  // The workbook's list of value orders was edited: it is saved as preferences.
  virtual void saveValueOrderPreferences() {}
  // The date/time format list of a dialog with the controls 12086 (the format
  // text), 12087 (the list) and 12088 (the example): filled with the known formats;
  // a chosen line copied into the format text with its example; the typed format
  // taken (added to the known formats when new, added = 1 then) and given to the
  // column when it is above 0 — 0 with the message "Invalid date/time format." for
  // a text that is no format. Without a frame the list stays empty and nothing is
  // taken.
  virtual void fillTimeFormatList(HWND /*dialog*/) {}
  virtual void timeFormatSelChanged(HWND /*dialog*/, UINT /*notification*/) {}
  virtual INT4 addTimeFormat(HWND /*dialog*/, INT4 /*column*/, INT4* added) {
    if (added) *added = 0;
    return 0;
  }
  // The worksheet file dialogs of Manage Worksheets: open (or merge) a worksheet
  // file, and the description of the current worksheet. Without a frame nothing.
  virtual void openWorksheetFile(HWND /*owner*/) {}
  virtual void worksheetDescription(HWND /*owner*/) {}
  // The known date/time formats were changed: they are saved as preferences.
  virtual void saveDateTimePreferences() {}

  // Printing. The program's shared print-dialog record; the printer dialog run on
  // it (0 when cancelled or when no printer was chosen; else the record holds the
  // printer's context, the copies and the options chosen); the printing cancel box
  // and whether printing should go on (its messages handled); the printable area
  // of a printer within margins in tenths of a millimetre from the paper's edges
  // (left, right, top, bottom), less its unprintable strips. Without a frame there
  // is no printer: the dialog gives 0, and the area is the whole printable page.
  virtual PRINTDLGA& sharedPrintDialog() { return printRecord_; }
  virtual INT4 printSetupDialog(HWND /*owner*/, PRINTDLGA& /*record*/) { return 0; }
  virtual void startAbort(HWND /*owner*/, HDC /*printer*/, const char* /*text*/) {}
  virtual void endAbort() {}
  virtual INT4 shouldPrintingContinue() { return 1; }
  virtual INT4 printableArea(HDC printer, INT4 /*left*/, INT4 /*right*/, INT4 /*top*/, INT4 /*bottom*/, INT4& x,
                             INT4& y, INT4& width, INT4& height) {
    x = y = 0;
    width = GetDeviceCaps(printer, HORZRES);
    height = GetDeviceCaps(printer, VERTRES);
    return width > 0 && height > 0 ? 1 : 0;
  }

 private:
  PRINTDLGA printRecord_{};
};
DataWindowFrame& mDataWindowFrame();
void mSetDataWindowFrame(DataWindowFrame* frame);  // nullptr restores the default
