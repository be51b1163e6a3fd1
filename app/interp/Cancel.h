// The user's cancel request as the interpreter sees it.
//
// The shell raises its cancel request when the user presses Ctrl+Break while
// window messages are pumped. The interpreter latches it (CancelLatch of
// CommandCycleState) at every output line end and between exec-file lines; while
// the latch is set, ordinary output lines are dropped. The main loop consumes it
// at its next turn and clears it.
#pragma once

// Lets the message loop run once, then, unless the latch is already set, copies
// the shell's cancel request into it.
void POLLCANCEL();

// POLLCANCEL, then whether the latch is set: the check of a long loop (a listing, a
// file read) that stops at the user's cancel.
bool mCancelPolled();

// Clears the latch and the shell's cancel request.
void CLEARCANCEL();
