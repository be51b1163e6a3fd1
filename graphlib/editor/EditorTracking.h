// Pointer tracking of the graph editor: a drag follows the mouse in a loop of its
// own while the mouse is captured, and hands back each step as object coordinates
// of the open drag segment with the state of the keys.
#pragma once
#include <windows.h>

#include "EditorGeometry.h"

// Action flags of a step.
inline constexpr INT4 kDragShift = 1, kDragControl = 2, kDragDoubleClick = 4, kDragEscape = 8, kDragHeld = 16;
// Bits of the stop and end masks: a step stops (or the drag ends) on Escape,
// a change of shift, a change of control; kMaskHold keeps the hold timer running.
inline constexpr INT4 kMaskEscape = 1, kMaskShift = 2, kMaskControl = 4, kMaskHold = 8;

// Starts a drag in the active book's window (the mouse captured); with `wait`
// steps until the drag ends or wait x 100 ms passed. 1 while the drag goes on.
INT4 mTrackMouseDrag(INT4 wait, INT4 endMask, INT4* flags);
// One step: waits for mouse and key messages of the captured window (never
// spinning) until a move, a key change the masks name, the hold time or the end
// (button up, double click, Escape with end mask kMaskEscape, or the capture
// taken by another window). The point is in the window's client pixels. 1 while
// the drag goes on.
INT4 mWaitForMouseAction(INT4 stopMask, INT4 endMask, INT4* flags, POINT* point, const RECT* limit);
// Starts a drag at the pixel point: opens the book's drag segment for it and
// gives the point in its object coordinates (snapped to the grid when asked).
INT4 mBeginDrag(INT4 snap, POINT at, INT4* shift, GEPOINT* point);
// The next step of the drag begun with mBeginDrag; 0 when it ended.
INT4 mGetDragAction(INT4 snap, INT4* escape, INT4* shift, INT4* doubleClick, INT4* held, GEPOINT* point);
// Clears the drag segment's geometry, closes it and frees the mouse.
void mGEEndDrag();
// Pixels of the drawing window as object coordinates of the open segment.
GEPOINT mGEPointToObject(INT4 x, INT4 y);
// The stretch factors of the open segment.
void mComputeStretching(float* sx, float* sy);
