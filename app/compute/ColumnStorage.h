// Column, matrix and text storage in the work area.
//
// A command that stores a result into a column or matrix of the current worksheet
// first prepares the variable's storage at the top of the work area and then writes
// the values into it:
//   - a numeric column of n rows: length n, columns 1, row i is WORK(start + i);
//   - a text column of n rows and width w (1 to 80): (w - 1) / 8 + 1 words a row,
//     row i beginning at word start + (i - 1) x words per row + 1, its characters
//     packed eight to a word and blank-padded;
//   - a matrix of r rows and c columns: length r x c, columns c, element (i, j) is
//     WORK(start + (j - 1) x r + i).
// Storage that a variable gives up stays on the stack, unused, until the next
// compaction. Every preparation sets the missing count to unknown (-1).
//
// The statistical side calls the by-reference routines (COLALC, MATALC, TXTALC,
// COLSET, VARERA, VARCLR, ROWINS, ROWDEL, ISMISS); the window side the plain
// entries, which first check that the work area really holds the current
// worksheet's values (no worksheet only temporarily current, no yield loop) and
// return 0 otherwise. Errors (severity 4): 96 a negative size, 29 no room, 114 the
// memory could not be committed; the variable then keeps its previous storage.
// A failed internal check (module BOOK) returns at once.
#pragma once
#include "compute/WorkArea.h"
#include "qvxbase.h"

class Worksheet;

// The running maximum of the lengths of prepared columns and of the row counts of
// prepared matrices, read by the data-entry commands; a session starts with 200, the
// rows data entry reserves for a column of unknown length at first.
struct ColumnLengthState {
  static constexpr INT4 kRowBlockAtStart = 200;
  INT4 highestLength = kRowBlockAtStart;
};
ColumnLengthState& mColumnLengthState();
INT4 mGetHighestLength();
void mSetHighestLength(INT4 length);

// ------------------------------------------------------------ by-reference routines
// Prepares numeric column c for n values. options bit 1: do not reset the column
// first; bit 2: do not clear its update mark nor notify the data editor. fresh 0:
// storage long enough is reused in place; otherwise new storage is taken.
void COLALC(const INT4& n, const INT4& c, const INT4& options, const INT4& fresh, WorkArea& WORK);
// Prepares matrix m for r rows and c columns (zero must be 0). Returns at once while
// any error is pending.
void MATALC(const INT4& r, const INT4& c, const INT4& m, const INT4& zero, const INT4& fresh, WorkArea& WORK);
// Prepares text column c for n rows of width w (always new storage; n = 0 gives up
// the storage).
void TXTALC(const INT4& n, const INT4& w, const INT4& c, WorkArea& WORK);
// Records that column c holds n rows laid out by the caller at word start (0: the
// start index stays).
void COLSET(const INT4& n, const INT4& c, const INT4& start);
// Lengthens numeric column c to n rows in place, the new rows missing, when its
// room (compute/WorkAreaRoom.h) holds them or its storage ends at the top of the
// work area: a column written row after row past its end grows without a copy. The
// missing count is left as it was (the caller knows what it wrote). False, with
// nothing changed and no message, when the column is not numeric, has no rows, n is
// not longer, it can grow in neither way or there are no words; the caller copies.
bool COLGROW(const INT4& n, const INT4& c, WorkArea& WORK);
// Erases a variable: clears its name, gives up its values, deletes the object.
void VARERA(const INT4& kind, const INT4& number, const INT4& worksheet, WorkArea& WORK);
// Gives up the values only.
void VARCLR(const INT4& kind, const INT4& number, const INT4& worksheet, WorkArea& WORK);
// Inserts nrows rows after row `row` into each of the `count` listed columns, moving
// the words above them up; the inserted rows are left for the caller to write.
void ROWINS(const INT4* columns, const INT4& count, const INT4& row, const INT4& nrows, WorkArea& WORK);
// Moves the rows of column c that follow row + nrows down by nrows rows (the caller
// then sets the new length).
void ROWDEL(const INT4& c, const INT4& row, const INT4& nrows, WorkArea& WORK);
// 1 when row `row` of the variable whose values follow word start is missing: a
// blank text row (width not 0), or a value at or above the missing value.
INT4 ISMISS(const INT4& row, const INT4& start, const INT4& width, WorkArea& WORK);

