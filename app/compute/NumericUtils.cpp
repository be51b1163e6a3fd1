// Rounding, tolerant equality and the mean and standard deviation of a column
// (see NumericUtils.h).
#include "compute/NumericUtils.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "compute/ErrorRecorder.h"

#include "kernels/KernelReports.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "qvxmessages.h"
#include "worksheet/RowMask.h"

#include "qvxconsts.h"

namespace {

// x truncated toward zero, clamped to the 32-bit range (NaN: 0).
INT4 Truncate(double x) {
  if (!(x == x)) return 0;
  if (x >= 2147483647.0) return INT_MAX;
  if (x <= -2147483648.0) return INT_MIN;
  return static_cast<INT4>(x);
}

// 1 when row `row` (from 1) takes part: selected by the row mask when asked, and
// not missing.
bool Counts(const double* values, INT4 row, INT4 useMask, double missing) {
  if (useMask != 0 && !mRowMaskTest(row)) return false;
  return values[row - 1] != missing;
}

}  // namespace

INT4 IFLOOR(const double& x) {
  const INT4 n = Truncate(x);
  if (x < 0.0 && n != x && n != INT_MIN) return n - 1;
  return n;
}

INT4 ICEIL(const double& x) {
  const INT4 n = Truncate(x);
  if (x > 0.0 && n != x && n != INT_MAX) return n + 1;
  return n;
}

INT4 INTRND(const double& x) {
  if (std::fabs(x) > GETIMAX()) {
    MathUtilInternalError("235200");
    return 0;
  }
  return Truncate(x * (1.0 + 1.0E-12));
}

MBOOL mIsNearlyEqual(double a, double b) {
  const double eps = kSystemConstants.EPS;
  return std::fabs(a - b) <= std::max(std::fabs(a), std::fabs(b)) * eps + 1.0E-30 ? MTRUE : MFALSE;
}

void MEANSD(const INT4& column, const INT4& useMask, double& mean, double& sd, WorkArea& WORK) {
  mean = kMissingValue;
  sd = kMissingValue;
  if (mErrorState().IERROR > 0) return;

  constexpr INT4 kColumn = 3;
  constexpr INT4 kCurrent = 0;
  const INT4 rows = mFGetRCRowCt(kColumn, column, kCurrent);
  // Row i lies in word start + i; an absent or empty column has no rows to read.
  const double* values = rows > 0 ? WORK.Words(mFGetRCAddress(kColumn, column, kCurrent) + 1) : nullptr;
  // The subset is asked about row by row only when it leaves some row out.
  const INT4 mask = useMask != 0 && mRowMaskCount(rows) != rows ? 1 : 0;

  double sum = 0.0;
  INT4 count = 0;
  for (INT4 row = 1; row <= rows; ++row) {
    if (!Counts(values, row, mask, kMissingValue)) continue;
    sum += values[row - 1];
    ++count;
  }
  if (count == 0) {
    REPERR(msg::kNoDataInColumn, sev::kSevere);  // "No data in column."
    return;
  }
  const double m = sum / count;
  mean = m;
  if (count == 1) {
    REPERR(msg::kNotEnoughData, sev::kSevere);  // "Not enough data in column."
    return;
  }

  // The deviations from the first mean also sum the rounding error of that mean:
  // adding their mean back, and taking its square out of the sum of squares, gives
  // both results to nearly full precision on large, nearly constant data.
  double ss = 0.0, deviations = 0.0;
  for (INT4 row = 1; row <= rows; ++row) {
    if (!Counts(values, row, mask, kMissingValue)) continue;
    const double d = values[row - 1] - m;
    deviations += d;
    ss += d * d;
  }
  mean = m + deviations / count;
  ss -= deviations * deviations / count;
  if (ss <= 0.0) {
    REPERR(msg::kAllValuesIdentical, sev::kNote);  // "All values in column are identical."
    ss = 0.0;
  }
  sd = std::sqrt(ss / (count - 1));
}
