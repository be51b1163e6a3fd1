// Ranges and whole-number tests of arrays of values (see ArrayTextRoutines.h).
#include <algorithm>
#include <cmath>

#include "compute/ArrayTextRoutines.h"
#include "qvxconsts.h"
#include "compute/VariableAccess.h"
#include "worksheet/RowMask.h"
#include "worksheet/VariableRef.h"

namespace {

// The single-precision constants of the whole-number tests, widened to doubles.
constexpr double kNearInteger = static_cast<double>(0.01f);   // 0.009999999776482582
constexpr double kRangePad = static_cast<double>(0.02f);      // 0.019999999552965164
constexpr double kAbsoluteTol = static_cast<double>(1.0E-9f);  // 9.999999717180685E-10
constexpr double kRelativeTol = 1.0E-12;
constexpr double kLargestWholeRange = 10000.5;

bool Selected(INT4 row) { return mRowMaskTest(row) != 0; }

// The range of the values that `take` accepts; both 0 when none.
template <typename Take>
void Range(const double* x, INT4 n, double& xmin, double& xmax, Take take) {
  bool found = false;
  xmin = 0.0;
  xmax = 0.0;
  for (INT4 i = 1; i <= n; ++i) {
    const double v = x[i - 1];
    if (!take(i, v)) continue;
    if (!found) {
      xmin = xmax = v;
      found = true;
    } else if (v < xmin) {
      xmin = v;
    } else if (v > xmax) {
      xmax = v;
    }
  }
}

// The nearest whole number: x + 0.5 truncated for x >= 0, x - 0.5 truncated below.
// Done in doubles, so that no value is too large to round.
double NearestWhole(double x) { return x >= 0.0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5); }

template <typename Take>
INT4 WholeNumbers(INT4 n, const double* x, double a, double b, Take take) {
  const double m = std::max(-a, b);
  if (m > kLargestWholeRange) return 0;
  const double tol = (m + kRangePad) * kRelativeTol + kAbsoluteTol;
  for (INT4 i = 1; i <= n; ++i) {
    const double v = x[i - 1];
    if (v >= kMissingValue || !take(i)) continue;
    if (std::fabs(v - NearestWhole(v)) > tol) return 0;
  }
  return 1;
}

// The values of numeric column c in the work area, with their count.
const double* ColumnValues(INT4 c, INT4& n, WorkArea& WORK) {
  const INT4 zero = 0;
  const INT4 kind = VT_COL;
  n = mFGetRCRowCt(kind, c, zero);
  const INT4 start = mFGetRCAddress(kind, c, zero);
  if (n < 1 || start < 1) {
    n = 0;
    return nullptr;
  }
  return WORK.Words(start + 1);
}

}  // namespace

void XMINMX(const double* x, const INT4& n, double& xmin, double& xmax) {
  Range(x, n, xmin, xmax, [](INT4, double v) { return v != kMissingValue; });
}

void XMINMS(const double* x, const INT4& n, double& xmin, double& xmax) {
  Range(x, n, xmin, xmax, [](INT4 i, double v) { return v < kMissingValue && Selected(i); });
}

void CMINMX(const INT4& c, double& xmin, double& xmax, WorkArea& WORK) {
  INT4 n = 0;
  const double* x = ColumnValues(c, n, WORK);
  XMINMX(x, n, xmin, xmax);
}

void CMINMS(const INT4& c, double& xmin, double& xmax, WorkArea& WORK) {
  INT4 n = 0;
  const double* x = ColumnValues(c, n, WORK);
  XMINMS(x, n, xmin, xmax);
}

void NDECML(INT4& result, const INT4& n, const double* x, const double& a, const double& b) {
  result = WholeNumbers(n, x, a, b, [](INT4) { return true; });
}

void NDECMS(INT4& result, const INT4& n, const double* x, const double& a, const double& b) {
  result = WholeNumbers(n, x, a, b, [](INT4 i) { return Selected(i); });
}

INT4 ISINTG(const double* x, const INT4& n) {
  bool any = false;
  for (INT4 i = 0; i < n; ++i) {
    if (x[i] == kMissingValue) continue;
    if (std::fabs(x[i] - NearestWhole(x[i])) > kNearInteger) return 0;
    any = true;
  }
  return any ? 1 : 0;
}
