// The normal tail area against mpmath 1.3's ncdf (reference_values.py beside this
// file). The tolerance is 1.5E-8 absolute, the accuracy of AS 66; in the tails
// the small side keeps a relative accuracy of 1.0E-6.
#include <gtest/gtest.h>

#include <cmath>

#include "kernels/NormalTail.h"

namespace normal_tail_test {

using namespace cdflib;

struct NormalCase {
  double x, lower;
};

const NormalCase kNormalCases[] = {
    {0, 0.5},
    {0.5, 0.69146246127401312},
    {1, 0.84134474606854293},
    {1.28, 0.89972743204555794},
    {1.2801, 0.89974501566318288},
    {1.96, 0.97500210485177952},
    {3, 0.9986501019683699},
    {5, 0.99999971334842808},
    {7, 0.99999999999872013},
    {-1, 0.15865525393145705},
    {-3, 0.0013498980316300946},
    {-7, 1.279812543885835e-12},
    {-8.5, 9.4795348222033177e-18},
    {-12, 1.776482112077679e-33},
    {-18, 9.7409489189371508e-73},
    {-20, 2.7536241186062337e-89},
    {8, 0.99999999999999933},
    {18, 1},
    {19, 1},
};

TEST(NormalTail, AgainstHighPrecisionValues) {
  for (const NormalCase& c : kNormalCases) {
    const double lower = NORMTAIL(c.x, 0);
    const double upper = NORMTAIL(c.x, 1);
    EXPECT_NEAR(lower, c.lower, 1.5E-8) << c.x;
    EXPECT_NEAR(upper, 1.0 - c.lower, 1.5E-8) << c.x;
    // In the far tails the small side keeps its relative accuracy.
    if (c.x < -1.28 && c.x > -18.66) {
      EXPECT_LT(std::fabs(lower - c.lower), 1.0E-6 * c.lower) << c.x;
    }
    // The lower tail at x is the upper tail at -x, bit for bit.
    EXPECT_EQ(lower, NORMTAIL(-c.x, 1)) << c.x;
  }
}

TEST(NormalTail, SwitchesAndLimits) {
  EXPECT_EQ(NORMTAIL(0.0, 0), 0.5);
  EXPECT_EQ(NORMTAIL(0.0, 1), 0.5);
  // The lower tail: exactly 1 above 7, exactly 0 below -18.66, small but positive
  // between -18.66 and -7.
  EXPECT_EQ(NORMTAIL(7.01, 0), 1.0);
  EXPECT_EQ(NORMTAIL(-18.67, 0), 0.0);
  EXPECT_GT(NORMTAIL(-18.6, 0), 0.0);
  EXPECT_GT(NORMTAIL(-7.5, 0), 0.0);
  // The upper tail: exactly 0 above 18.66, exactly 1 below -7.
  EXPECT_EQ(NORMTAIL(18.67, 1), 0.0);
  EXPECT_GT(NORMTAIL(18.6, 1), 0.0);
  EXPECT_EQ(NORMTAIL(-7.01, 1), 1.0);
  // The missing value passes through as a point far in the upper tail.
  EXPECT_EQ(NORMTAIL(1.23456E+30, 0), 1.0);
  EXPECT_EQ(NORMTAIL(1.23456E+30, 1), 0.0);
  // Both approximations meet at 1.28, each within its accuracy of the truth.
  EXPECT_NEAR(NORMTAIL(std::nextafter(1.28, 0.0), 1), NORMTAIL(std::nextafter(1.28, 2.0), 1), 3.0E-8);
}

}  // namespace normal_tail_test
