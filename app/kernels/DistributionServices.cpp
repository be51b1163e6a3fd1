// The distribution library's services to the numeric kernels (see
// DistributionServices.h).
#include "kernels/DistributionServices.h"

#include <cmath>

#include "kernels/KernelReports.h"

#include "kernels/IncompleteRatios.h"
#include "qvxconsts.h"
#include "qvxservice.h"

namespace {

// constinit guarantees that the slot is initialized at compile time, so a call made during another
// object's static initialization still finds it ready.
constinit ServiceSlot<DistributionFunctions> g_functions;

// The library's internal check: module "CDF" and a six-digit location.
void CdfInternalError(const char* location) { mKernelReports().internalError("CDF", location); }

// Applied Statistics algorithm AS 241 (PPND16): the lower-tail standard normal
// quantile, accurate to about 1 part in 10^16, for 0 < p < 1.
double Ppnd16(double p) {
  const double q = p - 0.5;
  // The central range is p from 0.075 to 0.925. Since 0.180625 is 0.425 squared, r runs from 0 at
  // its edges to 0.180625 at p = 0.5, where the factor q makes the result exactly 0.
  if (std::fabs(q) <= 0.425) {
    const double r = 0.180625 - q * q;
    return q *
           (((((((2.5090809287301226727e+3 * r + 3.3430575583588128105e+4) * r +
                 6.7265770927008700853e+4) * r + 4.5921953931549871457e+4) * r +
               1.3731693765509461125e+4) * r + 1.9715909503065514427e+3) * r +
             1.3314166789178437745e+2) * r + 3.3871328727963666080e+0) /
           (((((((5.2264952788528545610e+3 * r + 2.8729085735721942674e+4) * r +
                 3.9307895800092710610e+4) * r + 2.1213794301586595867e+4) * r +
               5.3941960214247511077e+3) * r + 6.8718700749205790830e+2) * r +
             4.2313330701600911252e+1) * r + 1.0);
  }
  // The tails work on the smaller of p and 1 - p. For p = 0.01, r = sqrt(4.605) = 2.146, which
  // takes the first branch with r - 1.6 = 0.546 and gives z near 2.326. The second branch starts
  // where the tail probability falls below exp(-25), about 1.4E-11.
  double r = std::sqrt(-std::log(q < 0.0 ? p : 1.0 - p));
  double z;
  if (r <= 5.0) {
    r -= 1.6;
    z = (((((((7.74545014278341407640e-4 * r + 2.27238449892691845833e-2) * r +
              2.41780725177450611770e-1) * r + 1.27045825245236838258e+0) * r +
            3.64784832476320460504e+0) * r + 5.76949722146069140550e+0) * r +
          4.63033784615654529590e+0) * r + 1.42343711074968357734e+0) /
        (((((((1.05075007164441684324e-9 * r + 5.47593808499534494600e-4) * r +
              1.51986665636164571966e-2) * r + 1.48103976427480074590e-1) * r +
            6.89767334985100004550e-1) * r + 1.67638483018380384940e+0) * r +
          2.05319162663775882187e+0) * r + 1.0);
  } else {
    r -= 5.0;
    z = (((((((2.01033439929228813265e-7 * r + 2.71155556874348757815e-5) * r +
              1.24266094738807843860e-3) * r + 2.65321895265761230930e-2) * r +
            2.96560571828504891230e-1) * r + 1.78482653991729133580e+0) * r +
          5.46378491116411436990e+0) * r + 6.65790464350110377720e+0) /
        (((((((2.04426310338993978564e-15 * r + 1.42151175831644588870e-7) * r +
              1.84631831751005468180e-5) * r + 7.86869131145613259100e-4) * r +
            1.48753612908506148525e-2) * r + 1.36929880922735805310e-1) * r +
          5.99832206555887937690e-1) * r + 1.0);
  }
  // Both tail branches produce the magnitude only; the sign comes from the side of 0.5 on which p
  // lies.
  return q < 0.0 ? -z : z;
}

// Applied Statistics algorithm AS 66 (ALNORM): the standard normal integral from
// minus infinity to x, or from x to infinity when `upper` is set. Beyond 7 (lower
// side) or 18.66 (upper side) the tail is taken as 0.
double Alnorm(double x, bool upper) {
  constexpr double ltone = 7.0, utzero = 18.66, con = 1.28;
  bool up = upper;
  double z = x;
  // Symmetry turns a negative x into a positive z with the other tail wanted. For x = -1 and the
  // lower tail, up becomes true and the upper tail at 1, 0.1587, is returned directly rather than
  // as a difference from 1.
  if (z < 0.0) {
    up = !up;
    z = -z;
  }
  double tail = 0.0;
  // The limits apply after the reflection. The lower tail at x = -10 is therefore still computed,
  // as an upper tail at z = 10, while the lower tail at x = 10 leaves tail at 0 and returns 1.
  if (z <= ltone || (up && z <= utzero)) {
    const double y = 0.5 * z * z;
    // Beyond 1.28 the tail is the normal density times a continued fraction, which keeps relative
    // accuracy as the tail shrinks. Nearer 0 it is 0.5 minus the area between 0 and z.
    if (z > con) {
      tail = 0.398942280385 * std::exp(-y) /
             (z - 3.8052e-8 +
              1.00000615302 /
                  (z + 3.98064794e-4 +
                   1.98615381364 /
                       (z - 0.151679116635 +
                        5.29330324926 /
                            (z + 4.8385912808 - 15.1508972451 / (z + 0.742380924027 +
                                                                 30.789933034 / (z + 3.99019417011))))));
    } else {
      tail = 0.5 - z * (0.398942280444 -
                        0.399903438504 * y /
                            (y + 5.75885480458 - 29.8213557807 / (y + 2.62433121679 + 48.6959930692 /
                                                                                         (y + 5.92885724438))));
    }
  }
  return up ? tail : 1.0 - tail;
}

}  // namespace

