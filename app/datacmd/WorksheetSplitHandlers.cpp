// Handlers of SPLIT and SUBSET (see WorksheetSplitHandlers.h).
#include "datacmd/WorksheetSplitHandlers.h"

#include "interp/CommandsNotBuilt.h"

INT4 mSplitCommand(CDLQVXCommand&) { return mHandlerNotBuilt("mSplitCommand"); }

INT4 mSubsetCommand(CDLQVXCommand&) { return mHandlerNotBuilt("mSubsetCommand"); }
