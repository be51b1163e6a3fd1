// The response-surface fit in data units against R's lm on the raw columns
// (R: lm(y ~ t + T + I(t^2) + I(T^2) + I(t*T)), and with a two-level block
// factor under contr.sum), on the 13-run central composite design of a chemical
// process in its natural units (time 80 to 90, temperature 170 to 180, star
// points at +-7.07). Relative agreement 1e-10 for coefficients and standard
// errors.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "doe/compute/DoeRegressionServices.h"
#include "doe/compute/SurfaceFit.h"
#include "interp/InternalCheck.h"

namespace surfacefit_test {

SurfaceFitData Process() {
  SurfaceFitData d;
  d.factors = {{80, 80, 90, 90, 85, 85, 85, 85, 85, 92.07, 77.93, 85, 85},
               {170, 180, 170, 180, 175, 175, 175, 175, 175, 175, 175, 182.07, 167.93}};
  d.responses = {{76.5, 77.0, 78.0, 79.5, 79.9, 80.3, 80.0, 79.7, 79.8, 78.4, 75.6, 78.5, 77.0},
                 {62, 60, 66, 59, 72, 69, 68, 70, 71, 57, 58, 56, 65}};
  // Linear terms first, then the squares and the interaction.
  d.first = {1, 2, 1, 2, 1};
  d.second = {0, 0, 1, 2, 2};
  return d;
}

// The first response alone, optionally in two blocks (runs 1-7 and 8-13).
SurfaceFitData FirstResponse(bool blocked) {
  SurfaceFitData d = Process();
  d.responses.resize(1);
  if (blocked) {
    d.B = 2;
    d.block = {1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2};
  }
  return d;
}

void ExpectRelative(const std::vector<double>& got, const std::vector<double>& expected, const char* what) {
  ASSERT_EQ(got.size(), expected.size()) << what;
  for (size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], expected[i], 1e-10 * std::fabs(expected[i])) << what << " " << i;
}

TEST(SurfaceFit, CoefficientsAndStandardErrorsInDataUnits) {
  SurfaceFit fit;
  ASSERT_TRUE(mFitSurface(Process(), fit));
  EXPECT_EQ(fit.p, 6);
  EXPECT_EQ(fit.residualDf, 7);
  ExpectRelative(fit.coef[0],
                 {-1.4306884382235785e+03, 7.8088651721638715e+00, 1.3271744536487143e+01, -5.5057971303792266e-02,
                  -4.0053439935319866e-02, 9.9999999999912190e-03},
                 "coefficients of y");
  ExpectRelative(fit.se[0],
                 {1.5285133428976732e+02, 1.1578232163966320e+00, 1.4846060785570516e+00, 4.0393667518246494e-03,
                  4.0393667518247890e-03, 5.3258050692598204e-03},
                 "standard errors of y");
  EXPECT_NEAR(fit.sse[0], 0.49637349362564559, 1e-10);
  ExpectRelative(fit.coef[1],
                 {-7.1666595865905720e+03, 4.6619300974406691e+01, 6.0584987263288639e+01, -2.2252732344909748e-01,
                  -1.6250919797520563e-01, -5.0000000000033379e-02},
                 "coefficients of the second response");
  ExpectRelative(fit.se[1],
                 {1.1749788933047992e+03, 8.9002680137898622e+00, 1.1412270722279985e+01, 3.1050894634086692e-02,
                  3.1050894634087767e-02, 4.0939835921700009e-02},
                 "standard errors of the second response");
  EXPECT_NEAR(fit.sse[1], 29.331227892672565, 1e-9);
}

// Two blocks (runs 1-7 and 8-13): one effect-coded block column, 1 in block 1 and
// -1 in block 2, as R's contr.sum codes them.
TEST(SurfaceFit, BlocksAreEffectCoded) {
  const SurfaceFitData d = FirstResponse(true);
  SurfaceFit fit;
  ASSERT_TRUE(mFitSurface(d, fit));
  EXPECT_EQ(fit.p, 7);
  std::vector<double> x;
  RSXROW(false, d, fit, 12, x);
  EXPECT_EQ(x, (std::vector<double>{1, -1, 85, 167.93, 85 * 85, 167.93 * 167.93, 85 * 167.93}));
  ExpectRelative(fit.coef[0],
                 {-1.4040072028507959e+03, 1.7678378171690085e-01, 7.6888701021567458e+00, 1.3024695862942878e+01,
                  -5.4352117950809242e-02, -3.9347586582336266e-02, 9.9999999999912954e-03},
                 "coefficients");
  ExpectRelative(fit.se[0],
                 {72.9256834575205061810, 0.0354147122127874553, 0.5514382739798839861, 0.7081350628476495990,
                  0.0019272012035227287, 0.0019272012035228018, 0.0025341183162781644},
                 "standard errors");
  EXPECT_NEAR(fit.sse[0], 0.09632633461343805, 1e-11);
}

