// Multiple-comparison critical values and probabilities (see CriticalValues.h).
#include "stats/anova/CriticalValues.h"

#include <array>
#include <cmath>
#include <numbers>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "kernels/Quantiles.h"
#include "kernels/SortKernels.h"
#include "kernels/SpecialFunctions.h"
#include "qvxconsts.h"
#include "stats/anova/McQuadrature.h"

namespace {

// Computes critical values and tail probabilities for comparing all pairs of means (Tukey) and for
// comparing means with a control (Dunnett). An integrand gives the probability for a known ratio s
// of estimated to true standard deviation, MCPROB averages it over the distribution of s, and
// MCQUANT searches for the point where that average reaches the target. The search begins from two
// values made by the MCSTART functions. The Dunnett functions also need scratch space in the work
// area, which is released before they return.
constexpr double kProbabilityTolerance = 0.0001;
constexpr double kHalfWidthTolerance = 0.0005;
constexpr int kSearchSteps = 9;

// Phi(w) for each w by the table.
void Phi(int n, const double* w, double* phi) {
  UPNORMV(n, w, phi);
  for (int i = 0; i < n; ++i) phi[i] = 1.0 - phi[i];
}

bool Converged(double f, double x1, double x2) {
  // Both tests must hold: a point with the right probability is not accepted while the ends are
  // more than 0.001 apart.
  return std::fabs(f) <= kProbabilityTolerance && std::fabs(x2 - x1) / 2.0 <= kHalfWidthTolerance;
}

// The level each of m independent comparisons needs for a joint level pi: 0.95 with m = 3 gives
// about 0.983. pi must be positive and m at least 1.
double PowerRoot(double pi, INT4 m) { return std::exp(std::log(pi) / m); }

// Starting values from Student's t (nu <= 240) or the normal distribution, for m
// comparisons; one-sided uses the tails as one-sided probabilities.
void Starts(double pi, INT4 m, INT4 nu, bool oneSided, double& x1, double& x2) {
  // x1 treats the family as a single comparison and x2 as m independent ones, so x2 is the larger
  // start; with m = 1 they coincide.
  const double sidak = PowerRoot(pi, m);
  INT4 fault = 0;
  if (nu <= kMcDfLimit) {
    // TCRIT2 takes a two-sided tail, so a one-sided 0.05 is passed as 0.10.
    const double scale = oneSided ? 2.0 : 1.0;
    x1 = TCRIT2(scale * (1.0 - pi), nu);
    x2 = TCRIT2(scale * (1.0 - sidak), nu);
  } else if (oneSided) {
    x1 = POLYEV(pi, fault);
    x2 = POLYEV(sidak, fault);
  } else {
    // The two-sided level becomes a lower-tail probability: 0.95 gives 0.975.
    x1 = POLYEV((1.0 + pi) / 2.0, fault);
    x2 = POLYEV((1.0 + sidak) / 2.0, fault);
  }
}

McIntegrandData RangeData() {
  McIntegrandData data;
  data.a = 1.0 / std::numbers::sqrt2;
  data.b = std::numbers::sqrt2;
  return data;
}

// The distinct-factor reduction and the routine run on it; the work area's top is
// put back afterwards.
template <typename Run>
double WithDistinctFactors(const INT4& m, const double* lambda, WorkArea& WORK, Run run) {
  // The arrays in data lie in the work area above this mark and are valid only until WRKSTP, so
  // run must return a plain number and keep no pointer.
  const INT4 mark = WRKTOP(WORK);
  INT4 d = 0, multiplicity = 0, value = 0, c = 0;
  MCDISTV(m, lambda, d, multiplicity, value, c, WORK);
  double result = kMissingValue;
  // d stays 0 when the work space could not be had, and the result is then the missing value.
  if (d > 0) {
    McIntegrandData data;
    data.d = d;
    data.multiplicity = reinterpret_cast<const INT4*>(WORK.base + WorkArea::IntOffset(multiplicity));
    data.value = WORK.Words(value);
    data.c = WORK.Words(c);
    result = run(data);
  }
  WRKSTP(mark, WORK);
  return result;
}

}  // namespace

