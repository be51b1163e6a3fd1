// Poisson mixtures of distribution functions (see PoissonMixture.h).
#include "kernels/PoissonMixture.h"

#include <algorithm>
#include <cmath>

#include "kernels/SpecialFunctions.h"

namespace cdflib {

namespace {

// A term below this share of the sum ends a sweep once the terms fall.
constexpr long double kSmall = 1.0E-17L;
// The Poisson weights beyond the reach are below e^-42 (about 6E-19) of the
// weight at the mode.
constexpr double kDrop = 42.0;
// The most terms one sweep (or the search for its reach) may take; past it the
// steps j +- 1 would soon no longer be exact in doubles either.
constexpr double kMostTerms = 1.0E7;

// ln s! - ((s + 1/2) ln s - s + ln sqrt(2 pi)) for s > 0: directly up to 15,
// above by Stirling's series (Loader, 2000).
double StirlingError(double s) {
  constexpr double kLnSqrt2Pi = 0.918938533204672741780329736406;
  if (s <= 15.0) return LNGAMMA(s + 1.0) - (s + 0.5) * std::log(s) + s - kLnSqrt2Pi;
  constexpr double S0 = 1.0 / 12.0, S1 = 1.0 / 360.0, S2 = 1.0 / 1260.0, S3 = 1.0 / 1680.0, S4 = 1.0 / 1188.0;
  const double ss = s * s;
  if (s > 500.0) return (S0 - S1 / ss) / s;
  if (s > 80.0) return (S0 - (S1 - S2 / ss) / ss) / s;
  if (s > 35.0) return (S0 - (S1 - (S2 - S3 / ss) / ss) / ss) / s;
  return (S0 - (S1 - (S2 - (S3 - S4 / ss) / ss) / ss) / ss) / s;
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

// The number of steps from the mode, in the direction `sign`, after which the
// weights have fallen below e^-kDrop of the weight at the mode: doubled, then
// halved back. Downward it ends at 0. false past kMostTerms steps.
bool Reach(double c, double mode, double sign, double& steps) {
  const double atMode = LnPoissonTerm(mode, c);
  const auto beyond = [&](double k) {
    const double j = mode + sign * k;
    return j < 0.0 || LnPoissonTerm(j, c) < atMode - kDrop;
  };
  double hi = 1.0;
  while (!beyond(hi)) {
    hi *= 2.0;
    if (hi > kMostTerms) return false;
  }
  double lo = hi / 2.0;
  while (hi - lo > 1.0) {
    const double mid = std::floor((lo + hi) / 2.0);
    (beyond(mid) ? hi : lo) = mid;
  }
  steps = hi;
  return true;
}

}  // namespace

double LnPoissonTerm(double s, double m) {
  constexpr double kLn2Pi = 1.837877066409345483560659472811;
  if (s == 0.0) return -m;
  return -StirlingError(s) - Deviance(s, m) - 0.5 * (kLn2Pi + std::log(s));
}

bool MixtureLowerTail(const MixtureRatios& r, double c, long double& result) {
  const double mode = std::floor(c);
  double reach = 0.0;
  if (!Reach(c, mode, +1.0, reach)) return false;
  const double top = mode + reach;
  long double ratio = r.Lower(top), term = r.Term(top - 1.0);
  long double weight = std::exp(static_cast<long double>(LnPoissonTerm(top, c)));
  long double sum = weight * ratio, last = sum;
  for (double j = top - 1.0; j >= 0.0; j -= 1.0) {
    // ratio = R_(j+1), term = t_j on entry.
    ratio += term;
    weight *= (j + 1.0) / c;
    const long double added = weight * ratio;
    sum += added;
    // Every later weight together is below weight j / (c - j), and every ratio below 1.
    if (j < mode && (Fallen(added, last, sum) || Spent(weight * j / (c - j), sum))) break;
    if (top - j > kMostTerms) return false;
    last = added;
    term = term > 0.0L ? term * r.Down(j) : 0.0L;
    if (!(term > 0.0L) && j >= 1.0) term = r.Term(j - 1.0);
  }
  result = sum;
  return true;
}

bool MixtureUpperTail(const MixtureRatios& r, double c, long double& result) {
  const double mode = std::floor(c);
  double reach = 0.0;
  if (!Reach(c, mode, -1.0, reach)) return false;
  const double bottom = std::max(0.0, mode - reach);
  long double ratio = r.Upper(bottom), term = r.Term(bottom);
  long double weight = std::exp(static_cast<long double>(LnPoissonTerm(bottom, c)));
  long double sum = weight * ratio, last = sum;
  for (double j = bottom + 1.0;; j += 1.0) {
    // ratio = 1 - R_(j-1), term = t_(j-1) on entry.
    ratio += term;
    weight *= c / j;
    const long double added = weight * ratio;
    sum += added;
    // Every later weight together is below weight c / (j + 1 - c).
    if (j > mode && (Fallen(added, last, sum) || Spent(weight * c / (j + 1.0 - c), sum))) break;
    if (j - bottom > kMostTerms) return false;
    last = added;
    term = term > 0.0L ? term * r.Up(j) : 0.0L;
    if (!(term > 0.0L)) term = r.Term(j);
  }
  result = sum;
  return true;
}

double MixtureProbability(long double sum) { return static_cast<double>(std::min(1.0L, std::max(0.0L, sum))); }

}  // namespace cdflib
