// Rank regression: the score tables against their formulas, tau by the
// Hodges-Lehmann and window estimates on fixed residuals, the full fit's
// dispersion against the exact minimum, and the hypothesis tests.
//
// Expected values from R: the scores from qnorm and the closed forms; tau by the
// estimators transcribed in R (the signed-rank equation solved by uniroot, the
// window counts by brute force) on the least-squares residuals of stackloss; the
// exact minimum of Jaeckel's dispersion with Wilcoxon scores from quantreg::rq (a
// median regression on the pairwise differences, which minimises the same
// criterion); least-squares S and residual sums of squares from lm. The search
// stops on a relative change of the dispersion of 1e-5, so the fit is held to the
// exact minimum within 1e-4, and dispersions are compared, not coefficients.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/MainLoop.h"
#include "interp/SessionServices.h"
#include "interp/TranscriptHost.h"
#include "interp/tests/typed_session_test_support.h"
#include "kernels/tests/linear_model_test_support.h"
#include "qvxconsts.h"
#include "stats/regress/QuadraticForm.h"
#include "stats/regress/RankRegress.h"
#include "stats/regress/RegressionCommands.h"
#include "stats/regress/WeightedFactor.h"
#include "worksheet/tests/session_state_test_support.h"
#include "worksheet/VariableRef.h"

namespace rankregress_test {

using Lines = std::vector<std::string>;

// stackloss: air flow, water temperature, acid concentration, stack loss.
const std::vector<double> kAir = {80, 80, 75, 62, 62, 62, 62, 62, 58, 58, 58, 58, 58, 58, 50, 50, 50, 50, 50, 56, 70};
const std::vector<double> kWater = {27, 27, 25, 24, 22, 23, 24, 24, 23, 18, 18, 17, 18, 19, 18, 18, 19, 19, 20, 20, 20};
const std::vector<double> kAcid = {89, 88, 90, 87, 87, 87, 93, 93, 87, 80, 89, 88, 82, 93, 89, 86, 72, 79, 80, 82, 91};
const std::vector<double> kLoss = {42, 37, 37, 28, 18, 18, 19, 20, 15, 14, 14, 13, 11, 12, 8, 7, 8, 8, 9, 15, 15};

// The values as a data line (the data are whole numbers).
std::string Values(const std::vector<double>& v) {
  std::string text;
  for (double x : v) text += std::to_string(static_cast<int>(x)) + " ";
  return text;
}

class RankRegressTest : public sessiontest::TypedSessionTest {
 protected:

  // The data in C1 to C4, with further lines run in the same session.
  static void Stackloss(const Lines& more = {}) {
    Lines lines = {"SET C1", Values(kLoss), "END", "SET C2", Values(kAir), "END", "SET C3", Values(kWater), "END",
                   "SET C4", Values(kAcid), "END"};
    lines.insert(lines.end(), more.begin(), more.end());
    Run(lines);
  }

