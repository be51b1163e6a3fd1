// Small numeric routines used throughout command code: conversions of doubles to
// 32-bit integers with fixed rounding rules, a tolerant equality test, and the mean
// and standard deviation of a worksheet column. The capitalised routines take their
// arguments by reference.
#pragma once
#include "qvxtypes.h"

struct WorkArea;

// Largest integer not above x. Beyond the 32-bit range the result is clamped to
// its end; a NaN gives 0.
INT4 IFLOOR(const double& x);

// Smallest integer not below x, clamped like IFLOOR.
INT4 ICEIL(const double& x);

// x * (1 + 1.0E-12) truncated toward zero: a value just below a whole number in
// magnitude becomes that number (2.9999999999999 gives 3), others are truncated
// (2.5 gives 2, -2.5 gives -2). Beyond +-2147000000 it raises the internal error
// MATHUTIL 235200 and gives 0, as does a NaN.
INT4 INTRND(const double& x);

// 1 when abs(a - b) <= max(abs(a), abs(b)) * eps + 1.0E-30, eps being the system
// tolerance 1.0E-12; else 0.
MBOOL mIsNearlyEqual(double a, double b);

// Mean and sample standard deviation (divisor n - 1) of the non-missing values of
// column `column` of the current worksheet; with `useMask` non-zero only the rows
// the row mask selects count. Both outputs start as the missing value, and nothing
// more is done while the command has already failed (IERROR > 0). No value: message
// 3 (severity 4); one value: the mean only and message 18 (severity 4); all values
// equal: standard deviation 0 and the note 19 (severity 2).
void MEANSD(const INT4& column, const INT4& useMask, double& mean, double& sd, WorkArea& WORK);
