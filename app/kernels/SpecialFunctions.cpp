// Log-gamma, signed log-gamma, the incomplete gamma ratio and the by-value
// wrappers (see SpecialFunctions.h).
#include "kernels/SpecialFunctions.h"

#include <cmath>
#include <numbers>

#include "kernels/KernelReports.h"
#include "qvxbase.h"

#include "kernels/IncompleteBeta.h"
#include "qvxconsts.h"

namespace {

// Lanczos coefficients a1 ... a9 and ln sqrt(2 pi).
constexpr double kLanczos[9] = {0.9999999999995183,  676.5203681218835,     -1259.139216722289,
                                771.3234287757674,   -176.6150291498386,    12.50734324009056,
                                -0.1385710331296526, 9.934937113930748E-06, 1.659470187408462E-07};
constexpr double kLnSqrt2Pi = 0.9189385332046727;

// Below this argument the term a2 / x of the Lanczos sum would overflow; the sum is
// then formed multiplied by x and ln x taken off again (the same quantity).
constexpr double kTinyArgument = 1.0E-300;

// AS 32 stops when a term or a change falls to this size.
constexpr double kGamincTolerance = 1.0E-8;
// Iteration cap of the series and the fraction: far above the few thousand steps
// that parameters up to 1.0E+10 need.
constexpr long kGamincMaxIterations = 1000000;

double GamincSeries(double x, double p, double factor, bool& settled) {
  double g = 1.0, term = 1.0, r = p;
  for (long i = 0; i < kGamincMaxIterations; ++i) {
    r += 1.0;
    term *= x / r;
    g += term;
    if (!(term > kGamincTolerance)) {
      settled = true;
      return g * factor / p;
    }
  }
  settled = false;
  return 0.0;
}

double GamincFraction(double x, double p, double factor, bool& settled) {
  double a = 1.0 - p;
  double b = a + x + 1.0;
  double term = 0.0;
  double pn[6] = {1.0, x, x + 1.0, x * b, 0.0, 0.0};
  double g = pn[2] / pn[3];
  for (long i = 0; i < kGamincMaxIterations; ++i) {
    a += 1.0;
    b += 2.0;
    term += 1.0;
    const double an = a * term;
    pn[4] = b * pn[2] - an * pn[0];
    pn[5] = b * pn[3] - an * pn[1];
    if (pn[5] != 0.0) {
      const double rn = pn[4] / pn[5];
      const double dif = std::fabs(g - rn);
      if (dif <= kGamincTolerance && dif <= kGamincTolerance * rn) {
        settled = true;
        return 1.0 - factor * g;  // the previous g, as the published algorithm has it
      }
      g = rn;
    }
    for (int k = 0; k < 4; ++k) pn[k] = pn[k + 2];
    if (std::fabs(pn[4]) >= 1.0E+30)
      for (int k = 0; k < 4; ++k) pn[k] *= 1.0E-30;
  }
  settled = false;
  return 0.0;
}

}  // namespace

double LNGAMMA(const double& x) {
  if (x <= 0.0) {
    MathUtilInternalError("085600");
    return kMissingValue;
  }
  const bool tiny = x < kTinyArgument;
  double s = 0.0;
  for (int j = 9; j >= 2; --j) {
    if (tiny && j == 2) break;
    s += kLanczos[j - 1] / (x + (j - 2));
  }
  s += kLanczos[0];
  const double lnSum = tiny ? std::log(s * x + kLanczos[1]) - std::log(x) : std::log(s);
  return lnSum + kLnSqrt2Pi - (x + 6.5) + (x - 0.5) * std::log(x + 6.5);
}

double LGAMSGN(const double& x, double& sign) {
  sign = 1.0;
  if (x > 0.0) return LNGAMMA(x);
  const double nearest = std::round(x);  // halves away from zero
  if (std::fabs(x - nearest) <= 1.0E-12) return kMissingValue;
  const double reflected = 1.0 - x;
  const double r = std::log(std::numbers::pi) - LNGAMMA(reflected);
  double s = std::sin(std::numbers::pi * reflected);
  if (s == 0.0) {
    MathUtilInternalError("576400");
    return kMissingValue;  // ln 0 would be an infinity
  }
  if (s < 0.0) {
    s = -s;
    sign = -1.0;
  }
  return r - std::log(s);
}

double GAMINC(const double& x, const double& p, INT4& fault) {
  fault = 0;
  if (p <= 0.0) fault = 1;
  if (x < 0.0) fault = 2;
  if (fault != 0 || x == 0.0) return 0.0;
  const double factor = std::exp(p * std::log(x) - x - LNGAMMA(p));
  bool settled = false;
  const double g = (x > 1.0 && x >= p) ? GamincFraction(x, p, factor, settled)
                                       : GamincSeries(x, p, factor, settled);
  if (!settled) {
    MathUtilNoConvergence();
    fault = 3;
    return 0.0;
  }
  return g;
}

double mIncBeta(double dX, double dA, double dB, INT4 upper) {
  if (!(dA >= 0.0)) mAssert("dA >= 0.0", kMathUtilCModule, __LINE__, MFALSE, 0);
  if (!(dB >= 0.0)) mAssert("dB >= 0.0", kMathUtilCModule, __LINE__, MFALSE, 0);
  if (!(dA + dB > 0.0)) mAssert("dA + dB > 0.0", kMathUtilCModule, __LINE__, MFALSE, 0);
  double ratio = 0.0, complement = 1.0;
  if (dX >= 1.0) {
    ratio = 1.0;
    complement = 0.0;
  } else if (dX > 0.0) {
    const double y = 1.0 - dX;
    INT4 i4ReturnCode = 0;
    cdflib::INCBETA(dA, dB, dX, y, ratio, complement, i4ReturnCode);
    if (!(i4ReturnCode == 0)) mAssert("i4ReturnCode == 0", kMathUtilCModule, __LINE__, MFALSE, 0);
  }
  return upper != 0 ? complement : ratio;
}

double mIncGamma(double dX, double dP) {
  if (!(dX >= 0.0)) mAssert("dX >= 0.0", kMathUtilCModule, __LINE__, MFALSE, 0);
  if (!(dP > 0.0)) mAssert("dP > 0.0", kMathUtilCModule, __LINE__, MFALSE, 0);
  INT4 i4ReturnCode = 0;
  const double result = GAMINC(dX, dP, i4ReturnCode);
  if (!(i4ReturnCode == 0)) mAssert("i4ReturnCode == 0", kMathUtilCModule, __LINE__, MFALSE, 0);
  return result;
}

double mLnGamma(double dX) {
  if (!(dX > 0.0)) mAssert("dX > 0.0", kMathUtilCModule, __LINE__, MFALSE, 0);
  return LNGAMMA(dX);
}
