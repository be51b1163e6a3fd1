// What the interpreter asks of the frame window between commands.
//
// The frame window is not built yet. Until it is, its idle timer and its close
// request are plain state: the timer counts as armed once asked for, and the close
// request is kept for whoever runs the program's message loop after the session.
#pragma once
#include "qvxtypes.h"

// Arms the frame's 500 ms idle timer once.
void mStartIdleTimer();
MBOOL mIdleTimerArmed();

// Posts the frame the private close request (after STOP).
void mPostFrameClose();
MBOOL mFrameCloseRequested();
void mClearFrameCloseRequest();
