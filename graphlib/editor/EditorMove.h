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
// Moves entry `i` of the selection by (dx, dy) in its owner's object coordinates;
// the undo entry gets the kind, the way back and the new key.
void mGEMoveEntry(GEBOOK& book, INT4 i, float dx, float dy, UNDOENTRY& undo);
// Undo and Redo of the geometry steps (codes from 100) of the book's record.
void mGEApplyGeometryUndo(GEBOOK& book);
// The selection holds something that may not be moved (locked data display
// elements, 3-D objects).
bool mGESelectionLocked(const GEBOOK& book);
// A "ghost" subsegment of the open segment, styled as the dashed drag outline,
// made the book's drag segment; its key.
INT4 mGENewGhost();
// Takes a ghost made by mGENewGhost away again (the book's own ghost, which the
// graph's top segment has, is only emptied) and drags into the book's ghost again.
void mGEDropGhost(INT4 ghost);
// Toggles snapping to the grid in both directions.
void mGEToggleSnap();
