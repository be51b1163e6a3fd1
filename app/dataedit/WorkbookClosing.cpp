// The worksheet-management flags of closing (see WorkbookClosing.h).
#include "dataedit/WorkbookClosing.h"

WorkbookClosing& mWorkbookClosing() {
  // One object for the whole program, created on the first call; the functions below read and
  // change it through this reference.
  static WorkbookClosing closing;
  return closing;
}

MHWND mGetWorkbookOwnerWindow() { return mWorkbookClosing().owner; }
MBOOL mIsClosingSeveralWorksheets() { return mWorkbookClosing().closingSeveral ? 1 : 0; }
void mSetNoToAll(MBOOL flag) { mWorkbookClosing().noToAll = flag != 0; }
