// Moving the selection: by a drag from a press on a selected object, by the arrow
// keys, and back again by Undo. Each move is one "Move" undo step.
#pragma once
#include <windows.h>

#include "qvxgebook.h"

// Drags the selection from the press at `at` (client pixels of the drawing
// window); 1 when the drag ended with a double click.
INT4 mGEMoveSelection(POINT at);
// Moves the selection by (dx, dy) pixels, 10 times as far with control, 5 times
// with shift.
void mGENudgeSelection(INT4 dx, INT4 dy, bool control, bool shift);
// Undo and Redo of the geometry steps (codes from 100) of the book's record.
void mGEApplyGeometryUndo(GEBOOK& book);
// The selection holds something that may not be moved (locked data display
// elements, 3-D objects).
bool mGESelectionLocked(const GEBOOK& book);
// Toggles snapping to the grid in both directions.
void mGEToggleSnap();
