// Which terms of a general linear model are random, and the TEST requests as model
// term indices. A term is random when a factor named on RANDOM is among its
// factors or the factors it is nested in, unless it holds a covariate.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "stats/glm/GlmAnalyses.h"
#include "stats/glm/GlmComparisons.h"

namespace glm_analyses_test {

ModelTerm Term(INT4 crossed, INT4 all, INT4 number, std::vector<INT4> digits = {0}) {
  ModelTerm t;
  t.crossed = crossed;
  t.all = all;
  t.number = number;
  t.digits = std::move(digits);
  return t;
}

// Factors A, B, C (bits 4, 2, 1) and one covariate X.
ModelTerms Model() {
  ModelTerms m;
  m.responses = {1};
  m.factors = {2, 3, 4};
  m.covariates = {5};
  // A, B(A), C, A*C, X, A*X, C(A B)
  m.terms = {Term(4, 4, 1), Term(2, 6, 2), Term(1, 1, 3), Term(5, 5, 4),
             Term(0, 0, 5, {100000000}), Term(4, 4, 6, {100000000}), Term(1, 7, 7)};
  return m;
}

TEST(GlmAnalyses, RandomTermsFollowTheirFactorsAndNesting) {
  struct Case {
    const char* what;
    std::vector<INT4> random;  // crossed codes named on RANDOM
    std::vector<bool> expected;
  };
  const Case cases[] = {
      {"none", {}, {false, false, false, false, false, false, false}},
      // A random: B(A) and C(A B) are nested in it, A*C holds it; A*X holds a covariate.
      {"A", {4}, {true, true, false, true, false, false, true}},
      // B(A) random: only the terms whose factors hold B.
      {"B(A)", {2}, {false, true, false, false, false, false, true}},
      {"C", {1}, {false, false, true, true, false, false, true}},
      {"B(A) and C", {2, 1}, {false, true, true, true, false, false, true}},
  };
  const ModelTerms m = Model();
  for (const Case& c : cases) EXPECT_EQ(mGlmRandomTerms(m, c.random), c.expected) << c.what;
}

TEST(GlmAnalyses, UserTestsNameTermsByTheirPlaceInTheModel) {
  ModelTerms m = Model();
  // The terms as written numbered 7 down to 1: index and number differ.
  for (size_t t = 0; t < m.terms.size(); ++t) m.terms[t].number = static_cast<INT4>(m.terms.size() - t);
  ModelRequests requests;
  TestRequest r;
  r.tested.terms = {Term(0, 0, 7), Term(0, 0, 6)};
  ModelTerm e = Term(0, 0, 4);
  e.coefficient = -2.5;
  r.error.terms = {e};
  r.error.errorWord = true;
  r.error.errorCoefficient = 3.0;
  requests.tests.push_back(r);
  const std::vector<GlmUserTest> tests = mGlmUserTests(m, requests);
  ASSERT_EQ(tests.size(), 1u);
  EXPECT_EQ(tests[0].tested, (std::vector<size_t>{0, 1}));
  EXPECT_EQ(tests[0].errorTerms, (std::vector<size_t>{3}));
  EXPECT_EQ(tests[0].coefficients, (std::vector<double>{-2.5}));
  EXPECT_TRUE(tests[0].withError);
  EXPECT_EQ(tests[0].errorCoefficient, 3.0);
}

}  // namespace glm_analyses_test

namespace glm_analyses_test {

class GlmDunnettFactors : public worktest::WorkAreaTest {};

// Dunnett's factors: lambda_i lambda_j must give the comparisons' correlations.
// Two comparisons take sqrt(|rho|), signed on the second for a negative rho; more
// take the one-factor loadings, exact for correlations of one-factor form
// (rho_ij = l_i l_j with l = 0.8, 0.7, 0.6, 0.5, by hand).
TEST_F(GlmDunnettFactors, FactorsReproduceTheCorrelations) {
  struct Case {
    const char* what;
    std::vector<double> loadings;  // the exact factors; the correlations are their products
    std::vector<std::vector<double>> rho;
  };
  const auto oneFactor = [](const std::vector<double>& l) {
    std::vector<std::vector<double>> rho(l.size(), std::vector<double>(l.size(), 1.0));
    for (size_t i = 0; i < l.size(); ++i)
      for (size_t j = 0; j < l.size(); ++j)
        if (i != j) rho[i][j] = l[i] * l[j];
    return rho;
  };
  const Case cases[] = {
      {"two, positive", {0.5, 0.5}, {{1.0, 0.25}, {0.25, 1.0}}},
      {"two, negative", {std::sqrt(0.3), -std::sqrt(0.3)}, {{1.0, -0.3}, {-0.3, 1.0}}},
      {"four, one factor", {0.8, 0.7, 0.6, 0.5}, oneFactor({0.8, 0.7, 0.6, 0.5})},
      {"three, balanced", {std::sqrt(0.5), std::sqrt(0.5), std::sqrt(0.5)}, oneFactor({std::sqrt(0.5), std::sqrt(0.5), std::sqrt(0.5)})},
  };
  for (const Case& c : cases) {
    std::vector<double> lambda;
    ASSERT_TRUE(mGlmDunnettFactors(c.rho, lambda, Work())) << c.what;
    ASSERT_EQ(lambda.size(), c.loadings.size()) << c.what;
    for (size_t i = 0; i < lambda.size(); ++i) EXPECT_NEAR(lambda[i], c.loadings[i], 5e-3) << c.what << " " << i;
    EXPECT_FALSE(Failed()) << c.what;
  }
}

}  // namespace glm_analyses_test
