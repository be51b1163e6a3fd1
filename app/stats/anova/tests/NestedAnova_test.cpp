// The fully nested analysis's structure, sums of squares, expected-mean-square
// coefficients and variance components. Expected values: an unbalanced three-stage
// layout computed in R by projections (Hartley's synthesis: SS_i = y'(P_(i-1) -
// P_i)y and E(i, k) = tr(Z_k'(P_(i-1) - P_i)Z_k) / df_i, P_a the projection on the
// cell indicators of level a, Z_k those of source k), the balanced coefficients by
// hand, and the NIST one-factor data sets by their certified values.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "stats/anova/NestedAnova.h"
#include "stats/anova/tests/nist_oneway_data.h"

namespace nested_anova_test {

// The sources (outermost first) with the replicate numbers as the last, rows
// grouped already.
std::vector<std::vector<double>> WithReplicates(std::vector<std::vector<double>> factors) {
  const size_t n = factors[0].size();
  std::vector<double> replicate(n, 1.0);
  for (size_t p = 1; p < n; ++p) {
    bool same = true;
    for (const auto& f : factors) same = same && f[p] == f[p - 1];
    if (same) replicate[p] = replicate[p - 1] + 1.0;
  }
  factors.push_back(replicate);
  return factors;
}

// A in 2 levels, B within A, C within B with labels reused in each outer cell,
// and unequal replicates.
TEST(NestedAnova, UnbalancedThreeStagesMatchTheProjections) {
  const std::vector<double> A = {1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2};
  const std::vector<double> B = {1, 1, 1, 1, 2, 2, 2, 1, 1, 1, 2, 2, 2, 2, 2};
  const std::vector<double> C = {1, 1, 2, 2, 1, 1, 1, 1, 2, 2, 1, 1, 2, 3, 3};
  const std::vector<double> y = {3.2, 3.9, 5.1, 4.4, 6.3, 6.8, 5.9, 8.1, 7.2, 7.9, 9.4, 9.0, 10.2, 8.8, 9.5};
  NestStructure s;
  NESTSTRUCT(WithReplicates({A, B, C}), s);
  EXPECT_EQ(s.cells, (std::vector<INT4>{15, 8, 4, 2, 1}));
  EXPECT_EQ(s.subgroups[2], (std::vector<INT4>{2, 1, 2, 3}));  // C cells in each B cell
  EXPECT_FALSE(NESTBAL(s));
  NestFit fit;
  ASSERT_TRUE(NESTCALC(y, s, fit));
  // Sources from the innermost: Error, C, B, A.
  const INT4 df[] = {7, 4, 2, 1};
  const double ss[] = {1.46666666666668, 2.48466666666666, 13.25598809523811, 50.47001190476188};
  const double ems[4][4] = {{1, 0, 0, 0},
                            {1, 1.63333333333333, 0, 0},
                            {1, 2.14404761904762, 3.58928571428571, 0},
                            {1, 2.11190476190476, 3.88809523809524, 7.46666666666667}};
  const double components[] = {0.209523809523811, 0.252026239067053, 1.637683496995105, 5.807245081426819};
  for (INT4 i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(fit.df[i], df[i - 1]);
    EXPECT_NEAR(fit.ss[i], ss[i - 1], 1e-11);
    for (INT4 k = 1; k <= i; ++k) EXPECT_NEAR(fit.ems[i][k], ems[i - 1][k - 1], 1e-12) << k;
    EXPECT_NEAR(fit.components[i], components[i - 1], 1e-11);
  }
  EXPECT_EQ(fit.totalDf, 14);
  EXPECT_NEAR(fit.totalSS, 67.67733333333333, 1e-11);
}

// A balanced a = 3, b = 2, n = 2 layout: E(MS_A) = s2 + n s2_B + bn s2_A; a
// component that comes out negative stays negative.
TEST(NestedAnova, BalancedCoefficientsAreWholeAndNegativeComponentsStay) {
  const std::vector<double> A = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
  const std::vector<double> B = {1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2};
  const std::vector<double> y = {12.1, 13.4, 15.2, 14.8, 11.0, 11.9, 16.3, 17.1, 9.8, 10.6, 14.0, 15.5};
  NestStructure s;
  NESTSTRUCT(WithReplicates({A, B}), s);
  EXPECT_TRUE(NESTBAL(s));
  NestFit fit;
  ASSERT_TRUE(NESTCALC(y, s, fit));
  EXPECT_DOUBLE_EQ(fit.ems[2][1], 1.0);
  EXPECT_DOUBLE_EQ(fit.ems[2][2], 2.0);
  EXPECT_DOUBLE_EQ(fit.ems[3][2], 2.0);
  EXPECT_DOUBLE_EQ(fit.ems[3][3], 4.0);
  // R: aov(y ~ A/B): MS 3.04, 17.7758333, 0.5158333; (MS_A - MS_B) / 4 = -3.6839583.
  EXPECT_NEAR(fit.ms[3], 3.04, 1e-12);
  EXPECT_NEAR(fit.ms[2], 17.775833333333333, 1e-12);
  EXPECT_NEAR(fit.components[2], 8.63, 1e-12);
  EXPECT_NEAR(fit.components[3], -3.6839583333333333, 1e-12);
}

// One row per cell of all factors: the innermost factor is the last source; a
// design whose inner factor changes nothing has a source without degrees of freedom.
TEST(NestedAnova, SingleRowsAndEmptySources) {
  NestStructure s;
  NESTSTRUCT({{1, 1, 2, 2, 2}, {1, 2, 1, 2, 3}}, s);
  EXPECT_EQ(s.cells, (std::vector<INT4>{5, 2, 1}));
  EXPECT_FALSE(NESTBAL(s));
  NestFit fit;
  ASSERT_TRUE(NESTCALC({1, 3, 2, 4, 9}, s, fit));
  // Within A: (1 - 2)^2 + (3 - 2)^2 + (2 - 5)^2 + (4 - 5)^2 + (9 - 5)^2 = 28 on 3 DF;
  // between: 2 (2 - 3.8)^2 + 3 (5 - 3.8)^2 = 10.8; E(MS_A) coefficient of s2_A:
  // (5 - (4 + 9) / 5) / 1 = 2.4.
  EXPECT_NEAR(fit.ss[1], 28.0, 1e-12);
  EXPECT_NEAR(fit.ss[2], 10.8, 1e-12);
  EXPECT_NEAR(fit.ems[2][2], 2.4, 1e-12);

  // B with the same level in every row adds no cells below A.
  NESTSTRUCT({{1, 1, 2, 2}, {5, 5, 5, 5}, {1, 2, 1, 2}}, s);
  EXPECT_EQ(s.cells, (std::vector<INT4>{4, 2, 2, 1}));
  EXPECT_FALSE(NESTCALC({1, 2, 3, 4}, s, fit));
}

// The NIST one-factor sets as one factor with replicates, rows grouped by a stable
// sort on the treatment.
TEST(NestedAnova, NistOneFactorSets) {
  for (const nist_oneway::Certified& c : nist_oneway::CertifiedSets()) {
    SCOPED_TRACE(c.name);
    std::vector<size_t> order(c.data.y.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&c](size_t a, size_t b) { return c.data.codes[a] < c.data.codes[b]; });
    std::vector<double> codes, y;
    for (const size_t r : order) {
      codes.push_back(c.data.codes[r]);
      y.push_back(c.data.y[r]);
    }
    NestStructure s;
    NESTSTRUCT(WithReplicates({codes}), s);
    NestFit fit;
    ASSERT_TRUE(NESTCALC(y, s, fit));
    EXPECT_GE(nist_oneway::Lre(fit.ss[2], c.between), c.minimumLre) << fit.ss[2];
    EXPECT_GE(nist_oneway::Lre(fit.ss[1], c.within), c.minimumLre) << fit.ss[1];
    EXPECT_GE(nist_oneway::Lre(fit.ms[2], c.betweenMS), c.minimumLre);
    EXPECT_GE(nist_oneway::Lre(fit.ms[1], c.withinMS), c.minimumLre);
    EXPECT_GE(nist_oneway::Lre(fit.ms[2] / fit.ms[1], c.F), c.minimumLre);
  }
}

}  // namespace nested_anova_test
