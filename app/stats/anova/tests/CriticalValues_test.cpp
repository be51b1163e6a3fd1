// The multiple-comparison kernels against independent values.
//
// Studentized range: R 4.2 qtukey(1 - alpha, k, nu) and ptukey(sqrt(2) x, k, nu,
// lower.tail = FALSE) (the same values as Harter's tables). Dunnett-type maxima: R's
// mvtnorm 1.1 qmvt / pmvt with correlations lambda(i) lambda(j) (abseps 1e-6).
// Degrees of freedom above 240 count as infinite, so their references are taken at
// nu = Inf (qtukey(..., Inf), qmvnorm and pmvnorm).
// Quadrature nodes: numpy 1.24 leggauss(48) and hermegauss(48); normal table: scipy
// norm.cdf rounded to six decimals.
//
// Tolerances are those the prescribed method reaches with its tabulated normal
// distribution function (about 1e-5 in probability) and its stopping rule (1e-4
// in probability, 5e-4 in x): a critical value q within 0.01 for alpha >= 0.05 and
// nu >= 5, within 1% otherwise, plus 0.005 for the rounding to two decimals; tail
// probabilities within 2e-4; Dunnett's d within 0.006.
#include "stats/anova/CriticalValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "qvxconsts.h"
#include "stats/anova/McQuadrature.h"

