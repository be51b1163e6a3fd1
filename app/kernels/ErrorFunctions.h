// The gamma function, the error functions and the exponential auxiliaries beneath
// the incomplete gamma and beta ratios, as ACM TOMS 708 (shared by TOMS 654)
// defines them, with its coefficients and switch points.
#pragma once
#include "qvxtypes.h"

namespace cdflib {

// Gamma(a) for real a; 0 where it cannot be computed (a non-positive integer,
// |a| >= 1000, or a result beyond the exponent range).
double GAMMAFN(const double& a);

// erf(x); +-1 for |x| >= 5.8.
double ERRFN(const double& x);

// erfc(x) when flag is 0; e^(x^2) erfc(x) otherwise.
double ERFCOMP(const INT4& flag, const double& x);

// e^x - 1, accurate for small x.
double EXPMINUS1(const double& x);

// x - 1 - ln x, accurate near 1.
double XM1MINLOG(const double& x);

}  // namespace cdflib
