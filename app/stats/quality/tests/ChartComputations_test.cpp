// The moving-average and EWMA computations on the subgroups (9, 11), (11, 13),
// (10, 12), (14, 16): means 10, 12, 11, 15, mu = 12, pooled sp = sqrt(8/4) and
// sigma = sp / c4(5) = 1.5045056. Expected values from R 4.2.2:
//   c4 <- function(n) sqrt(2/(n-1))*gamma(n/2)/gamma((n-1)/2); sig <- sqrt(2)/c4(5)
//   moving averages: f_i = sqrt(sum(1/m_j))/w_i over the window, limits 12 +- 3*sig*f_i
//   EWMA: z_i = (1-w) z_(i-1) + w xbar_i from z_0 = 12,
//         e_i = w*sig*sqrt(sum((1-w)^(2*(0:(i-1)))/m[i:1])), limits 12 +- 3*e_i
// The weight 0.2 is held as the single-precision 0.2, which moves these values by
// less than 1E-8.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "qvxconsts.h"
#include "stats/basic/tests/command_session_test_support.h"
#include "stats/quality/ControlChartParts.h"
#include "stats/quality/QualityStateRecords.h"

namespace chart_computations_test {

constexpr double M = kMissingValue;
constexpr double kTolerance = 1e-6;

class ChartComputationsTest : public stattest::CommandSessionTest {
 protected:
  // The options the argument reader and the driver leave for a chart of C1 (the
  // values typed) in subgroups of k: one stage, the default limits.
  static ChartOptions Chart(INT4 kind, const std::string& values, INT4 k) {
    RunCommand({"SET C1", values, "END"});
    ChartOptions o;
    o.KIND = kind, o.NCOLS = 1, o.COLS = {1}, o.CURCOL = 1;
    const INT4 L = static_cast<INT4>(Values(1).size());
    for (INT4 start = 0; start < L; start += k) {
      o.SUBSTART.push_back(start);
      o.SUBSIZE.push_back(std::min(k, L - start));
    }
    o.NSUBG = o.NPTS = static_cast<INT4>(o.SUBSIZE.size());
    o.KSIZE = k;
    o.STAGE.assign(static_cast<size_t>(o.NSUBG), 1);
    o.NSERIES = 5;
    o.PLOT.assign(static_cast<size_t>(5 * o.NSUBG), M);
    o.PLOTCODE.assign(o.PLOT.size(), 0);
    o.TESTK = DefaultTestK{}.K;
    return o;
  }

  // Series s of every point.
  static std::vector<double> Series(const ChartOptions& o, INT4 s) {
    std::vector<double> v;
    for (INT4 i = 1; i <= o.NPTS; ++i) v.push_back(o.Plot(s, i));
    return v;
  }

  static void ExpectNear(std::span<const double> got, const std::vector<double>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
      if (want[i] == M) {
        EXPECT_EQ(got[i], M) << what << " point " << i + 1;
      } else {
        EXPECT_NEAR(got[i], want[i], kTolerance) << what << " point " << i + 1;
      }
    }
  }
};

const std::string kData = "9 11 11 13 10 12 14 16";

TEST_F(ChartComputationsTest, MovingAveragesOverThreeSubgroups) {
  ChartOptions o = Chart(qc::kMA, kData, 2);
  MACHARTCALC(o, Work());
  ASSERT_FALSE(Failed());
  ExpectNear(Series(o, 1), {10, 11, 11, 12.6666666667}, "average");
  ExpectNear(o.PTVAL2, {0.7071067812, 0.5, 0.4082482905, 0.4082482905}, "factor");
  ExpectNear(Series(o, 2), {15.1915382432, 14.256758334, 13.8426354638, 13.8426354638}, "UCL");
  ExpectNear(Series(o, 3), {8.8084617568, 9.743241666, 10.1573645362, 10.1573645362}, "LCL");
  ExpectNear(Series(o, 4), {12, 12, 12, 12}, "centre");
}

TEST_F(ChartComputationsTest, SubgroupSizeRecomputesTheMovingAverageLimitsOnly) {
  ChartOptions o = Chart(qc::kMA, kData, 2);
  o.SUBGGIVEN = 1, o.SUBGKIND = 1, o.SUBGVAL = 4;
  MACHARTCALC(o, Work());
  ASSERT_FALSE(Failed());
  ExpectNear(Series(o, 1), {10, 11, 11, 12.6666666667}, "average");
  ExpectNear(Series(o, 2), {14.25675833, 13.5957691216, 13.3029400317, 13.3029400317}, "UCL");
}

TEST_F(ChartComputationsTest, EwmaWithTheDefaultWeight) {
  ChartOptions o = Chart(qc::kEWMA, kData, 2);
  EWMACALC(o, Work());
  ASSERT_FALSE(Failed());
  ExpectNear(Series(o, 1), {11.6, 11.68, 11.544, 12.2352}, "EWMA");
  ExpectNear(o.PTVAL2, {0.2127692162, 0.2724775451, 0.3046094342, 0.3235032614}, "standard error");
  ExpectNear(Series(o, 2), {12.6383076486, 12.8174326352, 12.9138283026, 12.9705097841}, "UCL");
  ExpectNear(Series(o, 3), {11.3616923514, 11.1825673648, 11.0861716974, 11.0294902159}, "LCL");
}

