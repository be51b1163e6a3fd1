// The inverse cumulative probabilities of the continuous distributions in standard
// form (INVCDIST, INVCBETA, INVCGAMMA, INVINCGAM).
#include <cmath>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "kernels/GuardedMath.h"
#include "kernels/NormalQuantile.h"
#include "kernels/SpecialFunctions.h"
#include "kernels/TailQuantile.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/basic/distrib/DistributionEvaluation.h"
#include "stats/basic/distrib/ProbabilityUtilities.h"

namespace {

constexpr double kTiny = 1e-12;
constexpr double kPi = 3.14159265358979323846;
// A search that ends between two neighbouring doubles short of this relative miss
// of its tail probability is reported as ill-conditioned.
constexpr double kStalled = 0.001;

// Unlike mIsMissingValue, a NaN (a failed computation) also counts as missing.
bool MissingOrNaN(double v) { return !(v < kMissingValue); }
bool Near(double a, double b) { return std::fabs(a - b) < kTiny; }

// A quantile of the noncentral families. One past what a worksheet stores (few
// degrees of freedom, a far tail, a huge noncentrality) but finite is given, and the
// worksheet turns it into the missing value with its note; one past the doubles, or
// none found, is missing here, with the out-of-bounds note.
void TakeQuantile(double r, double& Y) {
  if (r == kMissingValue || !std::isfinite(r)) return REPERR(msg::kValueOutOfBounds, sev::kNote);
  Y = r;
}

void INVCBETA(CdfState& st, const double& p, double& Y, const CdfParams& params, INT4& perInput) {
  if (st.dist == kF) {
    double r = kMissingValue;
    mFNoncentralFDistInverse(p, params.shape1, params.shape2, params.noncentrality, r);
    return TakeQuantile(r, Y);
  }
  if (st.dist == kStudent || st.dist == kT) {
    double r = kMissingValue;
    mFNoncentralTDistInverse(p, params.shape1, params.noncentrality, r);
    return TakeQuantile(r, Y);
  }
  if (perInput == 0) {
    const double a = params.shape1, b = params.shape2, ab = a + b;
    const double ga = LNGAMMA(a), gb = LNGAMMA(b), gab = LNGAMMA(ab);
    if (MissingOrNaN(ga) || MissingOrNaN(gb) || MissingOrNaN(gab)) {
      st.failed = 1;
      return;
    }
    st.betaInput = {a, b, ga + gb - gab};
    perInput = 1;
    const float ratio = static_cast<float>(a / b);
    if (a < 0.5) REPERR(msg::kIllConditioned, sev::kNote);
    if (b < 0.5) REPERR(msg::kIllConditioned, sev::kNote);
    if (ratio < 0.01f || ratio > 100.0f) REPERR(msg::kIllConditioned, sev::kNote);
  }
  const double a = st.betaInput.a, b = st.betaInput.b;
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
  // I_x(a, b) = p met on its smaller tail, so that both far tails are reached.
  double miss = 0.0;
  switch (mBetaRatioQuantile(p, a, b, st.betaInput.logBeta, Y, miss)) {
    case TailQuantileStatus::kFound: return;
    case TailQuantileStatus::kResolution:
      if (!(miss < kStalled)) REPERR(msg::kIllConditioned, sev::kNote);
      return;
    case TailQuantileStatus::kFailed:
      Y = kMissingValue;
      REPERR(msg::kValueOutOfBounds, sev::kNote);
      return;
  }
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
      return TakeQuantile(r, Y);
    }
    case kGamma: {
      const double lg = LNGAMMA(params.shape1);
      if (MissingOrNaN(lg)) {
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
      if (MissingOrNaN(z)) return;
      const double exponent = params.shape2 * z + params.shape1;
      Y = SAFEEXP(exponent);
      return;
    }
    case kWeibull: {
      const double one = 1.0 - p;
      const double L = SAFELOG(one);
      if (MissingOrNaN(L)) return;
      Y = std::pow(-L, 1.0 / params.shape1);
      return;
    }
    default:
      return;
  }
}

}  // namespace

void INVINCGAM(const double& a, const double& lgamma, const double& p, double& result) {
  result = kMissingValue;
  if (p == 0.0) {
    result = 0.0;
    return;
  }
  if (p < kTiny || 1.0 - p < kTiny || a < kTiny) return REPERR(msg::kValueOutOfBounds, sev::kNote);
  // P(a, x) = p met on its smaller tail.
  double x = 0.0, miss = 0.0;
  if (mGammaRatioQuantile(p, a, lgamma, x, miss) == TailQuantileStatus::kFailed)
    return REPERR(msg::kValueOutOfBounds, sev::kNote);
  result = x;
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
      if (!MissingOrNaN(L)) Y = L;
      return;
    }
    case kExtremeValue: {
      const double lp = SAFELOG(p);
      if (MissingOrNaN(lp)) return;
      const double v = -1.0 / lp;
      const double L = SAFELOG(v);
      if (!MissingOrNaN(L)) Y = L;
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
        if (!MissingOrNaN(a) && !MissingOrNaN(b)) Y = (a - b) / lambda;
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
      if (!MissingOrNaN(a) && !MissingOrNaN(b)) Y = a - b;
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
