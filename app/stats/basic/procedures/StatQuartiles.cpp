// SELECTKTH and QUARTILES (see StatQuartiles.h).
#include "stats/basic/procedures/StatQuartiles.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "qvxconsts.h"
#include "stats/tables/MedianOfThree.h"

void SELECTKTH(double* x, INT4 n, INT4 k, double& kth) {
  INT4 lo = 0, hi = n - 1;
  const INT4 target = k - 1;
  while (lo < hi) {
    double pivot = 0.0;
    MED3(x[lo], x[lo + (hi - lo) / 2], x[hi], pivot);
    // Below, equal to and above the pivot; the equal part is never empty.
    INT4 lt = lo, i = lo, gt = hi;
    while (i <= gt) {
      if (x[i] < pivot)
        std::swap(x[lt++], x[i++]);
      else if (x[i] > pivot)
        std::swap(x[i], x[gt--]);
      else
        ++i;
    }
    if (target < lt)
      hi = lt - 1;
    else if (target > gt)
      lo = gt + 1;
    else
      break;
  }
  kth = x[target];
}

namespace {

// The order statistic k (1-based) between positions from and n - 1, the part
// before it already holding the smaller values, and the interpolation towards the
// next one at fraction f.
double Interpolated(double* x, INT4 n, INT4 from, INT4 k, double f) {
  double xk = x[k - 1];
  if (k > from) SELECTKTH(x + from, n - from, k - from, xk);
  if (k >= n) return xk;
  const double next = *std::min_element(x + k, x + n);
  return xk + f * (next - xk);
}

}  // namespace

void QUARTILES(double* x, INT4 n, double& q1, double& median, double& q3, double& iqr) {
  q1 = median = q3 = iqr = kMissingValue;
  if (n < 1) return;
  const double p = n + 1.0;
  const INT4 k1 = static_cast<INT4>(std::floor(p / 4.0));
  const INT4 k2 = static_cast<INT4>(std::floor(p / 2.0));
  const INT4 k3 = static_cast<INT4>(std::floor(3.0 * p / 4.0));
  if (k1 >= 1) q1 = Interpolated(x, n, 0, k1, p / 4.0 - k1);
  median = Interpolated(x, n, k1, k2, p / 2.0 - k2);
  if (k1 >= 1) {
    q3 = Interpolated(x, n, k2, k3, 3.0 * p / 4.0 - k3);
    iqr = q3 - q1;
  }
}
