// Expected mean squares and their tests. The coefficients of the 3 x 4 layout
// (A fixed, B random, two rows per cell) are those worked by hand in the
// command's description: A (4) + 2(3) + 8Q[1] restricted and (4) + 2(3) + Q[1]
// unrestricted. F ratios, variance components and Satterthwaite degrees of
// freedom from R 4.2.2 over summary(aov(...)) mean squares, written beside each
// value; held to 1e-9 relative.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "qvxconsts.h"
#include "stats/glm/BalancedEms.h"

namespace balanced_ems_test {

ModelTerm Term(INT4 code, INT4 number) {
  ModelTerm t;
  t.crossed = t.all = code;
  t.number = number;
  return t;
}

void Near(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, 1e-9 * std::fabs(expected)) << what;
}

const std::vector<double> kY = {12.1, 13.4, 15.2, 14.8, 11.0, 12.5, 16.3, 17.1, 14.2, 15.0, 18.9, 17.7,
                                13.1, 12.2, 19.5, 20.3, 11.8, 12.9, 14.1, 15.6, 10.2, 11.4, 15.9, 14.7};

struct TwoFactors {
  ModelTerms model;
  GlmData data;
  AnovFit fit;
  TwoFactors() {
    model.responses = {10};
    model.factors = {1, 2};
    model.terms = {Term(2, 1), Term(1, 2), Term(3, 3)};
    std::vector<double> a, b;
    for (INT4 i = 0; i < 24; ++i) {
      a.push_back(1 + i / 8);
      b.push_back(1 + (i / 2) % 4);
    }
    data.responses = {kY};
    data.factors = {a, b};
    mBalancedFit(fit, model, data, true);
    AOVMSF(fit);
  }
};

// The coefficients of the expected mean square of term j, components 1 to 4.
std::vector<INT4> Column(const AnovEms& ems, INT4 j) {
  std::vector<INT4> c;
  for (INT4 i = 1; i <= 4; ++i) c.push_back(ems.Coefficient(i, j, 3));
  return c;
}

