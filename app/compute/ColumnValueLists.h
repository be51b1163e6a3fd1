// Legal values and value orders of the current worksheet's columns, by column
// number: the blocks that carry them between columns for the data-manipulation
// commands, and the value order's kind, contents, ranks, comparison and copy.
//
// Value-order kind: 0 alphabetical (the default), 1 the order of first occurrence in
// the worksheet, 2 an order the user gave (each value has a rank 1, 2, 3, ...).
//
// Readers answer for a column that does not exist as for a new column (no order, no
// legal values) and create nothing; the entries that change a column create it when
// absent and save it into the undo snapshot first.
#pragma once
#include "qvxbase.h"

// ---------------------------------------------------------------- memory blocks
// A block of n data records holding each listed column's legal numbers and texts
// (the record's owner is the column); 0 after the data editor's no-space message.
MHANDLE mFGetRCLegalValues(const INT4& n, const INT4* columns);
// Each listed column's legal values are cleared (with undo) and set from record k.
// Handle 0 asserts "hLValues != NULL".
void mFSetRCLegalValues(const MHANDLE& handle, const INT4& n, const INT4* columns);
// Frees the block (every record it was made with); the handle becomes 0.
void mFFreeRCLegalValues(MHANDLE& handle, const INT4& n);
// A block of n data records holding each listed column's order kind, number order
// and text order.
MHANDLE mFGetRCValueOrder(const INT4& n, const INT4* columns);
// Each listed column's value order is cleared (with undo), then record k's kind,
// number order and text order are set. Handle 0 asserts "hOValues != NULL".
void mFSetRCValueOrder(const MHANDLE& handle, const INT4& n, const INT4* columns);
void mFFreeRCValueOrder(MHANDLE& handle, const INT4& n);

// ------------------------------------------------------------------ value orders
INT4 mGetColOrderKind(INT4 column);
void mSetColOrderKind(INT4 column, INT4 kind);  // with undo
MBOOL mFIsColOrderKind0(const INT4& column);
MBOOL mFIsColOrderKind1(const INT4& column);
// The order by rank: element i holds the value of rank i + 1. The array is new[] and
// the caller's (null with count 0 when there is no order); the text pointers are
// borrowed and stay valid until the column's value order next changes.
void mGetColNumberOrder(INT4 column, double*& values, INT4& count);
void mGetColTextOrder(INT4 column, const char**& texts, INT4& count);
// Set the order (kind 2) from the values in order, with undo.
void mSetColNumberOrder(INT4 column, const double* values, INT4 count);
void mSetColTextOrder(INT4 column, const char* const* texts, INT4 count);
void mFClearColOrder(const INT4& column);  // with undo
// 1 when the order's map exists and is not empty.
MBOOL mHasColNumberOrder(INT4 column);
MBOOL mHasColTextOrder(INT4 column);
MBOOL mFHasColTextOrder(const INT4& column);
// The rank of a value or text in the order; the big-value limit 1.001E+18 without an
// order of that kind or for a value not in it. The text is left-justified and
// trimmed in place first; the by-reference form works on a copy of the field.
double mGetColNumberRank(INT4 column, double value);
double mGetColTextRank(INT4 column, char* text);
double mFGetColTextRank(const INT4& column, FSTRING text, const INT4& length);
// 1 when the two columns have the same value order.
MBOOL mFSameColOrder(const INT4& c1, const INT4& c2);
// The destination gets a copy of the source's value order (a text order or the kind).
void mFCopyColValueOrder(const INT4& source, const INT4& destination);
// c1's order is set from the rows of c2: its texts when c2 is a text column with the
// text format, else its numbers when neither column holds text.
void mFSetColOrderFromCol(const INT4& c1, const INT4& c2);
