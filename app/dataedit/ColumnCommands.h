// The Data window's column commands and its one-level Undo: inserting empty
// columns before the selection and moving a run of columns, each undone and redone
// by the numbers kept in the editor state; the step to the next column that skips
// the unused columns of the compressed display; and the tests that enable the
// Editor menu's insert and move items.
//
// Undo codes (i4UndoKind): 0 nothing; 1 to 10 an operation that can be undone (2
// Delete, 5 Insert Columns, 6 Delete Columns, 7 Insert Rows, 8 Insert Cells, 9
// Move Columns, 10 Clear here; Cut and the pastes come with the clipboard commands);
// the same plus 10 after Undo, to redo. The row and cell commands keep blocks that
// undo them (ClipBlocks.h), the column commands a few numbers.
#pragma once
#include "qvxtypes.h"

// The next column from `column` in the step's direction: +1 or -1 is the neighbour
// unless the display is compressed; in compressed display, or with +2 or -2, the
// unused columns (no name, no data) up to the last column in use are skipped. In
// compressed display -1 from column 1 gives 0 and +1 from column 1000 gives 1001.
INT4 mDENextColumn(INT4 column, INT4 step);

// Inserts as many empty cells as rows are selected above the selection, in the
// selected columns only.
void mDEInsertCells();
// Inserts as many empty rows as are selected above the selection, in every column
// that reaches the selection's top row.
void mDEInsertRows();
// Removes the selected whole columns with their names; later columns move down.
void mDEDeleteColumns();
// Deletes the selected cells (the cells below move up), or the selected whole
// columns.
void mDEDeleteCells();
// Empties the selected cells in place (with the names row, their names).
void mDEClearCells();
// Selects every cell in use, from column 1 (the first shown in compressed display)
// and row 1; the active cell goes to the first.
void mDESelectAll();
// Inserts as many empty columns as are selected before the first selected one
// (the later columns move up); nothing without room for them.
void mDEInsertColumns();
// Moves the columns first..last so that they stand, in order, before column
// `before` (outside first..last); the active cell goes to row 1 of the first moved
// column. Undo moves them back.
void mDEMoveColumns(INT4 first, INT4 last, INT4 before);
// Undoes (or, after an Undo, redoes) the last column command.
void mDEUndo();
// Any other change of the worksheet's data ends the editor's undo.
void mDEClearUndoKind();

// The Editor menu's tests: whether Insert Cells, Insert Rows and Move Columns can
// run on the present selection (the cached data extent is used).
MBOOL mDECanInsertCells();
MBOOL mDECanInsertRows();
MBOOL mDECanMoveColumns();
