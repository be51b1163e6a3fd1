// Turnbull estimates. The mixed data set's probabilities are those of R 4.2
// survfit(Surv(L, R, type = "interval2") ~ 1) (0.8, 0.7, 0.5, 0.375, 0.1875),
// which the self-consistency equations give exactly by hand; the standard errors
// come from an R script that inverts the observed information at those values.
// The iteration stops when no probability moves by 1e-6, so the estimates are
// held to 1e-5 and their standard errors to 1e-4.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "qvxconsts.h"
#include "stats/reliab/MaxLikelihood.h"
#include "stats/reliab/tests/life_groups_test_support.h"
#include "stats/reliab/Turnbull.h"

namespace turnbull_test {

constexpr double kM = kMissingValue;
constexpr INT4 F = kCensExact, C = kCensRight, L = kCensLeft, I = kCensInterval;

class TurnbullTest : public worktest::WorkAreaTest {};

using Data = lifegroups_test_support::GroupTable;

bool Estimate(const Data& d, TurnbullEstimates& t) {
  return TURNBULL(TurnbullCaller{}, d.Groups(), d.Units(L), d.Units(C), 1.959963984540054, t);
}

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want, double tol, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << what << " " << i + 1;
}

// Left at 15, intervals, exact failures at 20 and 30 (one interval ends at 33
// around the failure at 30), right censored at 40 and 55.
const Data kMixed{{kM, 10, 20, 25, 30, 35, 40, 50, 55, 60},
                  {15, 18, 20, 33, 30, 45, kM, 58, kM, 70},
                  {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                  {L, I, F, I, F, I, C, I, C, I}};

TEST_F(TurnbullTest, MixedCensoringAgreesWithSurvfitAndTheInverseInformation) {
  TurnbullEstimates t;
  ASSERT_TRUE(Estimate(kMixed, t));
  ExpectNear(t.q, {10, 20, 30, 40, 55, 60}, 0.0, "lower ends");
  ExpectNear(t.p, {15, 20, 30, 45, 58, 70}, 0.0, "upper ends");
  ExpectNear(t.s, {0.2, 0.1, 0.2, 0.125, 0.1875, 0.1875}, 1e-5, "probabilities");
  ExpectNear(t.surv, {0.8, 0.7, 0.5, 0.375, 0.1875}, 1e-5, "survival");
  ExpectNear(std::vector<double>(t.seS.begin(), t.seS.end() - 1),
             {0.1264911064067, 0.0948683298051, 0.1264911064067, 0.1152443057162, 0.1549949595955}, 1e-4,
             "se of the probabilities");
  EXPECT_EQ(t.seS.back(), kM);
  ExpectNear(t.seSurv, {0.126491106407, 0.144913767462, 0.158113883008, 0.160565407233, 0.154994959595}, 1e-4,
             "se of the survival");
  EXPECT_TRUE(t.converged);
}

// Exact and right-censored data only: point intervals at the failure times and the
// Kaplan-Meier jumps; a censoring at a failure time lies above that failure's
// point; the censoring beyond the last failure adds [18, *).
TEST_F(TurnbullTest, ExactAndRightCensoredDataGiveTheKaplanMeierJumps) {
  const Data d{{2, 5, 5, 8, 18}, {2, 5, kM, 8, kM}, {1, 1, 1, 1, 1}, {F, F, C, F, C}};
  TurnbullEstimates t;
  ASSERT_TRUE(Estimate(d, t));
  ExpectNear(t.q, {2, 5, 8, 18}, 1e-9, "lower ends");
  ExpectNear(t.p, {2, 5, 8, kM}, 0.0, "upper ends");
  // Kaplan-Meier: S(2) = 4/5; the unit censored at 5 is at risk there, n(5) = 4 and
  // S(5) = 0.6; S(8) = 0.6 / 2 = 0.3, the rest 0.3 beyond 18.
  ExpectNear(t.s, {0.2, 0.2, 0.3, 0.3}, 1e-5, "probabilities");
  ExpectNear(t.surv, {0.8, 0.6, 0.3}, 1e-5, "survival");
}

// The start shares at the thresholds of the censored fraction.
TEST_F(TurnbullTest, StartSharesOfHeavilyCensoredData) {
  const struct {
    double r, share;
  } cases[] = {{0.9749, 0.0}, {0.975, 0.5}, {0.9989, 0.5}, {0.999, 0.9}, {0.99989, 0.9}, {0.9999, 0.95}, {1.0, 0.95}};
  for (const auto& c : cases) EXPECT_EQ(TBSHARE(c.r), c.share) << c.r;
  // 39 of 40 units right censored (97.5 percent: the last interval starts with
  // 0.4875) beyond one failure: the estimate is still the Kaplan-Meier one.
  const Data d{{1, 2}, {1, kM}, {1, 39}, {F, C}};
  TurnbullEstimates t;
  ASSERT_TRUE(Estimate(d, t));
  ExpectNear(t.s, {0.025, 0.975}, 1e-6, "probabilities");
  ExpectNear(t.surv, {0.975}, 1e-6, "survival");
}

}  // namespace turnbull_test
