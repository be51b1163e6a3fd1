// The user's cancel request (see Cancel.h).
#include "interp/Cancel.h"

#include "compute/SessionInteraction.h"
#include "interp/InterpreterShell.h"
#include "interp/InterpreterState.h"

void POLLCANCEL() {
  mInterpreterShell().yield();
  InterpreterState& state = mInterpreterState();
  if (!state.CancelLatch) state.CancelLatch = mFGetCancel();
}

void CLEARCANCEL() {
  mInterpreterState().CancelLatch = 0;
  mFClearCancel();
}