  // The state RREGPARSE gives `RREG C1 3 C2 C3 C4`.
  static RankRegState StacklossState() {
    RankRegState s;
    s.response = 1;
    s.predictors = {2, 3, 4};
    s.coefCount = s.parsedCoefCount = 4;
    s.equationLevel = 0;
    s.dataLevel = 0;
    return s;
  }
};

// Jaeckel's dispersion with Wilcoxon scores at the slopes b (the constant does not
// enter: the scores sum to zero).
double WilcoxonDispersion(const std::vector<double>& slopes) {
  const size_t n = kLoss.size();
  std::vector<double> e(n);
  for (size_t i = 0; i < n; ++i) e[i] = kLoss[i] - slopes[0] * kAir[i] - slopes[1] * kWater[i] - slopes[2] * kAcid[i];
  std::sort(e.begin(), e.end());
  double d = 0.0;
  for (size_t i = 0; i < n; ++i) d += std::sqrt(12.0) * ((i + 1.0) / (n + 1.0) - 0.5) * e[i];
  return d;
}

struct ScoreCase {
  const char* what;
  INT4 family;
  double gamma;
  INT4 m, n;
  std::vector<double> a, slope, plus;
};

TEST(RankScores, TablesFollowTheirFormulas) {
  const double r12 = std::sqrt(12.0), r3 = std::sqrt(3.0), c = 1.4638501094228, s = 1.8298126367785;
  const double miss = kMissingValue;
  const std::vector<ScoreCase> cases = {
      {"Wilcoxon m = 5 of 6 rows", 1, 0.0, 5, 6,
       {-r12 / 3, -r12 / 6, 0.0, r12 / 6, r12 / 3, miss},
       {2 * r3, 2 * r3, 2 * r3, 2 * r3, 2 * r3, miss},
       {r3 / 6, 2 * r3 / 6, 3 * r3 / 6, 4 * r3 / 6, 5 * r3 / 6, miss}},
      {"Winsorized gamma 0.2, m = 9", 1, 0.2, 9, 9,
       {-c, -1.0978875820671, -0.7319250547114, -0.3659625273557, 0.0, 0.3659625273557, 0.7319250547114,
        1.0978875820671, c},
       {0.0, 2 * s, 2 * s, 2 * s, 2 * s, 2 * s, 2 * s, 2 * s, 0.0},
       {0.18298126367785, 0.3659625273557, 0.54894379103355, 0.7319250547114, 0.91490631838925, 1.0978875820671,
        1.28086884574495, 1.4638501094228, c}},
      {"normal scores m = 4", 2, 0.0, 4, 4,
       {-0.841621233572914, -0.2533471031358, 0.2533471031358, 0.841621233572914},
       {3.57187391750547, 2.58834737233901, 2.58834737233901, 3.57187391750547},
       {0.2533471031358, 0.524400512708041, 0.841621233572914, 1.2815515655446}},
  };
  for (const ScoreCase& k : cases) {
    std::vector<double> a, slope, plus;
    mRankScores(k.family, k.gamma, k.m, k.n, a, slope, plus);
    for (size_t i = 0; i < k.a.size(); ++i) {
      EXPECT_NEAR(a[i], k.a[i], 1e-9) << k.what << " a(" << i + 1 << ")";
      EXPECT_NEAR(slope[i], k.slope[i], 1e-9) << k.what << " phi'(" << i + 1 << ")";
      EXPECT_NEAR(plus[i], k.plus[i], 1e-9) << k.what << " phi+(" << i + 1 << ")";
    }
  }
  std::vector<double> a, slope, plus;
  mRankScores(1, 0.0, 5, 5, a, slope, plus);
  EXPECT_EQ(a[2], 0.0);  // the middle score of an odd m is exactly 0
}

TEST_F(RankRegressTest, TauByBothEstimatesOnFixedResiduals) {
  // The least-squares residuals of stackloss, m = 21 complete rows, p = 4.
  const std::vector<double> e = {3.2346372270400252,  -1.9174852921087491, 4.5555329973921452,  5.697774170643445,
                                 -1.7116535805794066, -3.00693970496798,   -2.389490714464638,  -1.389490714464638,
                                 -3.1443789030268459, 1.2671940848754533,  2.6362967572133273,  2.7794603624532481,
                                 -1.4285608768272418, -0.050499290580636513, 2.3614183610955961, 0.90505080364963819,
                                 -1.5199505888200717, -0.45509295477950329, -0.59825656001942384, 1.4121472753661786,
                                 -7.2377128590899176};
  struct Case {
    INT4 method;
    double tau, shift, kappa;
  };
  for (const Case& k : {Case{2, 3.58161254415048, -0.0140361766845215, 0.0},
                        Case{1, 3.02901918676935, -0.455092954779503, 0.138141438419552}}) {
    RankRegState s;
    s.rowCount = 21;
    s.coefCount = 4;
    s.factor.rowsUsed = 21;
    s.S = 1.0;
    s.tauMethod = k.method;
    s.resid = e;
    s.beta = {0.0};
    s.order.resize(21);
    std::iota(s.order.begin(), s.order.end(), 1);
    std::sort(s.order.begin(), s.order.end(), [&](INT4 i, INT4 j) { return e[i - 1] < e[j - 1]; });
    mRankScores(1, 0.0, 21, 21, s.scoreByRank, s.slopeByRank, s.plusScore);
    ASSERT_TRUE(RRTAU(s));
    EXPECT_NEAR(s.tau, k.tau, 1e-9 * k.tau) << "method " << k.method;
    EXPECT_NEAR(s.beta[0], k.shift, 1e-9) << "method " << k.method;
    if (k.method == 1) {
      EXPECT_NEAR(s.kappa, k.kappa, 1e-9) << "kappa";
    }
    EXPECT_NEAR(s.resid[0], e[0] - k.shift, 1e-9) << "residuals move with the constant";
  }
}

TEST_F(RankRegressTest, FullFitReachesTheMinimumDispersion) {
  Stackloss();
  RankRegState s = StacklossState();
  RREGEXEC(Work(), s);
  ASSERT_EQ(mErrorState().IERROR, 0);
  // lm(stack.loss ~ ., stackloss): coefficients and sigma.
  const std::vector<double> ls = {-39.919674420124, 0.715640200485, 1.295286124389, -0.152122519149};
  for (size_t j = 0; j < ls.size(); ++j) EXPECT_NEAR(s.lsBeta[j], ls[j], 1e-9 * std::max(1.0, std::fabs(ls[j])));
  EXPECT_NEAR(s.S, 3.243364, 1e-6);
  const double exact = 54.7717329237;
  const double reached = WilcoxonDispersion({s.beta[1], s.beta[2], s.beta[3]});
  EXPECT_NEAR(s.dispersion, reached, 1e-9 * exact) << "the dispersion kept is that of the final slopes";
  EXPECT_LE(reached, exact * (1 + 1e-4));
  EXPECT_GE(reached, exact * (1 - 1e-12));
  EXPECT_EQ(s.fullStatus, 0);
}

TEST_F(RankRegressTest, HypothesisByReducedFitAndByQuadraticForm) {
  Stackloss({"READ 2 3 M1", "0 1 0", "0 0 1", "READ 2 3 M2", "0 1 0", "0 1 0"});
  // Reduced to air flow alone: exact minimum 67.2350631665 (rq), residual SS of
  // lm(stack.loss ~ Air.Flow) 319.1161058237.
  RankRegState s = StacklossState();
  s.hypMatrix = {1, 2};
  RREGEXEC(Work(), s);
  ASSERT_EQ(mErrorState().IERROR, 0);
  EXPECT_NEAR(s.hypLS[0], 319.1161058237, 1e-8);
  EXPECT_LE(s.hypRank[0], 67.2350631665 * (1 + 1e-4));
  EXPECT_GE(s.hypRank[0], 67.2350631665 * (1 - 1e-12));
  EXPECT_EQ(s.hypStatus[0], 0);
  EXPECT_EQ(s.hypStatus[1], -2) << "two equal rows";
  EXPECT_NEAR(s.dispersion, WilcoxonDispersion({s.beta[1], s.beta[2], s.beta[3]}), 1e-9 * s.dispersion)
      << "the full fit is restored after the reduced fits";
  // The least-squares row of M1's table: residual sums of squares 319.12 and
  // 178.83, denominator 178.83 / 17, F = (319.12 - 178.83) / 2 / 10.519 = 6.67.
  const Lines lines = mSessionTranscript();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Least-sq     319.12      178.83   2     10.519   17        6.67"),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Hypothesis matrix not full rank - not tested"), lines.end());

  // By quadratic forms the least-squares form is the difference of the residual
  // sums of squares: 319.1161058237 - 178.8299615984.
  RankRegState q = StacklossState();
  q.hypMatrix = {1, 2};
  q.quadForm = 1;
  RREGEXEC(Work(), q);
  ASSERT_EQ(mErrorState().IERROR, 0);
  EXPECT_NEAR(q.hypLS[0], 319.1161058237 - 178.8299615984, 1e-8);
  EXPECT_EQ(q.hypStatus[1], -2);
  EXPECT_EQ(q.hypRank[1], 0.0);
}

