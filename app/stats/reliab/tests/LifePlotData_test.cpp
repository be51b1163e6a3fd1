// The plot data of the distribution analysis against values worked by hand: the
// percent scale of the probability plots (ticks of the three tables, small ticks
// from 1 or 0.1 percent down, every second main tick, 99.9 percent) with the
// quantiles ln(-ln(1 - p)), qnorm(p) and -ln(1 - p) as coordinates; the fitted
// line a + b z(p) back on the time axis; the density and hazard of the Weibull
// f(t) = (2/100)(t/100) exp(-(t/100)^2) and the exponential (flat hazard e^-mu);
// the 26 curve times between the 1st and 99th percentile, and a first curve time
// of 0, which has no logarithm on a log-time scale.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/tests/work_area_test_support.h"
#include "qvxconsts.h"
#include "stats/reliab/LifeDistributions.h"
#include "stats/reliab/LifePlotData.h"
#include "stats/reliab/MaxLikelihood.h"

namespace lifeplotdata_test {

class LifePlotDataTest : public worktest::WorkAreaTest {};

double Gumbel(double p) { return std::log(-std::log(1.0 - p)); }

TEST_F(LifePlotDataTest, PercentScalesOfTheThreeTables) {
  struct Case {
    INT4 dist, small;
    bool extra;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {kLdWeibull, 0, false, {"      1", "      2", "      3", "      5", "     10", "     20", "     30", "     40",
                              "     50", "     60", "     70", "     80", "     90", "     95", "     99"}},
      {kLdExtremeValue, 3, false, {"  0.001", "   0.01", "    0.1", "      1", "      3", "     10", "     30",
                                   "     50", "     70", "     90", "     99"}},
      {kLdNormal, 1, true, {"    0.1", "      1", "      5", "     10", "     20", "     30", "     40", "     50",
                            "     60", "     70", "     80", "     90", "     95", "     99", "   99.9"}},
      // The exponential allows 6 small ticks, starting at 1 percent.
      {kLdExponential, 9, false, {"0.00001", " 0.0001", "  0.001", "   0.01", "    0.1", "      1", "     10",
                                  "     50", "     70", "     90", "     95", "     97", "     99"}},
      {kLdLoglogistic, 8, false, {"0.00001", " 0.0001", "  0.001", "   0.01", "    0.1", "      1", "     10",
                                  "     30", "     50", "     70", "     90", "     99"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dist);
    const std::vector<LifeTick> ticks = LTPCTTICKS(c.dist, c.small, c.extra);
    ASSERT_EQ(ticks.size(), c.labels.size());
    for (size_t i = 0; i < ticks.size(); ++i) {
      EXPECT_EQ(ticks[i].label, c.labels[i]);
      EXPECT_NEAR(ticks[i].probability, std::stod(c.labels[i]) / 100.0, 1e-15);
      if (i > 0) {
        EXPECT_GT(ticks[i].coordinate, ticks[i - 1].coordinate);
      }
    }
  }
  const std::vector<LifeTick> w = LTPCTTICKS(kLdWeibull, 0, false);
  EXPECT_NEAR(w[8].coordinate, Gumbel(0.5), 1e-12);  // -0.3665129
  const std::vector<LifeTick> n = LTPCTTICKS(kLdNormal, 1, true);
  EXPECT_NEAR(n.back().coordinate, 3.090232306167813, 1e-9);  // qnorm(0.999)
  EXPECT_NEAR(n.front().coordinate, -3.090232306167813, 1e-9);
  const std::vector<LifeTick> x = LTPCTTICKS(kLdExponential, 0, false);
  EXPECT_NEAR(x[0].coordinate, -std::log(0.9), 1e-12);
  EXPECT_NEAR(x.back().coordinate, -std::log(0.01), 1e-9);
  EXPECT_FALSE(Failed());
}

TEST_F(LifePlotDataTest, AnUnknownDistributionHasNoScale) {
  EXPECT_TRUE(LTPCTTICKS(10, 1, false).empty());
  EXPECT_TRUE(Failed());
}

TEST_F(LifePlotDataTest, FittedLineBackOnTheTimeAxis) {
  struct Case {
    INT4 dist;
    double a, b, p, t;
  };
  const Case cases[] = {
      {kLdWeibull, std::log(100.0), 0.5, 0.5, 100.0 * std::sqrt(std::log(2.0))},  // 83.2555
      {kLdWeibull, std::log(100.0), 0.5, 1.0 - std::exp(-1.0), 100.0},
      {kLdLognormalE, 3.0, 0.8, 0.5, std::exp(3.0)},
      {kLdLognormal10, 2.0, 0.5, 0.5, 100.0},
      {kLdLognormal10, 2.0, 0.5, 0.975, std::pow(10.0, 2.0 + 0.5 * 1.959963984540054)},
      {kLdNormal, 10.0, 2.0, 0.975, 10.0 + 2.0 * 1.959963984540054},
      {kLdLogistic, 5.0, 2.0, 0.75, 5.0 + 2.0 * std::log(3.0)},
      {kLdExponential, 0.0, 40.0, 0.5, 40.0 * std::log(2.0)},  // unchanged: a + b (-ln(1 - p))
  };
  for (const Case& c : cases) {
    std::vector<double> z, t;
    LTFITLINE(c.dist, {c.p}, c.a, c.b, z, t);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_NEAR(t[0], c.t, 1e-9 * c.t) << c.dist << " p " << c.p;
  }
}

MLEstimate Fit(double mu, double sigma, std::vector<double> varCov) {
  MLEstimate e;
  e.theta = {mu, sigma};
  e.varCov = std::move(varCov);
  e.m = e.varCov.size() == 1 ? 1 : 2;
  return e;
}

TEST_F(LifePlotDataTest, DensityOfTheFailureTime) {
  const MLEstimate w = Fit(std::log(100.0), 0.5, {0.01, 0.0, 0.0025});
  EXPECT_NEAR(TDENSITY(1e-52, kLdWeibull, w, 2, 100.0), 0.02 * std::exp(-1.0), 1e-14);
  EXPECT_NEAR(TDENSITY(1e-52, kLdWeibull, w, 2, 50.0), 0.02 * 0.5 * std::exp(-0.25), 1e-14);
  const MLEstimate x = Fit(std::log(50.0), 1.0, {0.04});
  EXPECT_NEAR(TDENSITY(1e-52, kLdExponential, x, 1, 30.0), std::exp(-0.6) / 50.0, 1e-14);
  const MLEstimate n = Fit(10.0, 2.0, {0.1, 0.0, 0.05});
  EXPECT_NEAR(TDENSITY(1e-52, kLdNormal, n, 2, 13.0), std::exp(-1.125) / (2.0 * std::sqrt(2.0 * 3.14159265358979323846)), 1e-14);
  EXPECT_EQ(TDENSITY(1e-52, kLdNormal, n, 2, kMissingValue), kMissingValue);
}

TEST_F(LifePlotDataTest, TwentySixCurvePointsFromTheFirstToTheLastPercentile) {
  const MLEstimate w = Fit(std::log(100.0), 0.5, {0.01, 0.0, 0.0025});
  const double t1 = 100.0 * std::pow(-std::log(0.99), 0.5), t26 = 100.0 * std::pow(-std::log(0.01), 0.5);
  const LifeCurve c = LTCURVES(kLdWeibull, w, 2, 1.959963984540054, t1, t26, true);
  ASSERT_EQ(c.t.size(), 26u);
  ASSERT_EQ(c.hazard.size(), 26u);
  EXPECT_NEAR(c.s.front(), 0.99, 1e-12);
  EXPECT_NEAR(c.s.back(), 0.01, 1e-12);
  for (size_t i = 0; i < 26; ++i) {
    const double t = t1 + static_cast<double>(i) * (t26 - t1) / 25.0;
    EXPECT_NEAR(c.t[i], t, 1e-10);
    EXPECT_NEAR(c.s[i], std::exp(-std::pow(t / 100.0, 2.0)), 1e-12);
    EXPECT_NEAR(c.hazard[i], 2.0 * t / 10000.0, 1e-12);  // h(t) = 2 t / 100^2
    EXPECT_LT(c.lower[i], c.s[i]);
    EXPECT_GT(c.upper[i], c.s[i]);
  }
  // The exponential's hazard is flat at e^-mu.
  const MLEstimate x = Fit(std::log(50.0), 1.0, {0.04});
  const LifeCurve f = LTCURVES(kLdExponential, x, 1, 1.959963984540054, 0.5, 230.0, true);
  for (double h : f.hazard) EXPECT_NEAR(h, 0.02, 1e-13);
  EXPECT_TRUE(LTCURVES(kLdExponential, x, 1, 1.96, 0.5, 230.0, false).hazard.empty());
}

// A first curve time of 0 (a smallest percentile that underflowed) has no
// logarithm on the Weibull's log-time scale: that point's survival, limits and
// hazard are missing, with no error, and the other 25 points are as before,
// t_i = 4i for i = 0 .. 25 up to 100. On the normal's linear scale 0 is an
// ordinary time: S(0) = 1 - Phi((0 - 10)/2) = 1 - Phi(-5) = 0.99999971334.
TEST_F(LifePlotDataTest, ACurveTimeOfZeroOnALogTimeScaleIsLeftOut) {
  const MLEstimate w = Fit(std::log(100.0), 0.5, {0.01, 0.0, 0.0025});
  const LifeCurve c = LTCURVES(kLdWeibull, w, 2, 1.959963984540054, 0.0, 100.0, true);
  ASSERT_EQ(c.t.size(), 26u);
  ASSERT_EQ(c.hazard.size(), 26u);
  EXPECT_EQ(c.t[0], 0.0);
  EXPECT_EQ(c.s[0], kMissingValue);
  EXPECT_EQ(c.lower[0], kMissingValue);
  EXPECT_EQ(c.upper[0], kMissingValue);
  EXPECT_EQ(c.hazard[0], kMissingValue);
  for (size_t i = 1; i < 26; ++i) {
    const double t = 4.0 * static_cast<double>(i);
    EXPECT_NEAR(c.s[i], std::exp(-std::pow(t / 100.0, 2.0)), 1e-12);
    EXPECT_NEAR(c.hazard[i], 2.0 * t / 10000.0, 1e-12);
  }
  EXPECT_FALSE(Failed());
  const MLEstimate n = Fit(10.0, 2.0, {0.1, 0.0, 0.05});
  const LifeCurve m = LTCURVES(kLdNormal, n, 2, 1.959963984540054, 0.0, 20.0, false);
  EXPECT_NEAR(m.s[0], 0.99999971334842808, 1e-12);
  EXPECT_FALSE(Failed());
}

}  // namespace lifeplotdata_test
