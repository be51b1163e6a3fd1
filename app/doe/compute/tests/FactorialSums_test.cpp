// The factorial analysis's least-squares solution: coefficients, standard errors,
// sequential and adjusted sums of squares, curvature, lack of fit and pure error.
// Expected values from R 4.2.2 on the ±1 columns:
//   A <- rep(c(-1,1),8); B <- rep(c(-1,-1,1,1),4); C <- rep(c(rep(-1,4),rep(1,4)),2)
//   y <- c(45,71,48,65,68,60,80,65, 43,100,45,104,75,86,70,96)
//   fit <- lm(y ~ A + B + C + A:B); summary(fit); anova(fit)
//   anova(fit, lm(y ~ factor(paste(A,B,C))))          (lack of fit, pure error)
// centre points: four more runs at 0 with y 60 62 71 66, ct the centre indicator:
//   lm(y2 ~ A2+B2+C2+A2:B2+ct) (the curvature a source), lm(y2 ~ A2+B2+C2+A2:B2)
// blocks: the replicates, block 1 coded +1 and block 2 (the reference) -1:
//   lm(y ~ blk + A+B+C+A:B)
// covariate x (below): lm(y ~ x + A+B+C+A:B); adjusted sums as the drop in the
//   residual sum of squares when the source leaves the full model
// uncoded: A at 100/200 and B at 10/30: lm(y ~ Au + Bu + C + Au:Bu)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "doe/compute/FactorialSums.h"
#include "doe/compute/FactorialUnusual.h"
#include "doe/compute/tests/factorial_text_test_support.h"
#include "kernels/PackedFactor.h"
#include "qvxconsts.h"

namespace factorialsums_test {

using Values = std::vector<double>;

const Values kA{-1, 1, -1, 1, -1, 1, -1, 1}, kB{-1, -1, 1, 1, -1, -1, 1, 1}, kC{-1, -1, -1, -1, 1, 1, 1, 1};
const Values kY{45, 71, 48, 65, 68, 60, 80, 65, 43, 100, 45, 104, 75, 86, 70, 96};

struct Design {
  FactorialModel model;
  FactorialRuns runs;
  FactorialLayout layout;
  FactorialSolution fit;

  // The replicated 2^3 design and the model A B C A*B, `centres` runs at 0 added.
  explicit Design(const std::vector<double>& centreY = {}) {
    factorialtest::FakeEnvironment env;
    FactorialText reader(env);
    reader.Reset();
    EXPECT_TRUE(FFACMODEL(reader, "FFAC C1 = C2 C3 C4 C2*C3", model));
    runs.factorValues.assign(3, {});
    for (int rep = 0; rep < 2; ++rep)
      for (size_t i = 0; i < 8; ++i) {
        runs.factorValues[0].push_back(kA[i]);
        runs.factorValues[1].push_back(kB[i]);
        runs.factorValues[2].push_back(kC[i]);
      }
    Values y = kY;
    runs.status.assign(16, 0.0);
    for (const double v : centreY) {
      for (auto& f : runs.factorValues) f.push_back(0.0);
      y.push_back(v);
      runs.status.push_back(-1.0);
    }
    runs.runs = static_cast<INT4>(y.size());
    runs.textFactor.assign(3, false);
    runs.factorGroups.assign(3, {});
    runs.levels.assign(3, {-1, 1});
    runs.uncodedLevels = runs.levels;
    runs.responses = {y};
    double sum = 0.0;
    for (const double v : y) sum += v;
    runs.responseOffsets = {sum / static_cast<double>(y.size())};
    runs.terms = &model.terms;
    layout.terms = {0, 1, 2, 3};
    layout.termOrders = {1, 1, 1, 2};
    layout.maxOrder = 2;
  }
  void Solve(INT4 units = 0) {
    runs.fitc = layout.centre != 0;
    ASSERT_TRUE(FFSOLVE(runs, layout, units, units == 0, fit));
  }
  double Seq(INT4 row) const { return fit.seq[0][static_cast<size_t>(row)]; }
  double Adj(INT4 row) const { return fit.adj[0][static_cast<size_t>(row)]; }
  INT4 Df(INT4 row) const { return fit.df[static_cast<size_t>(row)]; }
  INT4 Past(FactorialSourceRow row) const { return fit.sources + row; }
};

void ExpectNear(const Values& got, const Values& expected, double tol = 1e-9) {
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], tol * std::max(1.0, std::fabs(expected[i]))) << i;
}

