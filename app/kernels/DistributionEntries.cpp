// The t, chi-square and gamma entries (see DistributionEntries.h).
#include "kernels/DistributionEntries.h"

#include <cmath>

#include "kernels/GuardedMath.h"
#include "kernels/IncompleteGamma.h"
#include "kernels/NoncentralChiSquare.h"
#include "kernels/KernelReports.h"
#include "kernels/NoncentralT.h"
#include "kernels/SpecialFunctions.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "qvxseverities.h"

namespace {

void CdfInternalError(const char* location) { mKernelReports().internalError("CDF", location); }

}  // namespace

void TDISTF(const double& t, double& result, const INT4& kind, INT4& failed, const double& df,
            const double& noncentrality, const double& scale, INT4& perInput) {
  if (kind != 2) {
    INT4 fault = 0;
    const double p = cdflib::NCTCDF(t, df, noncentrality, fault);
    // On this fault the function returns without touching result or failed, so the caller's preset
    // missing value is what remains.
    if (fault == 1) {
      mKernelReports().message(msg::kValueOutOfBounds, sev::kNote);
      return;
    }
    result = p;
    return;
  }
  perInput = 1;
  const double half = (df + 1.0) / 2.0;
  const double halfDf = df / 2.0;
  const double g1 = LNGAMMA(half);
  const double g2 = LNGAMMA(halfDf);
  // The negated comparison also catches a NaN, which a plain >= test would let through.
  if (!(g1 < kMissingValue) || !(g2 < kMissingValue)) {
    failed = 1;
    return;
  }
  // Working with logarithms keeps the ratio of two large gamma values in range. For df = 1 the
  // exponent is 0 - 0.5724 - 0.5724, so c = 1/pi = 0.3183; at t = 1 with scale 1, k is 2^-1 and
  // the density is 0.159.
  const double exponent = g1 - std::log(std::sqrt(kSystemConstants.PI * df)) - g2;
  const double c = SAFEEXP(exponent);
  if (!(c < kMissingValue)) {
    failed = 1;
    return;
  }
  const double base = 1.0 + t * t / df;
  const double power = -half;
  const double k = SAFEPOW(base, power);
  // Unlike a failure of the constant, this one concerns a single t, so failed stays as it was and
  // only this result is left unwritten.
  if (!(k < kMissingValue)) return;
  result = c / scale * k;
}

double CHIDISTF(const double& x, const double& df, const double& noncentrality) {
  // The parameter checks come before the tests on x, so a bad parameter is reported even when x is
  // missing or not positive. A NaN df is reported too.
  if (!(df > 0.0)) {
    CdfInternalError("751800");
    return kMissingValue;
  }
  if (!(noncentrality >= 0.0)) {
    CdfInternalError("752000");
    return kMissingValue;
  }
  if (!(x < kMissingValue)) return kMissingValue;
  if (x <= 0.0) return 0.0;
  INT4 fault = 0;
  const double p = cdflib::NCCHICDF(x, df, noncentrality, fault);
  if (fault != 0) {
    mKernelReports().message(msg::kValueOutOfBounds, sev::kNote);
    return kMissingValue;
  }
  return p;
}

double GAMDISTF(const double& x, const double& shape, const double& scale) {
  if (!(shape > 0.0)) {
    CdfInternalError("753600");
    return kMissingValue;
  }
  if (!(scale > 0.0)) {
    CdfInternalError("753800");
    return kMissingValue;
  }
  if (!(x < kMissingValue)) return kMissingValue;
  if (x <= 0.0) return 0.0;
  // Dividing by the scale reduces the problem to scale 1: x = 6 with scale 2 is evaluated at z =
  // 3.
  const double z = x / scale;
  return cdflib::GAMCDF(z, shape);
}
