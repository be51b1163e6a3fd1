// The probit model's likelihood kernels, the natural-response guard and the
// fiducial limits.
//
// Expected values: the score and information against central differences of
// the log-likelihood (a second method); the link values, quantiles, the guard's
// steps and the Fieller limits by hand; the fit of the probit model against R
// 4.2 glm(cbind(y, n - y) ~ d, binomial(probit | logit | cloglog)) on the same
// data (coefficients; the log-likelihood without the binomial coefficients,
// logLik(f) - sum(lchoose(n, y))), and with a natural response rate against
// optim/optimHess of the same likelihood.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/tests/work_area_test_support.h"
#include "qvxconsts.h"
#include "stats/reliab/MaxLikelihood.h"
#include "stats/reliab/ProbitModel.h"
#include "stats/reliab/ProbitResults.h"

namespace probitmodel_test {

class ProbitModelTest : public worktest::WorkAreaTest {};

// Doses 0 .. 6 with 40 trials each (the natural-response data) as design rows.
ProbitRows Rows(INT4 link) {
  ProbitRows d;
  d.link = link;
  d.p = 2;
  const double y[] = {6, 7, 9, 14, 22, 31, 37};
  for (INT4 i = 0; i < 7; ++i) {
    d.x.push_back(1.0);
    d.x.push_back(i);
    d.responders.push_back(y[i]);
    d.trials.push_back(40.0);
  }
  return d;
}

double PackedAt(const std::vector<double>& a, INT4 i, INT4 j) {
  if (i > j) std::swap(i, j);
  return a[static_cast<size_t>(j * (j + 1) / 2 + i)];
}

TEST_F(ProbitModelTest, ScoreAndInformationAreTheDerivativesOfTheLogLikelihood) {
  struct Case {
    INT4 link;
    double theta[3];
  } cases[] = {{1, {-2.0, 0.7, 0.0}}, {1, {-3.1, 1.0, 0.2}}, {2, {-1.4, 0.5, 0.0}},
               {2, {-2.8, 0.69, 0.155}}, {3, {-2.0, 0.6, 0.0}}, {3, {-2.5, 0.8, 0.3}}};
  for (const Case& c : cases) {
    const ProbitRows d = Rows(c.link);
    std::vector<double> score(3), info(6);
    PROBDERIV(d, c.theta, score.data(), info.data());
    const double h = 1e-5;
    for (INT4 j = 0; j < 3; ++j) {
      double tp[3] = {c.theta[0], c.theta[1], c.theta[2]}, tm[3] = {c.theta[0], c.theta[1], c.theta[2]};
      tp[j] += h, tm[j] -= h;
      const double g = (PROBLLIK(d, tp) - PROBLLIK(d, tm)) / (2 * h);
      EXPECT_NEAR(score[j], g, 1e-6 * std::max(1.0, std::fabs(g))) << "link " << c.link << " j " << j;
      for (INT4 k = 0; k < 3; ++k) {
        // -d2l/dj dk from differences of the analytic score.
        std::vector<double> sp(3), sm(3), ip(6), im(6);
        PROBDERIV(d, tp, sp.data(), ip.data());
        PROBDERIV(d, tm, sm.data(), im.data());
        const double hess = -(sp[k] - sm[k]) / (2 * h);
        EXPECT_NEAR(PackedAt(info, j, k), hess, 1e-5 * std::max(1.0, std::fabs(hess)))
            << "link " << c.link << " (" << j << ", " << k << ")";
      }
    }
  }
}

TEST_F(ProbitModelTest, LinksQuantilesAndUnitRows) {
  double p = 0.0;
  LINKCDF(1, 0.0, p);
  EXPECT_DOUBLE_EQ(p, 0.5);
  LINKCDF(2, 1.959963984540054, p);
  EXPECT_NEAR(p, 0.975, 1e-12);
  LINKCDF(3, 0.0, p);
  EXPECT_NEAR(p, 1.0 - std::exp(-1.0), 1e-15);
  LINKCDF(2, kMissingValue, p);
  EXPECT_EQ(p, kMissingValue);
  EXPECT_NEAR(mProbitQuantile(1, 0.9), std::log(9.0), 1e-12);
  EXPECT_NEAR(mProbitQuantile(2, 0.975), 1.959963984540054, 1e-9);
  EXPECT_NEAR(mProbitQuantile(3, 1.0 - std::exp(-1.0)), 0.0, 1e-12);
  std::vector<double> v;
  UNITROW2(4, 3, v);
  EXPECT_EQ(v, (std::vector<double>{1, 0, 1, 0}));
  INT4 m = 0, mp = 0;
  PROBSIZES(4, 1, m, mp);
  EXPECT_EQ(m, 4);
  EXPECT_EQ(mp, 10);
  PROBSIZES(4, 0, m, mp);
  EXPECT_EQ(m, 3);
  EXPECT_EQ(mp, 6);
}

TEST_F(ProbitModelTest, TheGuardKeepsTheNaturalResponseInsideItsRange) {
  struct Case {
    INT4 estimated;
    double old, step;
    double newRate;  // by hand
    INT4 hitZero, atZero;
  } cases[] = {
      {1, 0.1, -0.2, 0.05, 1, 0},   // half way to 0: factor 0.5 * 0.1 / 0.2
      {1, 0.0, -0.2, 0.0, 1, 1},    // already at 0: no move
      {1, 0.8, 0.4, 0.9, 0, 0},     // half way to 1: factor 0.5 * 0.2 / 0.4
      {1, 0.3, 0.1, 0.4, 0, 0},     // inside: unchanged
      {0, 0.1, -0.2, -0.1, 0, 0},   // held: the guard does nothing
  };
  for (const auto& c : cases) {
    std::vector<double> prev{1.0, 0.5, c.old}, step{0.2, 0.1, c.step}, next{1.2, 0.6, c.old + c.step};
    INT4 hit = -1, at = -1;
    PROBCGUARD(c.estimated, 3, next, prev, step, hit, at);
    EXPECT_NEAR(next[2], c.newRate, 1e-15) << c.old << " " << c.step;
    EXPECT_EQ(hit, c.hitZero);
    EXPECT_EQ(at, c.atZero);
    // The whole step is scaled: the other parameters move by the same factor.
    const double factor = c.step != 0.0 ? (next[2] - c.old) / c.step : 1.0;
    EXPECT_NEAR(next[0], 1.0 + 0.2 * factor, 1e-15);
  }
}

TEST_F(ProbitModelTest, FiducialLimitsByHand) {
  // a = 2, b = 1, Var(a) = 0.04, Var(b) = 0.01, Cov 0, z = 2: A = 2, D = 0.96,
  // Q = 4 - 0.96 (4 - 0.16) = 0.3136, sqrt 0.56: (1.44, 2.56) / 0.96.
  double lo = 0.0, hi = 0.0;
  FIELLER(2.0, 1.0, 0.04, 0.01, 0.0, 2.0, lo, hi);
  EXPECT_NEAR(lo, 1.5, 1e-14);
  EXPECT_NEAR(hi, 2.56 / 0.96, 1e-14);
  // A slope not distinguished from 0 (z^2 Var(b) >= b^2): no limits.
  FIELLER(2.0, 1.0, 0.04, 0.3, 0.0, 2.0, lo, hi);
  EXPECT_EQ(lo, kMissingValue);
  EXPECT_EQ(hi, kMissingValue);
}

TEST_F(ProbitModelTest, FitsAgreeWithTheBinomialFits) {
  struct Case {
    INT4 link;
    INT4 estimateNatural;
    double theta[3], logLik;
  } cases[] = {
      // doses 0 .. 6, 40 trials, 6 7 9 14 22 31 37 responders; R optim/optimHess.
      {2, 1, {-2.8097580378, 0.6881474333, 0.1554608791}, -142.2165072},
  };
  for (const Case& c : cases) {
    const ProbitRows d = Rows(c.link);
    MLRequest q;
    q.n = 3;
    q.scaleFlag = 0;
    q.holdLast = c.estimateNatural != 0 ? 0 : 1;
    q.maxIter = 50;
    q.tolLogLik = q.tolParam = 1e-10;
    MLObservations obs;
    obs.probit = &d;
    MLDamping damping;
    MLEstimate e;
    e.theta = {0.0, 0.0, 6.0 / 40.0};
    MLFIT(q, obs, damping, e);
    ASSERT_EQ(mErrorState().IERROR, 0);
    for (INT4 j = 0; j < 3; ++j) EXPECT_NEAR(e.theta[j], c.theta[j], 1e-6 * std::fabs(c.theta[j])) << j;
    EXPECT_NEAR(e.logLik, c.logLik, 1e-8 * std::fabs(c.logLik));
    EXPECT_NEAR(e.stdErr[2], 0.046652082, 1e-4 * 0.046652082);
  }
}

}  // namespace probitmodel_test
