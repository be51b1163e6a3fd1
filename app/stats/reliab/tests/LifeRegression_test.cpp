// The per-value routines of the regression with life data: the five residuals,
// the coefficient limits, the middle percent of the relation plot, the
// temperature ticks and the distribution of the standardized residuals.
//
// Expected values: the Weibull rows from R 4.2 survival::survreg of the data of
// transcript lifereg_weibull (residuals by the formulas in R: S = exp(-exp(z)),
// a = log(-log(S/2)), c = -log S, the martingale-form deviance residual); the
// normal and logistic rows from R's pnorm/qnorm and plogis/qlogis; the limits
// and ticks by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "qvxconsts.h"
#include "stats/reliab/LifeDistributions.h"
#include "stats/reliab/LifeRegression.h"

namespace liferegression_test {

class LifeRegressionTest : public worktest::WorkAreaTest {};

TEST_F(LifeRegressionTest, FiveResidualsOfExactAndRightCensoredValues) {
  const double sigmaW = 0.1578072425;
  struct Case {
    const char* what;
    INT4 dist, kind;
    double y, mu, sigma;
    double r, z, a, c, d;
  } cases[] = {
      // survreg's rows 1 (exact) and 12 (right censored at 250).
      {"Weibull exact", kLdWeibull, kCensExact, std::log(1200.0), std::log(1200.0) + 0.033684, sigmaW, -0.033684,
       -0.213449, -0.213449, 0.807794, 0.206118},
      {"Weibull right censored", kLdWeibull, kCensRight, std::log(250.0), std::log(250.0) - 0.116651, sigmaW,
       0.116651, 0.739197, 1.025110, 2.094254, -2.046584},
      // z = 0.5: S = 0.3085375, c = 1.1759118 > 1, so d is negative.
      {"normal exact", kLdNormal, kCensExact, 1.0, 0.0, 2.0, 1.0, 0.5, 0.5, 1.1759117616, -0.1665409715},
      {"normal right censored", kLdNormal, kCensRight, 1.0, 0.0, 2.0, 1.0, 0.5, 1.0182955160, 1.1759117616,
       -1.5335656240},
      // z = -1.5: S = 0.8175745, c = 0.2014133 < 1, so d is positive when exact.
      {"logistic exact", kLdLogistic, kCensExact, -3.0, 0.0, 2.0, -3.0, -1.5, -1.5, 0.2014132780, 1.2679192801},
      {"logistic right censored", kLdLogistic, kCensRight, -3.0, 0.0, 2.0, -3.0, -1.5, 0.3689811354, 0.2014132780,
       -0.6346861870},
  };
  for (const Case& c : cases) {
    const LifeResiduals r = LRRESID(c.y, c.mu, c.dist, 1, c.kind, c.sigma);
    EXPECT_NEAR(r.r, c.r, 2e-6) << c.what;
    EXPECT_NEAR(r.z, c.z, 2e-5) << c.what;
    EXPECT_NEAR(r.a, c.a, 2e-5) << c.what;
    EXPECT_NEAR(r.c, c.c, 2e-5) << c.what;
    EXPECT_NEAR(r.d, c.d, 2e-5) << c.what;
  }
}

TEST_F(LifeRegressionTest, MissingValueGivesMissingResiduals) {
  const LifeResiduals r = LRRESID(kMissingValue, 1.0, kLdWeibull, 1, kCensInterval, 0.5);
  for (double v : {r.r, r.z, r.a, r.c, r.d}) EXPECT_EQ(v, kMissingValue);
}

TEST_F(LifeRegressionTest, WithoutScaleTheStandardizedResidualIsTheResidual) {
  // Exponential: z = r; S = exp(-exp(0.5)), c = exp(0.5).
  const LifeResiduals r = LRRESID(2.5, 2.0, kLdExponential, 0, kCensExact, 1.0);
  EXPECT_DOUBLE_EQ(r.z, 0.5);
  EXPECT_NEAR(r.c, std::exp(0.5), 1e-12);
}

TEST_F(LifeRegressionTest, CoefficientLimits) {
  double lo = 0.0, hi = 0.0;
  // The estimated scale: on the log scale, w = 1.96 x 0.1 / 0.5 = 0.392.
  LRCOEFLIM(3, 3, 1, 0, 0.5, 1.96, 0.1, lo, hi);
  EXPECT_NEAR(lo, 0.3378520570, 1e-9);
  EXPECT_NEAR(hi, 0.7399688557, 1e-9);
  // A coefficient, a held scale and a distribution without scale: estimate +- zc se.
  const struct {
    INT4 row, last, scaleFlag, fixed;
  } linear[] = {{1, 3, 1, 0}, {3, 3, 1, 1}, {2, 2, 0, 0}};
  for (const auto& c : linear) {
    LRCOEFLIM(c.row, c.last, c.scaleFlag, c.fixed, 2.0, 1.96, 0.5, lo, hi);
    EXPECT_DOUBLE_EQ(lo, 1.02);
    EXPECT_DOUBLE_EQ(hi, 2.98);
  }
  LRCOEFLIM(1, 3, 1, 0, 2.0, 1.96, kMissingValue, lo, hi);
  EXPECT_EQ(lo, kMissingValue);
  EXPECT_EQ(hi, kMissingValue);
}

TEST_F(LifeRegressionTest, MiddlePercentGetsTheSingleBand) {
  const struct {
    std::vector<double> percents;
    INT4 line;
  } cases[] = {{{0.1, 0.5, 0.9}, 2}, {{0.1, 0.9}, 1}, {{0.9, 0.1}, 2}, {{0.5}, 1}, {{0.9, 0.5, 0.1, 0.3}, 4}};
  for (const auto& c : cases) EXPECT_EQ(LRMIDPCT(c.percents), c.line);
}

TEST_F(LifeRegressionTest, TemperatureTicks) {
  // 25 to 150: step 125/4 = 31.25 cut to one digit, 30; the first tick 25 cut
  // to one digit, 20; ticks while below 150.
  const std::vector<LifeTick> ticks = LRTEMPTICKS(3, 25.0, 150.0);
  const double values[] = {20, 50, 80, 110, 140, 170};
  const char* labels[] = {"20", "50", "80", "110", "140", "170"};
  ASSERT_EQ(ticks.size(), 6u);
  for (size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_DOUBLE_EQ(ticks[i].probability, values[i]);
    EXPECT_EQ(ticks[i].label, labels[i]);
    EXPECT_NEAR(ticks[i].coordinate, -11604.83 / (values[i] + 273.16), 1e-9);
  }
  // Inverse temperature: the position is -1/(t + 273.16).
  const std::vector<LifeTick> inverse = LRTEMPTICKS(4, 10.0, 40.0);
  ASSERT_EQ(inverse.size(), 6u);  // 10 17 24 31 38 45
  EXPECT_DOUBLE_EQ(inverse.back().probability, 45.0);
  EXPECT_NEAR(inverse.front().coordinate, -1.0 / 283.16, 1e-12);
}

TEST_F(LifeRegressionTest, StandardizedResidualDistribution) {
  const INT4 expected[] = {1, 1, 1, 4, 4, 7, 7, 7, 7};
  for (INT4 code = 1; code <= 9; ++code) EXPECT_EQ(LRRESDIST(code), expected[code - 1]) << code;
}

}  // namespace liferegression_test
