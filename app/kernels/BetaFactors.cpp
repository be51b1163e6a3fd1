// The prefactors x^a y^b / B(a, b) and e^mu x^a y^b / B(a, b) of the incomplete
// beta ratio (see IncompleteBeta.h), worked through logarithms so that large
// parameters neither overflow nor underflow.
#include <algorithm>
#include <cmath>

#include "kernels/BetaParts.h"
#include "kernels/GammaSupport.h"
#include "kernels/IncompleteBeta.h"

namespace cdflib {

namespace detail {

// The recurrence Gamma(1 + s) = s * Gamma(s) brings s above 1 down to u = s - 1, so GAMMA1M1 is
// asked for at most 1 when s is at most 2. For s = 1.5, u is 0.5 and the result is 1/Gamma(1.5)
// divided by 1.5.
double RecipGammaOnePlus(double s) {
  if (s > 1.0) {
    const double u = s - 1.0;
    return (1.0 + GAMMA1M1(u)) / s;
  }
  return 1.0 + GAMMA1M1(s);
}

ReducedLargerShape ReduceLargerShape(double a0, double b0) {
  ReducedLargerShape r;
  r.lnFactor = LGAMMA1P(a0);
  // For b0 = 3.5, n is 2: b0 becomes 2.5 and then 1.5, c collects 2.5/(a0 + 2.5) and 1.5/(a0 +
  // 1.5), and r.b0 ends as 0.5. A b0 below 2 skips the loop, and lnFactor stays ln Gamma(1 + a0).
  const int n = static_cast<int>(b0 - 1.0);
  if (n >= 1) {
    double c = 1.0;
    for (int i = 1; i <= n; ++i) {
      b0 -= 1.0;
      c *= b0 / (a0 + b0);
    }
    r.lnFactor = std::log(c) + r.lnFactor;
  }
  r.b0 = b0 - 1.0;
  r.t = RecipGammaOnePlus(a0 + r.b0);
  return r;
}

}  // namespace detail

double BETAFACTMU(const INT4& mu, const double& a, const double& b, const double& x, const double& y) {
  constexpr double kRecipSqrtTwoPi = 0.398942280401433;
  if (x == 0.0 || y == 0.0) return 0.0;
  const double a0 = std::min(a, b);
  // With both shapes at least 8, the prefactor is expanded about x0 = a/(a + b). For a = 10, b =
  // 30 and x = 0.2, x0 is 0.25 and lambda is 2, so x/x0 = 0.8 = 1 - lambda/a.
  if (a0 >= 8.0) {
    double h = 0.0, x0 = 0.0, y0 = 0.0, lambda = 0.0;
    if (a <= b) {
      h = a / b;
      x0 = h / (h + 1.0);
      y0 = 1.0 / (h + 1.0);
      lambda = a - (a + b) * x;
    } else {
      h = b / a;
      x0 = 1.0 / (h + 1.0);
      y0 = h / (h + 1.0);
      lambda = (a + b) * y - b;
    }
    double e = -lambda / a;
    // The value is e - ln(1 + e). For small e the two terms nearly cancel, so XMINLOG1P forms the
    // difference instead of a plain subtraction.
    const double u = std::fabs(e) > 0.6 ? e - std::log(x / x0) : XMINLOG1P(e);
    e = lambda / b;
    const double v = std::fabs(e) > 0.6 ? e - std::log(y / y0) : XMINLOG1P(e);
    const double z = EXPSUM(mu, -(a * u + b * v));
    return kRecipSqrtTwoPi * std::sqrt(b * x0) * z * std::exp(-LBETACORR(a, b));
  }
  double lnx = 0.0, lny = 0.0;
  // The logarithm of whichever argument lies near 1 is taken from the other one through LOG1P,
  // which keeps the digits that log would lose there.
  if (x <= 0.375) {
    lnx = std::log(x);
    lny = LOG1P(-x);
  } else if (y > 0.375) {
    lnx = std::log(x);
    lny = std::log(y);
  } else {
    lnx = LOG1P(-y);
    lny = std::log(y);
  }
  double z = a * lnx + b * lny;
  if (a0 >= 1.0) {
    z -= LOGBETA(a, b);
    return EXPSUM(mu, z);
  }
  const double b0 = std::max(a, b);
  if (b0 >= 8.0) {
    const double u = LGAMMA1P(a0) + LGAMMARATIO(a0, b0);
    return a0 * EXPSUM(mu, z - u);
  }
  if (b0 <= 1.0) {
    const double e = EXPSUM(mu, z);
    if (e == 0.0) return 0.0;
    const double c = (1.0 + GAMMA1M1(a)) * (1.0 + GAMMA1M1(b)) / detail::RecipGammaOnePlus(a + b);
    // This uses 1/B(a, b) = ab/(a + b) * Gamma(1 + a + b)/(Gamma(1 + a) Gamma(1 + b)). The
    // quotient a0/(a0/b0 + 1) is ab/(a + b): 1/3 for shapes 0.5 and 1.
    return e * (a0 * c) / (a0 / b0 + 1.0);
  }
  // 1 < b0 < 8.
  const detail::ReducedLargerShape r = detail::ReduceLargerShape(a0, b0);
  return a0 * EXPSUM(mu, z - r.lnFactor) * (1.0 + GAMMA1M1(r.b0)) / r.t;
}

double BETAFACTOR(const double& a, const double& b, const double& x, const double& y) {
  return BETAFACTMU(0, a, b, x, y);
}

}  // namespace cdflib
