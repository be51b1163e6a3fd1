// The t, chi-square and gamma entries (see DistributionEntries.h).
#include "kernels/DistributionEntries.h"

#include <cmath>

#include "kernels/GuardedMath.h"
#include "kernels/IncompleteGamma.h"
#include "kernels/KernelReports.h"
#include "kernels/NoncentralT.h"
#include "kernels/SpecialFunctions.h"
#include "qvxconsts.h"

namespace {

constexpr INT4 kOutOfBounds = 26;
constexpr INT4 kNote = 2;

void CdfInternalError(const char* location) { mKernelReports().internalError("CDF", location); }

}  // namespace

void TDISTF(const double& t, double& result, const INT4& kind, INT4& failed, const double& df,
            const double& noncentrality, const double& scale, INT4& perInput) {
  const double missing = kMissingValue;
  if (kind != 2) {
    INT4 fault = 0;
    const double p = cdflib::NCTCDF(t, df, noncentrality, fault);
    if (fault == 1) {
      mKernelReports().message(kOutOfBounds, kNote);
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
  if (!(g1 < missing) || !(g2 < missing)) {
    failed = 1;
    return;
  }
  const double exponent = g1 - std::log(std::sqrt(kSystemConstants.PI * df)) - g2;
  const double c = SAFEEXP(exponent);
  if (!(c < missing)) {
    failed = 1;
    return;
  }
  const double base = 1.0 + t * t / df;
  const double power = -half;
  const double k = SAFEPOW(base, power);
  if (!(k < missing)) return;
  result = c / scale * k;
}

double CHIDISTF(const double& x, const double& df, const double& noncentrality) {
  const double missing = kMissingValue;
  if (!(df > 0.0)) {
    CdfInternalError("751800");
    return missing;
  }
  if (!(noncentrality >= 0.0)) {
    CdfInternalError("752000");
    return missing;
  }
  if (!(x < missing)) return missing;
  if (x <= 0.0) return 0.0;
  INT4 fault = 0;
  const double p = cdflib::NCCHICDF(x, df, noncentrality, fault);
  if (fault != 0) {
    mKernelReports().message(kOutOfBounds, kNote);
    return missing;
  }
  return p;
}

double GAMDISTF(const double& x, const double& shape, const double& scale) {
  const double missing = kMissingValue;
  if (!(shape > 0.0)) {
    CdfInternalError("753600");
    return missing;
  }
  if (!(scale > 0.0)) {
    CdfInternalError("753800");
    return missing;
  }
  if (!(x < missing)) return missing;
  if (x <= 0.0) return 0.0;
  const double z = x / scale;
  return cdflib::GAMCDF(z, shape);
}
