// What the statistical side's window services ask of the data editor's windows:
// redrawing the current data window, closing the data windows at a session restart
// and naming the current worksheet.
//
// The Data window installs the redraw and the closing at start-up
// (mInstallDataWindowGrid, DataWindow.h); until it does, there is no data window to
// redraw or close and both do nothing. Naming the current worksheet sets its file
// path and title in the worksheet model, shows the status line and tells the DDE
// links of a new title. Tests observe the redraw and the closing by installing a
// DataWindows of their own.
#pragma once
#include "qvxtypes.h"

// Redraws the current data window, with its layout recomputed when relayout is 1.
void mDERedrawDataWindow(MBOOL relayout);
// Closes the worksheets' data windows (session restart).
void mDECloseDataWindows();
// Sets the current worksheet's file path and title, refreshes the status line and
// the window caption, and tells the DDE links when the title changed; with notify 0
// the DDE links are not told.
void mSetCurrentWorksheetName(const char* path, const char* title, MBOOL notify);

// The data windows behind mDERedrawDataWindow and mDECloseDataWindows (see
// qvxservice.h for replacing them).
class DataWindows {
 public:
  virtual ~DataWindows() = default;
  virtual void redrawDataWindow(MBOOL /*relayout*/) {}
  virtual void closeDataWindows() {}
};
DataWindows& mDataWindows();
void mSetDataWindows(DataWindows* windows);  // nullptr restores the default
