// F and noncentral F distribution functions (see FDistribution.h).
#include "kernels/FDistribution.h"

#include <algorithm>
#include <cmath>

#include "kernels/IncompleteBeta.h"
#include "kernels/SpecialFunctions.h"

namespace cdflib {

namespace {

// ln Gamma through the computation support's log-gamma function.
double LnGamma(double v) { return LNGAMMA(v); }

// x = dfn f / (dfd + dfn f) and y = dfd / (dfd + dfn f): the smaller of the pair
// by division, the larger as its complement.
void BetaArguments(double f, double dfn, double dfd, double& x, double& y) {
  const double prod = dfn * f;
  const double dsum = dfd + prod;
  y = dfd / dsum;
  if (y > 0.5) {
    x = prod / dsum;
    y = 1.0 - x;
  } else {
    x = 1.0 - y;
  }
}

// Both tails of the central F at f > 0: P(F > f) = I_y(dfd/2, dfn/2) and
// P(F <= f) = 1 - I_y(dfd/2, dfn/2), each as the incomplete beta gives it.
void CentralTails(double f, double dfn, double dfd, double& lower, double& upper) {
  double x = 0.0, y = 0.0;
  BetaArguments(f, dfn, dfd, x, y);
  INT4 status = 0;
  INCBETA(dfd / 2.0, dfn / 2.0, y, x, upper, lower, status);
}

}  // namespace

double FCDF(const double& f, const double& dfn, const double& dfd) {
  if (f <= 0.0) return 0.0;
  double lower = 0.0, upper = 0.0;
  CentralTails(f, dfn, dfd, lower, upper);
  return lower;
}

namespace {

// A term below this share of the sum ends a sweep once the terms fall.
constexpr long double kSmall = 1.0E-17L;
// The Poisson weights beyond the reach are below e^-42 (about 6E-19) of the
// weight at the mode.
constexpr double kDrop = 42.0;
// Below e^-11000 the recurrences' long double values lose their range (it ends
// near e^-11355); the beta term is then formed from its logarithm again.
constexpr double kLongRange = -11000.0;

// ln n! - ((n + 1/2) ln n - n + ln sqrt(2 pi)) for a whole n >= 1: directly up to
// 15, above by Stirling's series (Loader, 2000).
double StirlingError(double n) {
  constexpr double kLnSqrt2Pi = 0.918938533204672741780329736406;
  if (n <= 15.0) return LnGamma(n + 1.0) - (n + 0.5) * std::log(n) + n - kLnSqrt2Pi;
  constexpr double S0 = 1.0 / 12.0, S1 = 1.0 / 360.0, S2 = 1.0 / 1260.0, S3 = 1.0 / 1680.0, S4 = 1.0 / 1188.0;
  const double nn = n * n;
  if (n > 500.0) return (S0 - S1 / nn) / n;
  if (n > 80.0) return (S0 - (S1 - S2 / nn) / nn) / n;
  if (n > 35.0) return (S0 - (S1 - (S2 - S3 / nn) / nn) / nn) / n;
  return (S0 - (S1 - (S2 - (S3 - S4 / nn) / nn) / nn) / nn) / n;
}

// x ln(x / m) + m - x, near x = m by its series in (x - m) / (x + m) so that
// nothing cancels (Loader, 2000).
double Deviance(double x, double m) {
  if (std::fabs(x - m) < 0.1 * (x + m)) {
    double v = (x - m) / (x + m), s = (x - m) * v, ej = 2.0 * x * v;
    v *= v;
    for (int k = 1; k < 1000; ++k) {
      ej *= v;
      const double next = s + ej / (2 * k + 1);
      if (next == s) return s;
      s = next;
    }
  }
  return x * std::log(x / m) + m - x;
}

// Past the peak: the terms fall and the last is below kSmall of the sum.
bool Fallen(long double added, long double last, long double sum) { return added < last && added <= kSmall * sum; }

// What is left of the sum is at most `rest`: below kSmall of the sum, or below
// every double.
bool Spent(long double rest, long double sum) { return rest <= kSmall * sum || rest < 1.0E-330L; }

// The noncentral F as the Poisson mixture sum_j w_j I_x(a + j, b) with weights
// w_j = e^-c c^j / j!, a = dfn/2, b = dfd/2, c = pnonc/2; its upper tail is
// sum_j w_j I_y(b, a + j). Consecutive ratios differ by the beta term
//   t_j = I_x(a + j, b) - I_x(a + j + 1, b) = Gamma(a + b + j) / (Gamma(a + j + 1) Gamma(b)) x^(a+j) y^b,
// so each tail is summed in the direction in which its ratios grow, by additions
// alone: the lower tail downward from above the weights' mode, the upper tail
// upward from below it. Beyond the start the terms of that tail fall at least as
// fast as the weights; on the other side they rise to a single peak (far below
// the mode in the far lower tail, far above it in the far upper tail) and the
// sweep goes on until they have fallen below kSmall of the sum.
class Mixture {
 public:
  Mixture(double f, double dfn, double dfd, double pnonc)
      : a_(dfn / 2.0), b_(dfd / 2.0), c_(pnonc / 2.0) {
    BetaArguments(f, dfn, dfd, x_, y_);
    // The logarithm of the smaller argument directly, of the larger through log1p.
    if (x_ <= y_) {
      lnx_ = std::log(x_);
      lny_ = std::log1p(-x_);
    } else {
      lny_ = std::log(y_);
      lnx_ = std::log1p(-y_);
    }
    lnGammaB_ = LnGamma(b_);
    mode_ = std::floor(c_);
  }

