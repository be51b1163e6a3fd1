// What the interpreter asks of the frame window between commands.
//
// The idle timer and the close request are plain state kept with the interpreter:
// the timer counts as armed once asked for, and the close request is kept for
// whoever runs the program's message loop after the session.
#pragma once
#include "qvxtypes.h"

// Arms the frame's 500 ms idle timer once.
void mStartIdleTimer();
MBOOL mIdleTimerArmed();

// Posts the frame the private close request (after STOP).
void mPostFrameClose();
MBOOL mFrameCloseRequested();
void mClearFrameCloseRequest();
