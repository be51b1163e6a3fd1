// The balanced sums of squares against R 4.2.2: summary(aov(y ~ A*B)) and
// summary(manova(cbind(y, y2) ~ A*B))$SS for a crossed 3 x 4 layout with two rows
// per cell, summary(aov(z ~ A + B %in% A)) for a nested one, fitted(aov(...)) for
// the fits (values printed with 12 digits; held to 1e-9 relative), and the NIST
// StRD one-factor data sets through the same computation (LRE at least 9, SmLs07
// to SmLs09 at least 3.8, as the one-way tests hold them).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/anova/tests/nist_oneway_data.h"
#include "stats/glm/BalancedFit.h"

namespace balanced_fit_test {

ModelTerm Term(INT4 crossed, INT4 all, INT4 number) {
  ModelTerm t;
  t.crossed = crossed;
  t.all = all;
  t.number = number;
  return t;
}

// A (bit 2) and B (bit 1): A, B, A*B, or A, B(A).
ModelTerms Crossed(INT4 responses) {
  ModelTerms m;
  for (INT4 r = 0; r < responses; ++r) m.responses.push_back(10 + r);
  m.factors = {1, 2};
  m.terms = {Term(2, 2, 1), Term(1, 1, 2), Term(3, 3, 3)};
  return m;
}

ModelTerms Nested() {
  ModelTerms m = Crossed(1);
  m.terms = {Term(2, 2, 1), Term(1, 3, 2)};
  return m;
}

const std::vector<double> kY = {12.1, 13.4, 15.2, 14.8, 11.0, 12.5, 16.3, 17.1, 14.2, 15.0, 18.9, 17.7,
                                13.1, 12.2, 19.5, 20.3, 11.8, 12.9, 14.1, 15.6, 10.2, 11.4, 15.9, 14.7};

GlmData CrossedData(bool second) {
  GlmData d;
  std::vector<double> a, b, y2;
  for (INT4 i = 0; i < 24; ++i) {
    a.push_back(1 + i / 8);
    b.push_back(1 + (i / 2) % 4);
    y2.push_back(kY[static_cast<size_t>(i)] * 2 - (i + 1) * 0.3);
  }
  d.responses = {kY};
  if (second) d.responses.push_back(y2);
  d.factors = {a, b};
  return d;
}

void Near(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, 1e-9 * std::fabs(expected)) << what;
}

TEST(BalancedFit, CrossedTwoResponsesAgainstR) {
  const ModelTerms m = Crossed(2);
  AnovFit fit;
  mBalancedFit(fit, m, CrossedData(true), true);
  AOVMSF(fit);
  ASSERT_FALSE(fit.Failed());
  EXPECT_EQ(fit.df, (std::vector<INT4>{2, 3, 6, 12, 23}));
  EXPECT_EQ(fit.cells, (std::vector<INT4>{3, 4, 12}));
  // Blocks (y, y; y, y2; y2, y2) of A, B, A*B and the error.
  const double expected[4][3] = {{40.2658333333, 94.4516666667, 308.9033333333},
                                 {116.857916667, 219.525833333, 421.471666667},
                                 {6.37083333333, 12.7416666667, 25.4833333333},
                                 {7.305, 13.815, 26.580}};
  for (size_t b = 0; b < 4; ++b)
    for (size_t e = 0; e < 3; ++e) Near(fit.sscp[b][e], expected[b][e], "block");
  Near(fit.f[0][0], 33.0725530459, "F of A");  // 20.1329166667 / 0.60875
  EXPECT_NEAR(fit.f[0][1], 63.98791, 1e-4);
  EXPECT_NEAR(fit.f[1][2], 1.91748, 1e-5);
  Near(fit.ms[1][3], 2.215, "error MS of y2");
}

TEST(BalancedFit, NestedTermAgainstR) {
  const ModelTerms m = Nested();
  GlmData d;
  d.responses = {{5.1, 5.5, 6.2, 6.0, 4.8, 5.3, 7.1, 7.6, 6.9, 7.3, 8.2, 8.0}};
  d.factors = {{1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2}, {1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3}};
  AnovFit fit;
  mBalancedFit(fit, m, d, true);
  AOVMSF(fit);
  ASSERT_FALSE(fit.Failed());
  EXPECT_EQ(fit.df, (std::vector<INT4>{1, 4, 6, 11}));
  Near(fit.ss[0][0], 12.40333333333, "A");
  Near(fit.ss[0][1], 2.28666666667, "B(A)");
  Near(fit.ss[0][2], 0.45, "error");
  Near(fit.f[0][1], 7.62222222222, "F of B(A)");
  // fitted(aov(z ~ A + B %in% A)): the cell means.
  const std::vector<double> fits = AOVFITS(fit, d, 0);
  Near(fits[0], 5.3, "fit 1");
  Near(fits[3], 6.1, "fit 4");
}

TEST(BalancedFit, FitsOfTheCompleteAndTheAdditiveModel) {
  const GlmData d = CrossedData(false);
  ModelTerms full = Crossed(1);
  AnovFit a;
  mBalancedFit(a, full, d, true);
  const std::vector<double> cellMeans = AOVFITS(a, d, 0);
  Near(cellMeans[0], 12.75, "A*B fit 1");
  Near(cellMeans[2], 15.0, "A*B fit 3");
  ModelTerms additive = full;
  additive.terms.pop_back();
  AnovFit b;
  mBalancedFit(b, additive, d, true);
  const std::vector<double> fits = AOVFITS(b, d, 0);
  Near(fits[0], 12.7041666667, "A+B fit 1");
  Near(fits[2], 15.5208333333, "A+B fit 3");
  Near(fits[4], 11.2041666667, "A+B fit 5");
}

