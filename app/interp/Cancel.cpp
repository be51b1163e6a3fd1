// The user's cancel request (see Cancel.h).
#include "interp/Cancel.h"

#include "interp/InterpreterShell.h"
#include "interp/InterpreterState.h"
#include "shell/ShellServices.h"

void POLLCANCEL() {
  mInterpreterShell().yield();
  InterpreterState& state = mInterpreterState();
  if (!state.CancelLatch) state.CancelLatch = mCancelRequested() ? 1 : 0;
}

void CLEARCANCEL() {
  mInterpreterState().CancelLatch = 0;
  mSetCancelRequested(MFALSE);
}
