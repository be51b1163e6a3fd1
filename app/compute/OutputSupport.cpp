// The computation support's output services (see OutputSupport.h).
#include "compute/OutputSupport.h"

#include <algorithm>
#include <cmath>

#include "compute/InterpreterAccess.h"
#include "qvxbase.h"

namespace {

// 1 when every non-missing value lies within its tolerance of a multiple of 10^e.
bool AllMultiplesOf(const double* values, INT4 count, INT4 e, double big) {
  const double step = std::pow(10.0, e);
  const double missing = GETMISS();
  for (INT4 i = 0; i < count; ++i) {
    const double v = values[i];
    if (v == missing) continue;
    // The second term takes over for values smaller than a twentieth of big, so a tiny value
    // beside large ones does not force extra digits.
    const double tolerance = std::max(std::fabs(v) * 1e-12, big * 1e-12 * 0.05);
    const double nearest = std::round(v / step) * step;
    if (std::fabs(v - nearest) > tolerance) return false;
  }
  return true;
}

}  // namespace

char mFGetOutputDecimal() { return mGetOutputDecimal(); }

char mFGetOutputListSeparator() { return mGetOutputListSeparator(); }

void VALFMT(const double* values, const INT4& /*declaredLength*/, const INT4& count, INT4& E, const double& big) {
  E = 0;
  // The negated test also turns away a NaN, which a plain big <= 0 would let through to the
  // logarithm.
  if (!(big > 0) || !std::isfinite(big) || count < 1) return;
  const INT4 first = static_cast<INT4>(std::trunc(std::log10(big) + 1));
  // For 1.25 and 3 with big = 3, log10 gives 1.477 after adding 1, so E starts at 1; 1.25 fails at
  // 1, 0 and -1 and fits at -2.
  E = first;
  while (E > first - 9 && !AllMultiplesOf(values, count, E, big)) --E;
}
