// Drag tracking for the data editor: the mouse is captured for the active MDI
// child, and its mouse and key messages are taken from the queue (without
// yielding) until the drag ends or an event is to be reported.
//
// Key state bits: 1 Shift held, 2 Ctrl held, 4 double click, 8 Escape pressed,
// 16 the hold time (300 ms) passed. Mask bits: end and report masks use bit 1 for
// Escape, 2 for Shift and 4 for Ctrl; report bit 8 keeps the hold-time flag.
#pragma once
#include <windows.h>

#include "qvxtypes.h"

inline constexpr INT4 kDragShift = 1;
inline constexpr INT4 kDragCtrl = 2;
inline constexpr INT4 kDragDoubleClick = 4;
inline constexpr INT4 kDragEscape = 8;
inline constexpr INT4 kDragHeld = 16;

// Starts a drag: notes the time, arms the hold-time flag, captures the mouse for
// the active MDI child; with wait (tenths of a second) not 0, tracks until the
// drag ends or the wait has passed (the capture is released when it ended). The
// last result of the tracking, 1 when wait is 0.
INT4 mDragTrackCapture(INT4 wait, INT4 endMask, INT4& state, POINT& point);
// Tracks the active MDI child: 1 when an event is to be reported (the drag goes
// on), 0 when the drag ended. point is the button-up position when the drag
// ended by the button, else the cursor in client coordinates.
INT4 mDragTrackLoop(INT4 reportMask, INT4 endMask, INT4& state, POINT& point, const RECT* hot);
// The same for a given window.
INT4 mDragTrackWindow(HWND window, INT4 reportMask, INT4 endMask, INT4& state, POINT& point, const RECT* hot);
void mReleaseMouseCapture();

// The state record of a press that may become a drag: when the button went down
// and whether it is still waiting to count as a drag.
struct DragState {
  DWORD start = 0;
  bool pending = false;
};
DragState& mDragState();
