// The discriminant computation (priors, factors, linear and quadratic rules,
// leave-one-out, distances between groups, functions) against R 4.2.2 with MASS:
//   g <- factor(rep(1:3, each = 5)); X <- cbind(x2, x3) (the two columns below)
//   lda(X, g, prior = rep(1/3, 3)) and predict(): posteriors; lda(..., CV = TRUE)
//   for the leave-one-out posteriors; qda(...) and qda(..., CV = TRUE) the same;
//   lda(X, g, prior = c(.2, .3, .5)) for given priors;
//   distances by hand: mahalanobis(x, m_j, S) with S the pooled covariance (divisor
//   N - g), plus log(det(S_j)) with S_j = cov(X[g == j, ]) for the quadratic rule,
//   plus -2 log(prior_j) with priors; the leave-one-out distances from the same
//   formulas on X[-i, ]; functions S^-1 m_j and -m_j' S^-1 m_j / 2.
// Probabilities to 1E-8 (the rule sets to 0 a term more than 40 above the
// smallest, where R keeps about 1E-9 or less), distances and functions to 1E-10
// relative.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "stats/multivar/DiscState.h"
#include "multivar_test_support.h"

namespace disc_compute_test {

const std::vector<double> kX2 = {2.0, 3.1, 2.5, 3.6, 2.8, 4.9, 5.6, 4.4, 6.0, 5.1, 7.2, 6.5, 8.1, 7.0, 5.4};
const std::vector<double> kX3 = {5.1, 4.2, 6.0, 5.5, 4.8, 3.0, 3.9, 2.6, 3.3, 4.4, 6.1, 5.2, 6.8, 5.9, 4.0};

class DiscComputeTest : public mvtest::CommandTest {
 protected:
  // The run of the example: groups 1, 2, 3 of five rows each.
  void Prepare(INT4 method, bool xval, std::vector<double> priors = {}) {
    o.p = 2;
    o.predictors = {2, 3};
    o.method = method;
    o.xval = xval;
    o.priors = priors;
    r.n = r.N = 15;
    r.g = 3;
    r.x = {kX2.data(), kX3.data()};
    r.group.clear();
    for (INT4 i = 0; i < 15; ++i) r.group.push_back(i / 5 + 1);
    r.count = {5, 5, 5};
    r.label = {"1", "2", "3"};
  }
  bool Compute() {
    if (!DISCSTAT(o, r, Work())) return false;
    return o.method == 1 ? DISCLIN(o, r, Work()) : DISCQUAD(o, r, Work());
  }
  // Row i (from 1) of a g x n array.
  std::vector<double> Row(const std::vector<double>& a, INT4 i) const {
    return std::vector<double>(a.begin() + (i - 1) * r.g, a.begin() + i * r.g);
  }
  DiscOptions o;
  DiscRun r;
};

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want, double relative, double absolute,
                const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t k = 0; k < want.size(); ++k)
    EXPECT_NEAR(got[k], want[k], std::max(absolute, relative * std::fabs(want[k]))) << what << " element " << k + 1;
}

TEST_F(DiscComputeTest, LinearRuleMatchesLdaWithEqualPriors) {
  Prepare(1, true);
  ASSERT_TRUE(Compute());
  ExpectNear(Row(r.D2, 1), {1.7515040067030916, 52.0382416857567947, 58.8420289338336886}, 1e-10, 0, "D2 row 1");
  ExpectNear(Row(r.D2, 15), {31.16018148270298838, 0.48431921702157982, 4.46699885013414999}, 1e-10, 0, "D2 row 15");
  ExpectNear(Row(r.P, 6), {1.0930450720065492e-08, 9.9327115779573882e-01, 6.7288312738105127e-03}, 0, 1e-8, "P 6");
  ExpectNear(Row(r.P, 15), {1.9197597539636199e-07, 8.7988464260541899e-01, 1.2011516541860552e-01}, 0, 1e-8, "P 15");
  EXPECT_EQ(r.pred, (std::vector<INT4>{1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 2}));
  // G(j, k) at j + 3k: symmetric, 0 on the diagonal without priors.
  ExpectNear(r.G, {0, 35.52799236988242, 40.32599213812652, 35.52799236988242, 0, 7.15538092648881, 40.32599213812652,
                   7.15538092648881, 0},
             1e-10, 1e-12, "G");
  // Per group: the coefficients of x2 and x3, then the constant.
  ExpectNear(r.functions,
             {-0.231577633772177, 7.427277670318304, -18.6896221487338, 9.185021437421453, -0.268052448144616,
              -23.4200055264870, 10.37847522440212, 2.13848306844822, -41.4821378591103},
             1e-10, 0, "functions");
  // Leave-one-out: lda(CV = TRUE), and row 15's distances refitted without it.
  ExpectNear(Row(r.XP, 1), {9.9999999999841616e-01, 1.5614845518016215e-12, 2.2347738906743155e-14}, 0, 1e-8, "XP 1");
  ExpectNear(Row(r.XP, 15), {5.3143019367700310e-07, 9.9650318977176056e-01, 3.4962787980456923e-03}, 0, 1e-8,
             "XP 15");
  ExpectNear(Row(r.XD2, 15), {29.54922563974327687, 0.66084354421938818, 11.96594982078853420}, 1e-10, 0, "XD2 15");
  DISCTALY(o, r);
  // Row 15 (group 3) put into group 2, by both rules: C(3, 2) = 1.
  EXPECT_EQ(r.C, (std::vector<INT4>{5, 0, 0, 0, 5, 1, 0, 0, 4}));
  EXPECT_EQ(r.XC, r.C);
}

