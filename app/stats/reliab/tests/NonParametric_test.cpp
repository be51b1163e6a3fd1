// Kaplan-Meier estimates and the comparison of survival curves, against R 4.2
// survival: survfit(Surv(t, d) ~ 1, conf.type = "plain") for S, its Greenwood
// standard error and the limits; summary(fit, rmean = last failure time) for the
// mean, whose standard error here is R's times sqrt(D / (D - 1)); survdiff(rho = 0)
// for the log-rank statistic; the Gehan statistic by a short R script of its
// definition (weights n(u)). Medians, quartiles and hazards by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "qvxconsts.h"
#include "stats/reliab/MaxLikelihood.h"
#include "stats/reliab/NonParametric.h"
#include "stats/reliab/tests/life_groups_test_support.h"

namespace nonparametric_test {

constexpr double kM = kMissingValue;

class NonParametricTest : public worktest::WorkAreaTest {};

// Groups of one time column: times ascending, failures before censorings at a time.
using Data = lifegroups_test_support::GroupTable;

constexpr INT4 F = kCensExact, C = kCensRight;

void ExpectNear(std::span<const double> got, const std::vector<double>& want, double tol, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << what << " point " << i + 1;
}

void ExpectValue(double got, double want, const char* what) {
  if (want == kM) EXPECT_EQ(got, kM) << what;
  else EXPECT_NEAR(got, want, 1e-9) << what;
}

struct KmCase {
  const char* name;
  Data data;
  std::vector<double> surv, se, lower, upper, hazard;
  double mean, seMean, q1, median, q3;
};

TEST_F(NonParametricTest, KaplanMeierAgreesWithSurvfit) {
  const KmCase cases[] = {
      // 3 5 7+ 9 11 13+ 15: the last failure takes the last unit (n = d), S = 0 with
      // standard error 0 and limits 0, 0, where R gives NaN.
      {"censored at 7 and 13",
       {{3, 5, 7, 9, 11, 13, 15}, {}, {1, 1, 1, 1, 1, 1, 1}, {F, F, C, F, F, C, F}},
       {0.857142857143, 0.714285714286, 0.535714285714, 0.357142857143, 0.0},
       {0.132260014253, 0.170746944191, 0.200786536491, 0.197930252462, 0.0},
       {0.597917992612, 0.379627853202, 0.142179905611, 0.0, 0.0},
       {1.0, 1.0, 0.929248665818, 0.745079023419, 0.0},
       {1.0 / 7, 1.0 / 6, 1.0 / 4, 1.0 / 3, 1.0},
       10.0714285714, 1.93913631176, 5, 11, 15},
      // Two failures and a censoring at 5: the censored unit is at risk at 5.
      {"ties and a censoring at a failure time",
       {{2, 3, 5, 5, 8, 9}, {}, {2, 1, 2, 1, 1, 1}, {F, C, F, C, F, C}},
       {0.75, 0.45, 0.225},
       {0.153093108924, 0.18824850597, 0.184856363158},
       {0.449943020228, 0.081039708155, 0.0},
       {1.0, 0.818960291845, 0.587311814103},
       {1.0 / 7, 1.0 / 4, 1.0 / 2},
       5.6, 0.98931794687, 2, 5, 8},
      // One failure: the mean is its time, without a standard error; S = 0.5 is
      // reached exactly, so the median is that time.
      {"one failure", {{4, 6, 9}, {}, {1, 1, 1}, {C, F, C}}, {0.5}, {0.353553390593}, {0.0}, {1.0}, {0.5},
       6, kM, 6, 6, kM},
      {"no failure", {{4, 6}, {}, {1, 1}, {C, C}}, {}, {}, {}, {}, {}, kM, kM, kM, kM, kM},
  };
  for (const KmCase& c : cases) {
    SCOPED_TRACE(c.name);
    KaplanMeierEstimates km;
    RiskTables tables;
    KMEST(c.data.Groups(), km, &tables);
    KMHAZARD(c.data.Groups(), km);
    km.lower.assign(km.surv.size(), 0.0);
    km.upper.assign(km.surv.size(), 0.0);
    SURVCI(static_cast<INT4>(km.surv.size()), km.surv.data(), km.se.data(), 1.959963984540054, km.lower.data(),
           km.upper.data());
    ExpectNear(km.surv, c.surv, 1e-11, "S");
    ExpectNear(km.se, c.se, 1e-11, "SE");
    ExpectNear(km.lower, c.lower, 1e-11, "lower");
    ExpectNear(km.upper, c.upper, 1e-11, "upper");
    ExpectNear(km.hazard, c.hazard, 1e-15, "hazard");
    ExpectValue(km.mean, c.mean, "mean");
    ExpectValue(km.seMean, c.seMean, "se of the mean");
    ExpectValue(km.q1, c.q1, "Q1");
    ExpectValue(km.median, c.median, "median");
    ExpectValue(km.q3, c.q3, "Q3");
    EXPECT_EQ(tables.groupTime.size(), c.data.start.size());
    EXPECT_EQ(tables.failTime.size(), c.surv.size());
  }
}

// 24 units failing one at a time: after twelve failures the product of the
// factors (n - 1)/n is 1/2 only to rounding; the median is still the twelfth time.
TEST_F(NonParametricTest, SurvivalOfOneHalfThroughProductsGivesTheMedian) {
  Data d;
  for (int i = 1; i <= 24; ++i) d.start.push_back(i), d.count.push_back(1), d.kind.push_back(F);
  KaplanMeierEstimates km;
  KMEST(d.Groups(), km, nullptr);
  EXPECT_EQ(km.median, 12.0);
  EXPECT_EQ(km.q1, 6.0);
  EXPECT_EQ(km.q3, 18.0);
}

TEST_F(NonParametricTest, HazardOfAnotherKindOfGroupIsAnInternalError) {
  const Data d{{1, 2}, {}, {1, 1}, {F, kCensInterval}};
  KaplanMeierEstimates km;
  KMEST(d.Groups(), km, nullptr);
  KMHAZARD(d.Groups(), km);
  EXPECT_TRUE(Failed());
}

RiskTables Risk(const Data& d) {
  KaplanMeierEstimates km;
  RiskTables t;
  KMEST(d.Groups(), km, &t);
  return t;
}

const Data kFirst{{3, 5, 7, 9, 11, 13, 15}, {}, {1, 1, 1, 1, 1, 1, 1}, {F, F, C, F, F, C, F}};
const Data kSecond{{4, 8, 10, 12, 16, 18, 20}, {}, {1, 1, 1, 1, 1, 1, 1}, {F, C, F, F, F, F, C}};
// 2 6 6+ 9 14+: a failure and a censoring at 6, a failure time shared with the first.
const Data kThird{{2, 6, 6, 9, 14}, {}, {1, 1, 1, 1, 1}, {F, F, C, F, C}};

TEST_F(NonParametricTest, LogRankAndWilcoxonOfTwoAndThreeCurves) {
  CurveTest tests[2];
  CMPCURVES(0, {Risk(kFirst), Risk(kSecond)}, tests);
  EXPECT_NEAR(tests[0].chiSquare, 1.546480013, 1e-9);  // survdiff
  EXPECT_NEAR(tests[0].pValue, 0.21365584, 1e-8);
  EXPECT_NEAR(tests[1].U[0], 14.0, 1e-12);  // Gehan by its definition
  EXPECT_NEAR(tests[1].V[0], 185.0, 1e-11);
  EXPECT_NEAR(tests[1].chiSquare, 1.0594594595, 1e-9);
  EXPECT_NEAR(tests[1].pValue, 0.3033385021, 1e-9);

  CMPCURVES(0, {Risk(kFirst), Risk(kSecond), Risk(kThird)}, tests);
  ExpectNear(tests[0].U, {1.21009520236, -2.23014968348, 1.02005448112}, 1e-10, "log-rank U");
  ExpectNear(tests[0].V,
             {2.420020006737, -1.727226845445, 2.562523365635, -0.692793161292, -0.835296520191, 1.528089681483},
             1e-10, "log-rank V");
  EXPECT_NEAR(tests[0].chiSquare, 2.00929509066, 1e-9);
  EXPECT_NEAR(tests[0].pValue, 0.366173671683, 1e-9);
  ExpectNear(tests[1].U, {9, -26, 17}, 1e-10, "Wilcoxon U");
  ExpectNear(tests[1].V, {433.4, -280, 450, -153.4, -170, 323.4}, 1e-9, "Wilcoxon V");
  EXPECT_NEAR(tests[1].chiSquare, 1.70100660207, 1e-9);
  EXPECT_NEAR(tests[1].pValue, 0.427199867696, 1e-9);
}

// Identical curves give U = 0, chi-square 0 and p = 1; a problem without failures
// still contributes its risk set; with every unit of both problems at one time
// and only one unit at risk at the end, V is singular and the tests missing.
TEST_F(NonParametricTest, EdgeCasesOfTheComparison) {
  CurveTest tests[2];
  CMPCURVES(0, {Risk(kFirst), Risk(kFirst)}, tests);
  for (const CurveTest& t : tests) {
    EXPECT_NEAR(t.U[0], 0.0, 1e-12);
    EXPECT_NEAR(t.chiSquare, 0.0, 1e-12);
    EXPECT_NEAR(t.pValue, 1.0, 1e-12);
  }
  // A second problem 1+ 2+ 10+ is at risk at 3, 5 and 9 only. R:
  // survdiff(Surv(c(3,5,7,9,11,13,15,1,2,10), c(1,1,0,1,1,0,1,0,0,0)) ~ g).
  const Data none{{1, 2, 10}, {}, {1, 1, 1}, {C, C, C}};
  CMPCURVES(0, {Risk(kFirst), Risk(none)}, tests);
  EXPECT_NEAR(tests[0].chiSquare, 0.558644487125, 1e-9);
  // The only failure has a single unit at risk (n(u) = 1): V stays 0.
  const Data late{{5}, {}, {1}, {F}}, early{{1}, {}, {1}, {C}};
  CMPCURVES(0, {Risk(late), Risk(early)}, tests);
  EXPECT_EQ(tests[0].chiSquare, kM);
  EXPECT_EQ(tests[1].pValue, kM);
}

}  // namespace nonparametric_test
