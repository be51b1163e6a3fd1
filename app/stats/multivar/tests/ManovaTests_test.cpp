// The multivariate test criteria of one hypothesis term against R 4.2.2: H and E
// are summary(manova(Y ~ g))$SS of small one-way designs (the first 20 rows of
// columns 1 and 2, and 3 for three responses, of R's iris data reordered below),
// the criteria those of summary(fit, test = "Wilks" / "Hotelling-Lawley" /
// "Pillai" / "Roy"), printed with the table's widths, and the P-values
// pf(F, trunc(df1), trunc(df2), lower.tail = FALSE): the table truncates the
// degrees of freedom, R does not. Eigenvalues against eigen(solve(E, H)); the
// eigenvectors are checked by their defining equations (E^-1 H w = lambda w and
// w' E w = 1, the scale the back-transformation of unit vectors gives).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "interp/TranscriptHost.h"
#include "stats/multivar/steps/ManovaTests.h"
#include "multivar_test_support.h"

namespace manova_tests_test {

using mvtest::Lines;

struct Design {
  const char* name;
  INT4 p, q, dfE;
  std::vector<double> H, E, roots;
  Lines table;  // the heading and the criteria
};

const std::vector<Design> kDesigns = {
    {"p = 2, q = 1 (t = 1)", 2, 1, 18,
     {4.1081666666666612, -0.9419999999999964, 0.21599999999999864},
     {11.201333333333332, 0.09199999999999843, 1.7239999999999993},
     {0.50124221384355272, 0.0},
     {"MANOVA for A                    s =  1    m =  0.0    n =     7.5", "",
      "Criterion        Test Statistic           F            DF       P",
      "Wilk's                  0.66612       4.261   (  2,    17)  0.032",
      "Lawley-Hotelling        0.50124       4.261   (  2,    17)  0.032",
      "Pillai's                0.33388       4.261   (  2,    17)  0.032", "Roy's                   0.50124", ""}},
    {"p = 2, q = 2", 2, 2, 17,
     {5.4504523809523766, -1.6576190476190458, 0.58023809523809389},
     {9.8590476190476171, 0.80761904761904835, 1.3597619047619036},
     {1.2127676536447796, 0.026821719903861285},
     {"MANOVA for A                    s =  2    m = -0.5    n =     7.0", "",
      "Criterion        Test Statistic           F            DF       P",
      "Wilk's                  0.44012       4.059   (  4,    32)  0.009",
      "Lawley-Hotelling        1.23959       4.648   (  4,    30)  0.005",
      "Pillai's                0.57420       3.423   (  4,    34)  0.019", "Roy's                   1.21277", ""}},
    {"p = 3, q = 3", 3, 3, 16,
     {12.333500000000008, -2.3639999999999985, 28.638500000000011, 0.46799999999999892, -5.3459999999999956,
      70.609500000000011},
     {2.9759999999999995, 1.5139999999999993, 1.2940000000000003, 1.4719999999999989, 0.76600000000000068,
      1.0080000000000007},
     {135.67380595682513, 1.0268408840723358, 0.0040203656686710653},
     {"MANOVA for A                    s =  3    m = -0.5    n =     6.0", "",
      "Criterion        Test Statistic    Approx F            DF       P",
      "Wilk's                  0.00360      34.603   (  9,    34)  0.000",
      "Lawley-Hotelling      136.70467     192.399   (  9,    38)  0.000",
      "Pillai's                1.50331       5.357   (  9,    48)  0.000", "Roy's                 135.67381", ""}},
};

class ManovaTestsTest : public mvtest::CommandTest {
 protected:
  static Lines Printed() { return mTranscriptHost().Lines(); }
  static std::vector<double> Full(const std::vector<double>& packed, INT4 p) {
    std::vector<double> full(static_cast<size_t>(p * p));
    size_t at = 0;
    for (INT4 i = 0; i < p; ++i)
      for (INT4 j = i; j < p; ++j, ++at) full[i + j * p] = full[j + i * p] = packed[at];
    return full;
  }
};

TEST_F(ManovaTestsTest, CriteriaAndRootsMatchManova) {
  for (const Design& d : kDesigns) {
    mTranscriptHost().Clear();
    ManovaEigen e;
    ASSERT_TRUE(MANTESTS(d.p, d.H.data(), d.E.data(), d.q, d.dfE, true, "A", e)) << d.name;
    EXPECT_EQ(Printed(), d.table) << d.name;
    ASSERT_EQ(e.values.size(), d.roots.size());
    for (size_t k = 0; k < d.roots.size(); ++k) EXPECT_NEAR(e.values[k], d.roots[k], 1e-10 * d.roots[0]) << d.name;
    // E^-1 H w = lambda w, that is H w = lambda E w, and w' E w = 1.
    const std::vector<double> H = Full(d.H, d.p), E = Full(d.E, d.p);
    for (INT4 c = 0; c < d.p; ++c) {
      const double* w = e.vectors.data() + c * d.p;
      double scale = 0.0;
      for (INT4 i = 0; i < d.p; ++i) {
        double hw = 0.0, ew = 0.0;
        for (INT4 j = 0; j < d.p; ++j) {
          hw += H[i + j * d.p] * w[j];
          ew += E[i + j * d.p] * w[j];
        }
        EXPECT_NEAR(hw, e.values[c] * ew, 1e-9 * (1 + std::fabs(hw))) << d.name << " root " << c + 1;
        scale += w[i] * ew;
      }
      EXPECT_NEAR(scale, 1.0, 1e-12) << d.name << " root " << c + 1;
    }
  }
}

TEST_F(ManovaTestsTest, RootsNearZeroAndRefusals) {
  const std::vector<double> E = {2.0, 0.5, 1.0};
  struct Case {
    const char* name;
    double factor;  // H = factor E: every root equals the factor
    bool ok;
    Lines lines;
  };
  const std::vector<Case> cases = {
      {"-5E-7 counts as 0", -5e-7, true,
       {"MANOVA for A                    s =  2    m = -0.5    n =     7.0", "",
        "Criterion        Test Statistic           F            DF       P",
        "Wilk's                  1.00000       0.000   (  4,    32)  1.000",
        "Lawley-Hotelling        0.00000       0.000   (  4,    30)  1.000",
        "Pillai's                0.00000       0.000   (  4,    34)  1.000", "Roy's                   0.00000", ""}},
      {"-2E-6 is refused", -2e-6, false, {"* ERROR * Negative eigenvalue."}},
  };
  for (const Case& c : cases) {
    mTranscriptHost().Clear();
    RESERR();
    std::vector<double> H = E;
    for (double& h : H) h *= c.factor;
    ManovaEigen e;
    EXPECT_EQ(MANTESTS(2, H.data(), E.data(), 2, 17, true, "A", e), c.ok) << c.name;
    EXPECT_EQ(Printed(), c.lines) << c.name;
  }
  mTranscriptHost().Clear();
  RESERR();
  const std::vector<double> singular = {1.0, 1.0, 1.0}, H = {1.0, 0.0, 1.0};
  ManovaEigen e;
  EXPECT_FALSE(MANTESTS(2, H.data(), singular.data(), 2, 17, true, "A", e));
  EXPECT_EQ(Printed(), (Lines{"* ERROR * Problem with Cholesky of error matrix."}));
}

TEST_F(ManovaTestsTest, StarsWhereTheDenominatorDegreesOfFreedomAreNotPositive) {
  // p = 3, q = 1 and 2 error degrees of freedom: r t - 2u = 0, 2(s n + 1) = 0 and
  // s(2n + s + 1) = 0.
  const std::vector<double> E = {2.0, 0.0, 0.0, 2.0, 0.0, 2.0}, H = {2.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  ManovaEigen e;
  mTranscriptHost().Clear();
  ASSERT_TRUE(MANTESTS(3, H.data(), E.data(), 1, 2, true, "B(A)", e));
  // One root of 1: Wilks 0.5; F = (1 - 0.5) / 0.5 * 0 / 3 = 0; Lawley-Hotelling
  // 2 (s n + 1) U / (s^2 (2m + s + 1)) with m = 0.5, n = -1: 0; Pillai 0.5, F 0.
  EXPECT_EQ(Printed(), (Lines{"MANOVA for B(A)                 s =  1    m =  0.5    n =    -1.0", "",
                              "Criterion        Test Statistic           F            DF       P",
                              "Wilk's                  0.50000       0.000   (  3,     0)     **",
                              "Lawley-Hotelling        1.00000       0.000   (  3,     0)  **",
                              "Pillai's                0.50000       0.000   (  3,     0)  **",
                              "Roy's                   1.00000", ""}));
}

TEST_F(ManovaTestsTest, EigenAnalysisInBlocksOfSix) {
  // Seven responses, H = diag(7, 6, ..., 1) against E = I: roots 7 to 1, total 28,
  // eigenvectors the unit vectors.
  const INT4 p = 7;
  std::vector<double> H, E;
  for (INT4 i = 0; i < p; ++i)
    for (INT4 j = i; j < p; ++j) {
      H.push_back(i == j ? p - i : 0.0);
      E.push_back(i == j ? 1.0 : 0.0);
    }
  ManovaEigen e;
  ASSERT_TRUE(MANTESTS(p, H.data(), E.data(), 1, 20, false, "A", e));
  mTranscriptHost().Clear();
  MANEIGEN(e, {1, 2, 3, 4, 5, 6, 7}, "A", Work());
  const Lines printed = Printed();
  ASSERT_GE(printed.size(), 3u);
  EXPECT_EQ(printed[0], "EIGEN Analysis for A");
  // Each root's column with the decimals of its largest (6 digits) and smallest (4
  // digits) of root, proportion and cumulative proportion: 7, 0.25, 0.25 give 4;
  // 2, 0.0714, 0.9643 give 5.
  EXPECT_EQ(printed[2], "Eigenvalue    7.0000    6.0000    5.0000    4.0000    3.0000   2.00000");
  EXPECT_EQ(printed[3], "Proportion    0.2500    0.2143    0.1786    0.1429    0.1071   0.07143");
  EXPECT_EQ(printed[4], "Cumulative    0.2500    0.4643    0.6429    0.7857    0.8929   0.96429");
  EXPECT_TRUE(mvtest::CommandTest::Contains(printed, "Eigenvalue   1.00000"));
  EXPECT_TRUE(mvtest::CommandTest::Contains(printed, "Cumulative   1.00000"));
  EXPECT_TRUE(mvtest::CommandTest::Contains(printed, "Eigenvector        7  "));
  // H = 0: every root 0, and the eigen analysis refuses with error 27.
  std::vector<double> zero(H.size(), 0.0);
  ASSERT_TRUE(MANTESTS(p, zero.data(), E.data(), 1, 20, false, "A", e));
  RESERR();
  MANEIGEN(e, {1, 2, 3, 4, 5, 6, 7}, "A", Work());
  EXPECT_TRUE(Failed());
}

TEST_F(ManovaTestsTest, TermNames) {
  Run({"NAME C1 'A' C2 'B' C3 'C' C4 'X'"});
  struct Case {
    std::vector<INT4> factors;
    std::vector<std::pair<INT4, INT4>> covariates;
    std::vector<INT4> nesting;
    const char* name;
  };
  const std::vector<Case> cases = {
      {{1, 2}, {}, {}, "A*B"}, {{2}, {}, {1}, "B(A)"}, {{3}, {}, {1, 2}, "C(A B)"},
      {{1}, {{4, 2}}, {}, "A*X*X"}, {{}, {{4, 1}}, {}, "X"}, {{5}, {}, {}, "C5"},
  };
  for (const Case& c : cases) EXPECT_EQ(mManovaTermName(c.factors, c.covariates, c.nesting, Work()), c.name);
}

}  // namespace manova_tests_test