TEST(BalancedEms, MixedModelRestrictedAndUnrestricted) {
  TwoFactors restricted;
  AnovEms r;
  AOVEMS(restricted.fit, {1}, true, r);
  EXPECT_EQ(r.random, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(Column(r, 1), (std::vector<INT4>{8, 0, -2, -1}));
  EXPECT_EQ(Column(r, 2), (std::vector<INT4>{0, -6, 0, -1}));
  EXPECT_EQ(Column(r, 3), (std::vector<INT4>{0, 0, -2, -1}));
  // A against A*B exactly, B against the error: ms[0] / ms[2] = 18.9610202747,
  // ms[1] / ms[3] = 63.9879078257.
  EXPECT_EQ(restricted.fit.denominator, (std::vector<INT4>{3, 4, 4}));
  Near(restricted.fit.f[0][0], 18.9610202747, "F of A");
  Near(restricted.fit.f[0][1], 63.9879078257, "F of B");
  EXPECT_FALSE(r.synthesized);
  // (MS_AB - MS_E) / 2 and (MS_B - MS_E) / 6.
  Near(r.components[0][2], 0.226527777778, "A*B component");
  Near(r.components[0][1], 6.39064814815, "B component");
  Near(r.components[0][3], 0.60875, "error");

  TwoFactors unrestricted;
  AnovEms u;
  AOVEMS(unrestricted.fit, {1}, false, u);
  EXPECT_EQ(Column(u, 2), (std::vector<INT4>{0, -6, -2, -1}));
  EXPECT_EQ(unrestricted.fit.denominator, (std::vector<INT4>{3, 3, 4}));
  Near(unrestricted.fit.f[0][1], 36.6852844997, "F of B against A*B");
  Near(u.components[0][1], 6.31513888889, "B component");
}

TEST(BalancedEms, FixedModelTestsEveryTermAgainstTheError) {
  TwoFactors fixed;
  AnovEms ems;
  AOVEMS(fixed.fit, {}, true, ems);
  EXPECT_EQ(fixed.fit.denominator, (std::vector<INT4>{4, 4, 4}));
  Near(fixed.fit.f[0][0], 33.0725530459, "F of A");  // 20.1329166667 / 0.60875
}

TEST(BalancedEms, ThreeRandomFactorsSynthesize) {
  // A (2), B (3), C (2) random, two rows per cell.
  ModelTerms m;
  m.responses = {10};
  m.factors = {1, 2, 3};
  m.terms = {Term(4, 1), Term(2, 2), Term(1, 3), Term(6, 4), Term(5, 5), Term(3, 6), Term(7, 7)};
  GlmData d;
  d.responses = {{10.2, 11.1, 9.8, 10.9, 12.5, 13.0, 11.7, 12.2, 14.1, 13.3, 12.8, 13.9,
                  11.5, 12.4, 13.6, 12.9, 15.2, 14.8, 13.3, 14.6, 16.1, 17.0, 15.4, 14.2}};
  std::vector<double> a, b, c;
  for (INT4 i = 0; i < 24; ++i) {
    a.push_back(1 + i / 12);
    b.push_back(1 + (i / 4) % 3);
    c.push_back(1 + (i / 2) % 2);
  }
  d.factors = {a, b, c};
  AnovFit fit;
  mBalancedFit(fit, m, d, true);
  AOVMSF(fit);
  AnovEms ems;
  AOVEMS(fit, {4, 2, 1}, false, ems);
  EXPECT_TRUE(ems.synthesized);
  // Each main effect over MS_AB + MS_AC - MS_ABC style combinations (weights 1, 1, -1).
  const INT4 m1 = 8;
  const double weights[m1] = {0, 0, 0, 1, 0, 1, -1, 0};
  for (INT4 k = 0; k < m1; ++k) EXPECT_NEAR(ems.D[static_cast<size_t>(m1 + k)], weights[k], 1e-12) << k;
  // B: den = MS_AB + MS_BC - MS_ABC = 0.33875, F = 55.8191881919 (stored
  // negative: approximate), Satterthwaite 0.065366459233.
  Near(ems.denominatorMS[0][1], 0.33875, "den of B");
  Near(fit.f[0][1], -55.8191881919, "F of B");
  Near(ems.denominatorDF[0][1], 0.065366459233, "df of B");
  EXPECT_EQ(fit.denominator[1], -1);
  // A: MS_AB + MS_AC - MS_ABC = -1.14375, no test.
  EXPECT_EQ(fit.f[0][0], kMissingValue);
  // A*B against A*B*C exactly: 0.00125 / 1.14541666667.
  Near(fit.f[0][3], 0.00109130592943, "F of A*B");
  EXPECT_EQ(fit.denominator[3], 7);
}

TEST(BalancedEms, NestedRandomTerm) {
  // A fixed, B(A) random: A is tested against B(A) (12.4033333333 / 0.571666666667).
  ModelTerms m;
  m.responses = {10};
  m.factors = {1, 2};
  ModelTerm nested;
  nested.crossed = 1;
  nested.all = 3;
  nested.number = 2;
  m.terms = {Term(2, 1), nested};
  GlmData d;
  d.responses = {{5.1, 5.5, 6.2, 6.0, 4.8, 5.3, 7.1, 7.6, 6.9, 7.3, 8.2, 8.0}};
  d.factors = {{1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2}, {1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3}};
  AnovFit fit;
  mBalancedFit(fit, m, d, true);
  AOVMSF(fit);
  AnovEms ems;
  AOVEMS(fit, {1}, true, ems);
  EXPECT_EQ(fit.denominator, (std::vector<INT4>{2, 3}));
  Near(fit.f[0][0], 21.6967930029, "F of A");
}

TEST(BalancedEms, UserTests) {
  TwoFactors two;
  AnovUserTest one;
  one.tested = {0};
  one.errorTerms = {2};
  one.coefficients = {1.0};
  AOVUTEST(two.fit, one);
  EXPECT_EQ(one.df[0], 6);  // the term's own degrees of freedom
  Near(one.f[0][0], 18.9610202747, "A / A*B");
  // B over A*B + Error: den 1.67055555556, Satterthwaite 12.7556096281 -> 13.
  AnovUserTest two2;
  two2.tested = {1};
  two2.errorTerms = {2};
  two2.coefficients = {1.0};
  two2.withError = true;
  two2.errorCoefficient = 1.0;
  AOVUTEST(two.fit, two2);
  Near(two2.denominator[0], 1.67055555556, "den");
  EXPECT_EQ(two2.df[0], 13);
  Near(two2.f[0][0], 23.317176588, "F");
  // A*B - A*B: a zero denominator, the test cannot be done.
  AnovUserTest none;
  none.tested = {0};
  none.errorTerms = {2, 2};
  none.coefficients = {1.0, -1.0};
  AOVUTEST(two.fit, none);
  EXPECT_EQ(none.df[0], 0);
  EXPECT_EQ(none.f[0][0], kMissingValue);
}

TEST(BalancedEms, TriangularInverse) {
  // [2 1 0; 0 4 2; 0 0 5] by hand: diagonal 1/2, 1/4, 1/5; (1,2) -1/8, (2,3)
  // -1/10, (1,3) 1/20.
  std::vector<double> t = {2, 0, 0, 1, 4, 0, 0, 2, 5};
  ASSERT_TRUE(TRINV(t, 3, 3));
  const std::vector<double> inverse = {0.5, 0, 0, -0.125, 0.25, 0, 0.05, -0.1, 0.2};
  for (size_t i = 0; i < 9; ++i) EXPECT_NEAR(t[i], inverse[i], 1e-15) << i;
  // A zero at (2, 2): the first column is inverted, then the routine stops.
  std::vector<double> zero = {4, 0, 0, 1, 0, 0, 1, 1, 1};
  EXPECT_FALSE(TRINV(zero, 3, 3));
  EXPECT_EQ(zero[0], 0.25);
}

}  // namespace balanced_ems_test
