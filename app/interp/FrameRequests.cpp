// The frame window's idle timer and close request (see FrameRequests.h).
#include "interp/FrameRequests.h"

namespace {
MBOOL g_timerArmed = MFALSE;
MBOOL g_closeRequested = MFALSE;
}  // namespace

void mStartIdleTimer() { g_timerArmed = MTRUE; }
MBOOL mIdleTimerArmed() { return g_timerArmed; }

void mPostFrameClose() { g_closeRequested = MTRUE; }
MBOOL mFrameCloseRequested() { return g_closeRequested; }
void mClearFrameCloseRequest() { g_closeRequested = MFALSE; }
