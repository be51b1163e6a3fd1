// Eigenvalues and eigenvectors of a real symmetric matrix, in two steps: TRED2
// reduces the matrix to tridiagonal form and accumulates the orthogonal
// transformation, TQL2 then finds the eigenvalues and eigenvectors of the
// tridiagonal matrix by the QL method with implicit shifts (the EISPACK procedures
// of the same names, in double precision).
//
// Every argument is passed by reference; arrays are passed as the address of their
// first element. Matrices are stored column by column with leading dimension NM:
// element (i, j), counted from 1, is at index (i - 1) + (j - 1) * NM. Callers
// usually hand in storage of the work area. Neither routine checks N against NM;
// an order N below 1 does nothing.
#pragma once
#include "qvxtypes.h"

// A(NM, N): the symmetric matrix, of which only the lower triangle is read; it is
// not changed (unless Z is the same storage). D(N) receives the diagonal of the
// tridiagonal matrix, E(N) its subdiagonal in E(2..N) with E(1) = 0, and Z(NM, N)
// the orthogonal transformation. Z may be the same storage as A.
void TRED2(const INT4& NM, const INT4& N, const double* A, double* D, double* E, double* Z);

// D(N), E(N): the diagonal and subdiagonal (E(2..N)) as TRED2 leaves them; E is
// destroyed. Z(NM, N): the transformation from TRED2, or the identity for a
// tridiagonal input. On return D holds the eigenvalues in ascending order and the
// columns of Z the orthonormal eigenvectors, column j belonging to D(j); IERR = 0.
// When eigenvalue l does not converge within 30 iterations, IERR = l and the
// routine returns at once: D(1..l-1) are eigenvalues, not ordered; the rest of D
// and the vectors are incomplete. Callers report their own message.
void TQL2(const INT4& NM, const INT4& N, double* D, double* E, double* Z, INT4& IERR);