TEST(FactorialSums, ReplicatedCube) {
  Design d;
  d.Solve();
  ExpectNear(d.fit.coef[0], {70.0625, 10.8125, 1.5625, 4.9375, 0.0625});
  ExpectNear(d.fit.se[0], Values(5, 4.4153576891), 1e-10);
  ASSERT_EQ(d.fit.sources, 2);
  EXPECT_EQ(d.Df(0), 3);
  EXPECT_NEAR(d.Seq(0), 2299.6875, 1e-9);
  EXPECT_EQ(d.Df(1), 1);
  EXPECT_NEAR(d.Seq(1), 0.0625, 1e-9);
  // An orthogonal design: adjusted and sequential sums agree.
  EXPECT_NEAR(d.Adj(0), 2299.6875, 1e-9);
  EXPECT_NEAR(d.Adj(1), 0.0625, 1e-9);
  EXPECT_EQ(d.Df(d.Past(kResidualRow)), 11);
  EXPECT_NEAR(d.Seq(d.Past(kResidualRow)), 3431.1875, 1e-8);
  EXPECT_EQ(d.Df(d.Past(kCurvatureWithinRow)), 0);
  EXPECT_EQ(d.Df(d.Past(kLackOfFitRow)), 3);
  EXPECT_NEAR(d.Seq(d.Past(kLackOfFitRow)), 1350.6875, 1e-8);
  EXPECT_EQ(d.Df(d.Past(kPureErrorRow)), 8);
  EXPECT_NEAR(d.Seq(d.Past(kPureErrorRow)), 2080.5, 1e-8);
  EXPECT_EQ(d.Df(d.Past(kTotalRow)), 15);
  EXPECT_NEAR(d.Seq(d.Past(kTotalRow)), 5730.9375, 1e-8);
  EXPECT_NEAR(d.fit.ms[0][static_cast<size_t>(d.Past(kResidualRow))], 311.9261364, 1e-6);
}

TEST(FactorialSums, CentrePointsAsASource) {
  Design d({60, 62, 71, 66});
  d.layout.centre = 1;
  d.Solve();
  ExpectNear(d.fit.coef[0], {70.0625, 10.8125, 1.5625, 4.9375, 0.0625, -5.3125});
  EXPECT_NEAR(d.fit.se[0][1], 3.95394101544, 1e-9);
  EXPECT_NEAR(d.fit.se[0][5], 8.84128088955, 1e-9);
  ASSERT_EQ(d.fit.sources, 3);
  EXPECT_EQ(d.Df(2), 1);
  EXPECT_NEAR(d.Seq(2), 90.3125, 1e-8);
  EXPECT_EQ(d.Df(d.Past(kResidualRow)), 14);
  EXPECT_NEAR(d.Seq(d.Past(kResidualRow)), 3501.9375, 1e-8);
  EXPECT_EQ(d.Df(d.Past(kPureErrorRow)), 11);
  EXPECT_NEAR(d.Seq(d.Past(kPureErrorRow)), 2151.25, 1e-8);
  EXPECT_EQ(d.Df(d.Past(kLackOfFitRow)), 3);
  EXPECT_NEAR(d.Seq(d.Past(kLackOfFitRow)), 1350.6875, 1e-8);
}

TEST(FactorialSums, CentrePointsLeftInTheResidual) {
  Design d({60, 62, 71, 66});
  d.layout.centre = -1;
  d.Solve();
  // The curvature column leaves the fit: the coefficients of the model without it.
  ExpectNear(d.fit.coef[0], {69.0, 10.8125, 1.5625, 4.9375, 0.0625});
  EXPECT_NEAR(d.fit.se[0][0], 3.46037088571, 1e-9);
  EXPECT_NEAR(d.fit.se[0][1], 3.86881226390, 1e-9);
  EXPECT_EQ(d.fit.q, 5);
  EXPECT_EQ(d.Df(d.Past(kResidualRow)), 15);
  EXPECT_NEAR(d.Seq(d.Past(kResidualRow)), 3592.25, 1e-8);
  EXPECT_EQ(d.Df(d.Past(kCurvatureWithinRow)), 1);
  EXPECT_NEAR(d.Seq(d.Past(kCurvatureWithinRow)), 90.3125, 1e-8);
  EXPECT_EQ(d.Df(d.Past(kLackOfFitRow)), 3);
  EXPECT_NEAR(d.Seq(d.Past(kLackOfFitRow)), 1350.6875, 1e-8);
  EXPECT_EQ(d.Df(d.Past(kPureErrorRow)), 11);
}

