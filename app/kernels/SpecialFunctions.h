// The gamma family of the numeric kernels: log-gamma, its signed form for negative
// arguments, the regularized lower incomplete gamma ratio, and the by-value
// wrappers for the incomplete beta and gamma ratios.
//
// The routines in capitals take every argument by reference (the statistical
// side's convention) and report a broken invariant through the internal check
// (module "MATHUTIL"); the m-prefixed wrappers take their arguments by value and
// show a non-fatal assertion box (source "MathUtilC"). Both go on after a report.
#pragma once
#include "qvxtypes.h"

// ln Gamma(x) by Lanczos' approximation (nine coefficients, relative error of
// Gamma about 1.0E-15). For x <= 0 it raises the internal error MATHUTIL 085600
// and returns the missing value.
double LNGAMMA(const double& x);

// ln abs(Gamma(x)) for any x but the poles 0, -1, -2, ...; `sign` receives the sign
// of Gamma(x) (+1.0 or -1.0). Within 1.0E-12 of a pole it returns the missing value
// and records nothing (sign +1.0).
double LGAMSGN(const double& x, double& sign);

// P(p, x), the regularized lower incomplete gamma ratio, by Applied Statistics
// algorithm AS 32 (series or continued fraction stopped at 1.0E-8). fault: 0 on
// success, 1 for p <= 0, 2 for x < 0 (which wins), 3 when the series or fraction
// did not settle within its cap (message 24, severity 4, is then recorded);
// the result is 0 on any fault.
// It is deliberately not the distribution kernels' cdflib::INCGAMMA, which is
// good to double precision and gives Q without cancellation: GAMINC keeps
// AS 32's 1.0E-8 stopping rule, its fault 3 and its message, on which the LET
// function IGAM and the chi-square quantile rest. The two differ by up to a few
// parts in 1.0E-9.
double GAMINC(const double& x, const double& p, INT4& fault);

// I_x(a, b), or 1 - I_x(a, b) when `upper` is non-zero, through the distribution
// kernels' incomplete beta ratio cdflib::INCBETA.
double mIncBeta(double dX, double dA, double dB, INT4 upper);

// P(p, x) through GAMINC, with argument checks.
double mIncGamma(double dX, double dP);

// ln Gamma(x) through LNGAMMA, with an argument check.
double mLnGamma(double dX);
