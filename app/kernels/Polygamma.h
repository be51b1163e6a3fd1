// The scaled derivatives of the psi (digamma) function by ACM algorithm 610 (D. E.
// Amos, 1983), with its published constants, and the two machine-constant tables it
// reads. Every argument is passed by reference; nothing keeps state.
#pragma once
#include "qvxtypes.h"

// Entry `index` (from 1) of the integer machine-constant table: 14 gives 53 (binary
// digits of a double), 15 gives -1021 and 16 gives 1024 (smallest and largest
// binary exponent); the other entries, and indexes outside 1 to 16, give 0.
INT4 INTMACH(const INT4& index);

// Entry `index` (from 1) of the double machine-constant table: 4 gives
// 2.220446049250313E-16 (relative spacing of doubles) and 5 gives
// 0.3010299956639812 (log10 2); the other entries, and indexes outside 1 to 5, give 0.
double DBLMACH(const INT4& index);

// The m members k = n, ..., n + m - 1 of the sequence
//   W(k, x) = (-1)^(k+1) psi^(k)(x) / k!,
// psi^(k) being the k-th derivative of psi, into results[0 .. m-1]. With kode 2
// and n = 0 the first member is -psi(x) + ln x instead of -psi(x).
// x > 0, n >= 0, kode 1 or 2, m >= 1; otherwise ierr = 1 and nothing is computed.
// nz: the number of last members that underflowed and were set to 0. ierr: 0 done;
// 2 overflow (x too small, or n + m - 1 too large, or both); 3 n too large for the
// recurrence's array of 100 terms. Accuracy about one unit of 2.2E-16 relative,
// where the values are representable.
void POLYGAM(const double& x, const INT4& n, const INT4& kode, const INT4& m, double* results, INT4& nz,
             INT4& ierr);