TEST(FactorialSums, BlocksEffectCodedLastBlockReference) {
  Design d;
  d.runs.blocks = 2;
  d.runs.blockGroup.assign(8, 1);
  d.runs.blockGroup.resize(16, 2);
  d.layout.blockColumns = {0};
  d.Solve();
  ExpectNear(d.fit.coef[0], {70.0625, -7.3125, 10.8125, 1.5625, 4.9375, 0.0625});
  EXPECT_NEAR(d.fit.se[0][1], 4.01218846143, 1e-9);
  ASSERT_EQ(d.fit.sources, 3);
  EXPECT_EQ(d.Df(0), 1);
  EXPECT_NEAR(d.Seq(0), 855.5625, 1e-8);
  EXPECT_EQ(d.Df(d.Past(kResidualRow)), 10);
  EXPECT_NEAR(d.Seq(d.Past(kResidualRow)), 2575.625, 1e-8);
  // Every run its own point within its block: no pure error, all lack of fit.
  EXPECT_EQ(d.Df(d.Past(kPureErrorRow)), 0);
  EXPECT_EQ(d.Df(d.Past(kLackOfFitRow)), 10);
}

TEST(FactorialSums, CovariateSequentialAndAdjusted) {
  Design d;
  const Values x{3.1, 2.2, 4.0, 3.5, 2.9, 5.1, 4.4, 3.0, 2.5, 3.8, 4.6, 2.7, 3.3, 4.1, 5.0, 3.6};
  d.runs.covariates = {x};
  double sum = 0.0;
  for (const double v : x) sum += v;
  d.runs.covariateCentres = {sum / 16};
  d.layout.covariates = 1;
  d.Solve();
  ExpectNear(d.fit.coef[0], {90.62679104478, -5.69253731343, 10.17208955224, 2.91447761194, 6.71641791045, -2.99723880597},
             1e-10);
  ExpectNear(d.fit.se[0], {32.36698992790, 8.87120667461, 4.64681054274, 5.00358863109, 5.31810157749, 6.58279999449},
             1e-10);
  ASSERT_EQ(d.fit.sources, 3);
  const Values sequential{15.209772, 1858.817251 + 35.607392 + 457.492430, 68.319014};
  const Values adjusted{135.695858209, 2411.94708906, 68.3190137141};
  for (INT4 i = 0; i < 3; ++i) {
    EXPECT_NEAR(d.Seq(i), sequential[static_cast<size_t>(i)], 2e-6) << i;
    EXPECT_NEAR(d.Adj(i), adjusted[static_cast<size_t>(i)], 1e-7) << i;
  }
  EXPECT_NEAR(d.fit.ms[0][1], 2411.94708906 / 3, 1e-7);
  EXPECT_NEAR(d.Seq(d.Past(kResidualRow)), 3295.491642, 1e-6);
  // Every covariate value differs: each run is a point of its own.
  EXPECT_EQ(d.Df(d.Past(kPureErrorRow)), 0);
}

TEST(FactorialSums, UncodedCoefficients) {
  Design d;
  d.runs.uncodedLevels = {{100, 200}, {10, 30}, {-1, 1}};
  d.Solve(1);
  ExpectNear(d.fit.coef[0], {34.875, 0.21375, 0.1375, 4.9375, 0.000125}, 1e-9);
  EXPECT_TRUE(d.fit.se.empty());
}

TEST(FactorialSums, PureErrorGroupsByPointBlockAndCentre) {
  Design d({60, 62});
  d.runs.status[3] = kMissingValue;  // one run left out: its point has one run left
  std::vector<double> ss;
  // 8 cube points (15 runs) and one centre point (2 runs): 17 - 9 = 8.
  EXPECT_EQ(FFPUREERR(d.runs, ss), 8);
  // By hand: point by point, sum of squares about the point's mean.
  const double expected = (45 - 43) * (45 - 43) / 2.0 + (71 - 100) * (71 - 100) / 2.0 + (48 - 45) * (48 - 45) / 2.0 +
                          (68 - 75) * (68 - 75) / 2.0 + (60 - 86) * (60 - 86) / 2.0 + (80 - 70) * (80 - 70) / 2.0 +
                          (65 - 96) * (65 - 96) / 2.0 + (60 - 62) * (60 - 62) / 2.0;
  EXPECT_NEAR(ss[0], expected, 1e-9);
}