TEST_F(RankRegressTest, ObservationListingAndRowStorage) {
  // One predictor, m = 10: the leverage limit is min(3 p / m, 0.99) = 0.6, and
  // only row 10 (h = 1/10 + 22.5^2 / 622.5 = 0.913) reaches it. SEFI = tau sqrt(h)
  // and SECO(2) = tau sqrt(1 / Sxx), Sxx = 622.5.
  const Lines all = Run({"SET C1", "2.1 3.9 6.2 8.1 9.8 12.2 13.9 16.1 18.2 59.0", "END", "SET C2", "1:9 30", "END",
                         "RREG C1 1 C2;", "  DATA 1;", "  SECO C10;", "  FITS C11;", "  SEFI C12;", "  RESI C13;",
                         "  PSEU C14."});
  std::vector<std::string> listed;
  for (const std::string& l : all)
    if (l.size() > 10 && l.back() == 'X') listed.push_back(l.substr(0, 10));
  EXPECT_EQ(listed, std::vector<std::string>{"        10"});
  EXPECT_NE(std::find(all.begin(), all.end(), "Unusual observations"), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), "Observation C2         C1           Pseudo        Fit    StDev Fit   Residual"),
            all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), "X denotes an observation whose X value gives it large influence."), all.end());
  auto column = [](INT4 c) {
    const double* p = Work().Words(mGetRCAddress(VT_COL, c) + 1);
    return std::vector<double>(p, p + mGetRCRowCt(VT_COL, c));
  };
  const std::vector<double> seco = column(10), fits = column(11), sefi = column(12), resi = column(13), pseu = column(14);
  const std::vector<double> y = {2.1, 3.9, 6.2, 8.1, 9.8, 12.2, 13.9, 16.1, 18.2, 59.0};
  ASSERT_EQ(seco.size(), 2u);
  ASSERT_EQ(sefi.size(), 10u);
  const double tau = seco[1] * std::sqrt(622.5);
  for (int i = 0; i < 10; ++i) {
    const double x = i < 9 ? i + 1.0 : 30.0;
    const double h = 0.1 + (x - 7.5) * (x - 7.5) / 622.5;
    EXPECT_NEAR(sefi[static_cast<size_t>(i)], tau * std::sqrt(h), 1e-10 * tau) << "row " << i + 1;
    EXPECT_NEAR(resi[static_cast<size_t>(i)], y[static_cast<size_t>(i)] - fits[static_cast<size_t>(i)], 1e-10);
  }
  // The pseudo-observations move the fits by tau sqrt(11 / 9) times the Wilcoxon
  // score of the residual's rank; the scores sum to zero.
  double shift = 0.0;
  for (int i = 0; i < 10; ++i) shift += pseu[static_cast<size_t>(i)] - fits[static_cast<size_t>(i)];
  EXPECT_NEAR(shift, 0.0, 1e-9);
}

