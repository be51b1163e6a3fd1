// Expected-mean-square coefficients of the general linear model by synthesis.
// Balanced layouts against the textbook coefficients (A fixed with a levels, B
// random with b levels, n per cell: A*B enters A's expected mean square with n, B
// its own with a n); the unbalanced 2 x 3 layout of the fit tests against R by
// projections: C(t, u) = tr(U_u'(P_with - P_without)U_u) / d_t, with X from
// model.matrix(~A*B) under contr.sum, P the (weighted) projection on the columns up
// to t (sequential) or on all but t's (adjusted), U_u the indicators of u's levels
// times the square roots of the weights.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "qvxconsts.h"
#include "stats/glm/GlmEms.h"
#include "stats/glm/GlmRun.h"

namespace glm_ems_test {

ModelTerm Term(INT4 crossed, INT4 all, std::vector<INT4> digits = {}) {
  ModelTerm t;
  t.crossed = crossed;
  t.all = all;
  t.digits = std::move(digits);
  return t;
}

// A (bit 2) and B (bit 1): A, B, A*B.
ModelTerms Crossed(INT4 covariates = 0) {
  ModelTerms m;
  m.responses = {1};
  m.factors = {2, 3};
  m.terms = {Term(2, 2), Term(1, 1), Term(3, 3)};
  for (INT4 c = 0; c < covariates; ++c) m.covariates.push_back(10 + c);
  return m;
}

std::vector<std::vector<double>> Coefficients(const ModelTerms& model, const GlmData& data,
                                              const std::vector<bool>& random, GlmSsType type) {
  GlmRun run;
  mGlmFit(run, model, data);
  EXPECT_EQ(run.error, "");
  GlmRandomIndicators U;
  GLMRNDIND(run, data, random, U);
  std::vector<std::vector<double>> C;
  EXPECT_TRUE(GLMEMSCOEF(run, data, U, type, C));
  GLMEMSMARK(run, random, C);
  return C;
}

// Equal entries, the marks exactly and the others to 1e-12.
void ExpectMatrix(const std::vector<std::vector<double>>& C, const std::vector<std::vector<double>>& expected) {
  ASSERT_EQ(C.size(), expected.size());
  for (size_t t = 0; t < C.size(); ++t)
    for (size_t u = 0; u < C.size(); ++u) {
      if (expected[t][u] == kMissingValue) EXPECT_EQ(C[t][u], kMissingValue) << t << " " << u;
      else EXPECT_NEAR(C[t][u], expected[t][u], 1e-12) << t << " " << u;
    }
}

class GlmEms : public worktest::WorkAreaTest {};

// a = 3, b = 4, n = 2; the response plays no part.
TEST_F(GlmEms, BalancedLayoutsGiveTheTextbookCoefficients) {
  std::vector<double> A, B, y;
  for (INT4 i = 0; i < 24; ++i) {
    A.push_back(1 + i / 8);
    B.push_back(1 + (i / 2) % 4);
    y.push_back(std::sin(i + 1.0));
  }
  const GlmData data{{y}, {A, B}, {}, {}, {}};
  const double M = kMissingValue;
  for (const GlmSsType type : {GlmSsType::kSequential, GlmSsType::kAdjusted}) {
    SCOPED_TRACE(static_cast<int>(type));
    // B and A*B random.
    ExpectMatrix(Coefficients(Crossed(), data, {false, true, true}, type), {{M, 0, 2}, {0, 6, 2}, {0, 0, 2}});
    // Only B random: A and A*B fixed, A's factors inside A*B's.
    ExpectMatrix(Coefficients(Crossed(), data, {false, true, false}, type), {{M, 0, M}, {0, 6, 0}, {0, 0, M}});
  }
  // No random term: only the marks.
  ExpectMatrix(Coefficients(Crossed(), data, {false, false, false}, GlmSsType::kAdjusted),
               {{M, 0, M}, {0, M, M}, {0, 0, M}});
}

// A covariate term is marked only against terms with the same covariates.
TEST_F(GlmEms, MarksCompareCovariates) {
  const std::vector<double> A = {1, 1, 1, 2, 2, 2, 3, 3, 3}, X = {1, 4, 2, 5, 3, 7, 2, 2, 6},
                            y = {3, 1, 4, 1, 5, 9, 2, 6, 5};
  ModelTerms model;
  model.responses = {1};
  model.factors = {2};
  model.covariates = {3};
  model.terms = {Term(1, 1, {0}), Term(0, 0, {100000000})};
  const double M = kMissingValue;
  ExpectMatrix(Coefficients(model, GlmData{{y}, {A}, {X}, {}, {}}, {false, false}, GlmSsType::kAdjusted),
               {{M, 0}, {0, M}});
}

TEST_F(GlmEms, UnbalancedAndWeightedAgainstProjections) {
  const std::vector<double> A = {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 1, 1};
  const std::vector<double> B = {1, 1, 2, 2, 2, 3, 1, 1, 1, 2, 3, 3, 3, 3, 1};
  const std::vector<double> y = {10.1, 11.3, 14.2, 15.1, 13.8, 18.4, 12.0, 12.9, 13.5, 16.8, 22.1, 21.4, 23.0, 19.2, 10.7};
  const std::vector<double> w = {1, 2, 1, 1.5, 1, 2, 1, 1, 3, 1, 1, 2, 1, 1, 0.5};
  const struct {
    std::vector<double> weights;
    GlmSsType type;
    double C[3][2];  // rows A, B, A*B; columns B, A*B
  } cases[] = {
      {{}, GlmSsType::kSequential, {{0.330952380952381, 2.730952380952381}, {4.767857142857143, 2.550465838509317},
                                    {0, 2.217391304347826}}},
      {{}, GlmSsType::kAdjusted, {{0, 2.117647058823530}, {4.434782608695652, 2.217391304347826},
                                  {0, 2.217391304347826}}},
      {w, GlmSsType::kSequential, {{0.475, 3.775}, {6.225000000000001, 3.384212146081247},
                                   {0, 2.840787853918752}}},
      {w, GlmSsType::kAdjusted, {{0, 2.548028311425683}, {5.681575707837506, 2.840787853918752},
                                 {0, 2.840787853918752}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.weights.size()) + " weights, type " + std::to_string(static_cast<int>(c.type)));
    const auto C = Coefficients(Crossed(), GlmData{{y}, {A, B}, {}, c.weights, {}}, {false, true, true}, c.type);
    EXPECT_EQ(C[0][0], kMissingValue);
    for (INT4 t = 0; t < 3; ++t) {
      if (t > 0) {
        EXPECT_EQ(C[t][0], 0.0) << t;  // the fixed term's column
      }
      EXPECT_EQ(C[t][1] == 0.0, c.C[t][0] == 0.0) << t;  // a zero comes out exactly zero
      for (INT4 u = 0; u < 2; ++u) EXPECT_NEAR(C[t][u + 1], c.C[t][u], 1e-12) << t << " " << u;
    }
  }
}

}  // namespace glm_ems_test
