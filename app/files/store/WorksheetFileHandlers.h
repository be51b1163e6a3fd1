// The handlers of the definition-driven commands WOPEN and WSAVE, which open and
// save worksheet files.
//
// Not built yet: each records message 49 ("Command not implemented in this
// version.") through the seam hook of interp/CommandsNotBuilt.h and returns 0.
#pragma once
#include "qvxtypes.h"

class CDLQVXCommand;

INT4 mCDLWorksheetOpen(CDLQVXCommand& command);  // WOPE
INT4 mCDLWorksheetSave(CDLQVXCommand& command);  // WSAV
