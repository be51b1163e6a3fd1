// The packed triangular factor of a linear least-squares problem: built one row at
// a time by plane rotations, reordered by column shifts, screened for zero,
// constant and collinear columns, solved with and inverted. Shared by the
// regression, analysis-of-variance, multivariate, reliability and design commands,
// which call the routines by these names.
//
// Storage (indices count from 1, every argument by reference, arrays as the
// address of their first element):
// - R, the upper-triangular factor of order P, packed by columns: element (i, j),
//   i <= j, at position j(j-1)/2 + i; column j ends with its diagonal.
// - Z, the rotated responses (Q'y), P x NZ, column by column with leading
//   dimension P.
// - T, either the residual norm of each response (one-response mode) or the
//   packed upper triangle of the response block (several-responses mode), so that
//   [R Z; 0 T] is the factor of [X Y].
// - C, S: the cosines and sines of the last update's or shift's rotations.
// After any sequence of row additions R'R = sum of x x', R'Z = X'Y and, for each
// response, its squared residual norm plus its squared Z column is its total sum
// of squares. The declared lengths (LR, LT, LCS, LAP) are sizes only.
//
// Rotation convention: (c, s) applied to (u, v), u from the factor and v from the
// incoming row (or the lower row of the pair), gives u := c u + s v and
// v := c v - s u.
//
// No routine allocates or prints. CHUPDT, CHUPD1, CHUPDN, mAddRowsWithNorm,
// mAddRowsQuickly, CHSHFT, TRISOL, COLLCHK, SINGCHK, PPINV, PPCHOL and PPSOLV hand
// control once to the window system (KernelYield) before they return. Broken
// invariants are reported as internal errors of module "LINUTIL" (KernelReports).
#pragma once
#include <cstddef>
#include "qvxtypes.h"

// The rotation that zeroes B against A; A receives r, B a value no caller uses.
// Unlike DROTG, r takes the sign of A whenever |A| > B (B itself, not |B|), so a
// non-negative A gives a non-negative r and diagonals and residual norms that start
// non-negative stay so. A = B = 0 gives C = 1, S = 0, r = 0.
void ROTGEN(double& A, double& B, double& C, double& S);

// Adds the row (X, Y) to the factor. MODE 2: several-responses mode (T the packed
// response triangle, C and S of length P + NZ); any other MODE: one-response mode
// (T(k) the residual norm of response k).
void CHUPDT(const INT4& MODE, const double* X, const INT4& P, const double* Y, const INT4& NZ, double* R,
            const INT4& LR, double* Z, double* T, const INT4& LT, double* C, double* S, const INT4& LCS);

// Adds the row (X, Y) for a single response whose residual norm is RHO.
void CHUPD1(double* R, const INT4& LR, const INT4& P, const double* X, double* Z, const double& Y, double& RHO,
            double* C, double* S);

// Adds N rows for a single response, row i (0-based) the P values from X + i P
// with response Y[i], in order: R and Z become exactly what N calls of CHUPD1
// leave, C and S the last row's rotations; the residual norm is not kept. For
// callers that produce rows in bulk (one yield for the lot).
void CHUPDN(double* R, const INT4& P, const INT4& N, const double* X, double* Z, const double* Y, double* C, double* S);

// The widest factor whose rows CHUPDN, mAddRowsWithNorm and mAddRowsQuickly rotate
// several side by side; wider ones take their rows one at a time.
constexpr INT4 kRowsSideBySideWidest = 64;

// CHUPDN's row additions that also keep the response's residual norm T: R, Z, C,
// S and T become exactly what N calls of CHUPDT in one-response mode leave (one
// yield for the lot).
void mAddRowsWithNorm(double* R, const INT4& P, const INT4& N, const double* X, double* Z, const double* Y,
                      double& T, double* C, double* S);

