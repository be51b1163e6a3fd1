// The cumulative probabilities and densities of the sixteen continuous
// distributions at a standardized value (CONTDIST and its helpers).
#include <cmath>

#include "kernels/BetaFDistribution.h"
#include "kernels/DistributionEntries.h"
#include "kernels/GuardedMath.h"
#include "kernels/KernelReports.h"
#include "kernels/NormalTail.h"
#include "kernels/SpecialFunctions.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/basic/distrib/DistributionEvaluation.h"

namespace {

constexpr double kTiny = 1e-12;
constexpr double kLimit = 86.0;
constexpr double kPi = 3.14159265358979323846;

// Unlike mIsMissingValue, a NaN (a failed computation) also counts as missing.
bool MissingOrNaN(double v) { return !(v < kMissingValue); }

// Also serves the lambda distribution when its parameter is 0. At z = 0, e is 1, so the
// probability is 0.5 and the density 1 / (4s).
void Logistic(double z, bool density, double s, double& Y) {
  // Far out in the tails the limits are set directly, without calling exp: density 0, probability
  // 0 on the left and 1 on the right.
  if (std::fabs(z) > kLimit) {
    Y = density ? 0.0 : (z <= 0.0 ? 0.0 : 1.0);
    return;
  }
  const double e = std::exp(-z);
  Y = density ? e / (s * (1.0 + e) * (1.0 + e)) : 1.0 / (1.0 + e);
}

// On a failed computation it returns without touching Y, so the caller's earlier value stands. z
// is already standardized, which is why GAMDISTF gets scale 1.
void GAMCHIDIST(const CdfState& st, double z, double& Y, const CdfParams& p) {
  if (z <= 0.0) {
    Y = 0.0;
    return;
  }
  const bool chi = st.dist == kChiSquare;
  if (st.kind == kCdf) {
    Y = chi ? CHIDISTF(z, p.shape1, p.noncentrality) : GAMDISTF(z, p.shape1, 1.0);
    return;
  }
  // A chi-square with v degrees of freedom is a gamma with shape v / 2 at z / 2, and the change of
  // variable adds the final halving. For v = 2, z = 2 and scale 1, the exponent is -1 and Y is
  // e^-1 / 2, about 0.184.
  const double u = chi ? z / 2.0 : z;
  const double alpha = chi ? p.shape1 / 2.0 : p.shape1;
  const double lg = LNGAMMA(alpha);
  if (MissingOrNaN(lg)) return;
  // The density is put together as a logarithm, so that a large power and a large gamma function
  // cancel before the exponential is taken.
  const double exponent = (alpha - 1.0) * std::log(u) - lg - u;
  const double e = SAFEEXP(exponent);
  if (MissingOrNaN(e)) return;
  Y = e / p.scale;
  if (chi) Y /= 2.0;
}

// This distribution is defined by its quantile function Q, so the probability at z comes from
// solving Q(p) = z. Cases with a closed form are answered first.
void LAMBDIST(const CdfState& st, double z, double& Y, const CdfParams& p) {
  const bool density = st.kind == kPdf;
  const double lambda = p.shape1;
  const double s = p.scale;
  if (!density && std::fabs(z) < kTiny) {
    Y = 0.5;
    return;
  }
  // As lambda goes to 0, Q(p) tends to log(p / (1 - p)), the logistic quantile; dividing by lambda
  // would not work there.
  if (std::fabs(lambda) <= kTiny) {
    Logistic(z, density, s, Y);
    return;
  }
  if (lambda > 0.0) {
    // For positive lambda, Q runs from -1 / lambda at p = 0 to 1 / lambda at p = 1, so values
    // outside need no search.
    if (z <= -1.0 / lambda) {
      Y = 0.0;
      return;
    }
    if (z >= 1.0 / lambda) {
      Y = density ? 0.0 : 1.0;
      return;
    }
    // With lambda = 1, Q(p) = 2p - 1, hence p = (z + 1) / 2. With lambda = 2, Q(p) = p - 0.5,
    // hence p = z + 0.5.
    if (std::fabs(lambda - 1.0) <= kTiny) {
      Y = density ? 0.5 / s : (z + 1.0) / 2.0;
      return;
    }
    if (std::fabs(lambda - 2.0) <= kTiny) {
      Y = density ? 1.0 / s : z + 0.5;
      return;
    }
  }
  // Bisection on p of Q(p) = (p^lambda - (1 - p)^lambda) / lambda = z.
  double lo = 0.0, hi = 1.0, prob = 0.5, q = 0.5;
  double previous = std::fabs(z);
  INT4 steps = 0;
  while (std::fabs(q) >= kTiny) {
    ++steps;
    const double a = SAFEPOW(prob, lambda), b = SAFEPOW(q, lambda);
    if (MissingOrNaN(a) || MissingOrNaN(b)) return;
    const double d = z - (a - b) / lambda;
    if ((z != 0.0 && std::fabs(d / z) <= kTiny) || std::fabs(d) <= kTiny) break;
    // Q increases with p, so a negative d means that prob is too large and becomes the upper end.
    if (d < 0.0) hi = prob;
    else lo = prob;
    // After 50 halvings the interval can hardly shrink further. The current prob is accepted if d
    // has stopped changing; otherwise a note is reported and Y stays as it was.
    if (steps > 50) {
      if (std::fabs(d - previous) <= kTiny) break;
      mKernelReports().message(msg::kValueOutOfBounds, sev::kNote);
      return;
    }
    previous = d;
    prob = (lo + hi) / 2.0;
    q = 1.0 - prob;
    if (std::fabs(prob) < kTiny) break;
  }
  if (!density) {
    Y = prob;
    return;
  }
  // The density is 1 / Q'(p), with Q'(p) = p^(lambda - 1) + (1 - p)^(lambda - 1), taken at the p
  // just found. The scale s converts it back to the unstandardized variable.
  const double a = SAFEPOW(prob, lambda - 1.0), b = SAFEPOW(q, lambda - 1.0);
  if (MissingOrNaN(a) || MissingOrNaN(b)) return;
  Y = 1.0 / ((a + b) * s);
}

void NORMDIST(const CdfState& st, double z, double& Y, const CdfParams& p) {
  const bool density = st.kind == kPdf;
  const double s = p.scale;
  if (st.dist == kWeibull) {
    if (z <= 0.0) {
      Y = 0.0;
      return;
    }
    const double k = p.shape1;
    // The Weibull probability is 1 - exp(-z^k): at z = 1 it is about 0.632 for whatever shape k.
    const double w = SAFEPOW(z, k);
    if (MissingOrNaN(w)) return;
    const double minus = -w;
    const double e = SAFEEXP(minus);
    if (MissingOrNaN(e)) return;
    if (!density) {
      Y = 1.0 - e;
      return;
    }
    const double km1 = k - 1.0;
    const double power = SAFEPOW(z, km1);
    if (MissingOrNaN(power)) return;
    Y = (k / s) * e * power;
    return;
  }
  double w = z;
  if (st.dist == kLognormal) {
    if (z <= 0.0) {
      Y = 0.0;
      return;
    }
    // The logarithm is standardized with shape1 as its mean and shape2 as its standard deviation,
    // after which the normal formulas apply to w.
    w = (std::log(z) - p.shape1) / p.shape2;
  }
  if (density) {
    const double exponent = -w * w / 2.0;
    const double e = SAFEEXP(exponent);
    if (MissingOrNaN(e)) return;
    Y = e / std::sqrt(2.0 * kPi) / s;
    // The extra divisor comes from the change of variable: dw/dz = 1 / (shape2 * z).
    if (st.dist == kLognormal) Y /= p.shape2 * z;
    return;
  }
  Y = cdflib::NORMTAIL(w, 0);
}

}  // namespace

