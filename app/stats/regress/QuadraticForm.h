// The quadratic form of a linear hypothesis L b = 0 in the coefficients of a
// least-squares factor: Q = (Lc)' [L (R'R)^-1 L']^-1 (Lc). Rank regression tests
// its hypothesis matrices with it; the logistic term tests call it with the factor
// of their information matrix.
#pragma once
#include "qvxtypes.h"

// R: the packed upper-triangular factor of order P (packed by columns, LR long).
// LT: the hypothesis matrix transposed, P rows and D columns (column i is row i of
// L), stored column after column. C: P coefficients. Q receives the form and FLAG
// 0, or Q = 0 and FLAG -2 when L (R'R)^-1 L' is not of full rank by the shared
// collinearity tolerance. Nothing else changes.
void QFORMH(const double* R, const INT4& LR, const double* LT, const INT4& P, const INT4& D, const double* C, double& Q,
            INT4& FLAG);
