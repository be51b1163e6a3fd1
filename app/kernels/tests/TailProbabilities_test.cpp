// Tail probabilities and distribution wrappers on top of the distribution
// kernels. Reference values from R 4.2 (Debian's r-base-core), printed with
// sprintf("%.17g", ...), or from mpmath at 40 digits where so marked.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kernels/TailProbabilities.h"
#include "kernel_test_support.h"

namespace {

using kerneltest::kMissing;

class TailProbabilitiesTest : public kerneltest::KernelTest {};

// The normal integral is AS 66 with its published coefficients: 1.5e-8 absolute.
constexpr double kAS66 = 1.5e-8;

TEST_F(TailProbabilitiesTest, ChiSquareUpperTail) {
  // R: pchisq(x, df, lower.tail = FALSE). The routine returns 1 - P(X <= x); the
  // library's P is good to 1e-12 relative, so the tail to 1e-12 absolute.
  const struct {
    INT4 df;
    double x, tail;
  } cases[] = {
      {1, 3.841459, 0.049999994653195726},
      {2, 0.5, 0.77880078307140488},
      {10, 60, 3.6243009520614891e-09},
      {10000, 10300, 0.017638117447345399},
  };
  for (const auto& c : cases) EXPECT_NEAR(UPTAIL1(c.df, c.x), c.tail, 1e-12) << c.df << ", " << c.x;
  EXPECT_EQ(UPTAIL1(4, 0.0), 1.0);
  EXPECT_EQ(UPTAIL1(4, -3.0), 1.0);
  // A missing statistic (or anything above it) stays missing.
  EXPECT_EQ(UPTAIL1(3, kMissing), kMissing);
  EXPECT_EQ(UPTAIL1(3, 2e30), kMissing);
  ExpectNothingReported();
}

TEST_F(TailProbabilitiesTest, FUpperTail) {
  // R: pf(x, df1, df2, lower.tail = FALSE); tolerance as for UPTAIL1.
  const struct {
    INT4 df1, df2;
    double x, tail;
  } cases[] = {
      {3, 20, 3.098391, 0.050000009959492907},
      {4, 7, 0.2, 0.93051481747580567},
      {1, 100000, 1.5, 0.22067424690564605},
  };
  for (const auto& c : cases) EXPECT_NEAR(UPTAIL2(c.df1, c.df2, c.x), c.tail, 1e-12) << c.df1 << ", " << c.x;
}

TEST_F(TailProbabilitiesTest, FUpperTailOfAMissingStatisticIsMissing) {
  EXPECT_EQ(UPTAIL2(3, 20, kMissing), kMissing);
  EXPECT_EQ(UPTAIL2(3, 20, 5e30), kMissing);
  // mpmath: 1 - betainc(3/2, 10, 0, 6/26, regularized=True).
  EXPECT_NEAR(UPTAIL2(3, 20, 2.0), 0.14643880308662152, 1e-12);
  ExpectNothingReported();
}

TEST_F(TailProbabilitiesTest, NormalPValueForEachAlternative) {
  // R: pnorm(1.96), pnorm(1.96, lower.tail = FALSE), 2 * pnorm(-1.96).
  const struct {
    double z;
    INT4 alternative;
    double p;
  } cases[] = {
      {1.96, -1, 0.97500210485177963}, {1.96, 1, 0.024997895148220428}, {1.96, 0, 0.049995790296440856},
      {-1.96, 0, 0.049995790296440856}, {-1.96, 1, 0.97500210485177963},
  };
  for (const auto& c : cases) {
    double result = -1.0;
    NORMPV(c.z, c.alternative, result);
    EXPECT_NEAR(result, c.p, kAS66) << c.z << ", " << c.alternative;
  }
  double result = -1.0;
  NORMPV(0.0, 0, result);
  EXPECT_EQ(result, 1.0);
  EXPECT_EQ(CDFCALL(0.0), 0.5);
  ExpectNothingReported();
}

TEST_F(TailProbabilitiesTest, NormalPValueWithAnUnknownAlternativeIsAnInternalError) {
  double result = 123.0;
  NORMPV(1.96, 2, result);
  EXPECT_EQ(result, 123.0);
  ExpectInternalError("560800");
}

TEST_F(TailProbabilitiesTest, FDistributionFunctionThroughTheCombinedRoutine) {
  // mpmath: the central F as a beta ratio, the noncentral one as its Poisson
  // mixture (R: pf(2, 3, 20) and pf(2, 3, 20, ncp = 4)).
  EXPECT_NEAR(FCDF(2.0, 3.0, 20.0), 0.85356119691337851, 1e-13);
  EXPECT_NEAR(FCDFNC(2.0, 3.0, 20.0, 4.0), 0.47906954721703404, 1e-13);
  EXPECT_EQ(FCDFNC(2.0, 3.0, 20.0, 0.0), FCDF(2.0, 3.0, 20.0));
  EXPECT_EQ(FCDF(0.0, 3.0, 20.0), 0.0);
  ExpectNothingReported();
}

TEST_F(TailProbabilitiesTest, FDistributionFunctionChecksItsDegreesOfFreedom) {
  FCDF(2.0, 0.0, 5.0);
  ExpectInternalError("566800");
  Clear();
  FCDF(2.0, 5.0, -1.0);
  ExpectInternalError("567000");
  Clear();
  FCDF(2.0, 0.0, 0.0);  // both checks fire; the routine goes on after each
  ASSERT_EQ(Reports().size(), 2u);
  EXPECT_EQ(Reports()[0].location, "566800");
  EXPECT_EQ(Reports()[1].module, "MATHUTIL");
  EXPECT_EQ(Reports()[1].location, "567000");
}

TEST_F(TailProbabilitiesTest, NormalDensity) {
  // R: dnorm(x, mean, sd); the exponential and the square root round to 4e-16.
  EXPECT_NEAR(NORMPDF(0.0, 0.0, 1.0), 0.3989422804014327, 4e-16);
  EXPECT_NEAR(NORMPDF(12.0, 0.0, 1.0), 2.1463837356630605e-32, 4e-16 * 2.15e-32);
  EXPECT_NEAR(NORMPDF(3.0, 1.0, 0.5), 0.00026766045152977074, 4e-16 * 2.7e-4);
  EXPECT_EQ(NORMPDF(14.0, 0.0, 1.0), 0.0);  // e^-98 is below the underflow limit
  ExpectNothingReported();
}

TEST_F(TailProbabilitiesTest, NormalDistributionFunction) {
  // R: pnorm(1, 0, 2) and pnorm(-4, 2, 1.5).
  EXPECT_NEAR(NORMCDF(1.0, 0.0, 2.0), 0.69146246127401301, kAS66);
  EXPECT_NEAR(NORMCDF(-4.0, 2.0, 1.5), 3.1671241833119924e-05, kAS66);
  ExpectNothingReported();
}

TEST_F(TailProbabilitiesTest, AStandardDeviationNotAboveZeroGivesMissing) {
  for (double sd : {0.0, -0.0, -2.0}) {
    EXPECT_EQ(NORMPDF(1.0, 0.0, sd), kMissing) << sd;
    EXPECT_EQ(NORMCDF(1.0, 0.0, sd), kMissing) << sd;
  }
  ExpectNothingReported();
}

TEST_F(TailProbabilitiesTest, ResultsAtOrAboveTheMissingValueAreInternalErrors) {
  // The density's exponential is never above 0 for a real z; a NaN is the one
  // argument that slips past it.
  NORMPDF(std::numeric_limits<double>::quiet_NaN(), 0.0, 1.0);
  ExpectInternalError("169400");
}

TEST_F(TailProbabilitiesTest, TwiceTheSymmetricBinomialProbability) {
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
