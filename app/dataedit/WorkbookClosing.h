// What the worksheet-management side tells the save prompt while worksheets are
// closed: the window that owns its dialogs, whether several worksheets are being
// closed in one action, and the no-to-all answer that closes the rest without asking.
// The Worksheet Management dialog (WorksheetManagement.h) sets them when it closes
// several worksheets in one action.
#pragma once
#include "qvxtypes.h"

struct WorkbookClosing {
  MHWND owner = nullptr;
  bool closingSeveral = false;
  bool noToAll = false;
  bool stop = false;      // a close was cancelled: the batch stops
  bool noPrompt = false;  // WORKSHEET's CLOSE with NOPROMPT: the close does not ask
};
WorkbookClosing& mWorkbookClosing();

MHWND mGetWorkbookOwnerWindow();
MBOOL mIsClosingSeveralWorksheets();
void mSetNoToAll(MBOOL flag);
