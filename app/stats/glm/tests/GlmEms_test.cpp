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

// The components and denominators of a fit whose terms `random` marks, from the
// adjusted mean squares.
struct Synthesis {
  GlmVarComp vc;
  std::vector<std::vector<double>> F;
};
Synthesis Synthesize(const ModelTerms& model, const GlmData& data, const std::vector<bool>& random) {
  GlmRun run;
  mGlmFit(run, model, data);
  GlmRandomIndicators U;
  GLMRNDIND(run, data, random, U);
  std::vector<std::vector<double>> C;
  EXPECT_TRUE(GLMEMSCOEF(run, data, U, GlmSsType::kAdjusted, C));
  Synthesis s;
  s.F = run.adjusted.f;
  EXPECT_TRUE(GLMVARCOMP(random, run.adjusted.ms, run.termCols, C, s.F, s.vc));
  return s;
}

// A fixed (a = 3), B random (b = 4), n = 2, in both written orders: A is tested
// exactly against A*B; R's aov mean squares MS_A 0.832154166666667, MS_B
// 0.507081944444444, MS_AB 6.021081944444446, MS_E 1.931929166666668 give
// s2_B = (MS_B - MS_AB) / (a n) and s2_AB = (MS_AB - MS_E) / n.
TEST_F(GlmEms, ExactTestsAndComponentsOfAMixedModel) {
  const std::vector<double> y = {11.39, 13.48, 10.07, 10.03, 8.02,  10.8,  11.47, 13.1,  11.93, 10.47, 9.39, 10.2,
                                 12.51, 12.98, 13.23, 10.18, 10.92, 9.77,  13.3,  12.97, 14.76, 11.08, 11.4, 9.32};
  std::vector<double> A, B;
  for (INT4 i = 0; i < 24; ++i) {
    A.push_back(1 + i / 8);
    B.push_back(1 + (i / 2) % 4);
  }
  const double msA = 0.832154166666667, msB = 0.507081944444444, msAB = 6.021081944444446, msE = 1.931929166666668;
  const struct {
    std::vector<ModelTerm> terms;
    std::vector<bool> random;
    size_t a, b, ab;  // the terms' positions
  } orders[] = {{{Term(2, 2), Term(1, 1), Term(3, 3)}, {false, true, true}, 0, 1, 2},
                {{Term(3, 3), Term(2, 2), Term(1, 1)}, {true, false, true}, 1, 2, 0}};
  for (const auto& o : orders) {
    SCOPED_TRACE(o.a);
    ModelTerms model = Crossed();
    model.terms = o.terms;
    const Synthesis s = Synthesize(model, GlmData{{y}, {A, B}, {}, {}, {}}, o.random);
    const auto& vc = s.vc.components[0];
    EXPECT_NEAR(vc[o.b], (msB - msAB) / 6, 1e-12);
    EXPECT_NEAR(vc[o.ab], (msAB - msE) / 2, 1e-12);
    EXPECT_NEAR(vc[3], msE, 1e-12);
    EXPECT_EQ(vc[o.a], 0.0);
    // A's denominator is A*B's mean square alone: a plain F on A*B's 6 DF.
    std::vector<double> D(4, 0.0);
    D[o.ab] = 1.0;
    EXPECT_EQ(s.vc.D[o.a], D);
    EXPECT_NEAR(s.F[0][o.a], msA / msAB, 1e-12);
    EXPECT_NEAR(s.vc.df[0][o.a], 6.0, 1e-9);
    EXPECT_NEAR(s.F[0][o.b], msB / msAB, 1e-12);
    EXPECT_NEAR(s.F[0][o.ab], msAB / msE, 1e-12);
  }
}

