// The general linear model's fit against R 4.2.2 on a small unbalanced 2 x 3
// layout: sequential sums of squares from anova(lm(y ~ A*B)), adjusted ones from
// drop1(lm(y ~ A*B), ~., test = "F") with options(contrasts = c("contr.sum",
// "contr.poly")) (each term entered last, as car::Anova type 3 with sum
// contrasts), coefficients and standard errors from summary(lm) with contr.sum,
// which codes the last level as minus the sum of the others as the fit's effect
// coding does. Values printed by R with 17 digits; held to 1e-10 relative.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "stats/anova/tests/nist_oneway_data.h"
#include "stats/glm/GlmRun.h"
#include "stats/glm/GlmUnusual.h"

namespace glm_fit_test {

const std::vector<double> kA = {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 1, 1};
const std::vector<double> kB = {1, 1, 2, 2, 2, 3, 1, 1, 1, 2, 3, 3, 3, 3, 1};
const std::vector<double> kY = {10.1, 11.3, 14.2, 15.1, 13.8, 18.4, 12.0, 12.9, 13.5, 16.8, 22.1, 21.4, 23.0, 19.2, 10.7};
const std::vector<double> kX = {3.1, 2.2, 4.5, 5.0, 3.9, 6.1, 2.8, 3.3, 3.0, 4.4, 6.6, 5.9, 7.2, 6.0, 2.5};
const std::vector<double> kW = {1, 2, 1, 1.5, 1, 2, 1, 1, 3, 1, 1, 2, 1, 1, 0.5};

ModelTerm Term(INT4 crossed, INT4 all, std::vector<INT4> digits = {}) {
  ModelTerm t;
  t.crossed = crossed;
  t.all = all;
  t.digits = std::move(digits);
  return t;
}

// A (bit 2) and B (bit 1) with the given terms.
ModelTerms TwoFactors(std::vector<ModelTerm> terms) {
  ModelTerms m;
  m.responses = {1};
  m.factors = {2, 3};
  m.terms = std::move(terms);
  return m;
}

void ExpectClose(const std::vector<double>& actual, const std::vector<double>& expected, const char* what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-10 * std::fabs(expected[i])) << what << " [" << i << "]";
}

// What the fit of the first response must give: the sequential sums of squares
// (terms, then the error), the coefficients and their standard errors.
struct Expected {
  std::vector<double> sequential, coefficients, standardErrors;
};

void ExpectFit(const GlmRun& run, const Expected& e, const char* what) {
  ASSERT_EQ(run.error, "") << what;
  const std::vector<double> ss(run.sequential.ss[0].begin(), run.sequential.ss[0].begin() + e.sequential.size());
  ExpectClose(ss, e.sequential, what);
  ExpectClose(run.coefficients[0], e.coefficients, what);
  ExpectClose(run.standardErrors[0], e.standardErrors, what);
}

class GlmFit : public worktest::WorkAreaTest {};

TEST_F(GlmFit, UnbalancedTwoByThreeAgainstR) {
  const ModelTerms model = TwoFactors({Term(2, 2), Term(1, 1), Term(3, 3)});
  GlmRun run;
  mGlmFit(run, model, GlmData{{kY}, {kA, kB}, {}, {}, {}});
  ExpectFit(run,
            {{40.3047619047619, 209.9746583850931, 1.1005797101449, 4.3533333333333, 255.73333333333332},
             {15.93888888888888644, -1.31666666666666732, -4.18888888888888822, -0.35555555555555507,
              0.26666666666666689, 0.10000000000000020},
             {0.19511348742893314, 0.19511348742893314, 0.25483661620775688, 0.30300846348535998,
              0.25483661620775694, 0.30300846348535992}},
            "unweighted");
  EXPECT_EQ(run.p, 6);
  EXPECT_EQ(run.aliased, 0);
  EXPECT_EQ(run.termCols, (std::vector<INT4>{1, 2, 2, 9, 14}));
  // F as R prints it, to five decimals.
  EXPECT_NEAR(run.sequential.f[0][0], 83.32531, 1e-5);
  EXPECT_NEAR(run.sequential.f[0][1], 217.04884, 1e-5);
  EXPECT_NEAR(run.sequential.f[0][2], 1.13766, 1e-5);
  ExpectClose({run.adjusted.ss[0][0], run.adjusted.ss[0][1], run.adjusted.ss[0][2]},
              {22.0270588235294, 203.3950724637681, 1.1005797101449}, "adj SS");
  EXPECT_NEAR(run.adjusted.f[0][0], 45.53833, 1e-5);
  EXPECT_NEAR(run.adjusted.f[0][1], 210.24759, 1e-5);
}