double MCINTQ(const INT4& count, const double& x, const double& s, const McIntegrandData& data) {
  const McRule& rule = mGaussHermite48();
  const double y = x * s;
  std::array<double, 2 * kMcRulePoints> w{}, phi{};
  for (int i = 0; i < kMcRulePoints; ++i) {
    w[2 * i] = data.b * data.a * rule.nodes[i];
    // Since a times b is 1, the even entry is the node itself and the odd one lies b * y below it.
    // Each pair brackets the range allowed below the largest mean, and all pairs go through the
    // table in one call.
    w[2 * i + 1] = data.b * (data.a * rule.nodes[i] - y);
  }
  Phi(2 * kMcRulePoints, w.data(), phi.data());
  double sum = 0.0;
  for (int i = 0; i < kMcRulePoints; ++i) {
    sum += rule.weights[i] * std::pow(phi[2 * i] - phi[2 * i + 1], count - 1);
  }
  // Any of the means may be the largest, hence the factor count, while the others must fall within
  // the range below it: with three means, 3 times the average of the squared difference.
  return count * sum;
}

namespace {

// The average over the common normal variable of the product over the distinct
// factors of P(T <= y) (one-sided) or P(|T| <= y) (two-sided) given it.
double MaximumIntegrand(double y, const McIntegrandData& data, bool twoSided) {
  const McRule& rule = mGaussHermite48();
  double sum = 0.0;
  for (int i = 0; i < kMcRulePoints; ++i) {
    double product = 1.0;
    for (INT4 j = 0; j < data.d; ++j) {
      const double w[2] = {data.c[j] * (data.value[j] * rule.nodes[i] + y),
                           data.c[j] * (data.value[j] * rule.nodes[i] - y)};
      double phi[2] = {0.0, 0.0};
      // One-sided converts only the upper limit; phi[1] stays 0, so the difference below is then
      // the plain lower-tail probability.
      Phi(twoSided ? 2 : 1, w, phi);
      // Equal factors have equal probabilities, so a power replaces the repeated products.
      product *= std::pow(phi[0] - phi[1], data.multiplicity[j]);
    }
    sum += rule.weights[i] * product;
  }
  return sum;
}

}  // namespace

// The unnamed count is there so that this function fits the same McIntegrand type as MCINTQ; the
// multiplicities in data carry the number of comparisons instead.
double MCINT1(const INT4&, const double& x, const double& s, const McIntegrandData& data) {
  return MaximumIntegrand(x * s, data, false);
}

double MCINT2(const INT4&, const double& x, const double& s, const McIntegrandData& data) {
  return MaximumIntegrand(x * s, data, true);
}

double MCPROB(McIntegrand integrand, const INT4& count, const McIntegrandData& data, const double& x,
              const INT4& nu) {
  // Above the limit the standard deviation counts as known, so s is 1 and no outer integral is
  // needed.
  if (nu > kMcDfLimit) return integrand(count, x, 1.0, data);
  const double df = nu;
  INT4 fault = 0;
  // The variable u is the square root of half a chi-square. The two limits leave out a probability
  // of 0.00001 in all, well under the search tolerance.
  const double lo = std::sqrt(CHIQUANT(0.000005, df, fault) / 2.0);
  const double hi = std::sqrt(CHIQUANT(0.999995, df, fault) / 2.0);
  const double lnGammaHalf = LNGAMMA(df / 2.0);
  const McRule& rule = mGaussLegendre48();
  double sum = 0.0;
  for (int i = 0; i < kMcRulePoints; ++i) {
    const double u = lo + (1.0 + rule.nodes[i]) * (hi - lo) / 2.0;
    const double s = u * std::numbers::sqrt2 / std::sqrt(df);
    // The density of u has a further factor 2, and mapping the nodes from -1..1 to lo..hi brings a
    // factor one half. The two cancel, which is why the sum below uses the full hi - lo.
    const double density = std::exp((df - 1.0) * std::log(u) - u * u - lnGammaHalf);
    sum += rule.weights[i] * density * integrand(count, x, s, data) * (hi - lo);
  }
  return sum;
}

