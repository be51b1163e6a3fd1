// The factorial analysis's model rows and fitting passes. Expected coefficients
// and residual sums of squares from R 4.2.2:
//   A <- rep(c(-1,1,-1,1,-1,1,-1,1),2); B <- rep(c(-1,-1,1,1,-1,-1,1,1),2)
//   C <- rep(c(-1,-1,-1,-1,1,1,1,1),2)
//   y <- c(45,71,48,65,68,60,80,65, 43,70,47,68,66,62,82,63)
//   x <- c(1.2,2.3,0.7,1.9,2.8,1.1,0.4,2.2,1.5,2.9,0.8,1.3,2.1,0.6,1.7,2.4)
//   lm(y ~ A + B + C + A:B); lm(y ~ x + A + B + C + A:B)
//   lm(y ~ An + Bn + Cn + An:Bn) with An = 15 + 5A, Bn = 150 + 50B, Cn = 0.5 + 0.5C
//   A2 <- c(-1,1,-1,1,0,0); B2 <- c(-1,-1,1,1,0,0); ct <- c(0,0,0,0,1,1)
//   lm(c(10,14,11,19,16,15) ~ A2 + B2 + A2:B2 + ct)
// The fits are exact up to rounding: tolerance 1e-9 relative.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "doe/compute/FactorialRows.h"
#include "doe/compute/tests/factorial_text_test_support.h"
#include "kernels/PackedFactor.h"
#include "qvxconsts.h"

namespace factorialrows_test {

using Values = std::vector<double>;

FactorialModel Model(const char* line) {
  factorialtest::FakeEnvironment env;
  FactorialText reader(env);
  reader.Reset();
  FactorialModel model;
  EXPECT_TRUE(FFACMODEL(reader, line, model)) << line;
  return model;
}

// The 2^3 design twice over in natural units: A 10/20, B 100/200, C 0/1.
FactorialRuns Cube(const FactorialModel& model) {
  FactorialRuns d;
  d.runs = 16;
  const Values a{-1, 1, -1, 1, -1, 1, -1, 1}, b{-1, -1, 1, 1, -1, -1, 1, 1}, c{-1, -1, -1, -1, 1, 1, 1, 1};
  d.factorValues.assign(3, {});
  for (int r = 0; r < 2; ++r)
    for (size_t i = 0; i < 8; ++i) {
      d.factorValues[0].push_back(15 + 5 * a[i]);
      d.factorValues[1].push_back(150 + 50 * b[i]);
      d.factorValues[2].push_back(0.5 + 0.5 * c[i]);
    }
  d.textFactor.assign(3, false);
  d.factorGroups.assign(3, {});
  d.responses = {{45, 71, 48, 65, 68, 60, 80, 65, 43, 70, 47, 68, 66, 62, 82, 63}};
  d.levels = {{10, 20}, {100, 200}, {0, 1}};
  d.uncodedLevels = d.levels;
  d.responseOffsets = {0};
  d.status.assign(16, 0.0);
  d.terms = &model.terms;
  return d;
}

Values Coefficients(const FactorialFit& fit) {
  Values b(fit.Z.begin(), fit.Z.begin() + fit.P);
  INT4 info = 0;
  TRISOL(1, fit.R.data(), static_cast<INT4>(fit.R.size()), fit.P, b.data(), info);
  EXPECT_EQ(info, 0);
  return b;
}

void ExpectNear(const Values& got, const Values& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-9 * std::max(1.0, std::fabs(expected[i]))) << i;
}

TEST(FactorialRows, CodedValues) {
  const std::pair<double, double> levels{10, 20}, coded{kMissingValue, 0};
  EXPECT_EQ(CODEVAL(1, levels, 15), 0.0);
  EXPECT_EQ(CODEVAL(1, levels, 20), 1.0);
  EXPECT_EQ(CODEVAL(1, levels, 10), -1.0);
  EXPECT_EQ(CODEVAL(1, coded, 15), 15.0);
  EXPECT_EQ(CODEVAL(0, levels, 0.5), 17.5);
  EXPECT_EQ(CODEVAL(0, levels, -1), 10.0);
}

