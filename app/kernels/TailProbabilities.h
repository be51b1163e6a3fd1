// Tail probabilities and distribution wrappers for command code: upper-tail
// p-values of chi-square and F statistics, normal probabilities for a chosen
// alternative, the normal density and distribution function for a given mean and
// standard deviation, the F distribution function with positive degrees of
// freedom required, and twice the symmetric binomial probability of the exact sign
// tests. They carry the missing-value convention and the internal checks (module
// "MATHUTIL") on top of the distribution kernels (CHIDISTF, NCFCDF through
// BETAFDIST, NORMTAIL). Every argument is
// passed by reference.
#pragma once
#include "qvxtypes.h"

// P(chi-square(df) > x); a statistic at or above the missing value gives the
// missing value.
double UPTAIL1(const INT4& df, const double& x);

// P(F(df1, df2) > x); a statistic at or above the missing value gives the missing
// value without a call of the library.
double UPTAIL2(const INT4& df1, const INT4& df2, const double& x);

// Phi(x), the standard normal distribution function.
double CDFCALL(const double& x);

// alternative -1: Phi(z); 0: 2 min(Phi(z), 1 - Phi(z)); +1: 1 - Phi(z). Another
// code raises the internal error MATHUTIL 560800 and leaves the result as it was.
void NORMPV(const double& z, const INT4& alternative, double& result);

// P(F <= x) with that noncentrality. Degrees of freedom not above 0 raise the
// internal errors MATHUTIL 566800 (df1) and 567000 (df2); the routine goes on.
double FCDFNC(const double& x, const double& df1, const double& df2, const double& noncentrality);

// FCDFNC(x, df1, df2, 0).
double FCDF(const double& x, const double& df1, const double& df2);

// The normal density at x. A standard deviation not above 0 gives the missing
// value.
double NORMPDF(const double& x, const double& mean, const double& sd);

// The normal distribution function at x. A standard deviation not above 0 gives
// the missing value.
double NORMCDF(const double& x, const double& mean, const double& sd);

// 2 * C(n, k) / 2^n for 0 <= k <= n, formed so that no intermediate overflows.
double BINPROB2(const INT4& n, const INT4& k);
