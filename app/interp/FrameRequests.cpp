// The frame window's idle timer and close request (see FrameRequests.h).
#include "interp/FrameRequests.h"

#include "qvxservice.h"

namespace {
MBOOL g_timerArmed = MFALSE;
MBOOL g_closeRequested = MFALSE;
constinit ServiceSlot<FrameRequestCalls> g_calls;
}  // namespace

FrameRequestCalls& mFrameRequestCalls() { return g_calls.get(); }
void mSetFrameRequestCalls(FrameRequestCalls* calls) { g_calls.install(calls); }

void mStartIdleTimer() {
  g_timerArmed = MTRUE;
  mFrameRequestCalls().startIdleTimer();
}
MBOOL mIdleTimerArmed() { return g_timerArmed; }

void mPostFrameClose() {
  g_closeRequested = MTRUE;
  mFrameRequestCalls().postFrameClose();
}
MBOOL mFrameCloseRequested() { return g_closeRequested; }
void mClearFrameCloseRequest() { g_closeRequested = MFALSE; }
