// Tail probabilities and distribution wrappers (see TailProbabilities.h).
#include "kernels/TailProbabilities.h"

#include <algorithm>
#include <cmath>

#include "kernels/GuardedMath.h"
#include "kernels/KernelReports.h"

#include "kernels/BetaFDistribution.h"
#include "kernels/DistributionEntries.h"
#include "kernels/FDistribution.h"
#include "kernels/NormalTail.h"
#include "qvxconsts.h"

// Turns the lower-tail values of the distribution kernels into p-values, densities and
// probabilities, with upper tails formed as 1 minus the lower one. The missing value acts as a
// numeric ceiling: anything not below it counts as missing. NORMPV builds on CDFCALL, and FCDF is
// FCDFNC with noncentrality 0; BINPROB2 stands apart and does its own arithmetic. The functions
// share no mutable state, so they can be called in any order.
double UPTAIL1(const INT4& df, const double& x) {
  const double degrees = df;
  const double r = CHIDISTF(x, degrees, 0.0);
  return r < kMissingValue ? 1.0 - r : r;
}

double UPTAIL2(const INT4& df1, const INT4& df2, const double& x) {
  // Written as a negation so that a NaN, which fails every comparison, also gives the missing
  // value.
  if (!(x < kMissingValue)) return kMissingValue;
  const double d1 = df1, d2 = df2;
  return 1.0 - cdflib::NCFCDF(x, d1, d2, 0.0);
}

double CDFCALL(const double& x) { return cdflib::NORMTAIL(x, 0); }

void NORMPV(const double& z, const INT4& alternative, double& result) {
  const double p = CDFCALL(z);
  switch (alternative) {
    case -1:
      result = p;
      break;
    case 0:
      // Doubles the smaller tail: p = 0.975 gives 2 * 0.025 = 0.05.
      result = 2.0 * (1.0 - p < p ? 1.0 - p : p);
      break;
    case 1:
      result = 1.0 - p;
      break;
    default:
      MathUtilInternalError("560800");
  }
}

double FCDFNC(const double& x, const double& df1, const double& df2, const double& noncentrality) {
  if (df1 <= 0.0) MathUtilInternalError("566800");
  if (df2 <= 0.0) MathUtilInternalError("567000");
  double result = 0.0;
  INT4 fault = 0;
  BETAFDIST(x, 1, kFDistribution, df1, df2, noncentrality, 0, result, fault);
  return result;
}

double FCDF(const double& x, const double& df1, const double& df2) { return FCDFNC(x, df1, df2, 0.0); }

double NORMPDF(const double& x, const double& mean, const double& sd) {
  if (!(sd > 0.0)) return kMissingValue;
  const double z = (x - mean) / sd;
  const double exponent = -0.5 * z * z;
  const double e = SAFEEXP(exponent);
  if (!(e < kMissingValue)) MathUtilInternalError("169400");
  return e / (std::sqrt(2.0 * kSystemConstants.PI) * sd);
}

double NORMCDF(const double& x, const double& mean, const double& sd) {
  if (!(sd > 0.0)) return kMissingValue;
  const double z = (x - mean) / sd;
  const double r = cdflib::NORMTAIL(z, 0);
  if (!(r < kMissingValue)) MathUtilInternalError("175800");
  return r;
}

// Uses C(n, k) = C(n, n - k) to loop over the smaller index. For n = 5, k = 4, kk is 1, the loop
// gives 5 / 4 = 1.25, and e = 2 further halvings give 0.3125 = 2 * 5 / 32.
double BINPROB2(const INT4& n, const INT4& k) {
  const INT4 kk = static_cast<double>(k) <= n / 2.0 ? k : n - k;
  // The running product stays in the widest floating format: with C(n, k') / 4^k'
  // it never overflows, and the halvings below reach far under the double range.
  long double r = 1.0L;
  for (INT4 i = 1; i <= kk; ++i) {
    r = r * (n - i + 1) * 0.5L;
    r = r / i * 0.5L;
  }
  // The result needs n - 1 halvings and the loop has done 2 * kk. Only n = 2 * kk gives -1, one
  // halving too many, which the doubling takes back.
  const INT4 e = n - 2 * kk - 1;
  if (e >= 1) r = std::ldexp(r, -e);  // e halvings, exact in this format
  else if (e == -1) r *= 2.0L;
  return static_cast<double>(r);
}
