// The gamma family of the distribution kernels: the regularized incomplete gamma
// ratios P(a, x) and Q(a, x) = 1 - P(a, x) by ACM TOMS algorithm 654 (Didonato and
// Morris, 1986), the gamma and chi-square distribution functions built on them (the
// noncentral chi-square is NoncentralChiSquare.h), and the small-shape ratio of ACM
// TOMS 708 that the incomplete beta ratio's large-a expansion needs. The functions
// keep no state, record nothing and know nothing of the missing value: callers
// screen their arguments. Every argument is passed by reference.
#pragma once
#include "qvxtypes.h"

namespace cdflib {

// p = P(a, x) and q = Q(a, x) for a >= 0, x >= 0, not both 0. sel 0: as accurate as
// the method allows (about 14 significant digits); 1: within one unit of the 6th
// significant digit; another value: within one unit of the 3rd. An error (a or x
// negative or not a number, a = x = 0, or the indeterminate case of a above about
// 6.65E+28 with x very close to a) sets p = 2 and leaves q as it was.
void INCGAMMA(const double& a, const double& x, double& p, double& q, const INT4& sel);

// P(a, x) of INCGAMMA at full accuracy for x > 0, 0 for x <= 0; the error value 2
// is passed on.
double GAMCDF(const double& x, const double& a);

// The chi-square distribution function with df degrees of freedom:
// GAMCDF(x/2, df/2).
double CHICDF(const double& x, const double& df);

// p = P(a, x), q = Q(a, x) for 0 <= a <= 1, x >= 0, given r = e^-x x^a / Gamma(a),
// to the tolerance eps.
void INCGAMSMALLA(const double& a, const double& x, const double& r, double& p, double& q, const double& eps);

}  // namespace cdflib
