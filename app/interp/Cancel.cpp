// The user's cancel request (see Cancel.h).
#include "interp/Cancel.h"

#include "compute/SessionInteraction.h"
#include "interp/InterpreterShell.h"
#include "interp/CommandCycle.h"

void POLLCANCEL() {
  mInterpreterShell().yield();
  if (!mCommandCycle().CancelLatch) mCommandCycle().CancelLatch = mFGetCancel();
}

bool mCancelPolled() {
  POLLCANCEL();
  return mCommandCycle().CancelLatch != 0;
}

void CLEARCANCEL() {
  // Both have to go: a request still standing in the shell would be latched again by the next
  // POLLCANCEL, after this one was consumed.
  mCommandCycle().CancelLatch = 0;
  mFClearCancel();
}
