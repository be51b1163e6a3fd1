// The tail areas of the standard normal distribution by Applied Statistics
// algorithm AS 66 (Hill, 1973), accurate to about 1.0E-9 absolute (the
// published constants are given to 12 figures).
#pragma once
#include "qvxtypes.h"

namespace cdflib {

// P(Z > x) when `upper` is non-zero, P(Z <= x) otherwise. The tail is taken as
// 0 beyond 7 on the lower-tail side and beyond 18.66 on the upper-tail side.
double NORMTAIL(const double& x, const INT4& upper);

}  // namespace cdflib
