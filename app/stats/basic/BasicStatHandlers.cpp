// Handlers of the basic statistics' definition-driven commands (see
// BasicStatHandlers.h).
#include "stats/basic/BasicStatHandlers.h"

#include "interp/CommandsNotBuilt.h"

namespace {
INT4 NotBuilt(const char* handler) {
  mCommandNotBuilt(handler);
  return 0;
}
}  // namespace

INT4 mCorrelationCommand(CDLQVXCommand&) { return NotBuilt("mCorrelationCommand"); }
INT4 mPairedTCommand(CDLQVXCommand&) { return NotBuilt("mPairedTCommand"); }
INT4 mOnePropCommand(CDLQVXCommand&) { return NotBuilt("mOnePropCommand"); }
INT4 mProp2Command(CDLQVXCommand&) { return NotBuilt("mProp2Command"); }
INT4 mTallyCommand(CDLQVXCommand&) { return NotBuilt("mTallyCommand"); }
INT4 mVar2Command(CDLQVXCommand&) { return NotBuilt("mVar2Command"); }
INT4 mPowerCommand(CDLQVXCommand&) { return NotBuilt("mPowerCommand"); }

INT4 mPOWEPostProcSSqMeans(CDLQVXCommand*, CDLQVXCommand&) { return 1; }