TEST_F(RankRegressTest, IterationHistoryInBlocksOfSeven) {
  Stackloss({"RREG C1 3 C2 C3 C4;", "  STEP;", "  NOEQ."});
  const Lines all = mSessionTranscript();
  const auto head = std::find(all.begin(), all.end(), "Iterations for full model");
  ASSERT_NE(head, all.end());
  // The heading line is ended by the first block; iteration 0 is the
  // least-squares start (air flow 0.7156, shown to 3 significant digits of its
  // standard error 0.1349).
  EXPECT_EQ(*(head + 1), "      Step        0        1        2        3        4        5        6");
  EXPECT_EQ((head + 2)->substr(0, 19), "  C2          0.716");
  EXPECT_EQ((head + 5)->substr(0, 10), "Dispersion");
}

TEST_F(RankRegressTest, ReducedHistoryNamesItsCombinations) {
  // H = [1 2 0] leaves the slopes v with v(air) + 2 v(water) = 0: in reduced
  // echelon form LC 1 = air - 0.5 water and LC 2 = acid (worked by hand). STEP 2
  // prints the reduced history and then the combinations; STEP 1 neither (it
  // runs first, so the first table found belongs to STEP 2).
  Stackloss({"READ 1 3 M1", "1 2 0", "RREG C1 3 C2 C3 C4;", "  HYPO M1;", "  STEP 1;", "  NOEQ.", "RREG C1 3 C2 C3 C4;",
             "  HYPO M1;", "  STEP 2;", "  NOEQ."});
  const Lines all = mSessionTranscript();
  const auto history = std::find(all.begin(), all.end(), "Iterations for reduced model specified by matrix M1      ");
  ASSERT_NE(history, all.end());
  EXPECT_EQ((history + 2)->substr(0, 10), "LC....   1");
  const auto table = std::find(all.begin(), all.end(), "Linear combinations of the predictors in the reduced model");
  ASSERT_NE(table, all.end());
  ASSERT_GT(table, history);
  EXPECT_EQ(Lines(table + 1, table + 5), (Lines{"           LC....   1 LC....   2",
                                                "  C2           1.0000     0.0000",
                                                "  C3          -0.5000     0.0000",
                                                "  C4           0.0000     1.0000"}));
  EXPECT_EQ(*(table - 1), "") << "a blank line after the history";
}

