// The t, chi-square and gamma entries of the distribution commands: argument
// checks and missing-value rules, and for t the density, around the distribution
// kernels. Besides the distribution commands, the analysis-of-variance t tails call
// TDISTF and the computation support's chi-square upper tail calls CHIDISTF. Every
// argument is passed by reference.
#pragma once
#include "qvxtypes.h"

// Student's t at the standardized value t: the density when kind is 2 (central t;
// `scale` divides it), the cumulative probability P(T <= t) with the given
// noncentrality otherwise. The result is written only when it is computed (the
// caller presets it to the missing value). Density path: `perInput` becomes 1; a
// log-gamma or exponential failure sets `failed` to 1. A cumulative probability the
// noncentral t series could not settle records message 26 (severity 2) and stays
// missing.
void TDISTF(const double& t, double& result, const INT4& kind, INT4& failed, const double& df,
            const double& noncentrality, const double& scale, INT4& perInput);

// P(X <= x) of the chi-square distribution, central or noncentral. df <= 0 and a
// negative noncentrality are internal errors of module CDF (the command is
// abandoned; the missing value is returned). x at or above the missing value gives
// the missing value, x <= 0 gives 0. A noncentral sum stopped by its term cap
// records message 26 (severity 2) and gives the missing value.
double CHIDISTF(const double& x, const double& df, const double& noncentrality);

// P(X <= x) of the gamma distribution with that shape and scale: P(shape, x/scale).
// shape <= 0 or scale <= 0 is an internal error of module CDF; the missing value and
// x <= 0 as for CHIDISTF.
double GAMDISTF(const double& x, const double& shape, const double& scale);
