// Rotating, flipping and aligning the selection, and the editor grid. Each
// operation on the selection is one undo step ("Rotate", "Flip", "Move").
#pragma once
#include "qvxgebook.h"

inline constexpr INT2 kUndoFlipHorizontal = 109, kUndoFlipVertical = 110;

// The rotation commands: 8035 to 8055 turn left by 15, 30, 45, 60, 90 degrees,
// 8065 to 8085 right by as much; 8060 and 8090 ask for the angle.
void mGERotateSelection(INT4 command);
// Rotates the object (its owner open) by `angle` degrees about (cx, cy, cz) when
// `centreGiven`, else about its own centre, which is given back; its new key.
INT4 mGERotateObject(INT4 key, INT2 kind, float angle, INT4 centreGiven, INT4 updateHandles, float* cx, float* cy,
                     float* cz);
void mGEFlipSelection(INT4 horizontal);
// Mirrors the object (its owner open) at x = centre (horizontal) or y = centre;
// its new key.
INT4 mGEFlipObject(INT4 horizontal, float centre, INT4 key, INT2 kind);
// The Align dialog on the book's settings, then the alignment it asks for.
void mGEAlignCommand();
// Aligns with the page (1) or each other (0); horizontal 1 left, 2 centre, 3
// right; vertical 1 bottom, 2 centre, 3 top; 0 leaves that direction.
void mGEAlignSelection(INT4 page, INT4 horizontal, INT4 vertical);
// Undo and Redo of a "Rotate" or "Flip" entry (the owner open); the new key.
INT4 mGEUndoRotate(UNDOENTRY& entry);
INT4 mGEUndoFlip(INT2 code, UNDOENTRY& entry);

// The Grids dialog on a copy of the book's settings; confirmed, the grid is built
// with them and they become the book's.
void mGEGridsCommand();
// Builds "?Current/grid" from the settings and the drawing window's size in
// centimetres (computing the cell counts); without a size, snapping goes off.
void mGEBuildGrid(GRIDSETTINGS& settings);
void mGEShowGrid(INT4 hide);
// The grid's cell counts for a drawing window of the size in centimetres.
void mGEGridCells(GRIDSETTINGS& settings, float widthCm, float heightCm);
