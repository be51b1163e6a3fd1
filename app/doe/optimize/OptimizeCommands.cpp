// The response optimizer's commands and hooks (see OptimizeCommands.h).
#include "doe/optimize/OptimizeCommands.h"

#include "interp/CommandsNotBuilt.h"
#include "interp/InterpreterAccess.h"
#include "interp/PendingMessage.h"

namespace {
constexpr INT4 kLayoutInEffect = 5008;
}  // namespace

INT4 mMROptCommand(CDLQVXCommand&) { return mHandlerNotBuilt("mMROptCommand"); }

INT4 mQMergeCommand(CDLQVXCommand&) { return mHandlerNotBuilt("mQMergeCommand"); }

INT4 mAreMROptArgsEqual(CDLQVXCommand*, CDLQVXCommand&) { return 1; }
INT4 mAreQuadColsValid(CDLQVXCommand*, CDLQVXCommand&) { return 1; }
INT4 mAreTargetValuesValid(CDLQVXCommand*, CDLQVXCommand&) { return 1; }
INT4 mQMergeCheck(CDLQVXCommand*, CDLQVXCommand&) { return 1; }

INT4 mCheckLayout(CDLQVXCommand*, CDLQVXCommand&) {
  if (GETGOPN() == 0) return 1;
  PendingMessage message;
  message.Report(kLayoutInEffect, 0, 0, kPendingWarning, 1);
  return 0;
}