// A false position search. x1 and x2 are both the starting points and the working bracket, so the
// caller's values are overwritten.
bool MCQUANT(McIntegrand integrand, const INT4& count, const McIntegrandData& data, const INT4& nu,
             const double& target, double& x1, double& x2, double& result) {
  double f1 = MCPROB(integrand, count, data, x1, nu) - target;
  if (Converged(f1, x1, x2)) {
    result = x1;
    return true;
  }
  const double sign1 = f1 >= 0.0 ? 1.0 : -1.0;
  double f2 = MCPROB(integrand, count, data, x2, nu) - target;
  if (Converged(f2, x1, x2)) {
    result = x2;
    return true;
  }
  // Two starts that miss the target on the same side do not bracket it, and the search fails; a
  // count of 2 goes on regardless.
  if (count != 2 && f2 * sign1 > 0.0) return false;
  double r = x1, f = f1;
  for (int step = 0; step < kSearchSteps; ++step) {
    // Equal f1 and f2 would make the next line divide by zero.
    if (Converged(f, x1, x2) || f1 == f2) break;
    // The zero of the straight line through both ends: x1 = 2 with f1 = -0.03 and x2 = 2.5 with f2
    // = 0.01 give 2.375.
    const double x = (x2 * f1 - x1 * f2) / (f1 - f2);
    r = x;
    const double sign = f >= 0.0 ? 1.0 : -1.0;
    f = MCPROB(integrand, count, data, x, nu) - target;
    if (f * sign1 >= 0.0) {
      x1 = x;
      f1 = f;
      // When two points in a row fall on the same side, the other end's value is halved. This
      // draws the next point towards that end, which would otherwise stay fixed and slow the
      // search.
      if (f * sign > 0.0) f2 /= 2.0;
    } else {
      x2 = x;
      f2 = f;
      if (f * sign > 0.0) f1 /= 2.0;
    }
  }
  // The last point tried is the result, also when the steps run out before both tolerances are
  // met.
  result = r;
  return true;
}

void MCSTARTQ(const INT4& k, const double& pi, const INT4& nu, double& x1, double& x2) {
  // Four means make 4 * 3 / 2 = 6 pairs.
  Starts(pi, k * (k - 1) / 2, nu, false, x1, x2);
}

void MCSTART2(const INT4& k, const double& pi, const INT4& nu, double& x1, double& x2) {
  // Here k includes the control, so k means give k - 1 comparisons.
  Starts(pi, k - 1, nu, false, x1, x2);
}

void MCSTART1(const INT4& k, const double& pi, const INT4& nu, double& x1, double& x2) {
  Starts(pi, k - 1, nu, true, x1, x2);
}

void MCDISTV(const INT4& m, const double* lambda, INT4& d, INT4& multiplicityIndex, INT4& valueIndex,
             INT4& cIndex, WorkArea& WORK) {
  d = 0;
  INT4 order = 0;
  WRKGET(m, kWorkIntegers, order, WORK);
  WRKGET(m, kWorkIntegers, multiplicityIndex, WORK);
  WRKGET(m, kWorkDoubles, valueIndex, WORK);
  WRKGET(m, kWorkDoubles, cIndex, WORK);
  // The blocks may be used only if all four were obtained; returning with d = 0 tells the caller
  // that they were not.
  if (Failed()) return;
  INT4* permutation = reinterpret_cast<INT4*>(WORK.base + WorkArea::IntOffset(order));
  INT4* multiplicity = reinterpret_cast<INT4*>(WORK.base + WorkArea::IntOffset(multiplicityIndex));
  double* value = WORK.Words(valueIndex);
  double* c = WORK.Words(cIndex);
  QSORTIX(lambda, m, permutation);
  for (INT4 p = 0; p < m; ++p) {
    // The permutation counts from 1. Sorting puts equal factors side by side, so comparing with
    // the last distinct value is enough: 0.5, 0.7, 0.5 becomes 0.5 twice and 0.7 once.
    const double v = lambda[permutation[p] - 1];
    if (d > 0 && v == value[d - 1]) {
      ++multiplicity[d - 1];
      continue;
    }
    value[d] = v;
    multiplicity[d] = 1;
    // Each factor must lie strictly between -1 and 1; for 0.5 the result is about 1.155.
    c[d] = std::sqrt(1.0 / (1.0 - v * v));
    ++d;
  }
}

