// The symmetry test and the ordering of eigenvalues used by EIGEN (EIGENCMD in
// DataCommands.h).
//
// Matrices are n by n, stored column by column: element (i, j), counted from 1, is
// at index (i - 1) + (j - 1) * n. Arguments are passed by reference.
#pragma once
#include "qvxtypes.h"

// flag = 1 when A is symmetric, else 0. With amax the largest |a(i, j)| and
// d = amax x 0.01 x 10^-12, A is not symmetric when some pair i < j has
// diff = |a(i, j) - a(j, i)| >= d and |a(i, j)| or |a(j, i)| at most diff x 10^12:
// a pair that differs only in its last few digits counts as equal.
void SYMTEST(const double* A, const INT4& n, INT4& flag);

// Orders the n eigenvalues D (ascending, as TQL2 leaves them) by decreasing
// absolute value, the later one first when two are equally large, into values;
// column k of vectors receives the eigenvector (column of Z) of values(k). Z and
// vectors may both be null when no eigenvectors are wanted.
void EIGORDER(const INT4& n, const double* D, const double* Z, double* values, double* vectors);
