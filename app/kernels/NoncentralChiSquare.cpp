// Both tails of the noncentral chi-square distribution (see NoncentralChiSquare.h).
#include "kernels/NoncentralChiSquare.h"

#include <cmath>

#include "kernels/IncompleteGamma.h"
#include "kernels/PoissonMixture.h"
#include "kernels/SpecialFunctions.h"

namespace cdflib {

namespace {

// Below e^-11000 the recurrences' long double values lose their range (it ends
// near e^-11355); the gamma term is then formed from its logarithm again.
constexpr double kLongRange = -11000.0;

// The noncentral chi-square as the Poisson mixture sum_j w_j P(a + j, h) with
// a = df/2, h = x/2 and weights of mean lambda/2; its upper tail is
// sum_j w_j Q(a + j, h). Consecutive ratios differ by the gamma term
//   t_j = P(a + j, h) - P(a + j + 1, h) = e^-h h^(a+j) / Gamma(a + j + 1).
class GammaRatios : public MixtureRatios {
 public:
  GammaRatios(double x, double df) : a_(df / 2.0), h_(x / 2.0) {}

  double Lower(double j) const override { return Incomplete(j, false); }
  double Upper(double j) const override { return Incomplete(j, true); }

  // The gamma term is the Poisson probability of a + j at mean h, taken from its
  // logarithm formed without cancellation; 0 below the long double range.
  long double Term(double j) const override {
    const double ln = LnPoissonTerm(a_ + j, h_);
    return ln < kLongRange ? 0.0L : std::exp(static_cast<long double>(ln));
  }

  double Down(double j) const override { return (a_ + j) / h_; }
  double Up(double j) const override { return h_ / (a_ + j); }

 private:
  double a_, h_;

  // P(a + j, h) and Q(a + j, h); not a number where the ratio fails.
  double Incomplete(double j, bool upper) const {
    double p = 0.0, q = 0.0;
    INCGAMMA(a_ + j, h_, p, q, 0);
    if (p > 1.0) return std::nan("");  // the error value 2
    return upper ? q : p;
  }
};

// The arguments that decide either tail alone; false when the sum is needed.
bool Settled(double x, double df, double lambda, bool upper, double& p) {
  if (x <= 0.0) return p = upper ? 1.0 : 0.0, true;
  // Arguments that are not finite: the limits where there are any, otherwise not
  // a number (the sums would not end).
  if (std::isnan(x) || std::isnan(df) || std::isnan(lambda) || std::isinf(df)) return p = std::nan(""), true;
  if (std::isinf(x)) return p = upper ? 0.0 : 1.0, true;
  if (std::isinf(lambda)) return p = upper ? 1.0 : 0.0, true;
  if (!(df > 0.0)) {
    LNGAMMA(df / 2.0);
    return p = 0.0, true;
  }
  if (lambda <= 1.0E-10) {
    double lower = 0.0, higher = 0.0;
    INCGAMMA(df / 2.0, x / 2.0, lower, higher, 0);
    return p = upper ? higher : lower, true;
  }
  return false;
}

double Tail(const double& x, const double& df, const double& lambda, bool upper, INT4& fault) {
  fault = 0;
  double p = 0.0;
  if (Settled(x, df, lambda, upper, p)) return p;
  const GammaRatios ratios(x, df);
  long double sum = 0.0L;
  const bool summed =
      upper ? MixtureUpperTail(ratios, lambda / 2.0, sum) : MixtureLowerTail(ratios, lambda / 2.0, sum);
  if (!summed) {
    fault = 1;
    return std::nan("");
  }
  return MixtureProbability(sum);
}

}  // namespace

double NCCHICDF(const double& x, const double& df, const double& lambda, INT4& fault) {
  return Tail(x, df, lambda, false, fault);
}

double NCCHIUPPER(const double& x, const double& df, const double& lambda, INT4& fault) {
  return Tail(x, df, lambda, true, fault);
}

}  // namespace cdflib
