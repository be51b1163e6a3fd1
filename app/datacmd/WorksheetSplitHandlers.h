// The handlers of the definition-driven commands SPLIT and SUBSET, which make new
// worksheets from rows of the current one (SplitCommand.h, SubsetCommand.h).
#pragma once
#include "qvxtypes.h"

class CDLQVXCommand;

INT4 mSplitCommand(CDLQVXCommand& command);   // SPLI
INT4 mSubsetCommand(CDLQVXCommand& command);  // SUBS
