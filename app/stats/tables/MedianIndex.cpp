// The median of the non-missing values (see MedianIndex.h).
#include "stats/tables/MedianIndex.h"

#include <algorithm>
#include <vector>

#include "qvxconsts.h"

// Sorts a copy of the non-missing values and reads the median from its middle.
double MEDIANIX(const double* X, const INT4& N) {
  std::vector<double> v;
  for (INT4 i = 0; i < N; ++i)
    if (X[i] != kMissingValue) v.push_back(X[i]);
  if (v.empty()) return kMissingValue;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  // Five values give v[2]; four give the mean of v[1] and v[2].
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}
