// Normal tail area by AS 66 (see NormalTail.h), with its published constants.
#include "kernels/NormalTail.h"

#include <cmath>

#include "kernels/ElementaryFunctions.h"

namespace cdflib {

// Finds the upper tail area beyond |x|, then returns it or its complement, so one pair of
// approximations serves both signs and both sides.
double NORMTAIL(const double& x, const INT4& upper) {
  constexpr double ltone = 7.0, utzero = 18.66, con = 1.28;
  constexpr double p = 0.398942280444, q = 0.39990348504, r = 0.398942280385;
  constexpr double a1 = 5.75885480458, a2 = 2.62433121679, a3 = 5.92885724438;
  constexpr double b1 = -29.8213557807, b2 = 48.6959930692;
  constexpr double c1 = -3.8052E-8, c2 = 3.98064794E-4, c3 = -0.151679116635, c4 = 4.8385912808,
                   c5 = 0.742380924027, c6 = 3.99019417011;
  constexpr double d1 = 1.00000615302, d2 = 1.98615381364, d3 = 5.29330324926, d4 = -15.1508972451,
                   d5 = 30.789933034;
  double z = x;
  bool up = upper != 0;
  // By symmetry the side flips with the sign: x = -2 with upper = 0 becomes the upper tail beyond
  // 2, about 0.0228, returned without subtracting from 1.
  if (z < 0.0) {
    up = !up;
    z = -z;
  }
  // Stays 0 past the cutoffs and for a NaN, which fails the comparisons below, so a NaN gives 0 or
  // 1.
  double tail = 0.0;
  if (z <= ltone || (up && z <= utzero)) {
    const double y = 0.5 * z * z;
    if (z > con) {
      tail = r * mExp(-y) /
             (z + c1 + d1 / (z + c2 + d2 / (z + c3 + d3 / (z + c4 + d4 / (z + c5 + d5 / (z + c6))))));
    } else {
      tail = 0.5 - z * (p - q * y / (y + a1 + b1 / (y + a2 + b2 / (y + a3))));
    }
  }
  return up ? tail : 1.0 - tail;
}

}  // namespace cdflib
