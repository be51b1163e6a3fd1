// Rounding to integers, the tolerant equality test and twice the symmetric
// binomial probability.
#include <gtest/gtest.h>

#include <cmath>

#include "compute/NumericUtils.h"
#include "kernel_test_support.h"

namespace {

class NumericUtilsTest : public kerneltest::KernelTest {};

TEST_F(NumericUtilsTest, FloorAndCeiling) {
  const struct {
    double x;
    INT4 floor, ceiling;
  } cases[] = {
      {-2.0, -2, -2},  {-2.5, -3, -2}, {2.7, 2, 3},   {2.0, 2, 2},  {2.1, 2, 3}, {-2.7, -3, -2},
      {0.0, 0, 0},     {-0.0, 0, 0},   {-1e-300, -1, 0},              {1e-300, 0, 1},
      // Beyond the 32-bit range the results stop at its ends.
      {3e9, 2147483647, 2147483647}, {-3e9, -2147483647 - 1, -2147483647 - 1},
      {-2147483648.5, -2147483647 - 1, -2147483647 - 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IFLOOR(c.x), c.floor) << "x = " << c.x;
    EXPECT_EQ(ICEIL(c.x), c.ceiling) << "x = " << c.x;
  }
}

TEST_F(NumericUtilsTest, IntrndTruncatesWithARelativeTolerance) {
  const struct {
    double x;
    INT4 n;
  } cases[] = {
      {3.9999999999995, 4}, {2.9999999999999, 3}, {-2.9999999999999, -3}, {3.5, 3},     {-3.5, -3},
      {2.5, 2},             {-2.5, -2},           {3.999999999, 3},         {0.0, 0},     {2147000000.0, 2147000000},
      {-2147000000.0, -2147000000},
  };
  for (const auto& c : cases) EXPECT_EQ(INTRND(c.x), c.n) << "x = " << c.x;
  ExpectNothingReported();
}

TEST_F(NumericUtilsTest, IntrndBeyondTheIntegerLimitIsAnInternalError) {
  for (double x : {2147000001.0, -3.0e9, 1e300}) {
    Clear();
    EXPECT_EQ(INTRND(x), 0) << "x = " << x;
    ExpectInternalError("235200");
  }
}

TEST_F(NumericUtilsTest, NearlyEqual) {
  const struct {
    double a, b;
    MBOOL equal;
  } cases[] = {
      {1.0, 1.0 + 5e-13, 1}, {1.0, 1.0 + 2e-12, 0}, {0.0, 5e-31, 1}, {0.0, 2e-30, 0},
      {-1e6, -1e6 - 5e-7, 1}, {-1e6, -1e6 - 2e-6, 0}, {3.0, 3.0, 1},  {1.0, -1.0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mIsNearlyEqual(c.a, c.b), c.equal) << c.a << " vs " << c.b;
    EXPECT_EQ(mIsNearlyEqual(c.b, c.a), c.equal) << c.b << " vs " << c.a;
  }
}

TEST_F(NumericUtilsTest, TwiceTheSymmetricBinomialProbability) {
  // Exact rational arithmetic in Python, rounded once to a double:
  // float(Fraction(2 * comb(n, k), 2 ** n)). The running product keeps 64-bit
  // digits over at most n/2 steps, so the result is within 2 units of 1e-16.
  const struct {
    INT4 n, k;
    double p;
  } cases[] = {
      {10, 0, 0.001953125},   {10, 10, 0.001953125},           {10, 5, 0.4921875},
      {0, 0, 2.0},            {1, 0, 1.0},                     {25, 7, 0.028651952743530273},
      {25, 18, 0.028651952743530273},                          {101, 50, 0.157617901492256},
      {2000, 1000, 0.03567802229170864},                       {1000, 3, 3.1015523139164874e-293},
      {1060, 0, 1.61895e-319},  // 2^-1059, below the normal range of doubles
  };
  for (const auto& c : cases) EXPECT_NEAR(BINPROB2(c.n, c.k), c.p, 4e-16 * c.p) << c.n << ", " << c.k;
}

}  // namespace
