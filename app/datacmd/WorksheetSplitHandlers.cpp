// Handlers of SPLIT and SUBSET (see WorksheetSplitHandlers.h).
#include "datacmd/WorksheetSplitHandlers.h"

#include "interp/CommandsNotBuilt.h"

INT4 mSplitCommand(CDLQVXCommand&) {
  mCommandNotBuilt("mSplitCommand");
  return 0;
}

INT4 mSubsetCommand(CDLQVXCommand&) {
  mCommandNotBuilt("mSubsetCommand");
  return 0;
}
