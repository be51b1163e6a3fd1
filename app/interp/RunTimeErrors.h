// The run-time error queue of the window side.
//
// File, clipboard and DDE operations of the window side push the code of each
// failure they meet; the operation that started the work (for example a file
// dialog or a DDE link command) shows the queued errors when it returns to the
// user, newest first, each in a message box "Run-Time Error:" with a description
// and a suggested action, or clears them unseen. The queue lives for the whole
// process; its stack is made on the first push.
//
// An entry is a 4-byte word whose low 16 bits hold the (signed) code, 1 to 31.
#pragma once
#include "qvxtypes.h"

// The code of "Out of disk space": every save that a full disk stops says so with it,
// the foreign files' writer and the session files' writes alike.
inline constexpr INT4 kRunTimeOutOfDiskSpace = 25;

// Pushes a copy of the entry; the entry is counted when the push succeeded (a failed
// push loses the code). Result: the push result (0 also for a null entry).
MBOOL mPushRunTimeError(const INT4* entry);
// Pops the newest entry into the buffer and counts it off: 1; 0 when the queue is
// empty (or has never been made, or there is no buffer).
MBOOL mPopRunTimeError(INT4* buffer);
// The number of queued entries.
INT4 mGetRunTimeErrorCount();
// Removes every entry without showing it.
void mClearRunTimeErrors();
// The queue's record: its stack (made on the first push, kept for the process) and
// the count of its entries.
struct RunTimeErrorQueue {
  MHANDLE stack = nullptr;
  INT4 count = 0;
};
RunTimeErrorQueue& mRunTimeErrorQueue();
// Shows and removes every entry, newest first: each in the message box
// "Run-Time Error:\n<error>\n\nACTION:\n<action>" with the caption "QUORVEX" and the
// information icon, unless the Ctrl key is held down at that moment (the entry is
// then dropped unseen). A code outside 1 to 31 shows empty texts. Result 1 when
// there was at least one entry, else 0.
MBOOL mShowRunTimeErrors();

// Whether Ctrl is held down, as mShowRunTimeErrors asks it: the shell installs the
// keyboard's answer (shell/ProgramServices.h); the default has no keyboard and
// answers that it is not; tests install an answer of their own (see qvxservice.h).
class ControlKeyState {
 public:
  virtual ~ControlKeyState() = default;
  virtual MBOOL controlKeyDown() { return MFALSE; }
};
ControlKeyState& mControlKeyState();
void mSetControlKeyState(ControlKeyState* state);  // nullptr restores the default
