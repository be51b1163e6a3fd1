// The inverse cumulative probabilities of the continuous distributions in standard
// form (INVCDIST, INVCBETA, INVCGAMMA, INVINCGAM).
#include <cmath>

#include "compute/ErrorRecorder.h"
#include "kernels/BetaFDistribution.h"
#include "kernels/GuardedMath.h"
#include "kernels/NormalQuantile.h"
#include "kernels/SpecialFunctions.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/basic/distrib/DistributionEvaluation.h"
#include "stats/basic/distrib/ProbabilityUtilities.h"

namespace {

constexpr double kTiny = 1e-12;
constexpr double kPi = 3.14159265358979323846;
constexpr double kLimit = 86.0;

bool Missing(double v) { return !(v < kMissingValue); }
bool Near(double a, double b) { return std::fabs(a - b) < kTiny; }

// The beta block of the input being evaluated: the shapes and ln B(a, b).
struct BetaBlock {
  double a = 0.0, b = 0.0, logBeta = 0.0;
} g_beta;

void INVCBETA(CdfState& st, const double& p, double& Y, const CdfParams& params, INT4& perInput) {
  if (st.dist == kF) {
    double r = kMissingValue;
    mFNoncentralFDistInverse(p, params.shape1, params.shape2, params.noncentrality, r);
    Y = r;
    return;
  }
  if (st.dist == kStudent || st.dist == kT) {
    double r = kMissingValue;
    mFNoncentralTDistInverse(p, params.shape1, params.noncentrality, r);
    Y = r;
    return;
  }
  if (perInput == 0) {
    const double a = params.shape1, b = params.shape2, ab = a + b;
    const double ga = LNGAMMA(a), gb = LNGAMMA(b), gab = LNGAMMA(ab);
    if (Missing(ga) || Missing(gb) || Missing(gab)) {
      st.failed = 1;
      return;
    }
    g_beta = {a, b, ga + gb - gab};
    perInput = 1;
    const float ratio = static_cast<float>(a / b);
    if (a < 0.5) REPERR(msg::kIllConditioned, 2);
    if (b < 0.5) REPERR(msg::kIllConditioned, 2);
    if (ratio < 0.01f || ratio > 100.0f) REPERR(msg::kIllConditioned, 2);
  }
  const double a = g_beta.a, b = g_beta.b;
  if (Near(a, 1.0) && Near(b, 1.0)) {
    Y = p;
    return;
  }
  if (Near(a, 1.0) && Near(b, 2.0)) {
    Y = 1.0 - std::sqrt(1.0 - p);
    return;
  }
  if (Near(a, 2.0) && Near(b, 1.0)) {
    Y = std::sqrt(p);
    return;
  }
  // Illinois false position on I_x(a, b) = p.
  double xlo = 0.0, ylo = -p, xhi = 1.0, yhi = 1.0 - p;
  int lastMoved = 0;  // -1 the lower end, +1 the upper end
  const double t1 = static_cast<float>(1e-5), t2 = static_cast<float>(5e-5), t3 = static_cast<float>(0.001);
  for (INT4 iteration = 0; iteration < 50; ++iteration) {
    const double x = (ylo * xhi - yhi * xlo) / (ylo - yhi);
    double F = kMissingValue;
    BETACDF(a, b, x, g_beta.logBeta, F);
    if (Missing(F)) return;
    const double d = F - p;
    const double ad = std::fabs(d);
    if (p == 0.0 || (ad / p <= t1 && ad < t2) || (ad <= t1 && ad / p < t2)) {
      Y = x;
      return;
    }
    if (x == xlo || x == xhi) {
      if (!(ad / p < t3)) REPERR(msg::kIllConditioned, 2);
      Y = x;
      return;
    }
    if (d < 0.0) {
      xlo = x;
      ylo = d;
      if (lastMoved == -1) yhi /= 2.0;
      lastMoved = -1;
    } else {
      xhi = x;
      yhi = d;
      if (lastMoved == 1) ylo /= 2.0;
      lastMoved = 1;
    }
  }
  REPERR(msg::kValueOutOfBounds, 2);
}

void INVCGAMMA(CdfState& st, const double& p, double& Y, const CdfParams& params, INT4& perInput) {
  switch (st.dist) {
    case kChiSquare: {
      if (p == 0.0) {
        Y = 0.0;
        return;
      }
      double r = kMissingValue;
      mFNoncentralChiSqInverse(p, params.shape1, params.noncentrality, r);
      Y = r;
      return;
    }
    case kGamma: {
      const double lg = LNGAMMA(params.shape1);
      if (Missing(lg)) {
        st.failed = 1;
        return;
      }
      perInput = 1;
      INVINCGAM(params.shape1, lg, p, Y);
      return;
    }
    case kNormal:
      INVNORMAL(p, Y);
      return;
    case kLognormal: {
      if (p == 0.0) {
        Y = 0.0;
        return;
      }
      double z = kMissingValue;
      INVNORMAL(p, z);
      if (Missing(z)) return;
      const double exponent = params.shape2 * z + params.shape1;
      Y = SAFEEXP(exponent);
      return;
    }
    case kWeibull: {
      const double one = 1.0 - p;
      const double L = SAFELOG(one);
      if (Missing(L)) return;
      Y = std::pow(-L, 1.0 / params.shape1);
      return;
    }
    default:
      return;
  }
}

// The series of P(a, x) to 1e-8; false when the exponent passes the limit.
bool GammaSeries(double a, double lgamma, double x, double& P) {
  const double e = a * std::log(x) - (std::log(a) + lgamma) - x;
  if (std::fabs(e) > kLimit) return false;
  const double factor = std::exp(e);
  if (factor == 0.0) return false;
  double term = 1.0, sum = 1.0, c = a;
  do {
    c += 1.0;
    term = term * x / c;
    sum += term;
  } while (term / sum > 1e-8);
  P = factor * sum;
  return true;
}

}  // namespace

