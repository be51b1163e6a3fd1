// Small shared routines of the statistical side: the range of a set of values,
// whole-number tests and text helpers. The yes/no answer reader and the immediate
// printing of held messages are the interpreter's (interp/AnswerRoutines.h).
//
// Every argument is passed by reference; a character argument is a blank-padded
// FSTRING followed by its length. Routines ending in S (XMINMS, CMINMS, NDECMS)
// look only at the rows i (from 1) that the current row subset selects (a row past
// the mask's end counts as selected).
//
// Two tolerances are single-precision constants widened to doubles, and results
// depend on these exact values: 0.01 is 0.009999999776482582, 0.02 is
// 0.019999999552965164 and 1E-9 is 9.999999717180685E-10.
#pragma once
#include "compute/WorkArea.h"
#include "qvxbase.h"

// ------------------------------------------------------------------- ranges
// Smallest and largest of x(1..n), leaving out values exactly equal to the missing
// value; both 0 when no value is left.
void XMINMX(const double* x, const INT4& n, double& xmin, double& xmax);
// The same over the selected rows, leaving out values at or above the missing value.
void XMINMS(const double* x, const INT4& n, double& xmin, double& xmax);
// XMINMX / XMINMS over the rows of numeric column c; both 0 for an empty column.
void CMINMX(const INT4& c, double& xmin, double& xmax, WorkArea& WORK);
void CMINMS(const INT4& c, double& xmin, double& xmax, WorkArea& WORK);

// ------------------------------------------------------------ whole numbers
// result 1 when every x(i) below the missing value lies within
// (m + 0.02) x 1E-12 + 1E-9 of a whole number, m = max(-a, b) (callers pass the
// smallest and largest value); 0 when one does not, or at once when m > 10000.5.
void NDECML(INT4& result, const INT4& n, const double* x, const double& a, const double& b);
void NDECMS(INT4& result, const INT4& n, const double* x, const double& a, const double& b);
// 1 when x(1..n) holds a value other than the missing value and every such value
// lies within 0.01 of a whole number; else 0.
INT4 ISINTG(const double* x, const INT4& n);

// -------------------------------------------------------------------- texts
// Position of the last non-blank character (0 for a blank text).
INT4 LENTRM(FSTRING text, const INT4& length);
// out = a and b, each without trailing blanks, one after the other; the characters
// of out after them are left as they were. At most outLength characters are
// written: a join longer than the field is cut at its end.
void CATTRM(FSTRING a, const INT4& aLength, FSTRING b, const INT4& bLength, FSTRING out, const INT4& outLength);
// Compares a(1..n) with b(1..n) after turning a to z into A to Z: -1 at the first
// position where a is lower, 1 where it is higher, 0 when all n agree (and for
// n < 1). Positions past a field's length read as blanks.
INT4 CMPUPC(FSTRING a, const INT4& aLength, FSTRING b, const INT4& bLength, const INT4& n);
// Row `row` of the text block that follows word start (width characters a row,
// (width + 7) / 8 words): 1 when its first non-blank character lies above the
// blank, -1 when below (a control character), 0 when it is all blank.
void TXTROWV(const INT4& start, const INT4& row, const INT4& width, INT4& result, WorkArea& WORK);
