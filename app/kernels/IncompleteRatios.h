// The incomplete gamma and beta ratios behind the chi-square and F distribution
// functions of DistributionServices.h, central and noncentral.
//
// The leading factors x^a e^-x / Gamma(a+1) and x^a y^b / B(a, b) are formed from
// the Stirling-series error and the deviance term (Loader's saddle-point form), so
// that large parameters keep their relative accuracy instead of losing it to the
// cancellation of large logarithms of gamma functions. The ratios themselves are a
// power series or a continued fraction (modified Lentz), taken on the side where it
// converges quickly and needs no subtraction from 1.
#pragma once

namespace distrib {

// x^a e^-x / Gamma(a + 1) for a >= 0, x >= 0.
double PoissonTerm(double a, double x);

// P(a, x) and Q(a, x) = 1 - P(a, x), the regularized incomplete gamma ratios, for
// a > 0, x >= 0. False when the series or continued fraction did not settle.
// (GAMINC, among the numeric kernels' special functions, is the 1.0E-8 AS 32
// ratio of the LET function IGAM and the chi-square quantile, kept apart on
// purpose.)
bool GammaRatio(double a, double x, double& p, double& q);

// I_x(a, b) and 1 - I_x(a, b) for a > 0, b > 0, 0 < x < 1 with y = 1 - x given by
// the caller. False when the continued fraction did not settle.
bool BetaRatio(double a, double b, double x, double y, double& w, double& w1);

// P(X <= x) of the noncentral chi-square distribution with df > 0 degrees of
// freedom and noncentrality lambda > 0 (a Poisson mixture of central ones). False
// when one of the central terms did not settle.
bool NoncentralChiSquare(double x, double df, double lambda, double& result);

// P(F <= f) of the noncentral F distribution, f > 0, given y = df1 f / (df1 f + df2)
// and its complement 1 - y, noncentrality lambda > 0.
bool NoncentralF(double y, double yc, double df1, double df2, double lambda, double& result);

}  // namespace distrib
