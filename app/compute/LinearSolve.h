// Linear equations and the matrix inverse by LU decomposition.
//
// All matrices are n by n, stored column by column: element (i, j), counted from
// 1, is at index (i - 1) + (j - 1) * n. Every argument is passed by reference,
// arrays as the address of their first element (callers hand in work-area
// storage). Error codes: 0 none; 34 the accuracy test of the decomposition asks
// for refinement (no error for the caller); 43 the matrix is singular; 44 the
// refinement did not converge. Codes 43 and 44 are also recorded as message 0 with
// severity 4, so the caller's command counts an error; the caller reports its own
// numbered message.
#pragma once
#include "qvxtypes.h"

// Words of work storage LINSOLVE and MATINV need for order n: n * n + 5 * n.
INT4 mLinsolveWorkWords(INT4 n);

// Decomposes A in place into L (below the diagonal, unit diagonal implied) and U
// (on and above it) of the row-permuted matrix, by Crout's method with row
// equilibration and partial pivoting. pivot(j) receives the row exchanged with row
// j (as a double), scale(i) the scale factor of row i. With a digit request above
// 0 the growth of the elements is watched and estimate receives the accuracy
// estimate; code 34 when 10^-digits is at most estimate x 10^-12. ierr: 0, 34 or 43.
void LUDECOMP(double* A, const INT4& n, double* pivot, double* scale, const INT4& digits, double& estimate,
              INT4& ierr);

// Solves LU x = b by forward and back substitution with the factor and pivot
// record of LUDECOMP; b is left as it is.
void LUSOLVE(const double* LU, const double* b, const double* pivot, const INT4& n, double* x);

// Refines the solution x of A x = b (A as before the decomposition) by at most 50
// steps of iterative refinement; work holds 2n words. ierr becomes 44 (and message
// 0 is recorded) when x is 0 or the corrections do not fall to 10^-12 of x.
void LUREFINE(const double* A, const double* LU, const double* pivot, const double* b, const INT4& n, double* x,
              double* work, INT4& ierr);

// Solves A X = B for nrhs right-hand sides, the columns of B (n rows each), which
// receive the solutions. A is decomposed once (it is left as it is) and every
// solution is refined when the digit request is 0 or the decomposition asks for
// it. work holds mLinsolveWorkWords(n) words.
void LINSOLVE(const double* A, const INT4& nrhs, const INT4& n, double* B, const INT4& digits, double* work,
              INT4& ierr);

// The inverse of A into X (n by n) by LINSOLVE with the identity as right-hand
// sides.
void MATINV(const double* A, const INT4& n, double* X, const INT4& digits, double* work, INT4& ierr);