// Design rows 1, 6 and 11 of the 2 x 3 layout (A, B) = (1, 1), (1, 3), (2, 3):
// effect coding as R's model.matrix(~ A * B) with contr.sum, reference coding as
// with R's default contr.treatment; uncentred rows (no covariate: centres 0).
TEST_F(GlmFit, EffectAndReferenceCodingOfDesignRows) {
  const ModelTerms model = TwoFactors({Term(2, 2), Term(1, 1), Term(3, 3)});
  GlmRun run;
  const GlmData data{{kY}, {kA, kB}, {}, {}, {}};
  mGlmFit(run, model, data);
  ASSERT_EQ(run.error, "");
  struct Case {
    INT4 row;
    bool reference;
    std::vector<double> x;
  };
  const Case cases[] = {
      {0, false, {1, 1, 1, 0, 1, 0}},    {5, false, {1, 1, -1, -1, -1, -1}}, {10, false, {1, -1, -1, -1, 1, 1}},
      {0, true, {1, 0, 0, 0, 0, 0}},     {5, true, {1, 0, 0, 1, 0, 0}},      {10, true, {1, 1, 0, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    std::vector<double> x, y, centres;
    GlmRowCoding coding;
    coding.reference = c.reference;
    GLMXROW(run, data, c.row, true, x, y, centres, coding);
    EXPECT_EQ(x, c.x) << "row " << c.row + 1 << (c.reference ? " reference" : " effect");
  }
  // Levels given by the caller in place of the row's own: row 1 coded as (2, 3).
  const std::vector<std::vector<INT4>> given = {std::vector<INT4>(15, 2), std::vector<INT4>(15, 3)};
  std::vector<double> x, y, centres;
  GLMXROW(run, data, 0, true, x, y, centres, GlmRowCoding{true, &given});
  EXPECT_EQ(x, (std::vector<double>{1, 1, 0, 1, 0, 1}));
}

TEST_F(GlmFit, WeightsAgainstLmWithWeights) {
  const ModelTerms model = TwoFactors({Term(2, 2), Term(1, 1), Term(3, 3)});
  GlmRun run;
  mGlmFit(run, model, GlmData{{kY}, {kA, kB}, {}, kW, {}});
  ExpectFit(run,
            {{32.2580000000000, 272.8092347148134, 1.2243129042343, 5.9764523809524},
             {15.97742063492063203, -1.30757936507936545, -4.00170634920635049, -0.34170634920634835,
              0.20329365079365155, 0.14329365079365075},
             {0.20841200286731915, 0.20841200286731912, 0.26516747148334124, 0.33850229773157064,
              0.26516747148334135, 0.33850229773157076}},
            "weighted");
}

TEST_F(GlmFit, CovariateAgainstLm) {
  // GLM C1 = A X with COVARIATES X: A the only factor (bit 1), X covariate 1.
  // A factor term may come with its covariate slot at 0 (as the reader writes
  // it) or with no slot at all: both are a term without covariates.
  for (const std::vector<INT4>& factorDigits : {std::vector<INT4>{0}, std::vector<INT4>{}}) {
    SCOPED_TRACE(factorDigits.size());
    ModelTerms model;
    model.responses = {1};
    model.factors = {2};
    model.covariates = {7};
    model.terms = {Term(1, 1, factorDigits), Term(0, 0, {100000000})};
    GlmRun run;
    mGlmFit(run, model, GlmData{{kY}, {kA}, {kX}, {}, {}});
    ExpectFit(run,
              {{40.3047619047619, 203.7103663788315, 11.7182050497399},
               {5.09093545102013412, -0.94867736546652126, 2.39225030977691011},
               {0.78057431643273878, 0.26019562272656988, 0.16563037232790465}},
              "covariate");
    ExpectClose({run.adjusted.ss[0][0], run.adjusted.ss[0][1]}, {12.981263112344, 203.710366378832}, "adj SS");
  }
}

// The run keeps the model it was fitted with: a caller's model that changes or
// goes away after the fit does not reach the later steps.
TEST_F(GlmFit, RunKeepsItsModel) {
  const GlmData data{{kY}, {kA, kB}, {}, {}, {}};
  ModelTerms model = TwoFactors({Term(2, 2), Term(1, 1), Term(3, 3)});
  GlmRun run;
  mGlmFit(run, model, data);
  model.terms = {Term(1, 1), Term(2, 2), Term(3, 3)};  // B, A, A*B
  // B random with 3 levels, A*B random with 2 x 3 combinations, A fixed.
  GlmRandomIndicators U;
  GLMRNDIND(run, data, {false, true, true}, U);
  EXPECT_EQ(U.blockColumns, (std::vector<INT4>{0, 3, 6}));
  EXPECT_EQ(U.columns, 9);

  GlmRun fromTemporary;
  mGlmFit(fromTemporary, TwoFactors({Term(2, 2), Term(1, 1), Term(3, 3)}), data);
  GLMRNDIND(fromTemporary, data, {false, true, true}, U);
  EXPECT_EQ(U.blockColumns, (std::vector<INT4>{0, 3, 6}));
}

TEST_F(GlmFit, NestedFactorAgainstAovOfANestingB) {
  // B(A): B's levels 1 to 3 are counted again within each level of A, as
  // aov(y ~ A/Bn) with Bn numbering the six cells apart.
  const ModelTerms model = TwoFactors({Term(2, 2), Term(1, 3)});
  GlmRun run;
  mGlmFit(run, model, GlmData{{kY}, {kA, kB}, {}, {}, {}});
  ASSERT_EQ(run.error, "");
  EXPECT_EQ(run.termCols, (std::vector<INT4>{1, 4, 9, 14}));
  ExpectClose({run.sequential.ss[0][0], run.sequential.ss[0][1], run.sequential.ss[0][2]},
              {40.3047619047619250, 211.0752380952381486, 4.3533333333333459}, "seq SS");
}

TEST_F(GlmFit, EmptyCellAliasesAnInteractionColumn) {
  // Without row 10 the cell A = 2, B = 2 is empty: one A*B column is aliased,
  // A*B keeps 1 degree of freedom (anova(lm(y ~ A*B, subset = -10))) and no
  // adjusted sums or coefficients are formed.
  std::vector<double> a = kA, b = kB, y = kY;
  for (auto* v : {&a, &b, &y}) v->erase(v->begin() + 9);
  const ModelTerms model = TwoFactors({Term(2, 2), Term(1, 1), Term(3, 3)});
  GlmRun run;
  mGlmFit(run, model, GlmData{{y}, {a, b}, {}, {}, {}});
  ASSERT_EQ(run.error, "");
  EXPECT_EQ(run.aliased, 1);
  EXPECT_EQ(run.dfEffective, (std::vector<INT4>{1, 2, 1, 9, 13}));
  ExpectClose({run.sequential.ss[0][0], run.sequential.ss[0][1], run.sequential.ss[0][2], run.sequential.ss[0][3]},
              {39.2466666666667, 209.6053703703704, 1.0696296296296, 4.3533333333333}, "seq SS");
  EXPECT_TRUE(run.coefficients.empty());
}

TEST_F(GlmFit, DataChecks) {
  const ModelTerms model = TwoFactors({Term(2, 2), Term(1, 1)});
  const double m = worktest::kMissing;
  struct Case {
    GlmData data;
    const char* error;
  };
  const Case cases[] = {
      {{{{1, m, m, 4}}, {{1, 2, 1, 2}, {1, 1, 2, 2}}, {}, {}, {}}, "Not enough data"},
      {{{{1, 2, m, 4}}, {{1, 2, 1, 2}, {1, 1, 2, 2}}, {}, {}, {}}, ""},  // three rows are enough
      {{{{1, 2, 3, 4}}, {{1, 1, 1, 1}, {1, 1, 2, 2}}, {}, {}, {}}, "Must have at least 2 factor levels."},
      {{{{1, 2, 3, 4}}, {{1, 2, 1, 2}, {1, 1, 2, 2}}, {}, {{1, -1, 1, 1}}, {}}, " * ERROR * Negative weight in row     2"},
  };
  for (const Case& c : cases) {
    GlmRun run;
    mGlmFit(run, model, c.data);
    EXPECT_EQ(run.error, c.error);
  }
  // Two factors of 300 levels crossed: 1 + 299 + 299 + 299 x 299 design columns,
  // whose packed factor would pass 2147000000 words; refused before it is taken.
  std::vector<double> levels(300), y(300);
  for (size_t i = 0; i < levels.size(); ++i) levels[i] = y[i] = static_cast<double>(i);
  GlmRun large;
  mGlmFit(large, TwoFactors({Term(2, 2), Term(1, 1), Term(3, 3)}), GlmData{{y}, {levels, levels}, {}, {}, {}});
  EXPECT_TRUE(large.tooLarge);
  EXPECT_EQ(large.p, 1 + 299 + 299 + 299 * 299);
  EXPECT_TRUE(large.R.empty());
  // B nested in A with one level of B in every level of A.
  GlmRun nested;
  mGlmFit(nested, TwoFactors({Term(2, 2), Term(1, 3)}), GlmData{{{1, 2, 3, 4}}, {{1, 1, 2, 2}, {1, 1, 2, 2}}, {}, {}, {}});
  EXPECT_EQ(nested.error, "A nested factor must have at least 2 levels\n        * at some level of the nesting factor.");
}

// One factor: the certified NIST sums of squares, mean squares and F.
TEST_F(GlmFit, CertifiedOneFactorSums) {
  ModelTerms model;
  model.responses = {1};
  model.factors = {2};
  model.terms = {Term(1, 1)};
  for (const nist_oneway::Certified& c : nist_oneway::CertifiedSets()) {
    GlmRun run;
    mGlmFit(run, model, GlmData{{c.data.y}, {c.data.codes}, {}, {}, {}});
    ASSERT_EQ(run.error, "") << c.name;
    const auto& ss = run.sequential.ss[0];
    const auto& ms = run.sequential.ms[0];
    EXPECT_GE(nist_oneway::Lre(ss[0], c.between), c.minimumLre) << c.name << " between SS " << ss[0];
    EXPECT_GE(nist_oneway::Lre(ss[1], c.within), c.minimumLre) << c.name << " within SS " << ss[1];
    EXPECT_GE(nist_oneway::Lre(ms[0], c.betweenMS), c.minimumLre) << c.name;
    EXPECT_GE(nist_oneway::Lre(ms[1], c.withinMS), c.minimumLre) << c.name;
    EXPECT_GE(nist_oneway::Lre(run.sequential.f[0][0], c.F), c.minimumLre) << c.name;
  }
}

// A zero error mean square is judged against the response's own scale: AtmWtAg
// in a unit 100 times larger (within mean square 2.3e-14) keeps its F.
TEST_F(GlmFit, FRatioDoesNotDependOnTheUnit) {
  ModelTerms model;
  model.responses = {1};
  model.factors = {2};
  model.terms = {Term(1, 1)};
  std::vector<double> y = nist_oneway::kAtmWtAg.y;
  for (double& v : y) v /= 100.0;
  GlmRun run;
  mGlmFit(run, model, GlmData{{y}, {nist_oneway::kAtmWtAg.codes}, {}, {}, {}});
  EXPECT_NEAR(run.sequential.f[0][0], 1.59467335677930E+01, 1e-6);
  // A response with no error at all has no F.
  GlmRun exact;
  mGlmFit(exact, model, GlmData{{{1, 1, 2, 2}}, {{1, 1, 2, 2}}, {}, {}, {}});
  EXPECT_EQ(exact.sequential.f[0][0], worktest::kMissing);
}

}  // namespace glm_fit_test

namespace glm_fit_test {

// Rows 1, 2, 7 and 13 of lm(y ~ A + x) against fitted, resid, rstandard, rstudent,
// cooks.distance, dffits and hatvalues.
TEST_F(GlmFit, RowDiagnosticsAgainstR) {
  ModelTerms model;
  model.responses = {1};
  model.factors = {2};
  model.covariates = {7};
  model.terms = {Term(1, 1, {0}), Term(0, 0, {100000000})};
  const GlmData data{{kY}, {kA}, {kX}, {}, {}};
  GlmRun run;
  mGlmFit(run, model, data);
  ASSERT_EQ(run.error, "");
  const INT4 rows[] = {0, 1, 6, 12};
  const std::vector<double> fits = {11.5582340458620330, 9.4052087670628115, 12.7379136838620024, 23.2638150468804099};
  const std::vector<double> resid = {-1.45823404586203353, 1.89479123293718854, -0.73791368386200262,
                                     -0.26381504688040841};
  const std::vector<double> sres = {-1.60694123764898977, 2.18967590349258190, -0.86162201994702303,
                                    -0.32196901403018147};
  const std::vector<double> tres = {-1.73669275859908079, 2.70551260736580135, -0.85170673345961367,
                                    -0.30960203749585952};
  const std::vector<double> cook = {0.159960706557530336, 0.486049088748574942, 0.082004880485956708,
                                    0.015704541974768064};
  const std::vector<double> dfit = {-0.74866974313711832, 1.49200547516823789, -0.49029082776873134,
                                    -0.20871948627627587};
  const std::vector<double> hi = {0.15671450859599564, 0.23319805154085793, 0.24890010384424366,
                                  0.31247084083737586};
  std::vector<double> got[7];
  for (INT4 row : rows) {
    const GlmRowFit f = GLMROWFIT(run, data, 0, row);
    const GlmDeleted d = GLMDELETED(f, run.n - run.rowsNotUsed, run.p);
    for (auto [i, v] : {std::pair{0, f.fit}, {1, f.residual}, {2, f.standardized}, {3, d.tres}, {4, d.cook},
                        {5, d.dfit}, {6, d.hi}})
      got[i].push_back(v);
  }
  ExpectClose(got[0], fits, "fits");
  ExpectClose(got[1], resid, "residuals");
  ExpectClose(got[2], sres, "standardized residuals");
  ExpectClose(got[3], tres, "deleted residuals");
  ExpectClose(got[4], cook, "Cook's distances");
  ExpectClose(got[5], dfit, "DFITS");
  ExpectClose(got[6], hi, "leverages");
}

}  // namespace glm_fit_test

namespace glm_fit_test {

// A row missing in some responses only, with everything else usable, asks for the
// warning; a row missing in every response, or with a zero weight, does not.
TEST_F(GlmFit, MissingPatternOfSeveralResponses) {
  ModelTerms model;
  model.responses = {1, 4};
  model.factors = {2};
  model.terms = {Term(1, 1)};
  const double m = worktest::kMissing;
  const std::vector<double> a = {1, 2, 1, 2, 1, 2}, y = {1, 2, 4, 3, 5, 7};
  struct Case {
    std::vector<double> first, second, weights;
    bool warned;
  };
  const Case cases[] = {
      {y, {1, 2, m, 3, 5, 7}, {}, true},
      {{1, 2, m, 3, 5, 7}, y, {}, true},
      {{1, 2, m, 3, 5, 7}, {1, 2, m, 3, 5, 7}, {}, false},
      {y, {1, 2, m, 3, 5, 7}, {1, 1, 0, 1, 1, 1}, false},
  };
  for (const Case& c : cases) {
    GlmRun run;
    mGlmFit(run, model, GlmData{{c.first, c.second}, {a}, {}, c.weights, {}});
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.missingPattern, c.warned);
  }
}

}  // namespace glm_fit_test
