// Quantiles of the normal, Student t and chi-square distributions, by fast
// published approximations rather than by inverting the distribution functions;
// and the central t quantile of any degrees of freedom by inverting the beta ratio.
// Every argument of the routines in capitals is passed by reference.
#pragma once
#include "qvxtypes.h"

// The lower-tail standard normal quantile z with Phi(z) = P, by Applied Statistics
// algorithm AS 70 (accurate to about 1.5E-8). fault: 0, or 1 when P (or 1 - P) is
// below 1.0E-20, when the result is -1.0E+35 (P <= 0.5) or +1.0E+35.
double POLYEV(const double& P, INT4& fault);

// The standard normal quantile through INVNORMAL (AS 241). A
// probability outside (0, 1), or a result at or above the missing value, records
// message 63 with severity 4; the first gives the missing value.
double PINV(const double& p);

// t >= 0 with P(abs(T) > t) = P for N degrees of freedom, by ACM algorithm 396.
// Checks nothing: callers pass N >= 1 and 0 < P <= 1.
double TCRIT2(const double& P, const INT4& N);

// The critical value of t with df degrees of freedom: upper-tail probability p when
// tails is 1, two-sided probability p when tails is 2. df < 1 or p outside (0, 1)
// records message 24 with severity 4 and gives 0; another tails code raises the
// internal error MATHUTIL 070200 and leaves the result as it was. A one-tailed p
// above 0.5 gives the negative critical value (P(T > t) = p), 0.5 gives 0.
void TCRIT(const double& p, const INT4& df, const INT4& tails, double& result);

// The lower-tail t quantile t with P(T <= t) = p.
double TQUANT(const double& p, const INT4& df);

// The central t quantile t with P(T <= t) = p (0 < p < 1) for any df > 0, whole or
// not, by inverting the beta ratio that gives the t distribution: the search is for
// whichever of df / (df + t^2) and its complement is the smaller, met on its
// smaller tail (TailQuantile.h), so that t keeps its digits both near 0 and far out
// in either tail. An infinite t when it lies beyond the doubles; the missing value
// when the search fails.
double mCentralTQuantile(double p, double df);

// The chi-square quantile x with P(chi-square(V) <= x) = P, by Applied Statistics
// algorithm AS 91 (relative convergence 5.0E-7). Result -1 with fault 1 when P is
// outside [0.000002, 0.999998], 2 when V <= 0, 3 when the incomplete gamma ratio
// reports a fault, 4 when the iteration did not settle within its cap (message 24,
// severity 4, is then recorded); fault 0 otherwise.
double CHIQUANT(const double& P, const double& V, INT4& fault);
