// What the interpreter asks of the frame window between commands.
//
// The idle timer and the close request are kept as plain state with the
// interpreter (the timer counts as armed once asked for, and the close request
// stays set for whoever runs the message loop after the session), and are passed
// on to the frame through FrameRequestCalls, which the shell installs at start-up.
#pragma once
#include "qvxtypes.h"

// The record of the two requests: neither made at start.
struct FrameRequestState {
  MBOOL timerArmed = MFALSE;
  MBOOL closeRequested = MFALSE;
};
FrameRequestState& mFrameRequestState();

// Arms the frame's 500 ms idle timer once.
void mStartIdleTimer();
MBOOL mIdleTimerArmed();

// Posts the frame the private close request (after STOP).
void mPostFrameClose();
MBOOL mFrameCloseRequested();
void mClearFrameCloseRequest();

// (see qvxservice.h for replacing it)
// The frame's side of the two requests; without a frame they do nothing more.
class FrameRequestCalls {
 public:
  virtual ~FrameRequestCalls() = default;
  virtual void startIdleTimer() {}
  virtual void postFrameClose() {}
};
FrameRequestCalls& mFrameRequestCalls();
void mSetFrameRequestCalls(FrameRequestCalls* calls);  // nullptr restores the default
