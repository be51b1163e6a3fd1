// The confidence interval of a median by the sign test: for n ordered values and a
// wanted confidence, the pair of order statistics that brackets it, the confidences
// they achieve and the weight of the interpolation between them. The sign-interval
// command, the Mood median test and the character boxplot's notch share it.
#pragma once
#include "qvxtypes.h"

// Kinds of result (flag).
constexpr INT4 kMedciBracketed = 0;  // (x(d), x(n+1-d)) above c, (x(d+1), x(n-d)) at or below c
constexpr INT4 kMedciWidest = 1;     // no interval reaches c: (x(1), x(n)) at achieved[0]
constexpr INT4 kMedciNarrowest = 2;  // as kMedciBracketed, but d = n/2: nothing narrower has confidence

// n ordered values (at least 1), wanted confidence c (a fraction above 0). achieved[0]
// is the confidence of the wider interval (x(d), x(n+1-d)), achieved[1] that of the
// narrower one (not written for kMedciWidest); d the depth; lambda the weight of the
// nonlinear interpolation (Hettmansperger and Sheather): the interval at confidence
// c is ((1-lambda) x(d) + lambda x(d+1), (1-lambda) x(n+1-d) + lambda x(n-d)).
// Confidences are exact binomial ones up to n = 50 and normal approximations with a
// continuity correction above. A broken ordering of the two confidences is reported
// to the kernels' reports (KernelReports.h) as the internal error NONPARM 725200.
void MEDCI(const INT4& n, const double& c, double* achieved, INT4& d, INT4& flag, double& lambda);