TEST(BalancedFit, CertifiedOneFactorSets) {
  ModelTerms m;
  m.responses = {10};
  m.factors = {1};
  m.terms = {Term(1, 1, 1)};
  for (const nist_oneway::Certified& c : nist_oneway::CertifiedSets()) {
    GlmData d;
    d.responses = {c.data.y};
    d.factors = {c.data.codes};
    AnovFit fit;
    mBalancedFit(fit, m, d, true);
    AOVMSF(fit);
    ASSERT_FALSE(fit.Failed()) << c.name;
    EXPECT_GE(nist_oneway::Lre(fit.ss[0][0], c.between), c.minimumLre) << c.name;
    EXPECT_GE(nist_oneway::Lre(fit.ss[0][1], c.within), c.minimumLre) << c.name;
    EXPECT_GE(nist_oneway::Lre(fit.ms[0][1], c.withinMS), c.minimumLre) << c.name;
    EXPECT_GE(nist_oneway::Lre(fit.f[0][0], c.F), c.minimumLre) << c.name;
  }
}

// Rows left out, the balance check and the messages that end the computation.
TEST(BalancedFit, DataChecks) {
  const ModelTerms m = Crossed(2);
  {
    // A missing factor value leaves the row out for both responses; then the
    // design is unbalanced.
    GlmData d = CrossedData(true);
    d.factors[1][5] = kMissingValue;
    AnovFit fit;
    mBalancedFit(fit, m, d, true);
    EXPECT_EQ(fit.rowsLeftOut, 1);
    EXPECT_FALSE(fit.missingPattern);
    EXPECT_EQ(fit.message, msg::kUnbalancedDesign);
    // The covariance form only notes it and goes on.
    AnovFit note;
    mBalancedFit(note, m, d, false);
    EXPECT_TRUE(note.unbalancedNote);
    EXPECT_FALSE(note.Failed());
  }
  {
    // A missing value in one response only: the other pattern is noted.
    GlmData d = CrossedData(true);
    d.responses[1][3] = kMissingValue;
    AnovFit fit;
    mBalancedFit(fit, m, d, true);
    EXPECT_TRUE(fit.missingPattern);
    EXPECT_EQ(fit.rowsLeftOut, 1);
  }
  {
    // One row per cell of the full model: no error degrees of freedom.
    GlmData d = CrossedData(false);
    for (auto* column : {&d.responses[0], &d.factors[0], &d.factors[1]})
      for (size_t i = column->size(); i-- > 0;)
        if (i % 2 == 1) column->erase(column->begin() + static_cast<std::ptrdiff_t>(i));
    AnovFit fit;
    mBalancedFit(fit, Crossed(1), d, true);
    EXPECT_EQ(fit.error, "Zero or negative degrees of freedom.");
  }
  {
    GlmData d = CrossedData(false);
    d.factors[0].assign(24, 7.0);
    AnovFit fit;
    mBalancedFit(fit, Crossed(1), d, true);
    EXPECT_EQ(fit.error, "Must have at least 2 factor levels");
  }
}

TEST(BalancedFit, TooManyCellsAreRefused) {
  // Five factors of 100 levels each: their interaction has 1e10 cells, past what
  // 32-bit cell numbers hold.
  ModelTerms m;
  m.responses = {10};
  m.factors = {1, 2, 3, 4, 5};
  m.terms = {Term(31, 31, 1)};
  GlmData d;
  d.responses.assign(1, std::vector<double>(101, 1.0));
  d.factors.assign(5, std::vector<double>(101, 1.0));
  for (auto& f : d.factors)
    for (size_t i = 0; i < 101; ++i) f[i] = static_cast<double>(i % 100);
  AnovFit fit;
  mBalancedFit(fit, m, d, true);
  EXPECT_EQ(fit.message, msg::kWorksheetTooLarge);
}

TEST(BalancedFit, OneTermModelMayBeUnbalanced) {
  ModelTerms m;
  m.responses = {10};
  m.factors = {1};
  m.terms = {Term(1, 1, 1)};
  GlmData d;
  d.responses = {{1.0, 2.0, 3.0, 7.0, 8.0}};
  d.factors = {{1, 1, 1, 2, 2}};
  AnovFit fit;
  mBalancedFit(fit, m, d, true);
  AOVMSF(fit);
  ASSERT_FALSE(fit.Failed());
  // Group means 2 and 7.5, grand mean 4.2: between 3(2.2)^2 + 2(3.3)^2 = 36.3,
  // within 2 + 0.5 = 2.5.
  Near(fit.ss[0][0], 36.3, "between");
  Near(fit.ss[0][1], 2.5, "within");
  EXPECT_EQ(fit.df, (std::vector<INT4>{1, 3, 4}));
}

TEST(BalancedFit, ExactFitLeavesZeroErrorAndNoF) {
  // y = 10 A + B exactly: the error sum of squares is rounding only, cleared to 0.
  GlmData d = CrossedData(false);
  for (size_t i = 0; i < 24; ++i) d.responses[0][i] = 10.0 * d.factors[0][i] + d.factors[1][i] + 1.0e6;
  ModelTerms m = Crossed(1);
  m.terms.pop_back();
  AnovFit fit;
  mBalancedFit(fit, m, d, true);
  AOVMSF(fit);
  ASSERT_FALSE(fit.Failed());
  EXPECT_EQ(fit.ss[0][2], 0.0);
  EXPECT_EQ(fit.f[0][0], kMissingValue);
}

}  // namespace balanced_fit_test