  long double Lower() const {
    const double top = mode_ + Reach(+1.0);
    long double ratio = Ratio(top), term = Beta(top - 1.0);
    long double weight = std::exp(static_cast<long double>(LnWeight(top)));
    long double sum = weight * ratio, last = sum;
    for (double j = top - 1.0; j >= 0.0; j -= 1.0) {
      // ratio = I_x(a + j, b), term = t_j on entry.
      ratio += term;
      weight *= (j + 1.0) / c_;
      const long double added = weight * ratio;
      sum += added;
      // Every later weight together is below weight j / (c - j), and every ratio below 1.
      if (j < mode_ && (Fallen(added, last, sum) || Spent(weight * j / (c_ - j), sum))) break;
      last = added;
      term = term > 0.0L ? term * ((a_ + j) / ((a_ + b_ + j - 1.0) * x_)) : 0.0L;
      if (!(term > 0.0L) && j >= 1.0) term = Beta(j - 1.0);
    }
    return sum;
  }

  long double Upper() const {
    const double bottom = std::max(0.0, mode_ - Reach(-1.0));
    long double ratio = UpperRatio(bottom), term = Beta(bottom);
    long double weight = std::exp(static_cast<long double>(LnWeight(bottom)));
    long double sum = weight * ratio, last = sum;
    for (double j = bottom + 1.0;; j += 1.0) {
      // ratio = I_y(b, a + j - 1), term = t_(j-1) on entry.
      ratio += term;
      weight *= c_ / j;
      const long double added = weight * ratio;
      sum += added;
      // Every later weight together is below weight c / (j + 1 - c).
      if (j > mode_ && (Fallen(added, last, sum) || Spent(weight * c_ / (j + 1.0 - c_), sum))) break;
      last = added;
      term = term > 0.0L ? term * (x_ * (a_ + b_ + j - 1.0) / (a_ + j)) : 0.0L;
      if (!(term > 0.0L)) term = Beta(j);
    }
    return sum;
  }

 private:
  double a_, b_, c_, x_ = 0.0, y_ = 0.0, lnx_ = 0.0, lny_ = 0.0, lnGammaB_ = 0.0, mode_ = 0.0;

  // ln(e^-c c^j / j!) as -(Stirling error) - Deviance(j, c) - ln sqrt(2 pi j), free
  // of the cancellation of j ln c against ln j! when both are large.
  double LnWeight(double j) const {
    constexpr double kLn2Pi = 1.837877066409345483560659472811;
    if (j == 0.0) return -c_;
    return -StirlingError(j) - Deviance(j, c_) - 0.5 * (kLn2Pi + std::log(j));
  }

