// F and noncentral F distribution functions (see FDistribution.h).
#include "kernels/FDistribution.h"

#include <algorithm>
#include <cmath>

#include "kernels/IncompleteBeta.h"
#include "kernels/PoissonMixture.h"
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

// Below e^-11000 the recurrences' long double values lose their range (it ends
// near e^-11355); the beta term is then formed from its logarithm again.
constexpr double kLongRange = -11000.0;

// The noncentral F as the Poisson mixture sum_j w_j I_x(a + j, b) with a = dfn/2,
// b = dfd/2 and weights of mean c = pnonc/2; its upper tail is sum_j w_j I_y(b, a + j).
// Consecutive ratios differ by the beta term
//   t_j = I_x(a + j, b) - I_x(a + j + 1, b) = Gamma(a + b + j) / (Gamma(a + j + 1) Gamma(b)) x^(a+j) y^b.
class BetaRatios : public MixtureRatios {
 public:
  BetaRatios(double f, double dfn, double dfd) : a_(dfn / 2.0), b_(dfd / 2.0) {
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
  }

  double Lower(double j) const override { return Incomplete(j, false); }
  double Upper(double j) const override { return Incomplete(j, true); }

  // t_j = x^(a+j) y^b / ((a + j) B(a + j, b)): through the incomplete beta's own
  // factor while that is within the doubles, else from its logarithm; 0 below the
  // long double range.
  long double Term(double j) const override {
    const double aj = a_ + j;
    const double factor = BETAFACTOR(aj, b_, x_, y_);
    if (factor > 1.0E-290) return static_cast<long double>(factor) / aj;
    const double ln = LnGamma(aj + b_) - LnGamma(aj + 1.0) - lnGammaB_ + aj * lnx_ + b_ * lny_;
    return ln < kLongRange ? 0.0L : std::exp(static_cast<long double>(ln));
  }

  double Down(double j) const override { return (a_ + j) / ((a_ + b_ + j - 1.0) * x_); }
  double Up(double j) const override { return x_ * (a_ + b_ + j - 1.0) / (a_ + j); }

 private:
  double a_, b_, x_ = 0.0, y_ = 0.0, lnx_ = 0.0, lny_ = 0.0, lnGammaB_ = 0.0;

  // I_x(a + j, b) and I_y(b, a + j).
  double Incomplete(double j, bool upper) const {
    double w = 0.0, w1 = 0.0;
    INT4 status = 0;
    INCBETA(a_ + j, b_, x_, y_, w, w1, status);
    return upper ? w1 : w;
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

}  // namespace

double NCFCDF(const double& f, const double& dfn, const double& dfd, const double& pnonc) {
  double p = 0.0;
  if (Settled(f, dfn, dfd, pnonc, false, p)) return p;
  long double sum = 0.0L;
  if (!MixtureLowerTail(BetaRatios(f, dfn, dfd), pnonc / 2.0, sum)) return std::nan("");
  return MixtureProbability(sum);
}

double NCFUPPER(const double& f, const double& dfn, const double& dfd, const double& pnonc) {
  double p = 0.0;
  if (Settled(f, dfn, dfd, pnonc, true, p)) return p;
  long double sum = 0.0L;
  if (!MixtureUpperTail(BetaRatios(f, dfn, dfd), pnonc / 2.0, sum)) return std::nan("");
  return MixtureProbability(sum);
}

}  // namespace cdflib