DistributionFunctions& mDistributionFunctions() { return g_functions.get(); }
void mSetDistributionFunctions(DistributionFunctions* functions) { g_functions.install(functions); }

// This and the following free routines forward to the installed object. The default methods call
// back through some of them (betaFDist through FDISTCDF, fDistCdf through BETARATIO), so a
// replaced method also takes effect inside the defaults that remain.
void INVNORMAL(const double& p, double& result) { mDistributionFunctions().invNormal(p, result); }

double NORMINTEG(const double& x, const INT4& upper) { return mDistributionFunctions().normInteg(x, upper); }

double CHISQCDF(const double& x, const double& df, const double& noncentrality) {
  return mDistributionFunctions().chiSqCdf(x, df, noncentrality);
}

double FDISTCDF(const double& x, const double& df1, const double& df2, const double& noncentrality) {
  return mDistributionFunctions().fDistCdf(x, df1, df2, noncentrality);
}

void BETAFDIST(const double& x, const INT4& kind, const INT4& distribution, const double& param1,
               const double& param2, const double& noncentrality, const INT4& flag, double& result,
               INT4& fault) {
  mDistributionFunctions().betaFDist(x, kind, distribution, param1, param2, noncentrality, flag, result, fault);
}

void BETARATIO(const double& a, const double& b, const double& x, const double& y, double& w, double& w1,
               INT4& error) {
  mDistributionFunctions().betaRatio(a, b, x, y, w, w1, error);
}

void DistributionFunctions::invNormal(const double& p, double& result) {
  // Both comparisons are false for a NaN p, so it gives the missing value like any p outside (0,
  // 1), and Ppnd16 never takes the logarithm of 0.
  result = (p > 0.0 && p < 1.0) ? Ppnd16(p) : kMissingValue;
}

double DistributionFunctions::normInteg(const double& x, const INT4& upper) {
  return Alnorm(x, upper != 0);
}

