// What the workbook tells the windows that show its worksheets: their captions,
// the keyboard focus, repainting and raising (the access layer repaints the Info
// window, which lists the current worksheet, and raises the program's windows in
// their saved order the same way), and the hourglass while a worksheet is written
// or read.
//
// The worksheet model knows no windows: the window side installs its
// implementation at start-up. Until then, and in a program without windows, the
// default object does nothing.
#pragma once
#include "qvxtypes.h"

class WorkBookWindows {
 public:
  virtual ~WorkBookWindows() = default;
  // Sets the caption of a worksheet's window (0: no window).
  virtual void setCaption(MHWND window, const char* text);
  // Gives the keyboard focus to the window (0: none).
  virtual void focus(MHWND window);
  // Has the whole window repainted (0: none).
  virtual void repaint(MHWND window);
  // Brings the window to the top of the program's windows (0: none).
  virtual void bringToTop(MHWND window);
  // Shows the hourglass; the cursor it replaces, for restoreCursor.
  virtual MHANDLE showWaitCursor();
  // Shows the cursor showWaitCursor replaced again.
  virtual void restoreCursor(MHANDLE previous);
  // Shows the text in the first pane of the status bar (a worksheet's editor state
  // blanks it when it is freed).
  virtual void statusText(const char* text);
};

// The installed object; the default one until something is installed.
WorkBookWindows& mWorkBookWindows();
// Installs windows (nullptr: the default again).
void mSetWorkBookWindows(WorkBookWindows* windows);

// The hourglass for the lifetime of the object; the previous cursor after.
class WaitCursor {
 public:
  WaitCursor() : previous_(mWorkBookWindows().showWaitCursor()) {}
  ~WaitCursor() { mWorkBookWindows().restoreCursor(previous_); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  MHANDLE previous_;
};
