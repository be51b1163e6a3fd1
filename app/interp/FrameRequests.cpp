// The frame window's idle timer and close request (see FrameRequests.h).
#include "interp/FrameRequests.h"

#include "qvxservice.h"

namespace {
// Both requests are recorded in shared state, then forwarded through this slot, whose constant
// initialisation precedes every dynamic initialiser.
constinit ServiceSlot<FrameRequestCalls> g_calls;
}  // namespace

FrameRequestCalls& mFrameRequestCalls() { return g_calls.get(); }
void mSetFrameRequestCalls(FrameRequestCalls* calls) { g_calls.install(calls); }

FrameRequestState& mFrameRequestState() {
  // Built on the first call, so start-up order between files does not matter.
  static FrameRequestState state;
  return state;
}

void mStartIdleTimer() {
  mFrameRequestState().timerArmed = MTRUE;
  mFrameRequestCalls().startIdleTimer();
}
MBOOL mIdleTimerArmed() { return mFrameRequestState().timerArmed; }

void mPostFrameClose() {
  // Set before forwarding, so frame code run by the call already sees the request.
  mFrameRequestState().closeRequested = MTRUE;
  mFrameRequestCalls().postFrameClose();
}
MBOOL mFrameCloseRequested() { return mFrameRequestState().closeRequested; }
void mClearFrameCloseRequest() { mFrameRequestState().closeRequested = MFALSE; }
