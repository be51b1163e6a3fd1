// Column print formats and cell formatting: how commands that print columns side by
// side lay out each column's field, and the two cell writers that put one numeric,
// date/time or text cell into a field of the table line.
//
// A column gets just as many decimals as its values use (within a relative
// tolerance), at most 5, in a field of at most 12 characters. All entries take
// their arguments by reference; a work-area address is the index of the word just
// before a variable's first value, so value i is WORK(address + i). Inconsistent
// arguments are internal checks of module UTILITY: the command is abandoned, and
// the routine goes on after the check except where going on would read or write
// outside the field or the column (it then returns at once).
#pragma once
#include "qvxbase.h"

class WorkArea;

// The print format of one column, seven 32-bit words.
//   [0] column c; -c for a date/time column
//   [1] field width: numeric the computed width (1 to 12), text the text width,
//       date/time the column's display width
//   [2] numeric: decimals (0 to 5); text: minus the words per row (always
//       negative); date/time: first word of the date/time format record
//   [3] work-area address of the values
//   [4] number of rows
//   [5], [6] date/time: second and third word of the format record; else 0
constexpr INT4 kColumnFormatWords = 7;
typedef INT4 ColumnFormat[kColumnFormatWords];

// Alignment codes of the cell writers, and their modes: mode 0 aligns the whole
// field of the column's width inside the text; mode 1 writes the field at the left
// and then aligns the printed characters by their own length.
constexpr INT4 kAlignLeft = -1;
constexpr INT4 kAlignCentre = 0;
constexpr INT4 kAlignRight = 1;

// Fills the print format of column c.
void COLFMT(const INT4& c, INT4* format, WorkArea& WORK);

// p: the lowest decimal position (a power of ten) that the n values use, at most 9
// positions below the first one of xmax, the largest absolute value; 0 when xmax <= 0
// or n <= 0. -p decimals are needed when p < 0. Missing values are skipped. The
// second argument is the caller's declared length of the array; it is not read.
void VALFMT(const double* values, const INT4& unused, const INT4& n, INT4& p, const double& xmax);

// 1 when |a - b| <= |a| x reltol or |a - b| <= abstol, else 0.
INT4 ISNEAR(const double& a, const double& b, const double& reltol, const double& abstol);

// Checks that the format belongs to column c and has storage and rows (checks
// 126500, 126600, 126700); result its field width.
INT4 PFWID(const INT4& c, const INT4* format);

// Writes item i of the vector at work-area address base (the missing value when
// i = 0), formatted like column c, into the first w characters of text. For a text
// column the item is a row number, and that row of the column is written (nothing
// when i <= 0).
void FMTNUM(const INT4& c, const INT4& i, const INT4& base, FSTRING text, const INT4& w, const INT4& align,
            const INT4& mode, const INT4* format, WorkArea& WORK);

// Writes row k of column c into the first w characters of text.
void FMTCEL(const INT4& c, const INT4& k, FSTRING text, const INT4& w, const INT4& align, const INT4& mode,
            const INT4* format, WorkArea& WORK);

// Characters needed to print the integer n: its digits, plus 1 for a minus sign; 1 for 0.
INT4 NDIGIT(const INT4& n);
