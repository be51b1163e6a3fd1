// Rounding, tolerant equality and the symmetric binomial probability (see
// NumericUtils.h).
#include "compute/NumericUtils.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "compute/InterpreterAccess.h"
#include "compute/MathUtilCheck.h"
#include "shell/ShellServices.h"

namespace {

// x truncated toward zero, clamped to the 32-bit range (NaN: 0).
INT4 Truncate(double x) {
  if (!(x == x)) return 0;
  if (x >= 2147483647.0) return INT_MAX;
  if (x <= -2147483648.0) return INT_MIN;
  return static_cast<INT4>(x);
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
  const double eps = mGetConstsXEps();
  return std::fabs(a - b) <= std::max(std::fabs(a), std::fabs(b)) * eps + 1.0E-30 ? MTRUE : MFALSE;
}

double BINPROB2(const INT4& n, const INT4& k) {
  const INT4 kk = static_cast<double>(k) <= n / 2.0 ? k : n - k;
  // The running product stays in the widest floating format: with C(n, k') / 4^k'
  // it never overflows, and the halvings below reach far under the double range.
  long double r = 1.0L;
  for (INT4 i = 1; i <= kk; ++i) {
    r = r * (n - i + 1) * 0.5L;
    r = r / i * 0.5L;
  }
  const INT4 e = n - 2 * kk - 1;
  if (e >= 1) r = std::ldexp(r, -e);  // e halvings, exact in this format
  else if (e == -1) r *= 2.0L;
  return static_cast<double>(r);
}
