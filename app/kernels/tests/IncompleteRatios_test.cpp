// The distribution library's incomplete gamma ratios P(a, x) and Q(a, x), on both
// sides of its switch between the series (x < a + 1) and the continued fraction,
// for small, middling and large shapes and far into the upper tail.
//
// Reference values: Python's mpmath 1.3 at 40 digits,
//   gammainc(a, 0, x, regularized=True) and gammainc(a, x, inf, regularized=True),
// rounded to 17 significant digits.
#include <gtest/gtest.h>

#include <cmath>

#include "kernels/IncompleteRatios.h"

namespace {

// Double precision less a few roundings of the Stirling and deviance terms: 1e-13
// relative, and two units of 1e-16 absolute for the side formed as 1 minus the other.
double Tolerance(double expected) { return 1e-13 * std::fabs(expected) + 2.2e-16; }

TEST(IncompleteRatios, GammaRatioMatchesReferenceValues) {
  const struct {
    double a, x, P, Q;
  } cases[] = {
      // series: x < a + 1
      {0.01, 0.001, 9.3857065252612899e-1, 6.1429347473871015e-2},
      {0.3, 0.5, 8.1381180467439267e-1, 1.8618819532560733e-1},
      {0.5, 0.1, 3.4527915398142298e-1, 6.5472084601857702e-1},
      {1, 1, 6.3212055882855768e-1, 3.6787944117144232e-1},
      {2.5, 1, 1.5085496391539036e-1, 8.4914503608460964e-1},
      {3, 3, 5.7680991887315648e-1, 4.2319008112684352e-1},
      {7.5, 3, 2.0252253282186635e-2, 9.7974774671781337e-1},
      {20, 0.5, 2.4354654299253143e-25, 1.0},
      {50, 40, 7.0335066659394954e-2, 9.2966493334060505e-1},
      {100, 99, 4.7330433039946099e-1, 5.2669566960053901e-1},
      {1000, 900, 5.4990226571178292e-4, 9.9945009773428822e-1},
      {1e5, 1e5, 5.0042052211036518e-1, 4.9957947788963482e-1},
      // continued fraction: x >= a + 1
      {0.5, 2, 9.5449973610364159e-1, 4.5500263896358414e-2},
      {50, 60, 9.1559331890630817e-1, 8.440668109369183e-2},
      {100, 101, 5.5289629343451125e-1, 4.4710370656548875e-1},
      {1000, 1100, 9.9894067674607002e-1, 1.0593232539299773e-3},
      {2, 30, 9.9999999999709914e-1, 2.9008631203404541e-12},
      {0.1, 40, 1.0, 1.5797414197837043e-20},
      {2, 50, 1.0, 9.8366242246159807e-21},
  };
  for (const auto& c : cases) {
    double p = -1.0, q = -1.0;
    ASSERT_TRUE(distrib::GammaRatio(c.a, c.x, p, q)) << "a = " << c.a << ", x = " << c.x;
    EXPECT_NEAR(p, c.P, Tolerance(c.P)) << "a = " << c.a << ", x = " << c.x;
    EXPECT_NEAR(q, c.Q, Tolerance(c.Q)) << "a = " << c.a << ", x = " << c.x;
  }
}

TEST(IncompleteRatios, GammaRatioAtTheEnds) {
  const struct {
    double x, P, Q;
  } cases[] = {{0.0, 0.0, 1.0}, {-3.0, 0.0, 1.0}, {INFINITY, 1.0, 0.0}};
  for (const auto& c : cases) {
    double p = -1.0, q = -1.0;
    ASSERT_TRUE(distrib::GammaRatio(2.0, c.x, p, q)) << "x = " << c.x;
    EXPECT_EQ(p, c.P) << "x = " << c.x;
    EXPECT_EQ(q, c.Q) << "x = " << c.x;
  }
}

}  // namespace
