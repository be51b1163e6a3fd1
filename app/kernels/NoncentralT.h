// Student's t distribution function with any noncentrality, the central case
// included: the twin series of Poisson-weighted incomplete beta ratios of Applied
// Statistics algorithm AS 243 (Lenth, 1989) plus a normal tail, with the series
// summed outward from its largest Poisson weight so that it converges for every
// noncentrality, and past a noncentrality of 40 integrated as the normal mixture
// it sums. Every argument is passed by reference; nothing keeps state.
#pragma once
#include "qvxtypes.h"

namespace cdflib {

// P(T <= t) for `df` degrees of freedom (whole or not) and noncentrality `delta`.
// fault: 2 when df <= 0 (the result is then 0); 1 when a direction of the series
// was stopped by its cap of 1000 + 20 delta/sqrt(2) terms before its remainder
// fell below 1.0E-15 of the result, when the integral ran out of pieces before its
// error estimate did, or when the series was not started because its weights peak
// at delta^2/2 >= 2^53 (the partial sum is returned and must not be trusted); 0
// otherwise. An infinite t or delta gives its limit (0 or 1); an
// infinite df, or any argument that is not a number, gives not a number.
double NCTCDF(const double& t, const double& df, const double& delta, INT4& fault);

// I_x(a, b) through INCBETA, for callers written against the argument list of
// Applied Statistics algorithm AS 63 (x, a, b, ln B(a, b), fault); `logbeta` and
// `fault` are neither read nor written.
double INCBETAFN(const double& x, const double& a, const double& b, const double& logbeta, INT4& fault);

}  // namespace cdflib
