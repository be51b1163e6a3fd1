// What the Subset and Split worksheet commands ask of the layers above the data
// commands: opening a new empty worksheet that becomes current (the Session
// window's new-worksheet step), the data editor's last row of the current
// worksheet, and naming the current worksheet (the data editor's file path, title,
// status line and caption).
//
// The data commands cannot call those layers; the program installs its answers at
// start-up (mInstallWorksheetCommandLinks, shell/WorksheetCommandLinks.h). Until
// then no worksheet can be opened (result 0), the current worksheet has no rows
// (-1) and naming does nothing. Tests replace the object whole.
#pragma once
#include "qvxtypes.h"

class WorksheetWindowLinks {
 public:
  virtual ~WorksheetWindowLinks() = default;
  // Opens a new empty worksheet and makes it current; 1 on success, 0 when it could
  // not (the reason has been reported).
  virtual INT4 openNewWorksheet() { return 0; }
  // The largest row count over the current worksheet's columns; -1 when it has none.
  virtual INT4 lastRow() { return -1; }
  // Sets the current worksheet's file path and title; with link 0 the DDE links
  // are not told.
  virtual void setCurrentWorksheetName(const char* /*path*/, const char* /*title*/, MBOOL /*link*/) {}
};
WorksheetWindowLinks& mWorksheetWindowLinks();
void mSetWorksheetWindowLinks(WorksheetWindowLinks* links);  // nullptr restores the default
