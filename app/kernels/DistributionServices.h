// What the numeric kernels of the computation support ask of the distribution
// library: the standard normal quantile and integral, the chi-square and F
// distribution functions, the combined beta/F routine and the incomplete-beta
// ratio. Every argument is passed by reference, the statistical side's convention.
//
// The distribution library itself is not built yet. Until it is, these routines
// compute their values for real: the normal quantile by Applied Statistics
// algorithm AS 241 and the normal integral by AS 66, as the library does; the
// chi-square, F and incomplete-beta functions by compact series and continued
// fractions in place of the library's own routines (the incomplete-beta ratio of
// ACM algorithm 708 among them): relative accuracy about 1.0E-12 for parameters up
// to 1.0E+4 and about 1.0E-10 beyond; a side formed as 1 minus the other is good to
// a few units of 1.0E-16 absolute. Tests can replace any of them by installing a
// DistributionFunctions of their own.
#pragma once
#include "qvxtypes.h"

// Stores in `result` the standard normal quantile z with Phi(z) = p, or the missing
// value when p is not inside (0, 1).
void INVNORMAL(const double& p, double& result);

// The standard normal integral Phi(x), or 1 - Phi(x) when `upper` is non-zero.
double NORMINTEG(const double& x, const INT4& upper);

// The chi-square distribution function P(X <= x) for `df` degrees of freedom and
// the given noncentrality: the missing value for x at or above the missing value, 0
// for x <= 0. Degrees of freedom not above 0 raise the internal check CDF 751800, a
// negative noncentrality CDF 752000; both then give the missing value.
double CHISQCDF(const double& x, const double& df, const double& noncentrality);

// The F distribution function P(F <= x): 0 for x <= 0, the central distribution
// when the noncentrality is below 1.0E-10, the noncentral one otherwise. Degrees of
// freedom the incomplete-beta ratio refuses give the missing value.
double FDISTCDF(const double& x, const double& df1, const double& df2, const double& noncentrality);

// The combined beta and F distribution routine. kind: 1 distribution function,
// 2 density; distribution: 1 beta, 7 F. Presets `result` to the missing value and
// `fault` to 0; kind 1 with distribution 7 stores FDISTCDF(x, param1, param2,
// noncentrality). The other combinations belong to the library and leave the preset.
void BETAFDIST(const double& x, const INT4& kind, const INT4& distribution, const double& param1,
               const double& param2, const double& noncentrality, const INT4& flag, double& result,
               INT4& fault);

// The regularized incomplete beta ratio w = I_x(a, b) and its complement w1, with
// y = 1 - x given by the caller. `error` is 0 on success; the argument checks of
// ACM algorithm 708 give 1 (a or b negative), 2 (a = b = 0), 3 (x outside [0, 1]),
// 4 (y outside [0, 1]), 5 (x + y differs from 1), 6 (x = a = 0), 7 (y = b = 0);
// 8 means the continued fraction did not settle (w and w1 are then 0).
void BETARATIO(const double& a, const double& b, const double& x, const double& y, double& w, double& w1,
               INT4& error);

// The functions behind the six routines above, one method each; the defaults are
// the computations described there (see qvxservice.h for replacing them).
class DistributionFunctions {
 public:
  virtual ~DistributionFunctions() = default;
  virtual void invNormal(const double& p, double& result);
  virtual double normInteg(const double& x, const INT4& upper);
  virtual double chiSqCdf(const double& x, const double& df, const double& noncentrality);
  virtual double fDistCdf(const double& x, const double& df1, const double& df2, const double& noncentrality);
  virtual void betaFDist(const double& x, const INT4& kind, const INT4& distribution, const double& param1,
                         const double& param2, const double& noncentrality, const INT4& flag, double& result,
                         INT4& fault);
  virtual void betaRatio(const double& a, const double& b, const double& x, const double& y, double& w,
                         double& w1, INT4& error);
};
DistributionFunctions& mDistributionFunctions();
void mSetDistributionFunctions(DistributionFunctions* functions);  // nullptr restores the default