// Sequential sums of squares against R's anova() with the rows of a group added
// up; adjusted ones against the residual sum of squares of lm without the group
// less that of the full model. Coded columns ((x - 85)/5, (x - 175)/5) give
// another adjusted sum for the linear terms.
TEST(SurfaceAnova, SequentialAndAdjustedSumsByTermGroup) {
  const SurfaceFitData d = FirstResponse(false);
  SurfaceFit fit;
  ASSERT_TRUE(mFitSurface(d, fit));
  const SurfaceAnova a = RSANOVSS(d, fit, 0, {});
  ASSERT_EQ(a.K, 3);
  EXPECT_EQ(a.df, (std::vector<INT4>{2, 2, 1, 7, 7, 0, 12}));
  ExpectRelative({a.seq[0][0], a.seq[0][1], a.seq[0][2], a.seq[0][3]},
                 {10.04295469115868, 17.953748738293477, 0.24999999999953959, 0.49637349362564559}, "sequential");
  ExpectRelative({a.adj[0][0], a.adj[0][1], a.adj[0][2]}, {6.8629439530609151, 17.953748738293001, 0.24999999999953987},
                 "adjusted");
  const double total = 10.04295469115868 + 17.953748738293477 + 0.24999999999953959 + 0.49637349362564559;
  EXPECT_NEAR(a.seq[0][6], total, 1e-10 * total);

  SurfaceFitData coded = d;
  for (double& x : coded.factors[0]) x = (x - 85) / 5;
  for (double& x : coded.factors[1]) x = (x - 175) / 5;
  SurfaceFit codedFit;
  ASSERT_TRUE(mFitSurface(coded, codedFit));
  EXPECT_NEAR(RSANOVSS(coded, codedFit, 0, {}).adj[0][0], 10.042954691158689, 1e-9);
}

TEST(SurfaceAnova, BlocksComeFirst) {
  const SurfaceFitData d = FirstResponse(true);
  SurfaceFit fit;
  ASSERT_TRUE(mFitSurface(d, fit));
  const SurfaceAnova a = RSANOVSS(d, fit, 0, {});
  ASSERT_EQ(a.K, 4);
  EXPECT_EQ(a.df, (std::vector<INT4>{1, 2, 2, 1, 6, 6, 0, 12}));
  ExpectRelative({a.seq[0][0], a.seq[0][1], a.seq[0][2], a.seq[0][3], a.seq[0][4]},
                 {1.0726007326006823, 10.042954691158677, 17.281195164705011, 0.24999999999954109,
                  0.09632633461343805},
                 "sequential");
  ExpectRelative({a.adj[0][0], a.adj[0][1]}, {0.40004715901220755, 6.587948560313432}, "adjusted");
}

// The row diagnostics through the shared routine, with the data-unit coefficients
// and the raw row for the fit and the standardized factor and row for the
// leverage, against R's fitted, hatvalues, rstandard, rstudent, cooks.distance and
// dffits.
TEST(SurfaceFit, RowDiagnosticsMatchTheLinearModel) {
  const SurfaceFitData d = Process();
  SurfaceFit fit;
  ASSERT_TRUE(mFitSurface(d, fit));
  const double S = std::sqrt(fit.sse[0] / fit.residualDf);
  struct Row { size_t i; double fit, h, sres, tres, cook, dfits; };
  const Row rows[] = {
      {0, 76.301916277212484, 0.62507551596148336, 1.2148470887182219, 1.2660901985249691, 0.41009140745700007,
       1.6347787713232065},
      {4, 79.939954606400164, 0.19999999270147648, -0.1677515687405649, -0.15562089365842274,
       0.0011725244804694083, -0.077810445054519575},
      {9, 78.594888473737015, 0.62492449316160126, -1.1950099765666551, -1.2400623041155951, 0.39655246469695155,
       -1.6006557046844185}};
  for (const Row& e : rows) {
    std::vector<double> raw, standardized;
    RSXROW(false, d, fit, e.i, raw);
    RSXROW(true, d, fit, e.i, standardized);
    const DoeRowDiag g = DOEDIAG(fit.p, fit.residualDf, true, d.responses[0][e.i], S, fit.R, fit.coef[0], standardized, raw);
    EXPECT_NEAR(g.fit, e.fit, 1e-10 * e.fit) << "row " << e.i + 1;
    EXPECT_NEAR(g.leverage, e.h, 1e-10) << "row " << e.i + 1;
    EXPECT_NEAR(g.sres, e.sres, 1e-8) << "row " << e.i + 1;
    EXPECT_NEAR(g.tres, e.tres, 1e-8) << "row " << e.i + 1;
    EXPECT_NEAR(g.cook, e.cook, 1e-8) << "row " << e.i + 1;
    EXPECT_NEAR(g.dfits, e.dfits, 1e-8) << "row " << e.i + 1;
  }
}

