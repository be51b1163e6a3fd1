// The Data window's grid geometry, worked out from the current worksheet's editor
// state alone (its metrics, client rectangle, left column and top row): column
// widths in pixels, the compressed display, the slot table, the rectangles and the
// scroll ranges. Free of window code; the window side moves the scroll bars and the
// edit control to what these compute.
//
// Row slot 0 is the column-number row, row slot 1 the names row (row 0), row slot
// s >= 2 shows row i4TopRow + s - 2. Column slot 0 is the row-label column, column
// slot i >= 1 shows slotCols[i].col; at most 60 column slots.
#pragma once
#include "qvxtypes.h"
#include "worksheet/DataEditorState.h"

// characters * character width + 2 * margin + 2, made even.
INT4 mDEPixelWidth(INT4 characters, INT4 charWidth, INT4 margin);
// The column's display width in pixels.
INT4 mDEColPixelWidth(INT4 column);
// In the compressed display, a column up to the last in use with neither a name nor
// data is hidden.
MBOOL mDEIsColHidden(INT4 column);
// Whether the column is one that the compressed display hides: no name and no data,
// at or before the last column in use.
MBOOL mDEIsColUnused(INT4 column);
// Moves count displayed columns right (count > 0) or left, never past 1 or 1000; the
// column becomes the last reached and count the steps made, with its sign.
void mDEStepCols(INT4& column, INT4& count);
// The column slot showing the column, -1 when it is not on screen.
INT4 mDESlotOfCol(INT4 column);
// The row slot of a row: 1 for row 0; -1 off screen.
INT4 mDESlotOfRow(INT4 row);
// The rectangle of one grid cell (see the Data window's cell rectangle): inner
// shrinks it by the margins, noShrink keeps the grid lines' pixels; a slot outside
// the grid gives an empty rectangle. clip intersects it with the client area.
DERect mDECellRect(INT4 rowSlot, INT4 colSlot, MBOOL inner, MBOOL clip, MBOOL noShrink);
// The leftmost column from which the displayed columns through the given one fit
// the width of the cells' rectangle (at least the column itself).
INT4 mDEPageLeftCol(INT4 column);
// In the compressed display, a hidden column is replaced by the nearest displayed
// column to its left, or to its right when there is none.
void mDECompressedCol(INT4& column);

// The six rectangles and the full and partial row slots from a client area.
void mDEComputeRectangles(const DERect& client);
// The layout: the data extent refreshed, the vertical scroll range (in units of
// i4VScrollScale rows), the columns fitted from the left column, the slot table and
// the horizontal scroll range.
void mDELayoutGrid();
// The same from the cached data extent as it stands.
void mDELayoutFromExtent();