  // t_j = x^(a+j) y^b / ((a + j) B(a + j, b)): through the incomplete beta's own
  // factor while that is within the doubles, else from its logarithm; 0 below the
  // long double range.
  long double Beta(double j) const {
    const double aj = a_ + j;
    const double factor = BETAFACTOR(aj, b_, x_, y_);
    if (factor > 1.0E-290) return static_cast<long double>(factor) / aj;
    const double ln = LnGamma(aj + b_) - LnGamma(aj + 1.0) - lnGammaB_ + aj * lnx_ + b_ * lny_;
    return ln < kLongRange ? 0.0L : std::exp(static_cast<long double>(ln));
  }

  // I_x(a + j, b) and I_y(b, a + j); a ratio below the doubles' range counts as 0,
  // which moves every later sum by less than that.
  double Ratio(double j) const { return Incomplete(j, false); }
  double UpperRatio(double j) const { return Incomplete(j, true); }
  double Incomplete(double j, bool upper) const {
    double w = 0.0, w1 = 0.0;
    INT4 status = 0;
    INCBETA(a_ + j, b_, x_, y_, w, w1, status);
    return upper ? w1 : w;
  }

  // The number of steps from the mode, in the direction `sign`, after which the
  // weights have fallen below e^-kDrop of the weight at the mode: doubled, then
  // halved back. Downward it ends at 0.
  double Reach(double sign) const {
    const double atMode = LnWeight(mode_);
    const auto beyond = [&](double k) {
      const double j = mode_ + sign * k;
      return j < 0.0 || LnWeight(j) < atMode - kDrop;
    };
    double hi = 1.0;
    while (!beyond(hi)) hi *= 2.0;
    double lo = hi / 2.0;
    while (hi - lo > 1.0) {
      const double mid = std::floor((lo + hi) / 2.0);
      (beyond(mid) ? hi : lo) = mid;
    }
    return hi;
  }
};

// The arguments that decide either tail alone; false when the sum is needed.
bool Settled(double f, double dfn, double dfd, double pnonc, bool upper, double& p) {
  const double nan = std::nan("");
  if (f <= 0.0) return p = upper ? 1.0 : 0.0, true;
  // Arguments that are not finite: the limits where there are any, otherwise not
  // a number (the sweep would not end).
  if (std::isnan(f) || std::isnan(pnonc) || !std::isfinite(dfn) || !std::isfinite(dfd)) return p = nan, true;
  if (std::isinf(f)) return p = upper ? 0.0 : 1.0, true;
  if (std::isinf(pnonc)) return p = upper ? 1.0 : 0.0, true;
  if (pnonc < 1.0E-10) {
    double lower = 0.0, higher = 0.0;
    CentralTails(f, dfn, dfd, lower, higher);
    return p = upper ? higher : lower, true;
  }
  // dfd <= 0 fails the log-gamma function's check; a ratio the incomplete beta
  // refuses is 0.
  if (!(dfd > 0.0)) {
    LnGamma(dfd / 2.0);
    return p = 0.0, true;
  }
  if (!(dfn > 0.0)) return p = 0.0, true;
  // f so small, or so large, that x or y is 0: every ratio is 0 or 1.
  double x = 0.0, y = 0.0;
  BetaArguments(f, dfn, dfd, x, y);
  if (x == 0.0) return p = upper ? 1.0 : 0.0, true;
  if (y == 0.0) return p = upper ? 0.0 : 1.0, true;
  return false;
}

double Clamped(long double p) { return static_cast<double>(std::min(1.0L, std::max(0.0L, p))); }

}  // namespace

double NCFCDF(const double& f, const double& dfn, const double& dfd, const double& pnonc) {
  double p = 0.0;
  if (Settled(f, dfn, dfd, pnonc, false, p)) return p;
  return Clamped(Mixture(f, dfn, dfd, pnonc).Lower());
}

double NCFUPPER(const double& f, const double& dfn, const double& dfd, const double& pnonc) {
  double p = 0.0;
  if (Settled(f, dfn, dfd, pnonc, true, p)) return p;
  return Clamped(Mixture(f, dfn, dfd, pnonc).Upper());
}

}  // namespace cdflib
