// Both tails of the noncentral chi-square distribution, P(X <= x) and P(X > x), each
// summed directly as the Poisson mixture of central chi-square tails (see
// PoissonMixture.h), so that a tail far below 1 keeps its relative accuracy. The
// functions keep no state, record nothing and know nothing of the missing value.
// Every argument is passed by reference.
#pragma once
#include "qvxtypes.h"

namespace cdflib {

// P(X <= x) with df degrees of freedom and noncentrality lambda. 0 for x <= 0;
// CHICDF(x, df) for lambda <= 1.0E-10. `fault` is 1 when a sweep of the sum would
// take more than 1.0E7 terms (a noncentrality above about 2.0E12, or the far lower
// tail of one above about 2.0E6): the result is then not a number and the caller
// must not use it; 0 otherwise. Degrees of freedom <= 0 fail the log-gamma
// function's internal check (the result is 0). An infinite x gives 1, an infinite
// lambda 0; any other argument that is not finite, not a number.
double NCCHICDF(const double& x, const double& df, const double& lambda, INT4& fault);

// P(X > x) of the same distribution, summed directly in the same way (not as the
// difference of NCCHICDF from 1). 1 for x <= 0; the central upper tail Q(df/2, x/2)
// for lambda <= 1.0E-10; the limits, faults and failures mirror NCCHICDF's.
double NCCHIUPPER(const double& x, const double& df, const double& lambda, INT4& fault);

}  // namespace cdflib
