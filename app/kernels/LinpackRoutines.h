// LINPACK's routines for symmetric positive definite and triangular matrices in
// ordinary column-major storage: Cholesky factorisation, determinant and inverse,
// solves, and the update and downdate of a triangular factor by one observation.
// The analysis-of-variance and multivariate commands call them by these names.
//
// Argument lists, INFO and JOB codes and storage are those of the published
// routines (element (i, j), counted from 1, at (i-1) + (j-1)*LDA); every argument
// by reference. Differences from the published routines: DCHUD builds its
// rotations with ROTGEN (a new diagonal stays non-negative when the old one was),
// and DPODI scales DET(1) down by multiplying by 0.1. Each hands control once to
// the window system (KernelYield) before it returns.
#pragma once
#include "qvxtypes.h"

// A = R'R of a symmetric positive definite matrix from its upper triangle; R
// overwrites it. INFO 0, else the first column k whose pivot is <= 0 (columns
// before it hold their factor, column k partly reduced values, its diagonal
// unchanged).
void DPOFA(double* A, const INT4& LDA, const INT4& N, INT4& INFO);

// With DPOFA's factor: JOB/10 != 0 the determinant as DET(1) * 10^DET(2),
// 1 <= DET(1) < 10 or DET(1) = 0; JOB mod 10 != 0 the upper triangle of the
// inverse replaces R.
void DPODI(double* A, const INT4& LDA, const INT4& N, double* DET, const INT4& JOB);

// Solves A x = b in place in B with DPOFA's factor.
void DPOSL(const double* A, const INT4& LDA, const INT4& N, double* B);

// Solves a triangular system in place in B: JOB 00 T x = b (T lower), 01 T x = b
// (T upper), 10 T'x = b (T lower), 11 T'x = b (T upper). INFO is the first exactly
// zero diagonal (B unchanged), else 0.
void DTRSL(const double* T, const INT4& LDT, const INT4& N, double* B, const INT4& JOB, INT4& INFO);

// Adds the row X with responses Y to the factor R (P x P), the NZ columns of Z and
// the residual norms RHO.
void DCHUD(double* R, const INT4& LDR, const INT4& P, const double* X, double* Z, const INT4& LDZ, const INT4& NZ,
           const double* Y, double* RHO, double* C, double* S);

// Removes the row X with responses Y. INFO -1 when the row cannot have been in the
// factor (R, Z and RHO unchanged); 1 when some RHO(j) could not be downdated (set
// to -1); else 0.
void DCHDD(double* R, const INT4& LDR, const INT4& P, const double* X, double* Z, const INT4& LDZ, const INT4& NZ,
           const double* Y, double* RHO, double* C, double* S, INT4& INFO);