TEST_F(ChartComputationsTest, EwmaWeightOneAndSubgroupSizes) {
  ChartOptions whole = Chart(qc::kEWMA, kData, 2);
  whole.WEIGHT = 1.0;
  EWMACALC(whole, Work());
  ExpectNear(Series(whole, 1), {10, 12, 11, 15}, "weight 1");
  ExpectNear(Series(whole, 2), {15.191538243, 15.191538243, 15.191538243, 15.191538243}, "weight 1 UCL");
  ChartOptions four = Chart(qc::kEWMA, kData, 2);
  four.SUBGGIVEN = 1, four.SUBGKIND = 1, four.SUBGVAL = 4;
  EWMACALC(four, Work());
  ASSERT_FALSE(Failed());
  ExpectNear(Series(four, 1), {11.6, 11.68, 11.544, 12.2352}, "SUBGROUP 4");
  ExpectNear(Series(four, 2), {12.4513516668, 12.5780121595, 12.6461741896, 12.6862540495}, "SUBGROUP 4 UCL");
}

TEST_F(ChartComputationsTest, GivenMuAndSigmaReplaceTheEstimates) {
  ChartOptions o = Chart(qc::kEWMA, kData, 2);
  o.MUGIVEN = 1, o.MUFIRST = 10, o.MUVAL = {10};
  o.SIGGIVEN = 1, o.SIGFIRST = 2, o.SIGVAL = {2};
  EWMACALC(o, Work());
  ASSERT_FALSE(Failed());
  // z from 10: 10, 10.4, 10.52, 11.416; e_1 = 0.2 * 2 * sqrt(1/2).
  ExpectNear(Series(o, 1), {10, 10.4, 10.52, 11.416}, "EWMA from the given mean");
  EXPECT_NEAR(o.Plot(2, 1), 10 + 3 * 0.4 * 0.7071067812, kTolerance);
}

// A subgroup without values: the moving averages whose window holds it are empty
// and without limits; EWMA refuses the column.
TEST_F(ChartComputationsTest, ASubgroupAllMissing) {
  ChartOptions ma = Chart(qc::kMA, "9 11 * * 10 12 14 16", 2);
  MACHARTCALC(ma, Work());
  ASSERT_FALSE(Failed());
  ExpectNear(Series(ma, 1), {10, M, M, M}, "averages");
  // Pooled over subgroups 1, 3 and 4: mu = 72/6, sigma = sqrt(6/3)/c4(4) (R).
  ExpectNear(Series(ma, 2), {15.25620564551, M, M, M}, "UCL");
  ExpectNear(Series(ma, 3), {8.74379435449, M, M, M}, "LCL");
  ChartOptions ewma = Chart(qc::kEWMA, "9 11 * * 10 12 14 16", 2);
  EWMACALC(ewma, Work());
  EXPECT_TRUE(Failed());
}

// Refusals: SPAN 3 on two subgroups; SIGMA given still estimates, so subgroups of
// one value with one missing fail in the average moving range.
TEST_F(ChartComputationsTest, Refusals) {
  ChartOptions two = Chart(qc::kMA, "9 11 11 13", 2);
  MACHARTCALC(two, Work());
  EXPECT_TRUE(Failed());
  RESERR();
  ChartOptions ones = Chart(qc::kMA, "9 11 * 13 12", 1);
  ones.SIGGIVEN = 1, ones.SIGFIRST = 2, ones.SIGVAL = {2};
  MACHARTCALC(ones, Work());
  EXPECT_TRUE(Failed());
}

// Subgroups of a constant size formed again at the stage changes: a change closes
// the subgroup before it, also when every observation starts a stage.
TEST_F(ChartComputationsTest, SubgroupsCutAtStageChanges) {
  struct Case {
    const char* name;
    INT4 k;
    std::vector<INT4> subscripts;  // empty: subgroups of k
    std::vector<INT4> stage;       // of every observation
    std::vector<INT4> sizes, stages;
  };
  const std::vector<Case> cases = {
      {"a change after observation 7", 5, {}, {1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2}, {5, 2, 5}, {1, 1, 2}},
      {"a stage at every observation", 5, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"subscripts cut inside a subgroup", 0, {1, 1, 1, 2, 2, 2}, {1, 1, 2, 2, 2, 2}, {2, 1, 3}, {1, 2, 2}},
  };
  for (const Case& c : cases) {
    ChartOptions o = Chart(qc::kXbar, "1 2 3 4 5 6 7 8 9 10 11 12", c.k > 0 ? c.k : 3);
    if (c.k == 0) o.KSIZE = 0, o.SUBSIZE = {3, 3}, o.SUBSTART = {0, 3};
    o.STAGE.assign(c.stage.begin(), c.stage.end());
    ASSERT_TRUE(QCSTAGESPLIT(o)) << c.name;
    EXPECT_EQ(std::vector<INT4>(o.SUBSIZE.begin(), o.SUBSIZE.end()), c.sizes) << c.name;
    EXPECT_EQ(std::vector<INT4>(o.STAGE.begin(), o.STAGE.end()), c.stages) << c.name;
    EXPECT_EQ(o.NSUBG, static_cast<INT4>(c.sizes.size())) << c.name;
  }
}

// The default titles: the column, the HPROCESS column and the Box-Cox lambda with
// two decimals.
TEST_F(ChartComputationsTest, TitlesNameTheStagesAndTheLambda) {
  ChartOptions o = Chart(qc::kI, "10 12 11 15", 1);
  o.HPROCCOL = 2;
  o.LAMBDA = 0.5;
  QCTITLES(o, Work());
  EXPECT_EQ(o.TITLES, (std::vector<std::string>{"I Chart for C1 by C2", "Using Box-Cox Transformation With Lambda = 0.50"}));
  o.HPROCCOL = 0;
  o.LAMBDA = -0.5;
  QCTITLES(o, Work());
  EXPECT_EQ(o.TITLES, (std::vector<std::string>{"I Chart for C1", "Using Box-Cox Transformation With Lambda = -0.50"}));
}

}  // namespace chart_computations_test
