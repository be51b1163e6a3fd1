// Handlers of WOPEN and WSAVE (see WorksheetFileHandlers.h).
#include "files/store/WorksheetFileHandlers.h"

#include "interp/CommandsNotBuilt.h"

INT4 mCDLWorksheetOpen(CDLQVXCommand&) { return mHandlerNotBuilt("mCDLWorksheetOpen"); }

INT4 mCDLWorksheetSave(CDLQVXCommand&) { return mHandlerNotBuilt("mCDLWorksheetSave"); }