TEST_F(DiscComputeTest, QuadraticRuleMatchesQda) {
  Prepare(2, true);
  ASSERT_TRUE(Compute());
  ExpectNear(Row(r.D2, 15), {17.8894271681971233, -1.2239982814250898, -1.8303725734246257}, 1e-10, 0, "D2 row 15");
  ExpectNear(Row(r.P, 1), {9.9999999999038991e-01, 9.6100776281046948e-12, 0.0}, 0, 1e-8, "P 1");
  ExpectNear(Row(r.P, 15), {3.0041521451932567e-05, 4.2476578333412945e-01, 0.57520417514441857}, 0, 1e-8, "P 15");
  ExpectNear(r.G, {-1.7871899255136849, 33.3659691126054909, 1045.2046599175685060, 17.7826362705085401,
                   -1.8358367564689826, 10.7724288706188656, 45.5137430016797566, 9.4162625663301185,
                   -4.2794700463488073},
             1e-10, 0, "G");
  // Only the row's own group is refitted: row 15's distances to groups 1 and 2 stay.
  ExpectNear(Row(r.XD2, 15), {17.8894271681971233, -1.2239982814250898, 7.0770330930322594}, 1e-10, 0, "XD2 15");
  ExpectNear(Row(r.XP, 15), {6.9622985226108194e-05, 9.8441957758187704e-01, 0.015510799432896891}, 0, 1e-8, "XP 15");
  EXPECT_EQ(r.xpred, (std::vector<INT4>{1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 2, 3, 2}));
  EXPECT_TRUE(r.functions.empty());
}

TEST_F(DiscComputeTest, GivenPriorsEnterEveryDistanceAfterNormalisation) {
  Prepare(1, false, {2, 3, 5});  // normalised to 0.2, 0.3, 0.5
  ASSERT_TRUE(Compute());
  ExpectNear(r.prior, {0.2, 0.3, 0.5}, 1e-15, 0, "priors");
  ExpectNear(Row(r.D2, 15), {34.3790573075711876, 2.8922648256734522, 5.8532932112540408}, 1e-10, 0, "D2 15");
  ExpectNear(Row(r.P, 15), {1.1849527173636618e-07, 8.1465013739547265e-01, 1.8534974410925567e-01}, 0, 1e-8, "P 15");
  // G(j, j) = -2 ln prior_j; the constants gain ln prior_j.
  ExpectNear({r.G[0], r.G[4], r.G[8]}, {-2 * std::log(0.2), -2 * std::log(0.3), -2 * std::log(0.5)}, 1e-12, 0, "G");
  ExpectNear({r.functions[2], r.functions[5], r.functions[8]},
             {-18.6896221487338 + std::log(0.2), -23.4200055264870 + std::log(0.3), -41.4821378591103 + std::log(0.5)},
             1e-10, 0, "constants");
}

TEST_F(DiscComputeTest, EqualPriorsGivenForTwoGroupsShiftDistancesAndConstants) {
  // Groups 1 and 2 alone: PRIO 1 1 adds 2 ln 2 to every distance and G value and
  // ln(1/2) to every constant; probabilities and classes stay.
  const auto run = [this](std::vector<double> priors) {
    Prepare(1, false, priors);
    r.n = r.N = 10;
    r.g = 2;
    r.group.resize(10);
    r.count = {5, 5};
    EXPECT_TRUE(Compute());
    return r;
  };
  const DiscRun plain = run({}), given = run({1, 1});
  const double shift = 2 * std::log(2.0);
  for (size_t k = 0; k < plain.D2.size(); ++k) {
    EXPECT_NEAR(given.D2[k], plain.D2[k] + shift, 1e-12);
    EXPECT_NEAR(given.P[k], plain.P[k], 1e-14);
  }
  for (size_t k = 0; k < plain.G.size(); ++k) EXPECT_NEAR(given.G[k], plain.G[k] + shift, 1e-12);
  EXPECT_NEAR(given.functions[2], plain.functions[2] - std::log(2.0), 1e-12);
  EXPECT_NEAR(given.functions[5], plain.functions[5] - std::log(2.0), 1e-12);
  EXPECT_EQ(given.pred, plain.pred);
}

TEST(DiscClassifyTest, TiesGoToTheLowerGroupAndFarGroupsGetZero) {
  struct Case {
    std::vector<double> d;
    INT4 group;
    std::vector<double> p;
  };
  const double e = std::exp(-1.0);  // a distance 2 above the smallest
  const std::vector<Case> cases = {
      {{3.0, 1.0, 1.0}, 2, {e / (e + 2), 1 / (e + 2), 1 / (e + 2)}},
      {{5.0, 5.0}, 1, {0.5, 0.5}},
      // 40 above the smallest still counts, just above it does not.
      {{0.0, 40.0, 40.0001}, 1, {1 / (1 + std::exp(-20.0)), std::exp(-20.0) / (1 + std::exp(-20.0)), 0.0}},
  };
  for (const Case& c : cases) {
    std::vector<double> p(c.d.size());
    EXPECT_EQ(mDiscClassify(c.d.data(), static_cast<INT4>(c.d.size()), p.data()), c.group);
    ExpectNear(p, c.p, 1e-14, 0, "probabilities");
  }
}

}  // namespace disc_compute_test
