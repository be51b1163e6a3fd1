// Handlers of the basic statistics' definition-driven commands (see
// BasicStatHandlers.h).
#include "stats/basic/BasicStatHandlers.h"

#include "interp/CommandsNotBuilt.h"

// The command handlers leave the parsed command unread and return whatever mHandlerNotBuilt gives
// for their name, so success or failure is decided there.
INT4 mCorrelationCommand(CDLQVXCommand&) { return mHandlerNotBuilt("mCorrelationCommand"); }
INT4 mPairedTCommand(CDLQVXCommand&) { return mHandlerNotBuilt("mPairedTCommand"); }
INT4 mOnePropCommand(CDLQVXCommand&) { return mHandlerNotBuilt("mOnePropCommand"); }
INT4 mProp2Command(CDLQVXCommand&) { return mHandlerNotBuilt("mProp2Command"); }
INT4 mTallyCommand(CDLQVXCommand&) { return mHandlerNotBuilt("mTallyCommand"); }
INT4 mVar2Command(CDLQVXCommand&) { return mHandlerNotBuilt("mVar2Command"); }
INT4 mPowerCommand(CDLQVXCommand&) { return mHandlerNotBuilt("mPowerCommand"); }

// Returns 1 without touching either argument, so whatever the parse stored stays as it was.
INT4 mPOWEPostProcSSqMeans(CDLQVXCommand*, CDLQVXCommand&) { return 1; }
