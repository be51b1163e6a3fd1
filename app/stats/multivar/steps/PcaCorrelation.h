// The matrix that principal components and factor analysis take apart: the
// correlation or covariance matrix of p columns of equal length over the rows in
// which none of the p columns holds the missing value (the complete rows).
//
// Both commands then reduce it with TRED2 and TQL2 (kernels/EigenKernels.h) and
// number components from the largest eigenvalue down: component c is eigenvalue
// d(p - c + 1) with eigenvector column p - c + 1, its signs as the two routines
// leave them (no sign rule follows).
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// means, scales: p doubles; A: p x p doubles by columns (both triangles filled).
// dataIndex: p 1-based work-area indices at which each column's values begin (row
// i at dataIndex[j] + i - 1). columns: the p column numbers, for the message that
// names a column. kind 1 gives the correlation matrix (scale_j the square root of
// column j's corrected sum of squares), any other kind the covariance matrix with
// divisor m - 1 (scales 0). missingRows receives the rows left out.
//
// Errors, recorded with severity 4: fewer than two complete rows ("Must have at
// least two nonmissing rows."); with kind 1 a column whose raw sum of squares is
// below 1e-30 or whose corrected sum of squares is below 2e-7 times the square of
// its sum over m (" is nearly zero or nearly constant.", message 24).
void PCACORR(double* means, double* scales, double* A, INT4& missingRows, const INT4* dataIndex,
             const INT4* columns, const INT4& n, const INT4& p, const INT4& kind, WorkArea& WORK);

// The eigenvalues of the symmetric p x p matrix A (by columns, lower triangle read)
// in ascending order into d, their unit eigenvectors into the columns of V; false
// when the QL iteration failed. A is not changed.
bool mSymmetricEigen(const double* A, INT4 p, double* d, double* V);
