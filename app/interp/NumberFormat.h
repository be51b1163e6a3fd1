// Number formatting for the output line.
//
// Every number is printed right-aligned in a field of a given width: it ends in
// the field's last column and the leading columns stay blank. A width counts every
// column of the field, sign and decimal point included. The missing value
// (1.23456E+30) prints as "*" in the field's last column. A number that does not
// fit its fixed-point field falls back to exponent form, and a field too narrow
// even for that is filled with "*": a number never overflows into the neighbouring
// columns. The decimal point is the locale's output decimal character.
//
// The operations that put a number write it at the output line's Column and move
// Column on by the field width. Wrong widths or negative decimals passed by a
// command are internal errors (module STREAM): they print the assertion line,
// abandon the command and leave the field blank.
#pragma once
#include "kernels/NumberFields.h"
#include "qvxtypes.h"

// x with d decimals in w columns; w = 0: the width the value needs (at most 12).
void OUTREAL(const double& x, const INT4& w, const INT4& d);
// x with the decimals that show k significant digits (k < 1: the smaller of w and 7),
// at most 9 and as many as the width leaves room for.
void OUTFIXED(const double& x, const INT4& w, const INT4& k);
// x as a whole number when it is one (within (1 + x) x 1e-12), else as OUTFIXED. For
// non-negative values such as degrees of freedom.
void OUTVALUE(const double& x, const INT4& w, const INT4& k);
// The integer n in w columns (w = 0: as many as it needs).
void OUTINT(const INT4& n, const INT4& w);
// x in exponent form with k significant digits (k < 1: the smaller of w and 7) in w
// columns.
void OUTGNUM(const double& x, const INT4& w, const INT4& k);
// x with the fewest decimals that show it exactly, at most k significant digits and
// 9 decimals, in the width it needs or at most w (w > 0).
void OUTSIGDIG(const double& x, const INT4& w, const INT4& k);
// The width W and decimals D that fit the n work-area values from word `start` on:
// big is their largest magnitude (computed by the caller), sig the significant
// digits wanted, maxDec and maxW the largest decimals and width allowed.
void VALSFMT(const INT4& start, const INT4& n, const double& big, const INT4& sig, const INT4& maxDec,
             const INT4& maxW, INT4& W, INT4& D);
// The same for the n values of an array outside the work area (the window side's
// column formats).
void VALSFMT(const double* values, const INT4& n, const double& big, const INT4& sig, const INT4& maxDec,
             const INT4& maxW, INT4& W, INT4& D);