// Y must hold a sensible value before the call, because several failure paths and an unknown
// distribution return without setting it. Densities include the division by the scale s;
// probabilities depend on the standardized z.
void CONTDIST(CdfState& st, const double& z, double& Y, const CdfParams& p, INT4& perInput) {
  const bool density = st.kind == kPdf;
  const double s = p.scale;
  switch (st.dist) {
    case kCauchy:
      Y = density ? 1.0 / (kPi * s * (1.0 + z * z)) : std::atan(z) / kPi + 0.5;
      return;
    case kLaplace: {
      const double minus = -std::fabs(z);
      const double e = SAFEEXP(minus);
      if (MissingOrNaN(e)) return;
      // The two halves meet at z = 0, where e is 1 and the probability 0.5.
      Y = density ? e / (2.0 * s) : (z <= 0.0 ? e / 2.0 : 1.0 - e / 2.0);
      return;
    }
    case kExponential:
      if (density) {
        if (z < 0.0) {
          Y = 0.0;
          return;
        }
        const double minus = -z;
        const double e = SAFEEXP(minus);
        if (!MissingOrNaN(e)) Y = e / s;
        return;
      }
      Y = z <= 0.0 ? 0.0 : (z < kLimit ? 1.0 - std::exp(-z) : 1.0);
      return;
    case kExtremeValue: {
      const double minus = -z;
      const double inner = SAFEEXP(minus);
      // exp(-z) grows without bound as z falls, and both the probability and the density then tend
      // to 0, so that is the answer when it cannot be computed. At z = 0 the probability is
      // exp(-1), about 0.368.
      if (MissingOrNaN(inner)) {
        Y = 0.0;
        return;
      }
      const double outer = -inner;
      const double F = SAFEEXP(outer);
      Y = density ? inner * F / s : F;
      return;
    }
    case kLogistic:
      Logistic(z, density, s, Y);
      return;
    case kUniform:
      if (density) Y = (z >= 0.0 && z <= 1.0) ? 1.0 / s : 0.0;
      else Y = z < 0.0 ? 0.0 : (z > 1.0 ? 1.0 : z);
      return;
    case kBeta:
    case kF: {
      BETAFDIST(z, st.kind, st.dist, p.shape1, p.shape2, p.noncentrality, perInput, Y, st.failed);
      // The division by the scale is done here for beta and F, while TDISTF below receives s as an
      // argument. A missing or NaN result is left undivided.
      if (density && !MissingOrNaN(Y)) Y /= s;
      return;
    }
    case kChiSquare:
    case kGamma:
      GAMCHIDIST(st, z, Y, p);
      return;
    case kLambda:
      LAMBDIST(st, z, Y, p);
      return;
    case kLognormal:
    case kNormal:
    case kWeibull:
      NORMDIST(st, z, Y, p);
      return;
    case kStudent:
    case kT:
      TDISTF(z, Y, st.kind, st.failed, p.shape1, p.noncentrality, s, perInput);
      return;
    default:
      return;
  }
}