double DistributionFunctions::chiSqCdf(const double& x, const double& df, const double& noncentrality) {
  const double missing = kMissingValue;
  if (!(df > 0.0)) {
    CdfInternalError("751800");
    return missing;
  }
  if (noncentrality < 0.0) {
    CdfInternalError("752000");
    return missing;
  }
  // This test must precede the computation, because the missing value is an ordinary large number
  // that would otherwise be evaluated as a real x.
  if (x >= missing) return missing;
  if (x <= 0.0) return 0.0;
  double p = 0.0, q = 0.0;
  // The central case is the incomplete gamma ratio P(df/2, x/2): for df = 2 and x = 2 it is P(1,
  // 1) = 1 - exp(-1) = 0.632. A false return from either helper becomes the missing value.
  if (noncentrality == 0.0) return distrib::GammaRatio(0.5 * df, 0.5 * x, p, q) ? p : missing;
  return distrib::NoncentralChiSquare(x, df, noncentrality, p) ? p : missing;
}

double DistributionFunctions::fDistCdf(const double& x, const double& df1, const double& df2,
                                        const double& noncentrality) {
  if (x <= 0.0) return 0.0;
  // P(F <= x) = I_y(df1/2, df2/2) with y = df1 x / (df1 x + df2). The smaller of
  // y and 1 - y is formed directly, so that it keeps all its digits, and the other
  // as 1 minus it, so that the two add up to 1 as the beta ratio requires.
  double y = df1 * x / (df1 * x + df2);
  double yc = df2 / (df1 * x + df2);
  // With df1 = 2 and df2 = 6, x = 1 gives y = 0.25 and yc is reset to 1 - 0.25, while x = 27 gives
  // yc = 0.1 and y is reset to 1 - 0.1.
  if (y <= 0.5) yc = 1.0 - y;
  else y = 1.0 - yc;
  const double missing = kMissingValue;
  double w = 0.0, w1 = 0.0;
  INT4 error = 0;
  if (noncentrality < 1.0e-10) {
    BETARATIO(0.5 * df1, 0.5 * df2, y, yc, w, w1, error);
    return error == 0 ? w : missing;
  }
  // The noncentral sum does not pass through BETARATIO and its argument checks, so the degrees of
  // freedom are tested here. A y or yc that has come out as 0 also gives the missing value.
  if (!(df1 > 0.0 && df2 > 0.0 && y > 0.0 && yc > 0.0)) return missing;
  return distrib::NoncentralF(y, yc, df1, df2, noncentrality, w) ? w : missing;
}

void DistributionFunctions::betaFDist(const double& x, const INT4& kind, const INT4& distribution,
                                      const double& param1, const double& param2, const double& noncentrality,
                                      const INT4&, double& result, INT4& fault) {
  result = kMissingValue;
  fault = 0;
  // The unnamed flag argument has no effect here. For other combinations fault stays 0, so a
  // caller recognizes them only by the missing result.
  if (kind == 1 && distribution == 7) result = FDISTCDF(x, param1, param2, noncentrality);
}

// The checks run in order and the first that applies sets the code. At the ends one side becomes 1
// and the other keeps its 0: x = 0 or b = 0 puts all the weight in w1, y = 0 or a = 0 puts it in
// w. Only the remaining arguments reach distrib::BetaRatio.
void DistributionFunctions::betaRatio(const double& a, const double& b, const double& x, const double& y, double& w,
                                      double& w1, INT4& error) {
  w = 0.0;
  w1 = 0.0;
  error = 0;
  // The last of these tests allows x + y to miss 1 by three spacings of the doubles at 1, about
  // 6.7E-16, so a y formed by rounding 1 - x passes.
  if (a < 0.0 || b < 0.0) error = 1;
  else if (a == 0.0 && b == 0.0) error = 2;
  else if (x < 0.0 || x > 1.0) error = 3;
  else if (y < 0.0 || y > 1.0) error = 4;
  else if (std::fabs(x + y - 0.5 - 0.5) > 3.0 * 2.220446049250313e-16) error = 5;
  if (error != 0) return;
  // The ends, and a parameter of 0, give the ratio at once.
  if (x == 0.0 && a == 0.0) error = 6;
  else if (y == 0.0 && b == 0.0) error = 7;
  else if (x == 0.0 || b == 0.0) w1 = 1.0;
  else if (y == 0.0 || a == 0.0) w = 1.0;
  else if (!distrib::BetaRatio(a, b, x, y, w, w1)) {
    // Clearing both sides keeps a partial value of the unsettled computation from reaching a
    // caller.
    w = w1 = 0.0;
    error = 8;
  }
}
