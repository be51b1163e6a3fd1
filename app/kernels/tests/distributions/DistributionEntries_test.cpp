// The distribution entries that the computation support's tail probabilities
// call: the normal quantile (AS 241) and tail area (AS 66), the chi-square entry,
// the F distribution function, the combined beta/F routine and the incomplete beta
// ratio's argument checks. Reference values from R 4.2 (Debian's r-base-core),
// printed with sprintf("%.17g", ...), where not said otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "kernels/BetaFDistribution.h"
#include "kernels/DistributionEntries.h"
#include "kernels/FDistribution.h"
#include "kernels/IncompleteBeta.h"
#include "kernels/NormalQuantile.h"
#include "kernels/NormalTail.h"
#include "kernels/tests/kernel_test_support.h"

namespace {

using kerneltest::kMissing;

class DistributionEntriesTest : public kerneltest::KernelTest {};

// The chi-square and F functions rest on TOMS 654 and 708 (about 1e-14 relative);
// 1e-12 relative, and a few units of 1e-16 absolute for a side formed as 1 minus
// the other, leaves room for the summing of mixtures.
double Tolerance(double expected) { return 1e-12 * std::fabs(expected) + 4.4e-16; }

TEST_F(DistributionEntriesTest, NormalQuantileByAS241) {
  // R: qnorm(p). AS 241 is accurate to about 1 part in 1e16; 1e-15 relative
  // allows for the rounding of its rational functions.
  const struct {
    double p, z;
  } cases[] = {
      {1e-300, -37.047096299361201}, {1e-20, -9.2623400897984052}, {0.001, -3.0902323061678132},
      {0.025, -1.9599639845400538},  {0.3, -0.52440051270804067},  {0.5, 0},
      {0.8, 0.84162123357291441},    {0.975, 1.9599639845400536},  {1 - 1e-12, 7.0344869100478356},
  };
  for (const auto& c : cases) {
    double z = 1.0;
    INVNORMAL(c.p, z);
    EXPECT_NEAR(z, c.z, 1e-15 * std::fabs(c.z)) << "p = " << c.p;
  }
  for (double p : {0.0, 1.0, -0.5, 1.5}) {
    double z = 0.0;
    INVNORMAL(p, z);
    EXPECT_EQ(z, kMissing) << "p = " << p;
  }
}

TEST_F(DistributionEntriesTest, NormalIntegralByAS66) {
  // R: pnorm(x) and pnorm(x, lower.tail = FALSE). AS 66's rational functions
  // carry their published coefficients and are good to 1.5e-8 absolute.
  const struct {
    double x, lower, upper;
  } cases[] = {
      {-18, 9.7409489189371508e-73, 1},
      {-8, 6.2209605742717849e-16, 0.99999999999999933},
      {-3, 0.0013498980316300946, 0.9986501019683699},
      {-1.3, 0.096800484585610344, 0.9031995154143897},
      {-1.28, 0.10027256795444206, 0.89972743204555794},
      {-0.5, 0.30853753872598694, 0.69146246127401301},
      {0, 0.5, 0.5},
      {1, 0.84134474606854293, 0.15865525393145705},
      {1.28, 0.89972743204555794, 0.10027256795444206},
      {5, 0.99999971334842808, 2.8665157187919391e-07},
      {7, 0.99999999999872013, 1.2798125438858352e-12},
      {18.66, 1, 5.2365606056071948e-78},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(cdflib::NORMTAIL(c.x, 0), c.lower, 1.5e-8) << "x = " << c.x;
    EXPECT_NEAR(cdflib::NORMTAIL(c.x, 1), c.upper, 1.5e-8) << "x = " << c.x;
  }
  // Beyond 7 the far side of the lower integral is taken as 0, beyond 18.66 the
  // upper tail too (R: pnorm(7.5, lower.tail = FALSE) is 3.2e-14).
  EXPECT_EQ(cdflib::NORMTAIL(7.5, 0), 1.0);
  EXPECT_EQ(cdflib::NORMTAIL(19.0, 1), 0.0);
  EXPECT_EQ(cdflib::NORMTAIL(-19.0, 0), 0.0);
}

TEST_F(DistributionEntriesTest, ChiSquareDistributionFunction) {
  // R: pchisq(x, df).
  const struct {
    double x, df, P;
  } central[] = {
      {3.841459, 1, 0.95000000534680429}, {0.001, 0.5, 0.16495975076841282},
      {0.001, 3, 8.4079190580461564e-06}, {10, 10, 0.55950671493478754},
      {150, 100, 0.99909606795764594},    {1200, 1000, 0.99998774405766933},
      {1e5, 1e5, 0.50059470810479334},
  };
  for (const auto& c : central) {
    EXPECT_NEAR(CHIDISTF(c.x, c.df, 0.0), c.P, Tolerance(c.P)) << "x = " << c.x << ", df = " << c.df;
  }
  // The Poisson mixture written out, since R's own noncentral routine stops at
  // 1e-12: j <- 0:5000; sum(dpois(j, ncp / 2) * pchisq(x, df + 2 * j)).
  const struct {
    double x, df, ncp, P;
  } noncentral[] = {
      {5, 3, 2, 0.59340518008315557},
      {30, 10, 12.5, 0.82253192064273895},
      {1100, 50, 1000, 0.78434715367149399},
  };
  for (const auto& c : noncentral) {
    EXPECT_NEAR(CHIDISTF(c.x, c.df, c.ncp), c.P, Tolerance(c.P)) << "x = " << c.x << ", ncp = " << c.ncp;
  }
  EXPECT_EQ(CHIDISTF(kMissing, 3.0, 0.0), kMissing);
  EXPECT_EQ(CHIDISTF(2e30, 3.0, 0.0), kMissing);
  EXPECT_EQ(CHIDISTF(0.0, 3.0, 0.0), 0.0);
  EXPECT_EQ(CHIDISTF(-4.0, 3.0, 1.0), 0.0);
  ExpectNothingReported();
}

TEST_F(DistributionEntriesTest, ChiSquareInternalChecks) {
  const struct {
    double df, ncp;
    const char* location;
  } cases[] = {
      {0.0, 0.0, "751800"},
      {-2.0, 0.0, "751800"},
      {3.0, -1.0, "752000"},
  };
  for (const auto& c : cases) {
    Clear();
    EXPECT_EQ(CHIDISTF(2.0, c.df, c.ncp), kMissing);
    ExpectInternalError(c.location, "CDF");
  }
}

TEST_F(DistributionEntriesTest, FDistributionFunction) {
  // R: pf(x, df1, df2).
  const struct {
    double x, df1, df2, P;
  } central[] = {
      {3.098391, 3, 20, 0.94999999004050717},
      {0.01, 5, 7, 4.5443184983153793e-05},
      {50, 2, 3, 0.99502920280009977},
      {1.05, 1000, 1e5, 0.86626504181481201},
      // Closed form for df1 = 2, whose y^(df2/2) R rounds less well than this:
      // -expm1(-5e5 * log1p(6e-6)).
      {3, 2, 1e6, 0.95021248354829668},
  };
  for (const auto& c : central) {
    EXPECT_NEAR(cdflib::NCFCDF(c.x, c.df1, c.df2, 0.0), c.P, Tolerance(c.P)) << "x = " << c.x;
  }
  // R's noncentral routine stops at 1e-9, so the mixture is written out:
  // y <- df1 * x / (df1 * x + df2); j <- 0:5000;
  // sum(dpois(j, ncp / 2) * pbeta(y, df1 / 2 + j, df2 / 2)).
  const struct {
    double x, df1, df2, ncp, P;
  } noncentral[] = {
      {2, 3, 20, 4, 0.47906954721703415},
      {1, 5, 10, 50, 1.4444938127520106e-06},
  };
  for (const auto& c : noncentral) {
    EXPECT_NEAR(cdflib::NCFCDF(c.x, c.df1, c.df2, c.ncp), c.P, Tolerance(c.P)) << "x = " << c.x;
  }
  // A noncentrality below 1e-10 counts as central; x <= 0 gives 0.
  EXPECT_EQ(cdflib::NCFCDF(2.0, 3.0, 20.0, 5e-11), cdflib::NCFCDF(2.0, 3.0, 20.0, 0.0));
  EXPECT_EQ(cdflib::NCFCDF(0.0, 3.0, 20.0, 0.0), 0.0);
  EXPECT_EQ(cdflib::NCFCDF(-1.0, 3.0, 20.0, 4.0), 0.0);
  // Degrees of freedom the beta ratio refuses: its status is not read, and its
  // results are 0.
  EXPECT_EQ(cdflib::NCFCDF(2.0, -3.0, 20.0, 0.0), 0.0);
}

TEST_F(DistributionEntriesTest, CombinedBetaFRoutineGivesTheFDistributionFunction) {
  double result = 0.0;
  INT4 fault = 9;
  BETAFDIST(2.0, 1, kFDistribution, 3.0, 20.0, 4.0, 0, result, fault);
  EXPECT_EQ(result, cdflib::NCFCDF(2.0, 3.0, 20.0, 4.0));
  EXPECT_EQ(fault, 0);
}

TEST_F(DistributionEntriesTest, BetaRatioEndsAndArgumentChecks) {
  const struct {
    double a, b, x, y;
    INT4 error;
    double w, w1;
  } cases[] = {
      {-1, 2, 0.5, 0.5, 1, 0, 0},     {2, -1, 0.5, 0.5, 1, 0, 0},  {0, 0, 0.5, 0.5, 2, 0, 0},
      {2, 3, -0.1, 1.1, 3, 0, 0},     {2, 3, 0.5, 1.5, 4, 0, 0},   {2, 3, 0.5, 0.6, 5, 0, 0},
      {0, 3, 0.0, 1.0, 6, 0, 0},      {2, 0, 1.0, 0.0, 7, 0, 0},
      {2, 3, 0.0, 1.0, 0, 0, 1},      {2, 3, 1.0, 0.0, 0, 1, 0},   {0, 3, 0.4, 0.6, 0, 1, 0},
      {2, 0, 0.4, 0.6, 0, 0, 1},
  };
  for (const auto& c : cases) {
    double w = -1, w1 = -1;
    INT4 error = -1;
    cdflib::INCBETA(c.a, c.b, c.x, c.y, w, w1, error);
    EXPECT_EQ(error, c.error) << "a = " << c.a << ", b = " << c.b << ", x = " << c.x << ", y = " << c.y;
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(w1, c.w1);
  }
}

}  // namespace
