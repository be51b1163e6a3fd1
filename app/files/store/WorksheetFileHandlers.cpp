// Handlers of WOPEN and WSAVE (see WorksheetFileHandlers.h).
#include "files/store/WorksheetFileHandlers.h"

#include "interp/CommandsNotBuilt.h"

INT4 mCDLWorksheetOpen(CDLQVXCommand&) {
  mCommandNotBuilt("mCDLWorksheetOpen");
  return 0;
}

INT4 mCDLWorksheetSave(CDLQVXCommand&) {
  mCommandNotBuilt("mCDLWorksheetSave");
  return 0;
}
