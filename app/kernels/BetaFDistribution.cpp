// The beta and F distributions of the distribution commands (see
// BetaFDistribution.h).
#include "kernels/BetaFDistribution.h"

#include <cmath>
#include <cstdlib>

#include "kernels/FDistribution.h"
#include "kernels/GuardedMath.h"
#include "kernels/KernelReports.h"
#include "kernels/SpecialFunctions.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "qvxseverities.h"

namespace {

constexpr double kTiny = 1e-12;
constexpr double kAccuracy = 1e-7;
constexpr INT4 kTermLimit = 16000;

void OutOfBounds() { mKernelReports().message(msg::kValueOutOfBounds, sev::kNote); }

// ln Gamma of the three arguments into the input's log-beta constant as sa·lnΓ(a) + sb·lnΓ(b) +
// sab·lnΓ(a + b); false when one of them is at or above the missing value.
bool LogBetaConstant(double a, double b, double sa, double sb, double sab) {
  const double ab = a + b;
  const double ga = LNGAMMA(a), gb = LNGAMMA(b), gab = LNGAMMA(ab);
  if (!(ga < kMissingValue) || !(gb < kMissingValue) || !(gab < kMissingValue)) return false;
  mBetaFInput().logBeta = sa * ga + sb * gb + sab * gab;
  return true;
}

void BetaDensity(double z, double a, double b, double& result) {
  if (z < 0.0 || z > 1.0) {
    result = 0.0;
    return;
  }
  // At an end the factor with the zero logarithm decides: a shape of 1 leaves it
  // out, a larger one gives 0, a smaller one an infinite density (left missing).
  if (z == 0.0 && a != 1.0) {
    if (a > 1.0) result = 0.0;
    return;
  }
  if (z == 1.0 && b != 1.0) {
    if (b > 1.0) result = 0.0;
    return;
  }
  double exponent = mBetaFInput().logBeta;
  if (a - 1.0 != 0.0) exponent += (a - 1.0) * std::log(z);
  if (b - 1.0 != 0.0) exponent += (b - 1.0) * std::log(1.0 - z);
  result = SAFEEXP(exponent);
}

void FDensity(double z, double a, double b, double& result) {
  if (z <= 0.0) {
    result = 0.0;
    return;
  }
  const double a2 = a / 2.0, b2 = b / 2.0;
  const double exponent =
      mBetaFInput().logBeta + (a2 - 1.0) * std::log(z) - (a2 + b2) * (std::log(a2 * z + b2) - std::log(b2));
  result = SAFEEXP(exponent);
}

}  // namespace

// The constant depends only on the shapes, so it is formed at the first value of
// each input and reused for the rest.
BetaFInput& mBetaFInput() {
  static BetaFInput input;
  return input;
}

void BETAFDIST(const double& z, const INT4& kind, const INT4& dist, const double& a, const double& b,
               const double& noncentrality, const INT4& perInput, double& result, INT4& failed) {
  failed = 0;
  result = kMissingValue;
  const bool beta = dist == kBetaDistribution;
  if (kind == 1 && !beta) {
    // A sum the noncentrality makes too long gives no number: the value is missing,
    // with the out-of-bounds note the chi-square and t give.
    const double p = cdflib::NCFCDF(z, a, b, noncentrality);
    if (std::isnan(p)) return OutOfBounds();
    result = p;
    return;
  }
  if (perInput == 0) {
    bool formed = false;
    if (kind == 1) {
      formed = LogBetaConstant(a, b, 1.0, 1.0, -1.0);  // ln B(a, b)
    } else if (beta) {
      formed = LogBetaConstant(a, b, -1.0, -1.0, 1.0);  // -ln B(a, b)
    } else {
      const double a2 = a / 2.0, b2 = b / 2.0;
      formed = LogBetaConstant(a2, b2, -1.0, -1.0, 1.0);
      if (formed) mBetaFInput().logBeta += a2 * (std::log(a2) - std::log(b2));
    }
    if (!formed) {
      failed = 1;
      return;
    }
  }
  if (kind == 1) {
    if (z <= 0.0) result = 0.0;
    else if (z >= 1.0) result = 1.0;
    else BETACDF(a, b, z, mBetaFInput().logBeta, result);
  } else if (beta) {
    BetaDensity(z, a, b, result);
  } else {
    FDensity(z, a, b, result);
  }
}

void BETACDF(const double& a, const double& b, const double& x, const double& logBeta, double& result) {
  result = kMissingValue;
  if (a < kTiny || b < kTiny) {
    OutOfBounds();
    return;
  }
  if (x <= 0.0) {
    result = 0.0;
    return;
  }
  if (x >= 1.0) {
    result = 1.0;
    return;
  }
  double psq = a + b;
  double cx = 1.0 - x;
  double xx = x, pp = a, qq = b;
  const bool reflected = x * psq > a;
  if (reflected) {
    xx = cx;
    cx = x;
    pp = b;
    qq = a;
  }
  double term = 1.0, ai = 1.0, value = 1.0;
  INT4 ns = static_cast<INT4>(qq + cx * psq);
  double rx = xx / cx;
  double temp = qq - ai;
  if (ns == 0) rx = xx;
  INT4 steps = 0;
  for (;;) {
    const double t = pp + ai;
    if (std::fabs(t) < kTiny) {
      OutOfBounds();
      return;
    }
    term = term * temp * rx / t;
    value += term;
    const double magnitude = std::fabs(term);
    if (magnitude <= kAccuracy && magnitude <= kAccuracy * value) break;
    ai += 1.0;
    --ns;
    if (ns >= 0) {
      temp = qq - ai;
      if (ns == 0) rx = xx;
    } else {
      temp = psq;
      psq += 1.0;
      if (++steps > kTermLimit) {
        OutOfBounds();
        return;
      }
    }
  }
  const double w = value * std::exp(pp * std::log(xx) + (qq - 1.0) * std::log(cx) - logBeta) / pp;
  result = reflected ? 1.0 - w : w;
}