// The Quadratic Column: the header, then the full quadratic model's places. Two
// factors (C7, C8) without blocks: constant, b1, b2, b11, b22, b12. Three factors
// (C1, C2, C3) in 3 blocks (C9), model C1 C2 C3 C3*C1 C2*C2: constant, 2 block
// coefficients, b1 b2 b3, b11 b22 b33 (b11 and b33 absent), b12 b13 b23 (b13
// written as C3*C1).
TEST(SurfaceFit, QuadraticColumnLayout) {
  SurfaceFitData two;
  two.first = {1, 2, 1, 2, 1};
  two.second = {0, 0, 1, 2, 2};
  EXPECT_EQ(RSQUADST(two, 0, {7, 8}, {10, 1, 2, 11, 22, 12}, RSTERMKIND(two)),
            (std::vector<double>{2, 0, 0, 7, 8, 10, 1, 2, 11, 22, 12}));
  SurfaceFitData three;
  three.B = 3;
  three.first = {1, 2, 3, 3, 2};
  three.second = {0, 0, 0, 1, 2};
  EXPECT_EQ(RSQUADST(three, 9, {1, 2, 3}, {100, -1, -2, 1, 2, 3, 13, 22}, RSTERMKIND(three)),
            (std::vector<double>{3, 3, 9, 1, 2, 3, 100, -1, -2, 1, 2, 3, 0, 22, 0, 0, 13, 0}));
  // C1 C2 C1*C2 C2*C1 with the second cross term removed: b12 is the first's.
  SurfaceFitData twice;
  twice.first = {1, 2, 1, 2};
  twice.second = {0, 0, 2, 1};
  std::vector<INT4> status = RSTERMKIND(twice);
  status.back() = kRsRemoved;
  EXPECT_EQ(RSQUADST(twice, 0, {1, 2}, {10, 1, 2, 12, 0}, status),
            (std::vector<double>{2, 0, 0, 1, 2, 10, 1, 2, 0, 0, 12}));
}

// Pure error from the design points (the five centre runs are the only repeated
// point) and lack of fit, against anova(fit, lm(y ~ factor(point))) in R: pure
// error 0.212 on 4 degrees of freedom, lack of fit 0.28437349362564 on 3.
TEST(SurfaceAnova, LackOfFitAgainstTheModelOfThePoints) {
  const SurfaceFitData d = FirstResponse(false);
  SurfaceFit fit;
  ASSERT_TRUE(mFitSurface(d, fit));
  std::vector<DoePoint> points;
  for (size_t i = 0; i < d.responses[0].size(); ++i)
    DOEPOINT({d.factors[0][i], d.factors[1][i]},
             {(d.responses[0][i] - fit.responseMean[0]) / fit.responseScale[0]}, points);
  EXPECT_EQ(points.size(), 9u);
  INT4 pureDf = 0;
  std::vector<double> pureSS;
  DOEPURE(13, points, 1, pureDf, pureSS);
  EXPECT_EQ(pureDf, 4);
  const SurfaceAnova a = RSANOVSS(d, fit, pureDf, pureSS);
  EXPECT_EQ(a.df[4], 3);
  EXPECT_EQ(a.df[5], 4);
  EXPECT_NEAR(a.seq[0][5], 0.211999999999996, 1e-12);
  EXPECT_NEAR(a.seq[0][4], 0.284373493625649, 1e-12);
}

// R_x = R T^-1 row by row, worked by hand: with T = [1 -1 2; 0 .5 -1; 0 0 .25],
// T^-1 = [1 2 0; 0 2 8; 0 0 4], and R = [2 1 4; 0 3 5; 0 0 6] gives
// R T^-1 = [2 6 24; 0 6 44; 0 0 24]. A zero on T's diagonal, and a value that
// cannot be divided out of the leading places (a NaN pivot makes the place before
// row 2's diagonal NaN), are the module's internal checks; nothing else is reported.
TEST(SurfaceAnova, FactorInDataUnitsAndItsChecks) {
  struct Recorder : InternalCheckReport {
    std::vector<std::string> seen;
    void outAssert(const char* module, const char* location) override {
      seen.push_back(std::string(module) + " " + location);
    }
  } recorder;
  mSetInternalCheckReport(&recorder);
  const std::vector<double> R = {2, 1, 3, 4, 5, 6};
  std::vector<double> Rx;
  EXPECT_TRUE(RSTRANSR(R, {1, -1, 0.5, 2, -1, 0.25}, 3, Rx));
  EXPECT_EQ(Rx, (std::vector<double>{2, 6, 6, 24, 44, 24}));
  EXPECT_TRUE(recorder.seen.empty());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    std::vector<double> T;
    const char* report;
  } broken[] = {
      {{1, -1, 0, 2, -1, 0.25}, "RESPSURF 302500"},
      {{nan, -1, 0.5, 2, -1, 0.25}, "RESPSURF 302900"},
  };
  for (const auto& b : broken) {
    recorder.seen.clear();
    EXPECT_FALSE(RSTRANSR(R, b.T, 3, Rx)) << b.report;
    EXPECT_EQ(recorder.seen, std::vector<std::string>{b.report});
  }
  mSetInternalCheckReport(nullptr);
}

}  // namespace surfacefit_test
