// The elementary special functions beneath the incomplete beta and gamma ratios:
// logarithms of gamma and beta functions and their parts, the digamma function, and
// logarithm and exponential forms that avoid cancellation or overflow. Each is the
// routine of the same role in ACM TOMS algorithm 708 (Didonato and Morris, 1992),
// with its ranges, splitting points and coefficients; the digamma function uses the
// rational Chebyshev approximations of Cody, Strecok and Thacher (Math. Comp. 27,
// 1973). Outside its stated range a function returns whatever its formula gives.
#pragma once
#include "qvxtypes.h"

namespace cdflib {

// e^(mu + x), in one step when mu and x have opposite signs and the sum keeps the
// sign of mu's side, otherwise as exp(mu) * exp(x).
double EXPSUM(const INT4& mu, const double& x);

// ln(1 + a), accurate for small a.
double LOG1P(const double& a);

// x - ln(1 + x), accurate near 0.
double XMINLOG1P(const double& x);

// 1/Gamma(a + 1) - 1 for -0.5 <= a <= 1.5; exactly 0 at a = 0 and a = 1.
double GAMMA1M1(const double& a);

// ln Gamma(1 + a) for -0.2 <= a <= 1.25.
double LGAMMA1P(const double& a);

// ln Gamma(a) for a > 0.
double LGAMMAPOS(const double& a);

// ln Gamma(a + b) for 1 <= a, b <= 2.
double LGAMMASUM(const double& a, const double& b);

// delta(a) + delta(b) - delta(a + b) for a, b >= 8, where
// ln Gamma(x) = (x - 0.5) ln x - x + 0.5 ln(2 pi) + delta(x).
double LBETACORR(const double& a, const double& b);

// ln(Gamma(b) / Gamma(a + b)) for b >= 8.
double LGAMMARATIO(const double& a, const double& b);

// ln B(a, b) for a, b > 0.
double LOGBETA(const double& a, const double& b);

// psi(x), the digamma function; 0 where it cannot be computed (x = 0, the poles,
// x <= -2147483647).
double DIGAMMA(const double& x);

}  // namespace cdflib