TEST_F(RankRegressTest, WindowEstimateWithTiedMiddleResiduals) {
  // The quartiles tie, so the window and the density's bandwidth are 0: tau is 0
  // and kappa, with the constant's standard deviation, does not exist.
  const std::vector<double> e = {-5.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 5.0};
  RankRegState s;
  s.rowCount = s.factor.rowsUsed = 9;
  s.coefCount = 2;
  s.S = 1.0;
  s.tauMethod = 1;
  s.resid = e;
  s.beta = {0.0, 1.0};
  s.cdiag = {0.5, 0.1};
  s.order = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  mRankScores(1, 0.0, 9, 9, s.scoreByRank, s.slopeByRank, s.plusScore);
  ASSERT_TRUE(RRTAU(s));
  EXPECT_EQ(s.tau, 0.0);
  EXPECT_EQ(s.kappa, kMissingValue);
  EXPECT_EQ(rankreg::RankStdDev(s, 1), kMissingValue);
  EXPECT_EQ(rankreg::RankStdDev(s, 2), 0.0);
}

TEST_F(RankRegressTest, AtMostTenHypotheses) {
  const Lines all = Run({"SET C1", "3 5 7 9 11 13", "END", "SET C2", "1:6", "END", "READ 1 1 M1", "1",
                         "RREG C1 1 C2;", "  HYPO M1 M1 M1 M1 M1 M1 M1 M1 M1 M1 M1 M1."});
  EXPECT_EQ(std::count(all.begin(), all.end(), "* NOTE * Only 10 hypotheses can be tested"), 1);
  EXPECT_EQ(std::count(all.begin(), all.end(), "ANOVA for hypothesis matrix M1      "), 10);
}

TEST_F(RankRegressTest, NoResidualDegreesOfFreedomRefused) {
  // Four rows, two of them incomplete: m = 2 = p leaves S = rho / sqrt(m - p)
  // undefined, so the command stops with "Not enough data in column."
  const Lines all = Run({"SET C1", "1 2 * 5", "END", "SET C2", "1 * 3 4", "END", "RREG C1 1 C2"});
  EXPECT_NE(std::find(all.begin(), all.end(), "* ERROR * Not enough data in column."), all.end());
}

}  // namespace rankregress_test
