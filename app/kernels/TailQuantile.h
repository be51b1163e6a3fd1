// Quantiles of continuous distributions by a bracketed search on the smaller tail:
// below p = 0.5 the search meets P(X <= x) = p, above it P(X > x) = 1 - p, each
// tail computed directly, so that a quantile far out in either tail is met to the
// relative accuracy of its own tail probability. The search starts from the
// caller's approximation, widens a bracket from there towards the ends of the
// support, and narrows it by the Illinois variant of false position, bisecting
// (on a logarithmic scale when the bracket spans more than a factor of 4 of its
// distance to an end of the support) whenever a step leaves the bracket or two
// steps did not halve it.
#pragma once
#include "qvxtypes.h"

// Both tails of a distribution function at x, each computed directly.
struct DistributionTails {
  double lower = 0.0;  // P(X <= x)
  double upper = 0.0;  // P(X > x)
};

typedef DistributionTails (*MTAILFUNCTION)(double x, const void* context);

struct TailQuantileSearch {
  double lowest = 0.0;        // the ends of the support: lowest finite, highest finite
  double highest = 1.0;       // or +infinity
  double start = 0.5;         // a first guess (moved inside the support when it is not)
  double tolerance = 1.0E-12; // relative error of the tail probability accepted
};

enum class TailQuantileStatus {
  kFound,       // the tail probability is met within the tolerance
  kResolution,  // no double lies between the bracket's ends: the nearer end is given
  kFailed,      // no bracket, or a tail that is not a number: x is not set
};

// The x with P(X <= x) = p (0 < p < 1), by the search above. `miss` receives the
// relative error of the tail probability met at x.
TailQuantileStatus mTailQuantile(MTAILFUNCTION tails, const void* context, double p, const TailQuantileSearch& search,
                                 double& x, double& miss);

// x with I_x(a, b) = p for a, b > 0, given logBeta = ln B(a, b): 0 for p <= 0 and 1
// for p >= 1. The ratios are those of cdflib::INCBETA; the search starts from the
// leading term of the series of the tail it meets.
TailQuantileStatus mBetaRatioQuantile(double p, double a, double b, double logBeta, double& x, double& miss);

// x with P(a, x) = p for a > 0, given lgamma = ln Gamma(a): 0 for p <= 0. The
// ratios are those of cdflib::INCGAMMA; the search starts from the Wilson-Hilferty
// approximation, or below the lower quartile of a shape under 1, from
// (p Gamma(a + 1))^(1/a).
TailQuantileStatus mGammaRatioQuantile(double p, double a, double lgamma, double& x, double& miss);

// x with P(F <= x) = p for the noncentral F(dfn, dfd, pnonc) (dfn, dfd > 0,
// pnonc >= 0): 0 for p <= 0. The tails are cdflib::NCFCDF and NCFUPPER, each
// summed directly; the search starts from the distribution's mean.
TailQuantileStatus mNoncentralFQuantile(double p, double dfn, double dfd, double pnonc, double& x, double& miss);

// x with P(X <= x) = p for the noncentral chi-square with df > 0 degrees of freedom
// and noncentrality lambda >= 0: 0 for p <= 0. The tails are cdflib::NCCHICDF and
// NCCHIUPPER, each summed directly; the search starts from the mean df + lambda.
TailQuantileStatus mNoncentralChiSquareQuantile(double p, double df, double lambda, double& x, double& miss);
