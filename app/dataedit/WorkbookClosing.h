// What the worksheet-management side tells the save prompt while worksheets are
// closed: the window that owns its dialogs, whether several worksheets are being
// closed in one action, and the no-to-all answer that closes the rest without asking.
// The worksheet management that sets them is still to come; until then nothing is
// closed several at a time.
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
