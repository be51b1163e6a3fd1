// Noncentral t distribution function (see NoncentralT.h).
//
// With x = t^2/(t^2 + df), b = df/2 and m = delta^2/2, for t >= 0
//   P(T <= t) = Phi(-delta) + sum over j >= 0 of p_j I_x(j + 1/2, b) + q_j I_x(j + 1, b),
// p_j = e^-m m^j / (2 j!) and q_j = e^-m m^j delta / (2 sqrt(2) Gamma(j + 3/2)).
// The weights peak near j = m, so the sum starts there, with the two ratios from
// INCBETA and the weights from the log-gamma function, and runs outward in both
// directions by recurrences: I_x(a + 1, b) = I_x(a, b) - g(a), with
// g(a) = x^a (1 - x)^b / (a B(a, b)) and g(a + 1) = g(a) x (a + b)/(a + 1). Each
// direction stops when a bound on its remainder (the weights fall at least
// geometrically past the peak, and the ratios lie in [0, 1]) is below 1.0E-15 of
// the result. Summing from j = 0 instead, as AS 243 does, needs about m terms
// before it reaches the weights that matter, and stopped at a fixed count it
// returns a partial sum for large noncentralities.
#include "kernels/NoncentralT.h"

#include <algorithm>
#include <cmath>

#include "kernels/IncompleteBeta.h"
#include "kernels/NormalTail.h"
#include "kernels/SpecialFunctions.h"

namespace cdflib {

namespace {

constexpr double kTolerance = 1.0E-15;
// From 2^53 on a step of one no longer changes the index of a weight, so the sum
// cannot walk out from the peak.
constexpr double kMostIndex = 9007199254740992.0;

// One of the two incomplete-beta sequences: the ratio at shape a and g(a).
struct BetaSequence {
  double a, ratio, g;
  void Up(double x, double b) {
    ratio = std::max(0.0, ratio - g);
    g *= x * (a + b) / (a + 1.0);
    a += 1.0;
  }
  void Down(double x, double b) {
    a -= 1.0;
    g *= (a + 1.0) / (x * (a + b));
    ratio += g;
  }
};

BetaSequence StartSequence(double a, double b, double x, double y) {
  double w = 0.0, w1 = 0.0;
  INT4 status = 0;
  INCBETA(a, b, x, y, w, w1, status);
  return BetaSequence{a, w, BETAFACTOR(a, b, x, y) / a};
}

}  // namespace

double NCTCDF(const double& t, const double& df, const double& delta, INT4& fault) {
  fault = 2;
  if (df <= 0.0) return 0.0;
  fault = 0;
  // Arguments that are not finite: the limits where there are any, otherwise not
  // a number.
  if (std::isnan(t) || std::isnan(df) || std::isnan(delta) || std::isinf(df)) return std::nan("");
  if (std::isinf(t)) return t > 0.0 ? 1.0 : 0.0;
  if (std::isinf(delta)) return delta > 0.0 ? 0.0 : 1.0;
  const bool negative = t < 0.0;
  const double del = negative ? -delta : delta;
  const INT4 upper = 1;
  const double normalPart = NORMTAIL(del, upper);

  const double t2 = t * t;
  double series = 0.0;
  if (t2 > 0.0) {
    // x and y = 1 - x, the smaller by division.
    const double s = t2 + df;
    double x = 0.0, y = 0.0;
    if (t2 < df) {
      x = t2 / s;
      y = 0.5 + (0.5 - x);
    } else {
      y = df / s;
      x = 0.5 + (0.5 - y);
    }
    const double b = df / 2.0;
    const double m = del * del / 2.0;
    const double j0 = std::floor(m);
    // Weights that peak past where the sum can step (a noncentrality beyond about
    // 1.3E+8): the series is not started, so the normal part alone is returned,
    // with the fault of a sum cut short.
    if (!(j0 < kMostIndex)) {
      fault = 1;
      return negative ? 1.0 - normalPart : normalPart;
    }
    const double lnWeight = -m + (j0 > 0.0 ? j0 * std::log(m) : 0.0);
    const double j0p1 = j0 + 1.0, j0p15 = j0 + 1.5;
    const double p0 = 0.5 * std::exp(lnWeight - LNGAMMA(j0p1));
    const double q0 = 0.5 * del / std::sqrt(2.0) * std::exp(lnWeight - LNGAMMA(j0p15));
    const long cap = 1000 + static_cast<long>(20.0 * std::sqrt(m));
    const BetaSequence odd0 = StartSequence(j0 + 0.5, b, x, y);
    const BetaSequence even0 = StartSequence(j0 + 1.0, b, x, y);
    series = p0 * odd0.ratio + q0 * even0.ratio;
    auto small = [&](double rest) { return rest <= kTolerance * (std::fabs(series) + normalPart); };

    // Backward, towards j = 0.
    {
      BetaSequence odd = odd0, even = even0;
      double p = p0, q = q0, j = j0;
      long taken = 0;
      while (j > 0.0) {
        odd.Down(x, b);
        even.Down(x, b);
        p *= j / m;
        q *= (j + 0.5) / m;
        j -= 1.0;
        series += p * odd.ratio + q * even.ratio;
        ++taken;
        const double r = (j + 0.5) / m;
        if (j == 0.0 || (r < 1.0 && small((p + std::fabs(q)) * r / (1.0 - r)))) break;
        if (taken >= cap) {
          fault = 1;
          break;
        }
      }
    }
    // Forward.
    {
      BetaSequence odd = odd0, even = even0;
      double p = p0, q = q0, j = j0;
      long taken = 0;
      while (true) {
        odd.Up(x, b);
        even.Up(x, b);
        p *= m / (j + 1.0);
        q *= m / (j + 1.5);
        j += 1.0;
        const double term = p * odd.ratio + q * even.ratio;
        series += term;
        ++taken;
        const double r = m / (j + 1.0);
        if (small((p * odd.ratio + std::fabs(q) * even.ratio) * r / (1.0 - r))) break;
        if (taken >= cap) {
          fault = 1;
          break;
        }
      }
    }
  }
  const double result = series + normalPart;
  return negative ? 1.0 - result : result;
}

double INCBETAFN(const double& x, const double& a, const double& b, const double& /*logbeta*/, INT4& /*fault*/) {
  const double y = 1.0 - x;
  double w = 0.0, w1 = 0.0;
  INT4 status = 0;
  INCBETA(a, b, x, y, w, w1, status);
  return w;
}

}  // namespace cdflib
