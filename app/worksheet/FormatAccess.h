// Display formats by kind and number: single format attributes, the format type,
// the date/time format, the numeric format's digits, the width a column needs for
// printing, the column display services and the transfer of whole formats between
// columns through memory blocks. Every entry works on the current worksheet.
//
// Format type: 0 text format, 1 numeric style 0, 2 numeric style 1, 3 date/time,
// 4 the base format (no kind of its own), 5 numeric style 2.
//
// Getters answer for a variable that does not exist with the default variable's
// format and create nothing. Setters fetch the variable (created when absent) and
// go through the format object's setters, which save the variable into the undo
// snapshot first. By-reference entries (mF...) are the statistical side's twins.
//
// Legal values and value orders by column are in compute/ColumnValueLists.h.
#pragma once
#include "qvxbase.h"
#include "worksheet/DateTime.h"

class WorkFormat;

// ------------------------------------------------------------------------ getters
INT2 mGetRCWidth(INT4 kind, INT4 number);
INT2 mGetRCDataWidth(INT4 kind, INT4 number);
MBOOL mGetRCWidthFixed(INT4 kind, INT4 number);      // widthSetIndividually
MBOOL mGetRCAutoWiden(INT4 kind, INT4 number);
INT2 mGetRCPendingWidth(INT4 kind, INT4 number);
MBOOL mGetRCRefreshPending(INT4 kind, INT4 number);  // keepFormatOnce
MBOOL mGetRCAutomatic(INT4 kind, INT4 number);
// The width values are formatted to: the data width when automatic, else the width
// (a date/time format: at most its layout's width).
INT4 mGetRCDisplayWidth(INT4 kind, INT4 number);
INT2 mFGetColDisplayWidth(const INT4& column);
// The numeric format's decimals and integer digits; another format asserts and
// answers 0.
INT4 mGetRCDecimals(INT4 kind, INT4 number);
INT2 mFGetColDecimals(const INT4& column);
INT4 mGetRCIntDigits(INT4 kind, INT4 number);
// The packed date/time format; another format asserts and gives three 0 words.
void mGetRCDateFmt(INT4 kind, INT4 number, TimeFormatRecord* record);
void mFGetRCDateFmt(const INT4& column, TimeFormatRecord& record);

// The format type of a format object (4 for a null one).
INT4 mGetFormatType(const WorkFormat* format);
// The format type of the variable's format, or of the default variable's format
// when the variable does not exist.
INT4 mGetRCFormatType(INT4 kind, INT4 number);
INT4 mFGetRCFormatType(const INT4& column);
INT4 mFGetRCFormatTypeK(const INT4& kind, const INT4& number);

// Characters needed to print the column's values, by its format type: 0 its text
// width; 1, 2, 5 the numeric field width; 3 the width of its date/time layout;
// 4 nothing (0).
INT4 mGetColPrintWidth(const INT4& column);

// ------------------------------------------------------------------------ setters
// These mark the format changed.
void mSetRCWidth(INT4 kind, INT4 number, INT4 width);
void mSetRCDataWidth(INT4 kind, INT4 number, INT4 width);
void mSetRCWidthFixed(INT4 kind, INT4 number, MBOOL flag);
void mSetRCAutoWiden(INT4 kind, INT4 number, MBOOL flag);
void mSetRCPendingWidth(INT4 kind, INT4 number, INT4 width);
// flag 1 gives autoWiden 1, any other 0.
void mFSetColAutoWiden(const INT4& column, const INT4& flag);
// These do not.
void mSetRCRefreshPending(INT4 kind, INT4 number, MBOOL flag);
void mSetRCAutomatic(INT4 kind, INT4 number, MBOOL flag);
// Replaces the program's default column width; the variable only chooses whose
// undo the change is saved with.
void mSetRCDefaultColumnWidth(INT4 kind, INT4 number, INT4 width);
// The format marks itself changed when the value changes; another format asserts.
void mSetRCDecimals(INT4 kind, INT4 number, INT4 decimals);
void mSetRCIntDigits(INT4 kind, INT4 number, INT4 digits);
void mSetRCDateFmt(INT4 kind, INT4 number, const TimeFormatRecord* record);
void mFSetRCDateFmt(const INT4& column, const TimeFormatRecord& record);

// Gives the variable (created when absent) a format of the type's class, keeping the
// seven common attributes, and sets the numeric style; marks the variable modified.
// Another type asserts "FALSE" and still marks the variable modified.
void mSetRCFormatType(INT4 kind, INT4 number, INT4 type);
void mFSetRCFormatType(const INT4& column, const INT4& type);
// Width not 0: format type 0. Width 0: the column's value order is cleared (with
// undo); then, unless its format type is 2 or 3, it gets format type 1.
void mSetColTextFormat(INT4 column, INT4 width);
void mFSetColTextFormat(const INT4& column, const INT4& width);

// Sets the width of the default variable's format (the workbook hands over the
// default column width of a worksheet that becomes current).
void mSetDefaultFormatWidth(INT4 width);

