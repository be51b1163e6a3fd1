// The entries of the distribution commands on the kernels' layer: the t density
// and distribution function (TDISTF), the gamma entry, the beta and F densities and
// the AS 63 beta ratio of BETAFDIST, and the AS 241 normal quantile. Reference
// values from mpmath at 40 digits (gamma-function formulas of the densities,
// betainc, and quad over the t density), printed with '%.17g'.
#include <gtest/gtest.h>

#include <cmath>

#include "kernels/BetaFDistribution.h"
#include "kernels/DistributionEntries.h"
#include "kernels/NormalQuantile.h"
#include "kernels/tests/kernel_test_support.h"

namespace {

using kerneltest::kMissing;

class ContinuousEntriesTest : public kerneltest::KernelTest {};

double TDensity(double t, double df, double scale) {
  double result = kMissing;
  INT4 failed = 0, perInput = 0;
  TDISTF(t, result, 2, failed, df, 0.0, scale, perInput);
  EXPECT_EQ(perInput, 1);
  EXPECT_EQ(failed, 0);
  return result;
}

double TCdf(double t, double df, double nc) {
  double result = kMissing;
  INT4 failed = 0, perInput = 0;
  TDISTF(t, result, 1, failed, df, nc, 1.0, perInput);
  EXPECT_EQ(perInput, 0);  // the distribution function leaves the flags alone
  return result;
}

TEST_F(ContinuousEntriesTest, TDensityAndDistributionFunction) {
  const double pi = 3.14159265358979323846;
  EXPECT_NEAR(TDensity(0.0, 1.0, 1.0), 1.0 / pi, 1e-15);
  EXPECT_NEAR(TDensity(0.0, 2.0, 1.0), 1.0 / (2.0 * std::sqrt(2.0)), 1e-15);
  EXPECT_NEAR(TDensity(1.5, 5.0, 1.0), 0.12451734464635514, 1e-14);
  EXPECT_NEAR(TDensity(-2.0, 3.5, 1.0), 0.066917905068630837, 1e-14);
  EXPECT_NEAR(TDensity(1.5, 5.0, 2.0), 0.12451734464635514 / 2.0, 1e-14);
  for (double df : {0.5, 1.0, 7.0, 1e4}) EXPECT_EQ(TCdf(0.0, df, 0.0), 0.5) << df;
  EXPECT_NEAR(TCdf(1.96, 10.0, 0.0), 0.96078187987615016, 1e-13);
  EXPECT_NEAR(TCdf(-0.7, 2.5, 0.0), 0.27170247159477406, 1e-13);
  // R: pt(20, 20, ncp = 20).
  EXPECT_NEAR(TCdf(20.0, 20.0, 20.0), 0.4607831, 1e-7);
  ExpectNothingReported();
}

TEST_F(ContinuousEntriesTest, ChiSquareAndGammaEntries) {
  EXPECT_EQ(CHIDISTF(0.0, 3.0, 0.0), 0.0);
  EXPECT_EQ(CHIDISTF(-1.0, 3.0, 2.0), 0.0);
  EXPECT_EQ(CHIDISTF(kMissing, 3.0, 0.0), kMissing);
  EXPECT_NEAR(GAMDISTF(2.0, 1.0, 2.0), 1.0 - std::exp(-1.0), 1e-15);
  EXPECT_EQ(GAMDISTF(0.0, 2.0, 2.0), 0.0);
  EXPECT_EQ(GAMDISTF(kMissing, 2.0, 2.0), kMissing);
  ExpectNothingReported();
  const struct {
    double shape, scale;
    const char* location;
  } refused[] = {{0.0, 1.0, "753600"}, {2.0, -1.0, "753800"}};
  for (const auto& c : refused) {
    Clear();
    EXPECT_EQ(GAMDISTF(1.0, c.shape, c.scale), kMissing);
    ExpectInternalError(c.location, "CDF");
  }
}

double BetaF(double z, INT4 kind, INT4 dist, double a, double b, INT4 perInput = 0) {
  double result = 0.0;
  INT4 failed = 9;
  BETAFDIST(z, kind, dist, a, b, 0.0, perInput, result, failed);
  EXPECT_EQ(failed, 0);
  return result;
}

TEST_F(ContinuousEntriesTest, BetaAndFDensities) {
  const struct {
    double z;
    INT4 dist;
    double a, b, density;
  } cases[] = {
      {0.3, kBetaDistribution, 2, 3, 1.764},  // 12 z (1 - z)^2
      {0.2, kBetaDistribution, 0.5, 0.5, 0.79577471545947664},
      {0.0, kBetaDistribution, 1, 1, 1},  // the uniform, ends included
      {1.0, kBetaDistribution, 1, 1, 1},
      {0.0, kBetaDistribution, 1, 3, 3},  // a = 1 at 0 gives b
      {0.0, kBetaDistribution, 2, 2, 0},
      {1.0, kBetaDistribution, 2, 2, 0},
      {1.2, kBetaDistribution, 2, 2, 0},
      {0.0, kBetaDistribution, 0.5, 0.5, kMissing},  // infinite density
      {1.0, kBetaDistribution, 0.5, 0.5, kMissing},
      {1.5, kFDistribution, 3, 20, 0.25517341781194403},
      {0.5, kFDistribution, 1, 4, 0.39506172839506171},
      {0.0, kFDistribution, 1, 4, 0},
      {-1.0, kFDistribution, 3, 20, 0},
  };
  for (const auto& c : cases) {
    const double got = BetaF(c.z, 2, c.dist, c.a, c.b);
    if (c.density == kMissing || c.density == 0.0) EXPECT_EQ(got, c.density) << c.z << " " << c.a << " " << c.b;
    else EXPECT_NEAR(got, c.density, 1e-14 * c.density) << c.z << " " << c.a << " " << c.b;
  }
  // The log-beta constant of the first value serves the later ones.
  BetaF(0.3, 2, kBetaDistribution, 2, 3);
  EXPECT_NEAR(BetaF(0.5, 2, kBetaDistribution, 2, 3, 1), 1.5, 1e-14);
  ExpectNothingReported();
}

TEST_F(ContinuousEntriesTest, BetaDistributionFunctionByAS63) {
  // mpmath: betainc(a, b, 0, x, regularized=True); AS 63 stops at 1e-7.
  const struct {
    double a, b, x, P;
  } cases[] = {
      {2, 3, 0.4, 0.5248},
      {0.5, 0.5, 0.2, 0.29516723530086658},
      {10, 20, 0.5, 0.96928582713007927},
      {50, 40, 0.6, 0.80115341797448858},
      {3, 7, 0.95, 0.99999997428124998},
      {1, 1, 0.3, 0.3},
  };
  for (const auto& c : cases) EXPECT_NEAR(BetaF(c.x, 1, kBetaDistribution, c.a, c.b), c.P, 1e-7) << c.a << " " << c.b;
  EXPECT_EQ(BetaF(0.0, 1, kBetaDistribution, 2, 3), 0.0);
  EXPECT_EQ(BetaF(1.0, 1, kBetaDistribution, 2, 3), 1.0);
  ExpectNothingReported();
  double result = 0.0;
  BETACDF(1e-13, 2.0, 0.5, 0.0, result);
  EXPECT_EQ(result, kMissing);
  ExpectHeld(26, 2);
}

TEST_F(ContinuousEntriesTest, NormalQuantileEdges) {
  double z = 1.0;
  INVNORMAL(0.5, z);
  EXPECT_EQ(z, 0.0);
  INVNORMAL(0.975, z);
  EXPECT_NEAR(z, 1.959963984540054, 1e-15 * 1.96);
  for (double p : {0.0, 1.0, -0.2, 1.3, kMissing}) {
    z = 0.0;
    INVNORMAL(p, z);
    EXPECT_EQ(z, kMissing) << p;
  }
}

}  // namespace