namespace {

TEST(McQuadrature, RulesMatchPublishedNodesAndWeights) {
  const McRule& g = mGaussLegendre48();
  EXPECT_NEAR(g.nodes[0], 0.9987710072524261, 1e-15);
  EXPECT_NEAR(g.weights[0], 0.0031533460523091796, 1e-14);
  EXPECT_NEAR(g.nodes[23], 0.03238017096286937, 1e-15);
  EXPECT_NEAR(g.weights[23], 0.06473769681268368, 1e-15);
  EXPECT_EQ(g.nodes[24], -g.nodes[0]);
  const McRule& h = mGaussHermite48();
  EXPECT_NEAR(h.nodes[0], 12.693012315439578, 1e-12);
  EXPECT_NEAR(h.weights[0], 4.477155473875909e-36, 1e-46);
  EXPECT_NEAR(h.nodes[23], 0.22555707298016336, 1e-14);
  EXPECT_NEAR(h.weights[23], 0.17546354181186605, 1e-14);
  EXPECT_EQ(h.nodes[47], -h.nodes[23]);
  double gs = 0.0, hs = 0.0, second = 0.0;
  for (int i = 0; i < kMcRulePoints; ++i) {
    gs += g.weights[i];
    hs += h.weights[i];
    second += h.weights[i] * h.nodes[i] * h.nodes[i];
  }
  EXPECT_NEAR(gs, 2.0, 1e-14);
  EXPECT_NEAR(hs, 1.0, 1e-14);
  EXPECT_NEAR(second, 1.0, 1e-13);  // the variance of a standard normal
}

TEST(McQuadrature, NormalTableKeepsItsStoredRowsAndRoundsTheRest) {
  const struct {
    int i;
    double value;
  } rows[] = {{0, 0.5},        {1, 0.509973},   {20, 0.691469},  {40, 0.841354},  {60, 0.9332},
              {80, 0.977254},  {100, 0.993794}, {110, 0.998652}, {120, 0.999768}, {130, 0.999968},
              {140, 0.999997}, {5, 0.549738},   {37, 0.822517},  {55, 0.915434},  {90, 0.987776},
              {105, 0.99702},  {125, 0.999912}, {139, 0.999996}};
  for (const auto& row : rows) EXPECT_DOUBLE_EQ(mUpnormTableEntry(row.i), row.value) << row.i;
  // Interpolation, the symmetry for negative values and 1 beyond 4.5.
  const double w[] = {0.0125, -0.5, 2.525, 4.6, -5.0};
  double upper[5];
  UPNORMV(5, w, upper);
  EXPECT_NEAR(upper[0], 1.0 - (0.5 + 0.509973) / 2.0, 1e-15);
  EXPECT_NEAR(upper[1], 0.691469, 1e-15);
  EXPECT_NEAR(upper[2], 1.0 - (0.993794 + mUpnormTableEntry(101)) / 2.0, 1e-15);
  EXPECT_EQ(upper[3], 0.0);
  EXPECT_EQ(upper[4], 1.0);
}

TEST(CriticalValues, TukeyQuantileAgainstTheStudentizedRange) {
  const struct {
    double alpha;
    INT4 k, nu;
    double q;  // qtukey, unrounded
  } cases[] = {{0.05, 3, 10, 3.876777},  {0.05, 3, 5, 4.601725},   {0.05, 4, 20, 3.958293},
               {0.05, 10, 60, 4.646324}, {0.05, 6, 1000, 4.030092}, {0.01, 5, 30, 5.047605},
               {0.10, 8, 12, 4.511155},  {0.05, 20, 120, 5.125943}, {0.01, 3, 3, 10.620404},
               {0.05, 3, 240, 3.335207}, {0.05, 3, 241, 3.314493},  {0.2, 4, 8, 3.125785},
               {0.001, 4, 30, 6.032952}};
  for (const auto& c : cases) {
    const double q = TUKEYQ(c.alpha, c.k, c.nu);
    const double tolerance = (c.alpha >= 0.05 && c.nu >= 5 ? 0.01 : 0.01 * c.q) + 0.005;
    EXPECT_NEAR(q, c.q, tolerance) << c.alpha << " " << c.k << " " << c.nu;
    EXPECT_NEAR(q * 100.0, std::round(q * 100.0), 1e-9) << "rounded to two decimals";
  }
  // The published two-decimal points.
  EXPECT_DOUBLE_EQ(TUKEYQ(0.05, 3, 10), 3.88);
  EXPECT_DOUBLE_EQ(TUKEYQ(0.05, 3, 5), 4.60);
  EXPECT_DOUBLE_EQ(TUKEYQ(0.05, 4, 20), 3.96);
  EXPECT_DOUBLE_EQ(TUKEYQ(0.05, 10, 60), 4.65);
  EXPECT_DOUBLE_EQ(TUKEYQ(0.05, 6, 1000), 4.03);
  // Two means: sqrt(2) times the two-tailed t point, unrounded.
  EXPECT_NEAR(TUKEYQ(0.05, 2, 10), 3.151064, 1e-5);
}

TEST(CriticalValues, TukeyTailProbability) {
  const struct {
    double x;
    INT4 k, nu;
    double p;  // ptukey(sqrt(2) x, k, nu, lower.tail = FALSE)
  } cases[] = {{2.5, 3, 10, 0.0740392},
               {3.0, 5, 20, 0.0492256},
               {2.0, 4, 1000, 0.1879121},
               {3.5, 10, 60, 0.0279406},
               {1.5, 3, 5, 0.3665057}};
  for (const auto& c : cases) EXPECT_NEAR(TUKEYP(c.x, c.k, c.nu), c.p, 2e-4) << c.x << " " << c.k << " " << c.nu;
}

TEST(CriticalValues, DegreesOfFreedomAbove240CountAsInfinite) {
  // 240 still averages over s (ptukey(2.3 sqrt(2), 3, 240) = 0.0577051); 241 is the
  // normal range (ptukey at Inf = 0.0557915).
  const double at240 = TUKEYP(2.3, 3, 240), at241 = TUKEYP(2.3, 3, 241), atMillion = TUKEYP(2.3, 3, 1000000);
  EXPECT_NEAR(at240, 0.0577051, 2e-4);
  EXPECT_NEAR(at241, 0.0557915, 2e-4);
  EXPECT_EQ(at241, atMillion);
}

class DunnettKernels : public worktest::WorkAreaTest {};

TEST_F(DunnettKernels, DistinctFactorsWithMultiplicities) {
  const double lambda[] = {0.6, 0.7071, 0.6};
  const INT4 top = WRKTOP(Work());
  INT4 d = 0, multiplicity = 0, value = 0, c = 0;
  MCDISTV(3, lambda, d, multiplicity, value, c, Work());
  ASSERT_EQ(d, 2);
  EXPECT_EQ(Work().Int(multiplicity), 2);
  EXPECT_EQ(Work().Int(multiplicity + 1), 1);
  EXPECT_EQ(Work().Word(value), 0.6);
  EXPECT_EQ(Work().Word(value + 1), 0.7071);
  EXPECT_NEAR(Work().Word(c), 1.25, 1e-15);
  EXPECT_NEAR(Work().Word(c + 1), 1.0 / std::sqrt(1.0 - 0.7071 * 0.7071), 1e-12);
  WRKSTP(top, Work());
}

TEST_F(DunnettKernels, QuantilesAndTailsAgainstTheMultivariateT) {
  const double half = std::sqrt(0.5);
  const struct {
    std::vector<double> lambda;
    INT4 nu;
    double d2, d1, p2, p1;  // qmvt two- and one-sided at 0.95; pmvt upper tails at 2.5
  } cases[] = {
      {{half, half, half}, 20, 2.54034, 2.19237, 0.054308, 0.027167},
      {{std::sqrt(4.0 / 9), std::sqrt(0.5), std::sqrt(6.0 / 11), std::sqrt(6.0 / 11)}, 15, 2.72428, 2.35290, 0.076241,
       0.038174},
      {{half, half, half, half, half}, 1000, 2.51141, 2.23378, 0.051535, 0.025768},
      {{0.6, 0.7071, 0.6}, 8, 2.90781, 2.44837, 0.091683, 0.046281},
  };
  for (const auto& c : cases) {
    const INT4 m = static_cast<INT4>(c.lambda.size());
    const INT4 top = WRKTOP(Work());
    EXPECT_NEAR(DUNNQ2(0.05, m, c.nu, c.lambda.data(), Work()), c.d2, 0.006) << c.nu;
    EXPECT_NEAR(DUNNQ1(0.05, m, c.nu, c.lambda.data(), Work()), c.d1, 0.006) << c.nu;
    EXPECT_NEAR(DUNNP2(2.5, m, c.nu, c.lambda.data(), Work()), c.p2, 2e-4) << c.nu;
    EXPECT_NEAR(DUNNP1(2.5, m, c.nu, c.lambda.data(), Work()), c.p1, 2e-4) << c.nu;
    EXPECT_EQ(WRKTOP(Work()), top) << "the distinct-factor arrays are given back";
  }
}

TEST(CriticalValues, SearchWithoutABracketGivesNoResult) {
  McIntegrandData data;
  data.a = 1.0 / std::sqrt(2.0);
  data.b = std::sqrt(2.0);
  // Both starting values lie above the 95% point of the range of 3 means.
  double x1 = 3.5, x2 = 4.0, x = -1.0;
  EXPECT_FALSE(MCQUANT(MCINTQ, 3, data, 10, 0.95, x1, x2, x));
  EXPECT_EQ(x, -1.0);
  // With a count of 2 the search proceeds all the same.
  x1 = 3.5;
  x2 = 4.0;
  EXPECT_TRUE(MCQUANT(MCINTQ, 2, data, 10, 0.95, x1, x2, x));
}

}  // namespace
