// The probability utilities against independent values: mpmath 1.3 at 30 digits
// (incomplete beta and gamma ratios, the noncentral t by integration over the
// chi-square, the noncentral F and chi-square as Poisson mixtures, roots by
// findroot), with the R expression each one stands for. The quantiles come from a
// root search that stops within 1E-13 of the bracket; the kernels under them are
// good to about 1E-10 relatively, hence the tolerances.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "interp/RandomNumbers.h"
#include "qvxconsts.h"
#include "stats/basic/distrib/ProbabilityUtilities.h"

namespace {

void ExpectRelative(double expected, double actual, double tolerance) {
  EXPECT_NEAR(actual, expected, tolerance * std::fabs(expected)) << "expected " << expected;
}

TEST(ProbabilityUtilities, ExactTwoSidedBinomialPValueOrdersOutcomesByDeviance) {
  struct Case {
    INT4 x, n;
    double p, expected;
  };
  const Case cases[] = {
      {3, 20, 0.3, 0.15504870183507447},  // sum(dbinom(k, 20, .3)[D(k) >= D(3)])
      {2, 10, 0.5, 0.109375},             // 2 * pbinom(2, 10, .5)
      {5, 10, 0.5, 1.0},                  // the centre
      {3, 10, 0.3, 1.0},                  // x/n = p
      {0, 10, 0.7, 5.9049e-06},           // dbinom(0, 10, .7) alone
  };
  for (const Case& c : cases) ExpectRelative(c.expected, mBinomialPValue(c.x, c.n, c.p, 0), 1e-10);
}

TEST(ProbabilityUtilities, OneSidedBinomialTailsAndTheirEnds) {
  ExpectRelative(0.10708680450373100, mBinomialPValue(3, 20, 0.3, -1), 1e-10);  // pbinom(3, 20, .3)
  ExpectRelative(0.96451686770153132, mBinomialPValue(3, 20, 0.3, 1), 1e-10);  // 1 - pbinom(2, 20, .3)
  EXPECT_EQ(mBinomialCdf(-1, 10, 0.4, 0), 0.0);
  EXPECT_EQ(mBinomialCdf(10, 10, 0.4, 0), 1.0);
  EXPECT_EQ(mBinomialCdf(0, 10, 0.4, 1), 1.0);
}

TEST(ProbabilityUtilities, TPValueSelectsTheTail) {
  const double upper = 0.036694017385370183;  // 1 - pt(2, 10)
  ExpectRelative(upper, mTDistPValue(2.0, 10.0, 1), 1e-10);
  ExpectRelative(1.0 - upper, mTDistPValue(2.0, 10.0, -1), 1e-10);
  ExpectRelative(2.0 * upper, mTDistPValue(2.0, 10.0, 0), 1e-10);
  ExpectRelative(2.0 * upper, mTDistPValue(-2.0, 10.0, 0), 1e-10);
  ExpectRelative(0.087240285293232117, mTDistPValue(-1.5, 7.5, -1), 1e-10);  // pt(-1.5, 7.5)
  EXPECT_EQ(mTDistPValue(kMissingValue, 10.0, 0), kMissingValue);
}

TEST(ProbabilityUtilities, QuantilesMatchIndependentRoots) {
  struct Case {
    const char* r;
    double expected, actual;
  };
  const Case cases[] = {
      {"qf(.95, 3, 10)", 3.7082648190468445, mFDistCritValue(0.05, 3, 10)},
      {"qf(.99, 2, 5)", 13.273933612004831, mFDistCritValue(0.01, 2, 5)},
      {"qt(.9, 10, 2)", 3.7466335702633490, mNoncentralTDistInverse(0.9, 10.0, 2.0)},
      {"qt(.25, 6, -1.5)", -2.4216930292125900, mNoncentralTDistInverse(0.25, 6.0, -1.5)},
      {"qf(.5, 3, 10, 4)", 2.1521687707655926, mNoncentralFDistInverse(0.5, 3.0, 10.0, 4.0)},
      {"qchisq(.5, 4, 3)", 6.1267615219203749, mNoncentralChiSqInverse(0.5, 4.0, 3.0)},
      {"qchisq(.95, 2, 10)", 24.344150014719881, mNoncentralChiSqInverse(0.95, 2.0, 10.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    ExpectRelative(c.expected, c.actual, 1e-8);
  }
  double byReference = 0.0;
  mFNoncentralChiSqInverse(0.5, 4.0, 3.0, byReference);
  ExpectRelative(6.1267615219203749, byReference, 1e-8);
}

// Quantiles of the t with 10 degrees of freedom and noncentralities from 1E+5 to
// 1.3E+8, where the search took 12 s at 1E+6 and minutes at 1E+8: the roots of
// P(T <= t) = p found by mpmath's secant search on an integration of
// Phi(t sqrt(u/10) - delta) over the chi-square(10) density of u at 30 digits
// (ref_large_ncp.py beside the kernels' tests). The median tends to 1.0346282
// times the noncentrality.
TEST(ProbabilityUtilities, TQuantilesOfLargeNoncentralities) {
  const double cases[][3] = {
      {0.5, 1e5, 103462.81833519619},     {0.5, 1e6, 1034628.1833694677},   {0.5, 1e7, 10346281.833696429},
      {0.5, 1e8, 103462818.33696446},     {0.5, 1.3e8, 134501663.83805379},
  };
  for (const auto& c : cases) ExpectRelative(c[2], mNoncentralTDistInverse(c[0], 10.0, c[1]), 1e-10);
}

// A noncentrality too large for the distribution function's series has no
// quantile: missing, not a search over cut-short sums.
TEST(ProbabilityUtilities, TQuantileOfANoncentralityTooLargeToSumIsMissing) {
  for (double p : {0.01, 0.5, 0.9}) {
    EXPECT_EQ(mNoncentralTDistInverse(p, 3.0, 1.0E20), kMissingValue) << p;
    EXPECT_EQ(mNoncentralTDistInverse(p, 3.0, -1.0E10), kMissingValue) << p;
  }
}

// The central t of 0.3 degrees of freedom against R 4.2's qt, printed with
// sprintf("%.17g"): below p = 0.5 qt(p, 0.3); above it -qt(1 - p, 0.3), 1 - p
// formed exactly in doubles (R's qt(p) itself drifts by up to 1E-6 there); pt
// gives p back from each to 1E-14. Far out P(T <= t) ~ |t|^-0.3, so the search's
// 1E-12 on the tail probability allows 4E-12 on t.
TEST(ProbabilityUtilities, CentralTQuantilesOfFractionalDegreesOfFreedomReachBothFarTails) {
  struct Case {
    double p, t;
  };
  const Case cases[] = {
      {1e-10, -6.478785425830867e+31},            // qt(1e-10, 0.3)
      {1e-6, -3.0071858087910441e+18},
      {0.025, -6582.0356994007961},
      {0.5, 0.0},                                 // the centre, by symmetry
      {0.975, 6582.0356994007961},                // -qt(1 - 0.975, 0.3)
      {1.0 - 1e-6, 3.0071858085026857e+18},       // -qt(1.0000000000287557e-06, 0.3)
      {1.0 - 1e-10, 6.4787836389740896e+31},      // -qt(1.000000082740371e-10, 0.3)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    const double t = mNoncentralTDistInverse(c.p, 0.3, 0.0);
    if (c.t == 0.0) EXPECT_EQ(t, 0.0);
    else ExpectRelative(c.t, t, 1e-10);
  }
  ExpectRelative(2.5705818356363137, mNoncentralTDistInverse(0.975, 5.0, 0.0), 1e-12);  // qt(.975, 5)
}

TEST(ProbabilityUtilities, RandomBaseRoundTripRestoresTheGenerator) {
  SETBASE(777.0);
  std::array<double, 5> plain{};
  mFillUniformRandoms(5, plain.data());

  SETBASE(777.0);
  std::array<double, 2> first{};
  mFillUniformRandoms(2, first.data());
  const double before = mSetRandomBase(4242.0);
  std::array<double, 4> seeded{};
  mFillUniformRandoms(4, seeded.data());
  mSetRandomBase(before);
  std::array<double, 3> rest{};
  mFillUniformRandoms(3, rest.data());

  EXPECT_EQ(first[0], plain[0]);
  EXPECT_EQ(first[1], plain[1]);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rest[i], plain[2 + i]) << i;
  // The seed gives its own sequence again.
  mSetRandomBase(4242.0);
  std::array<double, 4> again{};
  mFillUniformRandoms(4, again.data());
  EXPECT_EQ(again, seeded);
  for (double v : seeded) {
    EXPECT_GT(v, 0.0);
    EXPECT_LT(v, 1.0);
  }
}

}  // namespace
