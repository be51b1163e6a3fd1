// Least-squares means of the general linear model. Expected values: R 4.2.2 with
// contr.sum, the mean x'b and standard error sqrt(x'Vx) of lm(y ~ A + B) and
// lm(y ~ A + B + X) at rows x averaging the other factor's effect codes (0) with X
// at its mean; cell means of the full model and of a balanced one-way layout by
// hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "qvxconsts.h"
#include "stats/glm/GlmMeans.h"
#include "stats/glm/GlmRun.h"

namespace glm_means_test {

const std::vector<double> kA = {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 1, 1};
const std::vector<double> kB = {1, 1, 2, 2, 2, 3, 1, 1, 1, 2, 3, 3, 3, 3, 1};
const std::vector<double> kY = {10.1, 11.3, 14.2, 15.1, 13.8, 18.4, 12.0, 12.9, 13.5, 16.8, 22.1, 21.4, 23.0, 19.2, 10.7};
const std::vector<double> kX = {3.1, 2.2, 4.5, 5.0, 3.9, 6.1, 2.8, 3.3, 3.0, 4.4, 6.6, 5.9, 7.2, 6.0, 2.5};

ModelTerm Term(INT4 crossed, INT4 all, std::vector<INT4> digits = {0}) {
  ModelTerm t;
  t.crossed = crossed;
  t.all = all;
  t.digits = std::move(digits);
  return t;
}

ModelTerms Model(std::vector<ModelTerm> terms, bool covariate) {
  ModelTerms m;
  m.responses = {1};
  m.factors = {2, 3};
  if (covariate) m.covariates = {4};
  m.terms = std::move(terms);
  return m;
}

struct Expected {
  double mean, se;
};

void ExpectMeans(const GlmCellMeans& means, const std::vector<Expected>& expected, double tolerance) {
  ASSERT_EQ(means.means[0].size(), expected.size());
  for (size_t c = 0; c < expected.size(); ++c) {
    EXPECT_NEAR(means.means[0][c], expected[c].mean, tolerance) << c;
    EXPECT_NEAR(means.standardErrors[0][c], expected[c].se, tolerance) << c;
  }
}

class GlmMeans : public worktest::WorkAreaTest {};

TEST_F(GlmMeans, UnbalancedAdditiveLayoutAndCovariateAgainstR) {
  const ModelTerms additive = Model({Term(2, 2), Term(1, 1)}, false);
  GlmRun run;
  mGlmFit(run, additive, GlmData{{kY}, {kA, kB}, {}, {}, {}});
  GlmCellMeans means;
  GLMCELLMN(run, {0, 1}, nullptr, means);
  EXPECT_EQ(means.term, (std::vector<size_t>{0, 0, 1, 1, 1}));
  EXPECT_EQ(means.levels[3], (std::vector<INT4>{0, 2}));
  ExpectMeans(means,
              {{14.672463768116, 0.251145561714}, {17.285507246377, 0.278290146315}, {11.75, 0.287463121310},
               {15.628260869565, 0.364602028793}, {20.558695652174, 0.317173748240}},
              1e-11);

  // A covariate: the means at its mean; a term holding it has no means.
  const ModelTerms covariate = Model({Term(2, 2), Term(1, 1), Term(0, 0, {100000000})}, true);
  GlmRun withX;
  mGlmFit(withX, covariate, GlmData{{kY}, {kA, kB}, {kX}, {}, {}});
  GLMCELLMN(withX, {2, 0}, nullptr, means);
  ExpectMeans(means, {{14.706960657155, 0.238382709302}, {17.077199108717, 0.296383715946}}, 1e-11);
}

// The full model's cell means are the cells' raw means, with standard error
// sqrt(MSE / n) (MSE = 4.3533333333333 / 9); a nested term's cells follow their
// nesting factor's levels.
TEST_F(GlmMeans, CellsOfAnInteractionAndOfANestedTerm) {
  // The fit keeps a pointer to its model.
  const ModelTerms full = Model({Term(2, 2), Term(1, 1), Term(3, 3)}, false);
  GlmRun run;
  mGlmFit(run, full, GlmData{{kY}, {kA, kB}, {}, {}, {}});
  GlmCellMeans means;
  GLMCELLMN(run, {2}, nullptr, means);
  const double mse = 4.3533333333333333 / 9;
  const double n[] = {3, 3, 2, 3, 1, 3};
  const double cell[] = {32.1 / 3, 43.1 / 3, 37.6 / 2, 38.4 / 3, 16.8, 66.5 / 3};
  std::vector<Expected> expected;
  for (size_t c = 0; c < 6; ++c) expected.push_back({cell[c], std::sqrt(mse / n[c])});
  ExpectMeans(means, expected, 1e-11);
  EXPECT_EQ(means.levels[4], (std::vector<INT4>{2, 2}));

  // B(A): B's levels run on through A's cells, each filling in its A.
  const ModelTerms withNesting = Model({Term(2, 2), Term(1, 3)}, false);
  GlmRun nested;
  mGlmFit(nested, withNesting, GlmData{{kY}, {kA, kB}, {}, {}, {}});
  GLMCELLMN(nested, {1}, nullptr, means);
  ASSERT_EQ(means.levels.size(), 6u);
  EXPECT_EQ(means.levels[0], (std::vector<INT4>{1, 1}));
  EXPECT_EQ(means.levels[5], (std::vector<INT4>{2, 6}));
  ExpectMeans(means, expected, 1e-11);
}

// A balanced one-way layout: level means; standard errors from the error mean
// square, or from a given denominator (missing: 0).
TEST_F(GlmMeans, DenominatorsForTheStandardErrors) {
  const std::vector<double> A = {1, 1, 1, 2, 2, 2, 3, 3, 3}, y = {4, 5, 6, 7, 9, 8, 1, 3, 2};
  ModelTerms m;
  m.responses = {1};
  m.factors = {2};
  m.terms = {Term(1, 1)};
  GlmRun run;
  mGlmFit(run, m, GlmData{{y}, {A}, {}, {}, {}});
  GlmCellMeans means;
  GLMCELLMN(run, {0}, nullptr, means);
  // Within SS 2 + 2 + 2 = 6 on 6 DF: MSE 1.
  ExpectMeans(means, {{5, std::sqrt(1.0 / 3)}, {8, std::sqrt(1.0 / 3)}, {2, std::sqrt(1.0 / 3)}}, 1e-12);
  const std::vector<std::vector<double>> given = {{2.5}}, missing = {{kMissingValue}};
  GLMCELLMN(run, {0}, &given, means);
  EXPECT_NEAR(means.standardErrors[0][1], std::sqrt(2.5 / 3), 1e-12);
  GLMCELLMN(run, {0}, &missing, means);
  EXPECT_EQ(means.standardErrors[0][2], 0.0);
}

}  // namespace glm_means_test
