// The regularized incomplete beta function ratio I_x(a, b) and its complement, to
// full double precision, by ACM TOMS algorithm 708 (Didonato and Morris, 1992):
// the same choice of method by region of (a, b, x), the same series, continued
// fraction and asymptotic expansions, tolerances and status codes. The caller
// gives both x and y = 1 - x, and each method uses the one it needs, so that
// neither is recomputed by a subtraction that would lose digits. Every argument
// is passed by reference; nothing keeps state.
#pragma once
#include "qvxtypes.h"

namespace cdflib {

// w = I_x(a, b) and w1 = 1 - I_x(a, b) for a, b >= 0 (not both 0), 0 <= x <= 1,
// y = 1 - x. ierr: 0 computed; 1 a or b negative (or infinite, or not a number);
// 2 a = b = 0; 3 x outside [0, 1]; 4 y outside [0, 1] (either not a number
// included); 5 x + y differs from 1 by more than 3 * 2^-52; 6 x = a = 0; 7 y = b = 0
// (the first failing test decides). w and w1 are 0 after any error.
void INCBETA(const double& a, const double& b, const double& x, const double& y, double& w, double& w1,
             INT4& ierr);

// The methods INCBETA chooses among. The roles of a and b are often the caller's
// swapped pair.

// I_x(a, b) for a tiny b (b < min(eps, eps a)), x <= 0.5.
double IBSMALLB(const double& a, const double& b, const double& x, const double& eps);

// 1 - I_x(a, b) for a tiny a (a <= min(eps, eps b)), b x <= 1, x <= 0.5.
double IBSMALLA(const double& a, const double& b, const double& x, const double& eps);

// I_x(a, b) by its power series; for b <= 1 or b x <= 0.7.
double IBPOWSER(const double& a, const double& b, const double& x, const double& eps);

// I_x(a, b) - I_x(a + n, b) for a whole n >= 1.
double IBUPSHIFT(const double& a, const double& b, const double& x, const double& y, const INT4& n,
                 const double& eps);

// I_x(a, b) by the continued fraction, for a, b > 1, given lambda = (a + b) y - b.
double IBCONTFRAC(const double& a, const double& b, const double& x, const double& y, const double& lambda,
                  const double& eps);

// Adds to w the asymptotic expansion of I_x(a, b) for a large and b <= 1. ierr 1
// (w unchanged) when the expansion cannot be formed, 0 otherwise.
void IBLARGEA(const double& a, const double& b, const double& x, const double& y, double& w, const double& eps,
              INT4& ierr);

// I_x(a, b) by the asymptotic expansion for large a and b, given lambda >= 0
// (lambda = (a + b) y - b for a <= b ... as INCBETA forms it).
double IBASYMP(const double& a, const double& b, const double& lambda, const double& eps);

// x^a y^b / B(a, b).
double BETAFACTOR(const double& a, const double& b, const double& x, const double& y);

// e^mu x^a y^b / B(a, b) for a whole mu, kept in range when x^a y^b alone would
// underflow.
double BETAFACTMU(const INT4& mu, const double& a, const double& b, const double& x, const double& y);

}  // namespace cdflib
