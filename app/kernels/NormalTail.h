// The tail areas of the standard normal distribution by Applied Statistics
// algorithm AS 66 (Hill, 1973), accurate to about 1.5E-8 absolute; the two
// approximations meet at 1.28 with a step of about 1.3E-8.
#pragma once
#include "qvxtypes.h"

namespace cdflib {

// P(Z > x) when `upper` is non-zero, P(Z <= x) otherwise. The tail is taken as
// 0 beyond 7 on the lower-tail side and beyond 18.66 on the upper-tail side.
double NORMTAIL(const double& x, const INT4& upper);

}  // namespace cdflib