// ------------------------------------------------------------------ plain entries
// Result 1 when no error is pending afterwards, else 0.
MBOOL mAllocColumn(INT4 c, INT4 n, INT4 flags);  // flags bit 1: no reset; bit 2: reuse allowed
MBOOL mAllocMatrix(INT4 m, INT4 r, INT4 c, INT4 flags);  // flags bit 2: reuse allowed
MBOOL mAllocTextColumn(INT4 c, INT4 n, INT4 w, INT4 flags);
void mEraseVariable(INT4 kind, INT4 number);
void mClearVariable(INT4 kind, INT4 number);
// 1 for constants, matrices and numeric columns; (text width - 1) / 8 + 1 for a text column.
INT4 mGetWordsPerRow(INT4 kind, INT4 number, Worksheet* worksheet);

// Give a variable a new shape keeping its values (new cells missing, new text
// blank); compact afterwards. Result 1, or 0 after the data editor's no-space
// message. mResizeTextColumn's width -1 keeps the present width.
MBOOL mResizeColumn(INT4 c, INT4 n);
MBOOL mResizeTextColumn(INT4 c, INT4 rows, INT4 width);
MBOOL mResizeMatrix(INT4 m, INT4 r, INT4 c);

// 1 when the current worksheet's values are held by the data objects rather than
// the work area: a worksheet is only temporarily current, the current worksheet is
// not the workbook's current one, or the yield loop runs on the worksheet it saved.
MBOOL mUsesLocalValues();

// Cell access. Rows and columns count from 1; a row or column outside the
// variable asserts and gives the missing value (an empty text, a null address)
// without reading outside the variable.
double mGetColCellValue(INT4 c, INT4 row, Worksheet* worksheet);
double mGetMatElement(INT4 m, INT4 row, INT4 col);
char* mGetColCellAddr(INT4 c, INT4 row, Worksheet* worksheet);
// The cell text without trailing blanks into the buffer (bufferSize characters with
// the terminator); result its length (0 for a numeric column or a row past the end).
INT4 mGetColCellText(INT4 c, INT4 row, Worksheet* worksheet, char* buffer, INT4 bufferSize);
INT4 mFGetColCellTextLen(const INT4& c, const INT4& row);
MBOOL mSetColCellValue(INT4 c, INT4 row, double value);  // grows the column
MBOOL mSetColCellText(INT4 c, INT4 row, const char* text);  // grows and widens the column
MBOOL mSetMatElement(INT4 m, INT4 row, INT4 col, double value);  // grows the matrix

// Pass-throughs to the variable's data object.
double mGetRCDataValue(INT4 kind, INT4 number, INT4 row, INT4 col);
INT4 mGetRCDataText(INT4 kind, INT4 number, INT4 row, INT4 col, char* buffer, INT4 bufferSize);
void mGetRCDataValues(INT4 kind, INT4 number, INT4 column, double*& values, INT4& count);
MBOOL mSetRCDataValues(INT4 kind, INT4 number, INT4 rows, INT4 cols, const double* values);

// Cells of another open worksheet, for the DDE server. The text is the value laid
// out as "%f" writes it, six decimals, with the digits of every other number the
// program writes (an exact tie away from zero), where a missing value leaves the
// buffer as it was; or the cell text (an empty one as " ").
void mGetWsColCellText(INT4 c, INT4 row, Worksheet* worksheet, char* buffer, INT4 bufferSize);
struct DDECellRecord;
void mSetWsColCell(INT4 c, INT4 row, const DDECellRecord* cell, Worksheet* worksheet);

// ------------------------------------------------------ missing counts, big values
// Counts valid and missing values of column c (over the current subset with
// useMask); numeric values beyond the big-value limit become missing in the work
// area (converted). Result: missing.
INT4 mCountColValues(INT4 c, MBOOL useMask, INT4& valid, INT4& missing, INT4& converted);
// When the missing count is unknown: counts, records it and returns the number of
// values converted; 0 when it was known.
INT4 mUpdateColMissingCt(INT4 c);
INT4 mFUpdateColMissingCt(const INT4& c);
// kind must be 3; valid and missing counts over the current subset.
void mFGetColValueCounts(const INT4& kind, const INT4& c, INT4& valid, INT4& missing);
// The statistics' name for the same counts: nonmissing and missing values of the
// column over the current subset.
inline void mFGetColStorage(const INT4& kind, const INT4& c, INT4& valid, INT4& missing) {
  mFGetColValueCounts(kind, c, valid, missing);
}
// First and last row of the current subset within the variable; result 1 or 0.
MBOOL mFGetColRowRange(const INT4& kind, const INT4& number, INT4& first, INT4& last);