// Three blocks in effect coding (the last the reference) and a text factor.
TEST(FactorialRows, BlockColumnsAndTextFactors) {
  const FactorialModel model = Model("FFAC C1 = C2");
  FactorialRuns d;
  d.runs = 3;
  d.factorValues = {{0, 0, 0}};
  d.textFactor = {true};
  d.factorGroups = {{1, 2, 1}};
  d.blocks = 3;
  d.blockGroup = {1, 2, 3};
  d.responses = {{5, 6, 7}};
  d.responseOffsets = {1};
  d.levels = d.uncodedLevels = {{kMissingValue, 0}};
  d.terms = &model.terms;
  const std::vector<Values> rows = {{1, 1, 0, -1}, {1, 0, 1, 1}, {1, -1, -1, -1}};
  for (INT4 i = 0; i < 3; ++i) {
    Values centring, row, y;
    MODELROW(d, 0, false, i, centring, row, y);
    EXPECT_EQ(row, rows[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(centring, (Values{0, 0, 0, 0})) << i;
    EXPECT_EQ(y, Values{d.responses[0][static_cast<size_t>(i)] - 1}) << i;
  }
}

TEST(FactorialRows, CubePointsFitAgainstR) {
  const FactorialModel model = Model("FFAC C1 = C2 C3 C4 C2*C3");
  FactorialRuns d = Cube(model);
  FactorialFit fit;
  FITCUBE(d, 0, fit);
  ASSERT_EQ(fit.P, 5);
  ExpectNear(Coefficients(fit), {62.6875, 2.8125, 2.0625, 5.5625, -2.3125});
  EXPECT_NEAR(fit.T[0] * fit.T[0], 1268.1875, 1e-9 * 1268.1875);

  // Uncoded units: the slopes of the raw columns (the constant absorbs the centring).
  FITCUBE(d, 1, fit);
  const Values uncoded = Coefficients(fit);
  ExpectNear(Values(uncoded.begin() + 1, uncoded.end()), {1.95, 0.18, 11.125, -0.00925});

  // A covariate enters behind the constant, centred on its mean.
  d.covariates = {{1.2, 2.3, 0.7, 1.9, 2.8, 1.1, 0.4, 2.2, 1.5, 2.9, 0.8, 1.3, 2.1, 0.6, 1.7, 2.4}};
  double mean = 0;
  for (const double v : d.covariates[0]) mean += v / 16;
  d.covariateCentres = {mean};
  FITCUBE(d, 0, fit);
  const Values withCovariate = Coefficients(fit);
  ExpectNear(Values(withCovariate.begin() + 1, withCovariate.end()),
             {7.1257369285783358, 1.2537450468734908, 3.4431115299120534, 5.2507490093746974, -4.4947569343771141});
  EXPECT_NEAR(fit.T[0] * fit.T[0], 939.82463515994993, 1e-9 * 940);
}

// A 2^2 design with two centre points: the cube pass, then the centre pass with
// the centre-point term (FITC).
FactorialRuns Square(const FactorialModel& model) {
  FactorialRuns d;
  d.runs = 6;
  d.factorValues = {{-1, 1, -1, 1, 0, 0}, {-1, -1, 1, 1, 0, 0}};
  d.textFactor = {false, false};
  d.factorGroups.assign(2, {});
  d.responses = {{10, 14, 11, 19, 16, 15}};
  d.responseOffsets = {0};
  d.levels = d.uncodedLevels = {{-1, 1}, {-1, 1}};
  d.status = {0, 0, 0, 0, -1, -1};
  d.fitc = true;
  d.terms = &model.terms;
  return d;
}

TEST(FactorialRows, CentrePointsFollowTheCubePoints) {
  const FactorialModel model = Model("FFAC C1 = C2 C3 C2*C3");
  const FactorialRuns d = Square(model);
  FactorialFit fit;
  FITCUBE(d, 0, fit);
  FITCENTER(d, 0, {0, 0, 0, 0, 0}, fit);
  ExpectNear(Coefficients(fit), {13.5, 3, 1.5, 1, 2});  // constant, A, B, AB, centre
}

TEST(FactorialRows, DesignMatrixRows) {
  const FactorialModel model = Model("FFAC C1 = C2 C3 C2*C3");
  FactorialRuns d = Square(model);
  d.status[1] = kMissingValue;
  // AB removed (status 1): the constant, A, B and the centre column remain.
  const std::vector<Values> x = XMATROWS(d, 0, {0, 0, 0, 1, 0});
  ASSERT_EQ(x.size(), 6u);
  EXPECT_EQ(x[0], (Values{1, -1, -1, 0}));
  EXPECT_EQ(x[1], (Values{kMissingValue, kMissingValue, kMissingValue, kMissingValue}));
  EXPECT_EQ(x[4], (Values{1, 0, 0, 1}));
  EXPECT_EQ(XMATROWS(d, 0, {0, 0, 0, 0, 0})[3], (Values{1, 1, 1, 1, 0}));
}

}  // namespace factorialrows_test