double TUKEYQ(const double& alpha, const INT4& k, const INT4& nu) {
  // For two means the studentized range is exactly the square root of 2 times Student's t, so no
  // search is needed and this value is not rounded.
  if (k == 2) return std::numbers::sqrt2 * TCRIT2(alpha, nu);
  const double pi = 1.0 - alpha;
  double x1 = 0.0, x2 = 0.0, x = 0.0;
  MCSTARTQ(k, pi, nu, x1, x2);
  if (!MCQUANT(MCINTQ, k, RangeData(), nu, pi, x1, x2, x)) return kMissingValue;
  const double q = std::numbers::sqrt2 * x;
  // Rounds to two decimals, halves away from zero: 3.5064 becomes 3.51.
  return std::trunc(100.0 * q + (q >= 0.0 ? 0.5 : -0.5)) * 0.01;
}

// x is on the scale of a t statistic, the studentized range divided by the square root of 2,
// because RangeData multiplies it back.
double TUKEYP(const double& x, const INT4& k, const INT4& nu) {
  return 1.0 - MCPROB(MCINTQ, k, RangeData(), x, nu);
}

namespace {

double DunnettQuantile(double alpha, INT4 m, INT4 nu, const double* lambda, WorkArea& WORK, bool oneSided) {
  const double pi = 1.0 - alpha;
  double x1 = 0.0, x2 = 0.0;
  if (oneSided) {
    // The start functions count the control as well, so m + 1 comes back to m comparisons there.
    MCSTART1(m + 1, pi, nu, x1, x2);
  } else {
    MCSTART2(m + 1, pi, nu, x1, x2);
  }
  return WithDistinctFactors(m, lambda, WORK, [&](const McIntegrandData& data) {
    double x = 0.0;
    // A failed search gives the missing value; a found value is returned unrounded, unlike that of
    // TUKEYQ.
    if (!MCQUANT(oneSided ? MCINT1 : MCINT2, m, data, nu, pi, x1, x2, x)) return kMissingValue;
    return x;
  });
}

double DunnettTail(double x, INT4 m, INT4 nu, const double* lambda, WorkArea& WORK, bool oneSided) {
  return WithDistinctFactors(m, lambda, WORK, [&](const McIntegrandData& data) {
    return 1.0 - MCPROB(oneSided ? MCINT1 : MCINT2, m, data, x, nu);
  });
}

}  // namespace

double DUNNQ2(const double& alpha, const INT4& m, const INT4& nu, const double* lambda, WorkArea& WORK) {
  return DunnettQuantile(alpha, m, nu, lambda, WORK, false);
}

double DUNNQ1(const double& alpha, const INT4& m, const INT4& nu, const double* lambda, WorkArea& WORK) {
  return DunnettQuantile(alpha, m, nu, lambda, WORK, true);
}

// x stands for an absolute value and must not be negative, or the two limits in the integrand
// would change places.
double DUNNP2(const double& x, const INT4& m, const INT4& nu, const double* lambda, WorkArea& WORK) {
  return DunnettTail(x, m, nu, lambda, WORK, false);
}

// The chance that the largest of the m statistics exceeds x, so a strongly negative x gives nearly
// 1.
double DUNNP1(const double& x, const INT4& m, const INT4& nu, const double* lambda, WorkArea& WORK) {
  return DunnettTail(x, m, nu, lambda, WORK, true);
}
