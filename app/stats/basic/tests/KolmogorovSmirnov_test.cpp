// The P-value of the two-sample Kolmogorov-Smirnov test on both sides of z = 1,
// where it changes from one form of the limit distribution to the other, and the
// greatest common divisor of the sample sizes.
#include <gtest/gtest.h>

#include "stats/basic/procedures/KolmogorovSmirnov.h"

namespace {

// Expected: 2 sum_{k >= 1} (-1)^(k - 1) exp(-2 k^2 z^2) summed to convergence at
// 40 digits (Python mpmath, nsum). Both forms are exact series; the tolerance is a
// few units of the double result.
TEST(KolmogorovSmirnov, PValue) {
  struct Case {
    double z, p;
  } const cases[] = {{0.19, 0.99999999999998101},  {0.2, 0.99999999999949496},   {0.5, 0.96394524366487509},
                     {0.8, 0.54414241157419815},   {0.999, 0.27107316411506395}, {1.0, 0.26999967167735452},
                     {1.224744871391589, 0.099561848314780311}, {2.0, 0.00067092525577969535},
                     {3.0, 3.0459959489425257e-8}, {0.0, 1.0}};
  for (const Case& c : cases) {
    bool converged = false;
    EXPECT_NEAR(KSPVALUE(c.z, converged), c.p, 1e-14 + 1e-12 * c.p) << c.z;
    EXPECT_TRUE(converged) << c.z;
  }
}

TEST(KolmogorovSmirnov, GreatestCommonDivisor) {
  struct Case {
    INT4 a, b, gcd;
  } const cases[] = {{3, 3, 3}, {4, 6, 2}, {6, 4, 2}, {1, 7, 1}, {12, 18, 6}, {35, 49, 7}, {97, 89, 1}, {100, 1000, 100}};
  for (const Case& c : cases) EXPECT_EQ(KSGCD(c.a, c.b), c.gcd) << c.a << " " << c.b;
}

}  // namespace