// P, Q and R all random (2 x 3 x 2, n = 2): P's denominator is MS_PQ + MS_PR -
// MS_PQR, its F stored negated, with Satterthwaite's DF; R's aov mean squares.
TEST_F(GlmEms, SynthesizedDenominatorOfThreeRandomFactors) {
  const std::vector<double> z = {8.04, 5.61, 5.93, 7.47, 7.58, 8.13, 10.09, 8.1,  7.62, 9.34, 9.99, 9.77,
                                 8.39, 7.28, 6.2,  7.59, 7.51, 6.74, 9.49,  9.47, 6.15, 6.72, 9.48, 8.57};
  std::vector<double> P, Q, R;
  for (INT4 j = 0; j < 24; ++j) {
    P.push_back(1 + j / 12);
    Q.push_back(1 + (j / 4) % 3);
    R.push_back(1 + (j / 2) % 2);
  }
  ModelTerms model;
  model.responses = {1};
  model.factors = {2, 3, 4};
  model.terms = {Term(4, 4), Term(2, 2), Term(1, 1), Term(6, 6), Term(5, 5), Term(3, 3), Term(7, 7)};
  const Synthesis s = Synthesize(model, GlmData{{z}, {P, Q, R}, {}, {}, {}}, std::vector<bool>(7, true));
  const double msP = 0.693600000000006, msPQ = 2.148462499999993, msPR = 0.370016666666673,
               msPQR = 0.645879166666660;
  EXPECT_EQ(s.vc.D[0], (std::vector<double>{0, 0, 0, 1, 1, 0, -1, 0}));
  const double den = msPQ + msPR - msPQR;
  EXPECT_NEAR(s.vc.denominators[0][0], den, 1e-12);
  EXPECT_NEAR(s.F[0][0], -msP / den, 1e-12);
  EXPECT_NEAR(s.vc.df[0][0], den * den / (msPQ * msPQ / 2 + msPR * msPR / 1 + msPQR * msPQR / 2), 1e-10);
  // s2_P = (MS_P - MS_PQ - MS_PR + MS_PQR) / (n q r).
  EXPECT_NEAR(s.vc.components[0][0], (msP - msPQ - msPR + msPQR) / 12, 1e-12);
}

// Direct coefficients: a fixed term whose expected mean square is s2 + 2 s2_B
// tested against B (s2 + 2 s2_B) keeps B's DF when the error has none; a random
// term with a zero coefficient in its own expected mean square cannot be solved.
TEST(GlmVarComp, ZeroErrorDfAndSingularCoefficients) {
  const double M = kMissingValue;
  std::vector<std::vector<double>> F = {{M, M}};
  GlmVarComp vc;
  ASSERT_TRUE(GLMVARCOMP({false, true}, {{12.0, 4.0, 1.0, 3.0}}, {2, 3, 0, 5}, {{M, 2.0}, {0.0, 2.0}}, F, vc));
  EXPECT_EQ(vc.D[0], (std::vector<double>{0, 1, 0}));
  EXPECT_DOUBLE_EQ(F[0][0], 3.0);
  EXPECT_DOUBLE_EQ(vc.df[0][0], 3.0);
  EXPECT_EQ(vc.df[0][1], M);  // B's denominator is the error, which has no DF
  EXPECT_DOUBLE_EQ(vc.components[0][1], 1.5);
  EXPECT_FALSE(GLMVARCOMP({true}, {{4.0, 1.0, 2.0}}, {1, 5, 6}, {{0.0}}, F, vc));
}

// User tests by hand: mean squares A 12, B 4, A*B 3, error 1 (DF 2, 3, 6, 12),
// total 2.
TEST(GlmUserTests, ErrorTermsAndTheirDegreesOfFreedom) {
  const std::vector<std::vector<double>> ms = {{12.0, 4.0, 3.0, 1.0, 2.0}};
  const std::vector<INT4> df = {2, 3, 6, 12, 23};
  const double M = kMissingValue;
  const struct {
    std::vector<size_t> tested, errorTerms;
    std::vector<double> coefficients;
    bool withError;
    double errorCoefficient, errorMS, df;
    std::vector<double> f;
  } cases[] = {
      // A against A*B alone: its DF.
      {{0}, {2}, {1.0}, false, 0.0, 3.0, 6.0, {4.0}},
      // A and B against B + A*B - error: 6^2 / (16/3 + 9/6 + 1/12).
      {{0, 1}, {1, 2}, {1.0, 1.0}, true, -1.0, 6.0, 36.0 / (16.0 / 3 + 1.5 + 1.0 / 12), {2.0, 4.0 / 6.0}},
      // A*B - 3 error is zero: no DF, no F.
      {{0}, {2}, {1.0}, true, -3.0, 0.0, 0.0, {M}},
  };
  for (const auto& c : cases) {
    GlmUserTest t;
    t.tested = c.tested;
    t.errorTerms = c.errorTerms;
    t.coefficients = c.coefficients;
    t.withError = c.withError;
    t.errorCoefficient = c.errorCoefficient;
    GLMUTESTF(ms, df, t);
    EXPECT_DOUBLE_EQ(t.errorMS[0], c.errorMS);
    EXPECT_DOUBLE_EQ(t.df[0], c.df);
    for (size_t j = 0; j < c.f.size(); ++j) EXPECT_DOUBLE_EQ(t.f[0][j], c.f[j]) << j;
  }
}

}  // namespace glm_ems_test
