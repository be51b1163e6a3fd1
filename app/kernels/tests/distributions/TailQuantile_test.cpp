// The quantiles of the beta and gamma ratios, met on their smaller tail, against R
// 4.2's qbeta and qgamma (Debian's r-base-core), printed with sprintf("%.17g"). Below
// p = 0.5 the value is q*(p); above it q*(1 - p, lower.tail = FALSE), 1 - p being
// formed exactly in doubles as the search forms it; R's own round trip p*(q) agrees
// with p to 5E-14 at every point. The search meets the tail probability to 1E-12
// relatively; a quantile then moves by that much over d ln F / d ln x, which is
// the shape itself, 0.05, at the far lower tail of the small-shape gamma: hence
// 1E-9 there and 1E-10 elsewhere.
#include <gtest/gtest.h>

#include <cmath>

#include "kernels/TailQuantile.h"

namespace {

struct Point {
  double p, x;
};

constexpr double kLow = 1e-10, kHigh = 1.0 - 1e-10;
constexpr double kMillionth = 1e-6, kLess = 1.0 - 1e-6;

void ExpectQuantile(TailQuantileStatus status, double x, const Point& point, double tolerance) {
  SCOPED_TRACE(testing::Message() << "p = " << point.p);
  EXPECT_EQ(status, TailQuantileStatus::kFound);
  EXPECT_NEAR(x, point.x, tolerance * point.x);
}

TEST(TailQuantile, GammaRatioMeetsBothFarTails) {
  struct Shape {
    double a, tolerance;
    Point points[7];
  };
  const Shape shapes[] = {
      // A large shape: the series of the small-x start alone runs out of range.
      {500.0, 1e-10,
       {{kLow, 370.63403585967654},          // qgamma(1e-10, 500)
        {kMillionth, 400.81221880343298},
        {0.025, 457.12857689962948},
        {0.5, 499.66670620169049},
        {0.975, 544.76545638745677},         // qgamma(1 - 0.975, 500, lower.tail = FALSE)
        {kLess, 613.57621059363885},
        {kHigh, 655.65150380057776}}},
      // A small shape: quantiles down to 1E-200 below, a long upper tail above.
      {0.05, 1e-9,
       {{kLow, 5.8446320572867292e-201},     // qgamma(1e-10, 0.05)
        {kMillionth, 5.8446320572869137e-121},
        {0.025, 5.3156618899143203e-33},
        {0.5, 5.5738784407462583e-07},
        {0.975, 0.56717376175385825},
        {kLess, 8.6968626678937433},
        {kHigh, 17.298040924980757}}},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(testing::Message() << "shape " << s.a);
    for (const Point& point : s.points) {
      double x = -1.0, miss = -1.0;
      const TailQuantileStatus status = mGammaRatioQuantile(point.p, s.a, std::lgamma(s.a), x, miss);
      ExpectQuantile(status, x, point, s.tolerance);
      EXPECT_LE(miss, 1e-12);
    }
  }
  double x = -1.0, miss = -1.0;
  EXPECT_EQ(mGammaRatioQuantile(0.0, 3.0, std::lgamma(3.0), x, miss), TailQuantileStatus::kFound);
  EXPECT_EQ(x, 0.0);
}

TEST(TailQuantile, BetaRatioMeetsBothFarTails) {
  const double a = 60.0, b = 45.0, logBeta = std::lgamma(a) + std::lgamma(b) - std::lgamma(a + b);
  const Point points[] = {
      {kLow, 0.2747194431483273},  // qbeta(1e-10, 60, 45)
      {kMillionth, 0.34387373029660506},
      {0.025, 0.47613063795017418},
      {0.5, 0.57188378698448705},
      {0.975, 0.66414812788222577},  // qbeta(1 - 0.975, 60, 45, lower.tail = FALSE)
      {kLess, 0.78044804581920557},
      {kHigh, 0.83594642068411118},
  };
  for (const Point& point : points) {
    double x = -1.0, miss = -1.0;
    const TailQuantileStatus status = mBetaRatioQuantile(point.p, a, b, logBeta, x, miss);
    ExpectQuantile(status, x, point, 1e-10);
    EXPECT_LE(miss, 1e-12);
  }
  // The ends of the probabilities are the ends of the support.
  for (const auto& [p, end] : {std::pair{0.0, 0.0}, std::pair{1.0, 1.0}}) {
    double x = -1.0, miss = -1.0;
    EXPECT_EQ(mBetaRatioQuantile(p, a, b, logBeta, x, miss), TailQuantileStatus::kFound);
    EXPECT_EQ(x, end);
  }
}

// A distribution whose tails come back as not a number: the search gives up
// instead of running on.
DistributionTails Broken(double, const void*) { return {NAN, NAN}; }

TEST(TailQuantile, UnusableTailsFailTheSearch) {
  double x = -1.0, miss = -1.0;
  EXPECT_EQ(mTailQuantile(Broken, nullptr, 0.3, TailQuantileSearch{}, x, miss), TailQuantileStatus::kFailed);
  EXPECT_EQ(x, -1.0);
}

}  // namespace
