// The cross-products of the selection commands (see CrossProducts.h).
#include "stats/regress/CrossProducts.h"

#include "kernels/LinearModelTolerances.h"
#include "qvxconsts.h"
#include "worksheet/RowMask.h"

// Forms the sums and corrected cross-products of a set of columns over the rows the mask selects.
// mSelectedSums takes each column's own nonmissing values, while mCrossProducts uses only rows
// complete in every column, works from the means it is given and corrects them.
void mSelectedSums(const std::vector<const double*>& columns, INT4 N, std::vector<double>& sums,
                   std::vector<INT4>& counts) {
  sums.assign(columns.size(), 0.0);
  counts.assign(columns.size(), 0);
  for (size_t j = 0; j < columns.size(); ++j) {
    for (INT4 r = 1; r <= N; ++r) {
      const double v = columns[j][r - 1];
      if (mRowMaskTest(r) == 0 || v == kMissingValue) continue;
      sums[j] += v;
      ++counts[j];
    }
  }
}

INT4 mCrossProducts(const std::vector<const double*>& columns, INT4 N, INT4 hasConstant, std::vector<double>& means,
                    std::vector<double>& A, std::vector<double>& deviationSums) {
  const size_t p = columns.size();
  A.assign(p * p, 0.0);
  deviationSums.assign(p, 0.0);
  std::vector<double> d(p);
  INT4 n = 0;
  for (INT4 r = 1; r <= N; ++r) {
    if (mRowMaskTest(r) == 0) continue;
    bool complete = true;
    for (size_t j = 0; j < p && complete; ++j) complete = columns[j][r - 1] != kMissingValue;
    if (!complete) continue;
    ++n;
    for (size_t j = 0; j < p; ++j) {
      d[j] = columns[j][r - 1] - means[j];
      deviationSums[j] += d[j];
    }
    for (size_t j = 0; j < p; ++j)
      for (size_t l = j; l < p; ++l) A[j * p + l] += d[j] * d[l];
  }
  for (size_t j = 0; j < p; ++j)
    for (size_t l = 0; l < j; ++l) A[j * p + l] = A[l * p + j];
  if (hasConstant == 1 && n > 0) {
    for (size_t j = 0; j < p; ++j) {
      // The given means may rest on other rows, so the deviations need not sum to 0. Values 1, 3
      // with mean 3 give squares of 4 and a sum of -2: 4 - 2 = 2 remains, and the mean becomes 2.
      for (size_t l = 0; l < p; ++l) A[j * p + l] -= deviationSums[l] / n * deviationSums[j];
      means[j] += deviationSums[j] / n;
    }
  }
  return n;
}

bool mConstantColumn(double corrected, double mean, INT4 n) {
  // The bracket is the sum of squares about 0, which makes the test relative to the column's
  // scale.
  return corrected <= LinearModelTolerances{}.constant * (corrected + n * mean * mean);
}
