// Cell edits of the Data window stored into the current worksheet's columns: the
// text of the in-cell edit control accepted into the active cell (a column name in
// the names row, a number, a text or a date/time value in a data row), single cells
// and whole rows inserted and deleted, and the data extent the grid is laid out for.
//
// Every message goes through the data editor's message service (string 4096 + code,
// worksheet/VariableNames.h). A refused entry keeps the cell's old value and the
// control's text, so that the user can correct it.
#pragma once
#include "qvxtypes.h"

// The operations of cells and blocks.
constexpr INT4 insertOp = 1;   // insert rows at a row, shifting those below down
constexpr INT4 deleteOp = 2;   // remove rows, shifting those below up
constexpr INT4 replaceOp = 3;  // overwrite rows, growing the column past its end

constexpr INT4 kDECellChars = 80;  // the longest entry of a data row
constexpr INT4 kDENameChars = 31;  // the longest column name

// 1 when the worksheet may be changed from the Data window now: the interpreter
// waits for a command line, no command runs, the idle pump is not running and no
// graph pause is in force.
MBOOL mDECanEditWorksheet();

// Fills the in-cell edit control with the active cell's text and selects it all (a
// single blank, with the placeholder flag set, for an empty cell). Nothing without
// an active cell.
void mDELoadCellEdit(INT4 unused);
// The active cell's text as mDELoadCellEdit shows it (before the placeholder).
void mDECellText(char* buffer, INT4 size);
// The text of cell (col, row) as the in-cell edit control shows it: the name in row
// 0, "N/A" for a column whose update mark is clear, an empty text past a column's
// end; nothing for the running macro's columns.
void mDECellTextAt(INT4 col, INT4 row, char* buffer, INT4 size);

// 1 when the control's text, with `adding` characters replacing its selection, still
// fits the active row (80 characters, 31 in the names row); else message 4106 with
// the limit and 0.
MBOOL mDECheckEditLength(INT4 adding);

// The one entry of cell edits: replaceOp accepts the control's text into the cell
// (col, row); insertOp and deleteOp insert or delete the cell, or with col 0 the
// whole row in every column. 1 on success, 0 on failure or refusal; broken argument
// rules fail a (non-fatal) assertion.
MBOOL mDECellOperation(INT4 col, INT4 row, INT4 operation);

// Stores the text, trailing white space removed, as the active column's name; 1 when
// the name was taken.
MBOOL mDEAcceptColumnName(char* text);
// Turns the text (changed in place: trailing white space and leading blanks removed)
// into a number and stores it into the active cell. valid 0: the text is no number;
// stored 0: nothing was stored. With messages 0 only the range messages show.
void mDEAcceptNumericEntry(char* text, MBOOL& valid, MBOOL& stored, MBOOL messages);

// Inserts, deletes or replaces the single cell (col, row): a double (length 8, or
// null for no value) or length characters of text. 1 on success; on failure the
// in-cell edit is cancelled (Escape sent to the control).
MBOOL mDECellOp(INT4 col, INT4 row, INT4 operation, const void* value, INT4 length, MBOOL isText);

// What follows every successful cell operation on column col (0: whole rows): the
// editor's undo no longer applies, the column's modified flag is cleared (the Data
// window shows the change already), and when the History window last named another
// worksheet it gets the previous worksheet's Data-window note (when that worksheet
// was changed through its Data window) and the current worksheet's caption.
void mDEAfterCellOperation(INT4 col);

// The current worksheet's data extent: last, first column in use and longest
// column (-1 when none), and the number of columns in use. A column is in use when
// it has a name or data and is not a local column of the running macro.
void mDEGetDataExtent(INT4& lastCol, INT4& firstCol, INT4& lastRow, INT4& colsInUse);
// Stores the extent in the editor's cache. askEmpty 1: 1 when no column has rows
// and none is in use; askEmpty 0: 1 when no column has rows; else 0.
MBOOL mDERefreshDataExtent(MBOOL askEmpty);
