// A modified Cholesky factorization of the Gill-Murray kind for symmetric matrices
// that ought to be positive definite but need not be: every pivot is raised to
// what keeps it safely positive, and the pivots raised are counted. The factor has
// the layout of LINPACK's DPOFA, so DPODI and DPOSL (kernels/LinpackRoutines.h)
// work on it unchanged. Also the in-place inverse of an upper triangular matrix.
//
// Matrices are stored by columns with leading dimension LDA: element (i, j),
// counted from 1, at (i - 1) + (j - 1) * LDA. Every argument by reference.
#pragma once
#include "qvxtypes.h"

// The relative precision of the factorization, 2^-30 (a fixed constant, not the
// precision of doubles).
double FACTEPS();

// The two bounds of the factorization of the symmetric matrix whose upper triangle
// A holds: BETA2 = max(largest |a_ii|, largest |a_ij| (i != j) / max(1,
// sqrt(n^2 - 1)), eps2) and DELTA = max(eps * largest absolute row sum, eps2), with
// eps2 = FACTEPS()^(2/3).
void MODCHPAR(const INT4& LDA, const INT4& N, const double* A, double& BETA2, double& DELTA);

// Factors A in place: U'U = A + E with E a non-negative diagonal, U in the upper
// triangle (the lower triangle is not touched). COUNT receives the number of pivots
// that were raised. A positive definite matrix whose pivots pass the bounds gets
// DPOFA's factor exactly, with COUNT 0. No error is ever reported.
void MODCHOL(double* A, const INT4& LDA, const INT4& N, INT4& COUNT);

// Replaces the upper triangular N x N matrix T (leading dimension N) by its
// inverse, in place (LINPACK DTRDI's inversion). At a zero diagonal element it
// stops: the columns from there on are left as they are.
void TRIINV(double* T, const INT4& N);