// --------------------------------------------------------- column display services
// Columns that do not exist are left alone (the text entries answer for them from
// the default variable; the heading entry creates the column). Buffers receive at most bufferSize - 1 characters and a
// terminator; lengthOut the length written. FSTRING fields are blank-padded to the
// given field length.

// The automatic format choice and width fitting of the column: 1 when the format
// type or the number of decimals changed.
MBOOL mColumnChanged(INT4 column);
MBOOL mFColumnChanged(const INT4& column);
// Row `row` of numeric column `column`, which held oldValue (the missing value
// beyond the old end), took `value` by a store of that one value; rowsBefore and
// missingBefore the counts before it, the new ones already recorded. The next
// automatic format choice follows the value instead of scanning every row.
void mColumnValueStored(INT4 column, INT4 row, double oldValue, double value, INT4 rowsBefore, INT4 missingBefore);

// The widest row of a text column, followed from single entries: a store of one text
// takes a note of the column before it changes (mColumnTextStoring) and hands it back
// after (mColumnTextStored); the next automatic format choice then measures the
// width from the widest row kept instead of measuring every row. The rows' widest
// measure (mDEMeasureRow) and the number of rows that take it are kept for a few
// columns; a wider text widens, and only when the last of the widest rows takes a
// narrower text are the rows measured again. Any other change of the column
// (mForgetColumnTextWidth, called for every change noted) drops what was kept.
struct ColumnTextEntry {
  bool known = false;  // the column was followed: the fields below hold
  INT4 rows = 0;       // its rows before the store
  INT4 widest = 0;     // the widest row's measure then
  INT4 atWidest = 0;   // rows measuring widest
  INT4 oldMeasure = 0; // the measure of the row about to be written (0 beyond the end)
};
ColumnTextEntry mColumnTextStoring(INT4 column, INT4 row);
void mColumnTextStored(INT4 column, INT4 row, const ColumnTextEntry& entry);
void mForgetColumnTextWidth(INT4 column);
// While held, a change noted of the column keeps what was kept of it: LET notes its
// target changed before its store, which follows the width itself. 0 holds none.
void mHoldColumnTextWidth(INT4 column);
// The widest row's measure of the column when a store of one text has brought it up
// to date since the last choice and the column still has `rows` rows; false when the
// rows must be measured. Asking uses the answer up.
bool mFollowedColumnTextWidth(INT4 column, INT4 rows, INT4& widest);
// Hands the data editor the column's heading texts (number and "(" name ")", the name
// cut to 9 characters) and marks the column modified.
void mColumnHeadingChanged(INT4 column);
// An emptied column goes back to the untyped automatic format (and the default width
// when unnamed); a column with rows is marked as holding data.
void mColumnEmptied(INT4 column);
// Widens an automatically widened column so that the text fits.
void mWidenColForText(const char* text, INT4 column);
// The cell's text at the column's display width.
void mGetColCellDisplay(INT4 column, INT4 row, char* buffer, INT4* lengthOut, INT4 bufferSize);
void mFGetColCellDisplayText(const INT4& column, const INT4& row, FSTRING text, const INT4& length);
// The cell's text at the column's print width.
void mFormatColCellText(INT4 column, INT4 row, char* buffer, INT4* lengthOut, INT4 bufferSize);
void mFFormatColCellText(const INT4& column, const INT4& row, FSTRING text, const INT4& length);
// A value written with the column's format.
void mFormatColValue(double value, char* buffer, INT4* lengthOut, INT4 column, INT4 bufferSize);
void mFFormatColValue(const INT4& column, const double& value, FSTRING text, const INT4& length);
// The data editor's numeric cell text, for the graph brushing code (the third
// argument is not used).
void mGBFormatNumericCell(INT4 column, INT4 row, INT4 unused, INT4 flag, char* buffer, INT4* lengthOut,
                          INT4 bufferSize);

// ----------------------------------------------------- formats through memory blocks
// A block of n format copies of the listed columns (owner: the column); 0 after the
// data editor's no-space message. The caller keeps the handle for the set and free
// calls. A column local to the running macro is emptied and refreshed first.
MHANDLE mFGetRCFormat(const INT4& n, const INT4* columns);
// Each listed column's format becomes a copy of the block's format k (at most as
// many as the block holds), with keepFormatOnce set; the column is saved for undo
// first and marked modified. Handle 0 asserts.
void mFSetRCFormat(const MHANDLE& handle, const INT4& n, const INT4* columns);
// Deletes every format the block was made with and frees it; the handle becomes 0.
// Handle 0 asserts.
void mFFreeRCFormat(MHANDLE& handle, const INT4& n);
// Column c2's format becomes a copy of column c1's; c2 is marked modified.
void mCopyColFormat(INT4 c1, INT4 c2);
void mFCopyColFormat(const INT4& c1, const INT4& c2);

// The change behind mSetDefaultFormatWidth; the default is the one described there
// (see qvxservice.h for replacing it).
class DefaultVariableFormat {
 public:
  virtual ~DefaultVariableFormat() = default;
  virtual void setDefaultFormatWidth(INT4 width);
};
DefaultVariableFormat& mDefaultVariableFormat();
void mSetDefaultVariableFormat(DefaultVariableFormat* format);  // nullptr restores the default
