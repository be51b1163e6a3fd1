// The cross-products of the selection commands (BREG, STEPWISE): the columns'
// sums over the rows the row mask selects, and the matrix of the complete rows
// about their means.
#pragma once
#include <vector>

#include "qvxtypes.h"

// The sum and count of each column over the selected rows 1..N where it is not
// missing.
void mSelectedSums(const std::vector<const double*>& columns, INT4 N, std::vector<double>& sums,
                   std::vector<INT4>& counts);

// The cross-products (p x p, row by row, both triangles) of the selected rows
// with no missing value, about the provisional means given (0 without a
// constant); with a constant they are corrected to the means of those rows, which
// replace the provisional ones. deviationSums receives the sums of the deviations
// from the provisional means. Returns the number of rows used.
INT4 mCrossProducts(const std::vector<const double*>& columns, INT4 N, INT4 hasConstant, std::vector<double>& means,
                    std::vector<double>& A, std::vector<double>& deviationSums);

// A column is constant when its variation about the mean of the n rows is nothing
// beside its sum of squares (the constant-column rule of the linear-model
// screening, 2e-21); without a constant (mean 0) only an all-zero column is.
bool mConstantColumn(double corrected, double mean, INT4 n);
