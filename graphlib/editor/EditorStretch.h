// Stretching a selected object by one of its handles: an upright rectangle or
// ellipse is resized, a vertex of a polyline or a free polygon is dragged. Each
// change is one undo step ("Resize" or "Adjust").
#pragma once
#include <windows.h>

#include "qvxgebook.h"

// The press at `at` (client pixels) grabbed a handle of selection entry `index`.
void mGEStretchEntry(POINT at, INT4 index);
// Undo and Redo of one "Resize" or "Adjust" entry (the object's owner open); the
// object's key afterwards.
INT4 mGEUndoResize(UNDOENTRY& entry);
INT4 mGEUndoAdjust(UNDOENTRY& entry);
