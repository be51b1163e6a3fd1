// The pieces of KSTW that are pure arithmetic.
#pragma once
#include "qvxtypes.h"

// The greatest common divisor of two positive counts: every divisor c of the
// smaller up to its square root, with its partner, tried on the larger.
INT4 KSGCD(INT4 n1, INT4 n2);

// The two-sided P-value of the Kolmogorov limit distribution at z:
// 2 sum (-1)^(k - 1) exp(-2 k^2 z^2) for z >= 1, at most ten pairs of terms
// (converged false when they were not enough); below 1 the equivalent form
// 1 - sqrt(2 pi) / z sum exp(-(2k - 1)^2 pi^2 / (8 z^2)), which settles there.
double KSPVALUE(double z, bool& converged);
