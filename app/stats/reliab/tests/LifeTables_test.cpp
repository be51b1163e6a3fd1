// The parameter display, the characteristics, the Weibull conversion, the
// decimals of the tables and the plotting positions, against the hand values their
// definitions give (Weibull mu = ln 100, sigma = 0.5: shape 2, mean 100 Gamma(1.5),
// ...; plotting positions i/N, (i - 0.5)/N, i/(N + 1), (i - 0.375)/(N + 0.25)).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "qvxconsts.h"
#include "stats/reliab/LifeDistributions.h"
#include "stats/reliab/LifeTables.h"
#include "stats/reliab/MaxLikelihood.h"
#include "stats/reliab/PlotPositions.h"
#include "stats/reliablogistic/LifeOutput.h"

namespace lifetables_test {

class LifeTablesTest : public worktest::WorkAreaTest {};

TEST_F(LifeTablesTest, WeibullShapeAndScaleWithTheirLimits) {
  const double theta[2] = {std::log(100.0), 0.5}, se[2] = {0.1, 0.05};
  double e = 0.0, s = 0.0, lo = 0.0, hi = 0.0;
  PARMDISP(kLdWeibull, 1, 2, 0, theta, se, e, s);
  EXPECT_NEAR(e, 2.0, 1e-14);
  EXPECT_NEAR(s, 0.2, 1e-14);
  PARMCI(kLdWeibull, 1.959963984540054, 1, 0, theta, se, lo, hi);
  EXPECT_NEAR(lo, 2.0 * std::exp(-1.959963984540054 * 0.1), 1e-12);  // 1.645...
  EXPECT_NEAR(hi, 2.0 * std::exp(1.959963984540054 * 0.1), 1e-12);   // 2.433...
  PARMDISP(kLdWeibull, 2, 2, 0, theta, se, e, s);
  EXPECT_NEAR(e, 100.0, 1e-10);
  EXPECT_NEAR(s, 10.0, 1e-10);
  PARMDISP(kLdExponential, 1, 1, 0, theta, se, e, s);
  EXPECT_EQ(e, 1.0);
  EXPECT_EQ(s, kMissingValue);
}

TEST_F(LifeTablesTest, CharacteristicsOfTheDistributions) {
  const double weibull[2] = {std::log(100.0), 0.5};
  const LifeCharacteristics w = CHARDIST(0, kLdWeibull, weibull, 2);
  EXPECT_NEAR(w.mean, 100.0 * std::tgamma(1.5), 1e-9);                              // 88.62...
  EXPECT_NEAR(w.sd, 100.0 * std::sqrt(1.0 - std::pow(std::tgamma(1.5), 2)), 1e-9);  // 46.33...
  EXPECT_NEAR(w.median, 100.0 * std::sqrt(std::log(2.0)), 1e-9);                    // 83.25...
  const double ev[2] = {0.0, 1.0};
  EXPECT_EQ(CHARDIST(0, kLdExtremeValue, ev, 2).mean, -0.5772);
  const double ll[2] = {0.0, 0.6};
  const LifeCharacteristics l = CHARDIST(0, kLdLoglogistic, ll, 2);
  EXPECT_NEAR(l.mean, std::tgamma(1.6) * std::tgamma(0.4), 1e-9);
  EXPECT_EQ(l.sd, kMissingValue);
}

// Moments that cannot be formed leave the characteristic missing (printed "*"):
// Weibull sigma 20.42 (shape 0.049) needs Gamma(41.84), ln 113.4 beyond EXPMIS's
// 86, while Gamma(21.42) (ln 43.6) still gives the mean. A sigma of 1E-9 leaves
// only rounding in Gamma(1 + 2s) - Gamma(1 + s)^2 (the true variance is about
// 1.6E-18): never the root of a negative number.
TEST_F(LifeTablesTest, MomentsBeyondRangeLeaveTheCharacteristicMissing) {
  const double weibull[2] = {std::log(0.00575), 20.42};
  const LifeCharacteristics w = CHARDIST(0, kLdWeibull, weibull, 2);
  EXPECT_NEAR(w.mean, 0.00575 * std::tgamma(21.42), 1e-6 * w.mean);  // 4.98E+16
  EXPECT_EQ(w.sd, kMissingValue);
  const double tiny[2] = {0.0, 1.0e-9};
  for (INT4 dist : {kLdWeibull, kLdLoglogistic}) {
    const double sd = CHARDIST(0, dist, tiny, 2).sd;
    EXPECT_TRUE(sd == kMissingValue || (sd >= 0.0 && sd < 1e-6)) << dist << " " << sd;
  }
}

TEST_F(LifeTablesTest, ExtremeValueFitConvertsToWeibullAndExponential) {
  MLEstimate e;
  e.theta = {0.0, 0.5};
  e.stdErr = {0.1, 0.05};
  e.varCov = {0.01, 0.002, 0.0025};
  e.m = 2;
  std::vector<double> t, se, vc;
  WBLCONV(kLdWeibull, 2, 0, e, t, se, vc);
  EXPECT_NEAR(t[0], 2.0, 1e-15);
  EXPECT_NEAR(t[1], 1.0, 1e-15);
  EXPECT_NEAR(se[0], 4.0 * 0.05, 1e-15);
  EXPECT_NEAR(se[1], 0.1, 1e-15);
  EXPECT_NEAR(vc[1], -0.002 / 0.25, 1e-15);
  MLEstimate x;
  x.theta = {std::log(50.0)};
  x.stdErr = {0.2};
  x.varCov = {0.04};
  x.m = 1;
  WBLCONV(kLdExponential, 1, 0, x, t, se, vc);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_NEAR(t[0], 50.0, 1e-12);
  EXPECT_NEAR(se[0], 10.0, 1e-12);
  EXPECT_NEAR(vc[0], 100.0, 1e-10);
}

TEST_F(LifeTablesTest, DecimalsOfTheTables) {
  struct Case {
    double x;
    INT4 decimals;
  };
  const Case cases[] = {{0.5, 4}, {0.9, 4}, {2.5, 4}, {123.456, 4}, {0.05, 5}, {0.005, 6},
                        {0.0, 6}, {1.0, 3}, {12345.6, 2}, {kMissingValue, 0}};
  for (const Case& c : cases) {
    INT4 d = -1;
    LIFEDEC(c.x, 7, d);
    EXPECT_EQ(d, c.decimals) << c.x;
  }
  std::vector<double> standard;
  for (int k = 1; k <= 9; ++k) standard.push_back(k * 0.01), standard.push_back(k * 0.1), standard.push_back(0.9 + k * 0.01);
  EXPECT_EQ(PCTDECS(standard, 0.0), 0);
  EXPECT_EQ(PCTDECS({0.001, 0.125}, 0.0), 1);
  EXPECT_EQ(PCTUNIQ({0.5, 0.5 + 1e-15, 0.2}).size(), 2u);
}

TEST_F(LifeTablesTest, PlottingPositionsOfTheFourRulesAndThreeTieRules) {
  std::vector<double> times(10), counts(10, 1.0);
  std::vector<INT4> kinds(10, kCensExact);
  for (int i = 0; i < 10; ++i) times[i] = i + 1.0;
  struct Case {
    INT4 method;
    double (*p)(int i);
  };
  const Case cases[] = {{2, [](int i) { return i < 10 ? i / 10.0 : 0.9 + 0.9 * 0.1; }},
                        {1, [](int i) { return (i - 0.5) / 10.0; }},
                        {3, [](int i) { return i / 11.0; }},
                        {4, [](int i) { return (i - 0.375) / 10.25; }}};
  for (const Case& c : cases) {
    ScratchVector<double> prob(10);
    std::vector<double> z(10);
    double lo = 0.0, hi = 0.0;
    PLOTPROB(kLdNormal, c.method, 1, 10, 10.0, kinds.data(), counts.data(), prob, z.data(), lo, hi);
    for (int i = 1; i <= 10; ++i) EXPECT_NEAR(prob[i - 1], c.p(i), 1e-12) << c.method << " " << i;
  }
  // Three tied failures at the first time among 10 units (Kaplan-Meier).
  const double tied[] = {3, 1, 1, 1, 1, 1, 1, 1};
  const INT4 tk[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  const struct {
    INT4 rule;
    std::vector<double> first;
  } ties[] = {{1, {0.1, 0.2, 0.3}}, {2, {0.2}}, {3, {0.3}}};
  for (const auto& t : ties) {
    ScratchVector<double> prob;
    std::vector<double> z(10);
    double lo = 0.0, hi = 0.0;
    PLOTPROB(kLdNormal, 2, t.rule, 8, 10.0, tk, tied, prob, z.data(), lo, hi);
    for (size_t i = 0; i < t.first.size(); ++i) EXPECT_NEAR(prob[i], t.first[i], 1e-12) << t.rule;
  }
}

// Points of the Turnbull and actuarial estimates at 1 - S; R: qnorm(c(0.2, 0.3,
// 0.5, 0.625, 0.8125)) and log(-log(0.6)). A probability of 0 (an actuarial first
// interval without failures) or 1 is left out.
TEST_F(LifeTablesTest, PointsOfTheNonparametricEstimates) {
  ScratchVector<double> x, z;
  double lo = 0.0, hi = 0.0;
  const double upper[] = {15, 20, 30, 45, 58, 70}, surv[] = {0.8, 0.7, 0.5, 0.375, 0.1875};
  NPPOS(kLdNormal, 1, 6, upper, surv, x, z, lo, hi);
  EXPECT_EQ(std::vector<double>(x.begin(), x.end()), (std::vector<double>{15, 20, 30, 45, 58}));
  const double want[] = {-0.841621233572914, -0.524400512708041, 0.0, 0.318639363964375, 0.887146559018876};
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(z[i], want[i], 1e-12) << i;
  EXPECT_DOUBLE_EQ(lo, 0.2);
  EXPECT_DOUBLE_EQ(hi, 0.8125);
  const double ends[] = {0, 10, 20, 30}, s[] = {1, 1, 0.6, 0.3};
  NPPOS(kLdWeibull, 2, 4, ends, s, x, z, lo, hi);
  EXPECT_EQ(std::vector<double>(x.begin(), x.end()), (std::vector<double>{20}));
  ASSERT_EQ(z.size(), 1u);
  EXPECT_NEAR(z[0], -0.671726992092122, 1e-12);
  EXPECT_DOUBLE_EQ(lo, 0.4);
  const double none[] = {1, 1, 0};  // S = 1 at 10, S = 0 at 20: neither is a point
  NPPOS(kLdNormal, 2, 3, ends, none, x, z, lo, hi);
  EXPECT_TRUE(x.empty());
  EXPECT_EQ(lo, 0.01);
  EXPECT_EQ(hi, 0.99);
}

// The probability axis: 10^-3 below lo = 0.005, 10^-4 and 10^-3 below 0.0005,
// nothing below on an exponential plot, 0.999 above hi > 0.99; a lo of 0 (no
// point) adds nothing below and takes no logarithm of 0.
TEST_F(LifeTablesTest, ProbabilityAxisIsWidenedForThePoints) {
  struct Case {
    INT4 dist;
    double lo, hi;
    std::vector<double> front;
    bool above;
  };
  const Case cases[] = {{kLdNormal, 0.005, 0.5, {0.001}, false},
                        {kLdWeibull, 0.0005, 0.995, {1e-4, 1e-3}, true},
                        {kLdExponential, 0.005, 0.995, {}, true},
                        {kLdNormal, 0.0, 0.9, {}, false}};
  for (const Case& c : cases) {
    std::vector<double> values{0.01, 0.5, 0.99};
    double lo = c.lo, hi = c.hi;
    INT4 below = -1, above = -1;
    PPTICKS(c.dist, lo, hi, values, below, above);
    EXPECT_EQ(below, static_cast<INT4>(c.front.size())) << c.lo;
    EXPECT_EQ(above, c.above ? 1 : 0) << c.lo;
    ASSERT_EQ(values.size(), c.front.size() + 3 + (c.above ? 1 : 0)) << c.lo;
    for (size_t i = 0; i < c.front.size(); ++i) EXPECT_NEAR(values[i], c.front[i], 1e-18) << c.lo;
    EXPECT_EQ(values[c.front.size()], 0.01);
    if (c.above) {
      EXPECT_EQ(values.back(), 0.999);
    }
    EXPECT_EQ(lo, std::min(c.lo, 0.01));
    EXPECT_EQ(hi, std::max(c.hi, 0.99));
  }
}

// The range of a column, missing values left out, widened to a second column's.
TEST_F(LifeTablesTest, RangeOfOneOrTwoColumns) {
  MakeColumn(1, {4, kMissingValue, -2, 7});
  MakeColumn(2, {9, 0.5});
  double lo = 0.0, hi = 0.0;
  RANGE2(1, 0, 2, lo, hi, Work());
  EXPECT_EQ(lo, -2.0);
  EXPECT_EQ(hi, 7.0);
  RANGE2(1, 1, 2, lo, hi, Work());
  EXPECT_EQ(lo, -2.0);
  EXPECT_EQ(hi, 9.0);
}

}  // namespace lifetables_test
