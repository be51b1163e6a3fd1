// The handlers of the definition-driven commands SPLIT and SUBSET, which make new
// worksheets from rows of the current one.
//
// Not built yet: each records message 49 ("Command not implemented in this
// version.") through the seam hook of interp/CommandsNotBuilt.h and returns 0.
#pragma once
#include "qvxtypes.h"

class CDLQVXCommand;

INT4 mSplitCommand(CDLQVXCommand& command);   // SPLI
INT4 mSubsetCommand(CDLQVXCommand& command);  // SUBS