// A fit handed the cube points' factor as FITCUBE formed it (every run a cube
// point, every term kept in its place) is the fit that rotates the rows itself,
// to the last bit, with and without blocks.
TEST(FactorialSums, FactorFromTheCubePassGivesTheSameFit) {
  for (const bool blocked : {false, true}) {
    Design rotating, handed;
    for (Design* d : {&rotating, &handed}) {
      if (!blocked) continue;
      d->runs.blocks = 2;
      d->runs.blockGroup.clear();
      for (INT4 i = 0; i < 16; ++i) d->runs.blockGroup.push_back(i < 8 ? 1 : 2);
      d->layout.blockColumns = {0};
    }
    rotating.Solve();
    FactorialFit cube;
    FITCUBE(handed.runs, 0, cube);
    ASSERT_TRUE(FFSOLVE(handed.runs, handed.layout, 0, true, handed.fit, &cube));
    const FactorialSolution &a = rotating.fit, &b = handed.fit;
    EXPECT_EQ(a.n, b.n);
    EXPECT_EQ(a.q, b.q);
    EXPECT_EQ(a.R, b.R) << blocked;
    EXPECT_EQ(a.coef, b.coef) << blocked;
    EXPECT_EQ(a.se, b.se) << blocked;
    EXPECT_EQ(a.seq, b.seq) << blocked;
    EXPECT_EQ(a.adj, b.adj) << blocked;
    EXPECT_EQ(a.X, b.X) << blocked;
  }
}

}  // namespace factorialsums_test

namespace factorialsums_test {

// A full factorial of 13 factors in standard order (the first factor changing
// slowest) with every two-factor interaction: 92 orthogonal columns over 8192
// runs, so X'X = 8192 I and every run's leverage is 92 / 8192. Long runs of rows
// on which a column is still collinear with earlier ones leave rounding noise
// that shrinks into the subnormal range: the fit must stay exact all the same.
TEST(FactorialSums, LargeFullFactorialStaysOrthogonal) {
  factorialtest::FakeEnvironment env;
  FactorialText reader(env);
  reader.Reset();
  FactorialModel model;
  ASSERT_TRUE(FFACMODEL(reader, "FFAC C1 = (C2-C14)2", model));
  const INT4 k = 13, n = 1 << k;
  FactorialRuns runs;
  runs.runs = n;
  runs.factorValues.assign(k, Values(static_cast<size_t>(n)));
  Values y(static_cast<size_t>(n));
  for (INT4 i = 0; i < n; ++i) {
    for (INT4 f = 0; f < k; ++f)
      runs.factorValues[static_cast<size_t>(f)][static_cast<size_t>(i)] = (i >> (k - 1 - f)) & 1 ? 1.0 : -1.0;
    y[static_cast<size_t>(i)] = static_cast<double>((i * 7919) % 101);
  }
  runs.textFactor.assign(k, false);
  runs.factorGroups.assign(k, {});
  runs.levels.assign(k, {-1, 1});
  runs.uncodedLevels = runs.levels;
  runs.responses = {y};
  runs.responseOffsets = {50};
  runs.status.assign(static_cast<size_t>(n), 0.0);
  runs.terms = &model.terms;
  FactorialLayout layout;
  for (INT4 t = 0; t < static_cast<INT4>(model.terms.size()); ++t) {
    layout.terms.push_back(t);
    layout.termOrders.push_back(model.terms[static_cast<size_t>(t)].factors > 1 ? 2 : 1);
  }
  layout.maxOrder = 2;
  FactorialSolution fit;
  ASSERT_TRUE(FFSOLVE(runs, layout, 0, true, fit));
  ASSERT_EQ(fit.q, 92);
  // R'R against X'X = 8192 I.
  double worst = 0.0;
  for (INT4 a = 1; a <= fit.q; ++a)
    for (INT4 b = a; b <= fit.q; ++b) {
      double rr = 0.0;
      for (INT4 t = 1; t <= a; ++t)
        rr += fit.R[static_cast<size_t>(a * (a - 1) / 2 + t - 1)] * fit.R[static_cast<size_t>(b * (b - 1) / 2 + t - 1)];
      worst = std::max(worst, std::fabs(rr - (a == b ? 8192.0 : 0.0)));
    }
  EXPECT_LT(worst, 1e-8);
  UnusualInput u;
  u.y = y;
  u.X = &fit.X;
  u.b = fit.coef[0];
  u.R = fit.R;
  u.residualSS = fit.ResidualSS(0);
  u.residualDF = fit.ResidualDF();
  std::vector<UnusualRow> rows;
  ASSERT_TRUE(FFACUNUSUAL(u, rows, [](std::string_view) {}));
  for (const INT4 i : {0, 1, 4095, 8191}) EXPECT_NEAR(rows[static_cast<size_t>(i)].leverage, 92.0 / 8192.0, 1e-12) << i;
}

}  // namespace factorialsums_test
