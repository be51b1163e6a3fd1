// The tail probability of Student's t that the multiple comparisons and the t-based
// procedures of the basic statistics share: CDFSEL.
#pragma once
#include "qvxtypes.h"

// p = the probability of the central t distribution with df degrees of freedom
// (df a real above 0) selected by the alternative, with F = P(T <= x): -1 gives F,
// 0 gives 2 min(F, 1 - F), +1 gives 1 - F. df <= 0, a failure of the t routine, a
// missing F and any other alternative are internal errors of module MATHUTIL (the
// running command is abandoned) and leave p unchanged. Every argument is passed by
// reference.
void CDFSEL(const double& x, const double& df, const INT4& alternative, double& p);