void INVINCGAM(const double& a, const double& lgamma, const double& p, double& result) {
  result = kMissingValue;
  if (p == 0.0) {
    result = 0.0;
    return;
  }
  const auto fail = [&] {
    REPERR(msg::kValueOutOfBounds, 2);
    result = kMissingValue;
  };
  if (p < kTiny || 1.0 - p < kTiny || a < kTiny) return fail();
  const double t = (lgamma + std::log(p * a)) / a;
  if (std::fabs(t) > kLimit) return fail();
  const double x0 = std::exp(t);
  double lower = x0, upper = 0.0, P = 0.0;
  for (INT4 k = 1;; ++k) {
    if (k > 30000) return fail();
    const double x = k * x0;
    if (x == 0.0) return fail();
    if (!GammaSeries(a, lgamma, x, P)) return fail();
    if (P < p) {
      lower = x;
      continue;
    }
    upper = x;
    break;
  }
  double mid = (lower + upper) / 2.0;
  for (INT4 step = 0; step < 100; ++step) {
    if (!GammaSeries(a, lgamma, mid, P)) return fail();
    if (P == p) {
      result = mid;
      return;
    }
    if (P < p) lower = mid;
    else upper = mid;
    mid = (lower + upper) / 2.0;
    // The middle counts as found when it lies within 1e-12 of the lower end,
    // relatively: the answer may itself be of the order of 1e-12.
    if (mid - lower <= kTiny * lower) {
      result = mid;
      return;
    }
  }
  fail();
}

void INVCDIST(CdfState& st, const double& p, double& Y, const CdfParams& params, INT4& perInput) {
  const INT4 dist = st.dist;
  switch (dist) {
    case kCauchy:
      Y = std::fabs(p - 0.5) < kTiny ? 0.0 : std::tan(kPi * (p - 0.5));
      return;
    case kLaplace:
      if (std::fabs(p - 0.5) < kTiny) Y = 0.0;
      else Y = p <= 0.5 ? std::log(2.0 * p) : std::log(0.5 / (1.0 - p));
      return;
    case kExponential: {
      const double v = 1.0 / (1.0 - p);
      const double L = SAFELOG(v);
      if (!Missing(L)) Y = L;
      return;
    }
    case kExtremeValue: {
      const double lp = SAFELOG(p);
      if (Missing(lp)) return;
      const double v = -1.0 / lp;
      const double L = SAFELOG(v);
      if (!Missing(L)) Y = L;
      return;
    }
    case kLambda: {
      const double lambda = params.shape1;
      if (std::fabs(p - 0.5) < kTiny) Y = 0.0;
      else if (std::fabs(lambda) < kTiny) Y = std::log(p) - std::log(1.0 - p);
      else if (std::fabs(lambda - 1.0) < kTiny) Y = 2.0 * p - 1.0;
      else if (std::fabs(lambda - 2.0) < kTiny) Y = p - 0.5;
      else {
        const double q = 1.0 - p;
        const double a = SAFEPOW(p, lambda), b = SAFEPOW(q, lambda);
        if (!Missing(a) && !Missing(b)) Y = (a - b) / lambda;
      }
      return;
    }
    case kLogistic: {
      if (std::fabs(p - 0.5) < kTiny) {
        Y = 0.0;
        return;
      }
      const double q = 1.0 - p;
      const double a = SAFELOG(p), b = SAFELOG(q);
      if (!Missing(a) && !Missing(b)) Y = a - b;
      return;
    }
    case kUniform:
      Y = p;
      return;
    case kBeta:
    case kF:
    case kStudent:
    case kT:
      INVCBETA(st, p, Y, params, perInput);
      return;
    default:
      INVCGAMMA(st, p, Y, params, perInput);
      return;
  }
}
