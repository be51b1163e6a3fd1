// Numbers written into fields of characters: the digits a value needs, and the
// fixed-point and exponent forms right-aligned in a field of a given width.
//
// The missing value (1.23456E+30) is written as "*" in the field's last column; a
// number that does not fit its fixed-point field falls back to exponent form, and a
// field too narrow even for that is filled with "*". The decimal point is the
// locale's output decimal character. Wrong widths or negative decimals are internal
// errors of module STREAM (reported through the kernels' reports), which leave the
// field blank.
#pragma once
#include "qvxtypes.h"

// B = digits before the decimal point and A = decimals needed to show x with s
// significant digits (s at least 1). Missing: B = 1, A = 0; zero: B = 1, A = 9.
// For |x| < 1 the leading zeros after the point count as decimals (0.05 with s = 3
// gives A = 4: 0.0500).
void OUTDIGITS(const double& x, const INT4& s, INT4& B, INT4& A);

// Writes x with d decimals right-aligned into field[0 .. w - 1]. Result 1 when it
// fits; 0 when it does not, and the field is then left blank. A negative value that
// rounds to zero keeps its sign (-0.00). The digits are those of |x| + 0.5 x 10^-d
// taken from the exact value (RoundedDigits.h: an exact tie goes away from zero), so
// the width decides only the blanks in front and whether the number fits.
INT4 FMTFIXED(const double& x, const INT4& w, const INT4& d, char* field);
// Writes x in exponent form (d.dddE+nn) with at most s significant digits
// right-aligned into field[0 .. w - 1]; as many digits as the width allows, rounded
// as in FMTFIXED at the place of the last one. A field too narrow for one digit, or
// an exponent above 99, is filled with "*".
void FMTEXPON(const double& x, const INT4& w, const INT4& s, char* field);
// FMTFIXED; when the value does not fit, FMTEXPON with s = w.
void OUTNUMBER(const double& x, const INT4& w, const INT4& d, char* field);
