// Actuarial estimates against an R script of their definitions (endpoints, counts
// of units entering, failing and withdrawn, q = d/(n - w/2), Greenwood sums for S
// and the density, the hazard 2q/((1 + p) b), and the median residual lifetimes by
// linear interpolation), evaluated in R 4.2 in double precision; the endpoint
// rules of start/end data by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "qvxconsts.h"
#include "stats/reliab/Actuarial.h"
#include "stats/reliab/MaxLikelihood.h"
#include "stats/reliab/tests/life_groups_test_support.h"

namespace actuarial_test {

constexpr double kM = kMissingValue;
constexpr INT4 F = kCensExact, C = kCensRight, L = kCensLeft, I = kCensInterval;
constexpr double kZ = 1.959963984540054;

class ActuarialTest : public worktest::WorkAreaTest {};

using Data = lifegroups_test_support::GroupTable;

// One time column, one unit per group.
Data Times(std::vector<double> t, std::vector<INT4> kind) {
  return Data{t, {}, std::vector<double>(t.size(), 1.0), kind};
}

// Expected values; NaN stands for the missing value.
void ExpectValues(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
  ASSERT_GE(got.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) {
    if (std::isnan(want[i])) EXPECT_EQ(got[i], kM) << what << " " << i + 1;
    else EXPECT_NEAR(got[i], want[i], 1e-11 * (1.0 + std::fabs(want[i]))) << what << " " << i + 1;
  }
}

const double NA = std::nan("");

struct Case {
  const char* name;
  Data data;
  std::vector<double> ends;
  std::vector<double> e, n, d, w, q, seQ, S, seS, lower, upper, h, seH, f, seF, residual, seResidual;
  INT4 F;
};

TEST_F(ActuarialTest, EstimatesAgreeWithTheDefinitionsInR) {
  const Case cases[] = {
      // INTE 10 20 with data up to 15: 0 is added, nothing after 20; the failure at
      // exactly 10 counts in [10, 20); the withdrawal in the last interval gives F = 1.
      {"data below the last endpoint",
       Times({2, 5, 8, 10, 12, 15}, {F, C, F, F, C, F}),
       {10, 20},
       {0, 10, 20}, {6, 3}, {2, 2}, {1, 1}, {0.363636363636364, 0.8}, {0.205118572661006, 0.25298221281347},
       {1, 0.636363636363636, 0.127272727272727}, {0, 0.205118572661006, 0.166133381732632},
       {NA, 0.234338621387803, 0}, {NA, 1, 0.45288817209853},
       {0.0444444444444444, 0.133333333333333}, {0.0306411694962737, 0.0702728368926307},
       {0.0363636363636364, 0.0509090909090909}, {0.0205118572661006, 0.0229879267956494},
       {12.6785714285714, 6.25}, {4.18787121412806, 3.95284707521047}, 1},
      // Data beyond 20: the open interval [20, *) without hazard or density.
      {"data beyond the last endpoint",
       Times({2, 5, 8, 10, 12, 15, 20, 25}, {F, C, F, F, C, F, F, C}),
       {20, 10},
       {0, 10, 20, kM}, {8, 5, 2}, {2, 2, 1}, {1, 1, 1},
       {0.266666666666667, 0.444444444444444, 0.666666666666667},
       {0.161474685551866, 0.234242789642102, 0.384900179459751},
       {1, 0.733333333333333, 0.407407407407407}, {0, 0.161474685551866, 0.193791771558998},
       {NA, 0.416848765236745, 0.0275825146515571}, {NA, 1, 0.787232300163258},
       {0.0307692307692308, 0.0571428571428571, NA}, {0.0214981090231775, 0.0387217672673679, NA},
       {0.0266666666666667, 0.0325925925925926, NA}, {0.0161474685551866, 0.0186166944924203, NA},
       {17.1590909090909, NA}, {5.60170797448465, NA}, 0},
      // Every unit of [5, 10) fails: S drops to 0 without a standard error, and no
      // residual lifetime is interpolated into that interval.
      {"an interval where all fail",
       Times({1, 2, 7, 8}, {F, C, F, F}),
       {0, 5, 10},
       {0, 5, 10}, {4, 2}, {1, 2}, {1, 0}, {0.285714285714286, 1}, {0.241472644208148, 0},
       {1, 0.714285714285714, 0}, {0, 0.241472644208148, NA}, {}, {},
       {0.0666666666666667, 0.4}, {0.0657342198122179, 0}, {0.0571428571428571, 0.142857142857143},
       {0.0482945288416295, 0.0482945288416295}, {NA}, {NA}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActuarialEstimates a;
    ASSERT_TRUE(ACTEXEC(0, c.ends, c.data.Groups(), kZ, a));
    ExpectValues(a.e, c.e, "endpoints");
    EXPECT_EQ(a.e.size(), c.e.size());
    ExpectValues(a.entering, c.n, "entering");
    ExpectValues(a.failed, c.d, "failed");
    ExpectValues(a.withdrawn, c.w, "withdrawn");
    ExpectValues(a.q, c.q, "q");
    ExpectValues(a.seQ, c.seQ, "se(q)");
    ExpectValues(a.S, c.S, "S");
    ExpectValues(a.seS, c.seS, "se(S)");
    ExpectValues(std::vector<double>(a.lower.begin() + 1, a.lower.end()),
                 std::vector<double>(c.lower.begin() + (c.lower.empty() ? 0 : 1), c.lower.end()), "lower");
    ExpectValues(std::vector<double>(a.upper.begin() + 1, a.upper.end()),
                 std::vector<double>(c.upper.begin() + (c.upper.empty() ? 0 : 1), c.upper.end()), "upper");
    ExpectValues(a.h, c.h, "hazard");
    ExpectValues(a.seH, c.seH, "se(hazard)");
    ExpectValues(a.f, c.f, "density");
    ExpectValues(a.seF, c.seF, "se(density)");
    ExpectValues(a.residual, c.residual, "residual lifetime");
    ExpectValues(a.seResidual, c.seResidual, "se(residual lifetime)");
    EXPECT_EQ(a.F, c.F);
  }
}

// An interval without failures: q = 0 with standard error 0, hazard and density 0
// without standard errors; trailing intervals without units are dropped.
TEST_F(ActuarialTest, EmptyIntervalsKeepZeroOrAreDropped) {
  ActuarialEstimates a;
  ASSERT_TRUE(ACTEXEC(0, {0, 5, 10, 15, 20, 30}, Times({2, 12, 14}, {F, F, C}).Groups(), kZ, a));
  ExpectValues(a.e, {0, 5, 10, 15}, "endpoints");
  EXPECT_EQ(a.e.size(), 4u);
  // [10, 15): n = 2, one failure and one withdrawal: n' = 1.5, q = 2/3.
  ExpectValues(a.q, {1.0 / 3, 0, 2.0 / 3}, "q");
  ExpectValues(a.seQ, {std::sqrt(2.0 / 27), 0, std::sqrt(2.0 / 9 / 1.5)}, "se(q)");
  ExpectValues(a.h, {2.0 / 3 / (5 * 5.0 / 3), 0, 4.0 / 3 / (4.0 / 3 * 5)}, "hazard");
  ExpectValues(a.seH, {a.seH[0], NA}, "se(hazard)");
  ExpectValues(a.f, {1.0 / 15, 0}, "density");
  ExpectValues(a.seF, {a.seF[0], NA}, "se(density)");
}

// Start/end data: intervals give the endpoints, 0 in front of a first start above
// 0; left-censored units ahead of them give {0, R}; right censoring at an endpoint
// leaves before the interval that begins there.
TEST_F(ActuarialTest, EndpointsOfStartEndData) {
  ActuarialEstimates a;
  // [5, 10] [10, 20], one exact at 12 and one right censored at 10.
  const Data d{{5, 10, 10, 12}, {10, 20, kM, 12}, {1, 2, 1, 1}, {I, I, C, F}};
  ASSERT_TRUE(ACTEXEC(1, {}, d.Groups(), kZ, a));
  ExpectValues(a.e, {0, 5, 10, 20}, "endpoints");
  ExpectValues(a.entering, {5, 5, 3}, "entering");  // the unit censored at 10 leaves before [10, 20)
  ExpectValues(a.failed, {0, 1, 3}, "failed");
  // Left-censored at 4 with intervals [4, 8] [8, 12]: endpoints 0, 4, 8, 12.
  const Data left{{4, 8, kM, kM}, {8, 12, 4, 4}, {1, 1, 2, 1}, {I, I, L, L}};
  ASSERT_TRUE(ACTEXEC(1, {}, left.Groups(), kZ, a));
  ExpectValues(a.e, {0, 4, 8, 12}, "endpoints with left censoring");
  ExpectValues(a.failed, {3, 1, 1}, "failed with left censoring");
  // A right-censored unit at 30 beyond the last end adds the open end.
  const Data open{{0, 30}, {10, kM}, {1, 1}, {I, C}};
  ASSERT_TRUE(ACTEXEC(1, {}, open.Groups(), kZ, a));
  ExpectValues(a.e, {0, 10, kM}, "open end");
}

TEST_F(ActuarialTest, StartEndDataThatCannotFormIntervalsAreRefused) {
  const Data cases[] = {
      {{0, 5}, {10, 15}, {1, 1}, {I, I}},             // overlapping intervals
      {{0, kM, kM}, {10, 4, 6}, {1, 1, 1}, {I, L, L}},  // left-censored units with different ends
      {{0, kM}, {10, 12}, {1, 1}, {I, L}},             // a left-censored end beyond the first interval
      {{3, 5}, {3, 5}, {1, 1}, {F, F}},                // no endpoint at all
  };
  for (const Data& d : cases) {
    ActuarialEstimates a;
    EXPECT_FALSE(ACTEXEC(1, {}, d.Groups(), kZ, a));
    EXPECT_TRUE(Failed());
    qvxtest::FreshRecordsForTest();
  }
}

}  // namespace actuarial_test