// CHUPDN's row additions with rotations built by one square root and one
// division where the squares of the pair are safely in range (the others as
// CHUPDN builds them): the same factor up to rounding, for callers that need not
// reproduce CHUPD1 to the bit. C and S (P elements) are scratch.
void mAddRowsQuickly(double* R, const INT4& P, const INT4& N, const double* X, double* Z, const double* Y, double* C,
                     double* S);

// Rotates the block of columns K..L (K < L) by M places and re-triangularises:
// JOB 1 moves the last M columns of the block to its front, any other JOB the
// first M to its end, each group keeping its order. Done by the shorter way round
// (single circular shifts, each followed by L - K rotations as in LINPACK's DCHEX),
// applied to R and to every column of Z. S also serves as scratch.
void CHSHFT(const INT4& JOB, const INT4& K, const INT4& L, const INT4& M, double* R, const INT4& LR, const INT4& P,
            double* Z, const INT4& NZ, double* C, double* S);

// MODE 1 solves R x = b, any other MODE R' x = b, in place in B (N elements).
// INFO is the first exactly zero diagonal (B then unchanged), else 0. N < 1 does
// nothing but set INFO = 0.
void TRISOL(const INT4& MODE, const double* R, const INT4& LR, const INT4& N, double* B, INT4& INFO);

// TRISOL's R' x = b for a factor whose diagonal has no zero, without the check and
// the hand-over: the solve once per observation of a pass over many.
inline void mSolveTransposed(const double* R, INT4 N, double* B) {
  for (INT4 j = 1; j <= N; ++j) {
    const double* col = R + static_cast<std::ptrdiff_t>(j) * (j - 1) / 2;
    double sum = B[j - 1];
    for (INT4 i = 1; i < j; ++i) sum -= col[i - 1] * B[i - 1];
    B[j - 1] = sum / col[j - 1];
  }
}

// Screens columns K+1..P (columns 1..K, normally the constant, are not tested),
// the highest first. ICODE 0: all pass (JCOL 0); 1: column JCOL is all zero;
// 2: constant (only tested when K = 1); 3: collinear with the other columns.
// ISTAT: -1 not examined, 0 passed, 2 nearly constant, 3 highly correlated.
// CDIAG receives the diagonal of (R'R)^-1 once the single-column tests pass;
// SS the sum of squares of each column left after the first K; WORK is scratch.
void COLLCHK(const INT4& K, const INT4& P, const double* R, const INT4& LR, const double& TOLC, const double& TOLCW,
             const double& TOLK, const double& TOLKW, INT4& JCOL, INT4& ICODE, INT4* ISTAT, double* CDIAG,
             double* WORK, double* SS);

// IFLAG := 0 when no column is zero or collinear with the columns before it (by the
// shared collinearity tolerance), else -2.
void SINGCHK(const double* R, const INT4& LR, const INT4& P, INT4& IFLAG);

// Replaces the packed factor by the packed upper triangle of (R'R)^-1 (LINPACK's
// DPPDI, inverse only). The diagonal must be nonzero.
void PPINV(double* AP, const INT4& LAP, const INT4& N);

// Replaces R by R^-1 (packed) and writes the full symmetric (R'R)^-1 into A (N x N,
// leading dimension N). The diagonal must be nonzero.
void PPINVF(double* R, const INT4& LR, const INT4& N, double* A);

// Cholesky factorisation in place of columns FIRST..LAST of a packed symmetric
// positive definite matrix whose columns before FIRST already hold the factor.
// INFO 0 on success, else the failing column j with its pivot in PIV (its diagonal
// unchanged). FIRST = 1 is LINPACK's DPPFA.
void PPCHOL(const INT4& FIRST, double* AP, const INT4& LAST, const INT4& LAP, INT4& INFO, double& PIV);

// Solves (R'R) x = b in place with the packed factor (LINPACK's DPPSL).
void PPSOLV(const double* AP, const INT4& N, const INT4& LAP, double* B);
