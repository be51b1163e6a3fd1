// LTES and LTAB run through the interpreter's command cycle on typed lines: what
// they store, against R 4.2 survival::survreg on the same data (coef, scale, vcov,
// predict(type = "uquantile", se.fit = TRUE), the log-likelihood plus sum ln t over
// the exact observations for the log-time distributions), and the starting values
// and held values as the options give them.
//
// Tolerance 1e-5 relative: both fits stop at a convergence tolerance (1e-4 on the
// parameters by default); their estimates agree much closer than that.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/MainLoop.h"
#include "interp/SessionServices.h"
#include "interp/TranscriptHost.h"
#include "interp/tests/typed_session_test_support.h"
#include "qvxservice.h"
#include "stats/reliab/LifePlotSeam.h"
#include "worksheet/VariableRef.h"
#include "worksheet/tests/session_state_test_support.h"

namespace lifetestcommand_test {

using Lines = std::vector<std::string>;

class LifeTestCommandTest : public sessiontest::TypedSessionTest {
 protected:

  static std::vector<double> Values(INT4 column) {
    const INT4 rows = mGetRCRowCt(VT_COL, column);
    if (rows <= 0) return {};
    const double* p = Work().Words(mGetRCAddress(VT_COL, column) + 1);
    return std::vector<double>(p, p + rows);
  }

  static double Constant(INT4 k) {
    double v = 0.0;
    mGetConstValue(k, v);
    return v;
  }

  static bool Shows(const Lines& lines, const std::string& text) {
    for (const std::string& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
};

void ExpectValues(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i)
    EXPECT_NEAR(got[i], want[i], 1e-5 * std::fabs(want[i]) + 1e-9) << what << " row " << i + 1;
}

const Lines kBarData = {"SET C1", "19 23 28 31 36 40 45 52 60 71", "END",
                        "SET C2", "1 1 1 1 1 1 1 1 0 0", "END"};

Lines With(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// R: f <- survreg(Surv(t, d) ~ 1, dist = "weibull"); shape 1/f$scale, scale
// exp(coef); their standard errors by the delta method from vcov; percentiles and
// survival probabilities from predict and the fitted model.
TEST_F(LifeTestCommandTest, WeibullStorageAgreesWithSurvreg) {
  Run(With(kBarData, {"LTES C1;", "CENS C2;", "PARA C3;", "SEPA C4;", "CLPA C5 C6;", "VCPA M1;", "LOGL K1;",
                      "PERC C7;", "SEPE C8;", "PPER C13;", "TIME 30 50;", "SURV C9;", "CLSU C10 C11;", "STIM C12;",
                      "BRIEF 0."}));
  ExpectValues(Values(3), {2.24105869397, 48.7853647919}, "PARA");
  // se(shape) = se(sigma)/sigma^2 with se(sigma) = sigma sqrt(Var log sigma);
  // se(scale) = scale se(mu).
  ExpectValues(Values(4), {0.641486857574, 48.7853647919 * 0.158248812635}, "SEPA");
  ExpectValues(Values(5), {1.27880091958, 35.7756821381}, "CLPA lower");
  ExpectValues(Values(6), {3.92738540685, 66.525966121}, "CLPA upper");
  EXPECT_NEAR(Constant(1), -8.76737515739, 1e-6);
  // The matrix of (shape, scale) by the delta method: Cov = -scale Cov(mu, sigma) /
  // sigma^2 with Cov(mu, sigma) = sigma Cov(mu, log sigma).
  ASSERT_EQ(mGetRCRowCt(VT_MAT, 1), 2);
  const double* m = Work().Words(mGetRCAddress(VT_MAT, 1) + 1);
  ExpectValues({m[0], m[1], m[2], m[3]}, {0.411505388440, 0.388249368013, 0.388249368013, 59.601890297949}, "VCPA");
  const std::vector<double> pper = Values(13);
  ASSERT_EQ(pper.size(), 27u);
  EXPECT_NEAR(pper[0], 1.0, 1e-12);
  EXPECT_NEAR(pper[13], 50.0, 1e-12);
  EXPECT_NEAR(pper[26], 99.0, 1e-12);
  const std::vector<double> perc = Values(7), sepe = Values(8);
  ASSERT_EQ(perc.size(), 27u);
  EXPECT_NEAR(perc[0], 6.263646186, 1e-5);    // 1 percent
  EXPECT_NEAR(perc[13], 41.425052174, 1e-4);  // 50 percent
  EXPECT_NEAR(perc[26], 96.436514212, 1e-3);  // 99 percent
  EXPECT_NEAR(sepe[13], 6.980548414, 1e-4);
  ExpectValues(Values(9), {0.7143907306, 0.3476147023}, "SURV");
  ExpectValues(Values(10), {0.4150927581, 0.1207834988}, "CLSU lower");
  ExpectValues(Values(11), {0.8792829369, 0.5896526103}, "CLSU upper");
  ExpectValues(Values(12), {30, 50}, "STIM");
}

// Problem 1 stores into C2 before problem 2 is analysed: problem 2 still fits C2
// as it was. R: survreg(Surv(c(12, 15, 22, 30, 35)) ~ 1, dist = "weibull").
TEST_F(LifeTestCommandTest, StorageNeverOverwritesDataALaterProblemReads) {
  Run({"SET C1", "19 23 28 31 36 40 45 52 60 71", "END", "SET C2", "12 15 22 30 35", "END",
       "LTES C1 C2;", "PARA C2 C3;", "BRIEF 0."});
  ExpectValues(Values(3), {2.92805868323, 25.68576271307}, "PARA of the second problem");
}

// Start/end data with left, interval, exact and right-censored rows under the
// lognormal base e. R: survreg(Surv(s, e, type = "interval2") ~ 1, "lognormal").
TEST_F(LifeTestCommandTest, StartEndDataFitTheLognormal) {
  Run({"SET C1", "* 10 20 25 30 35 40 50 55 60", "END", "SET C2", "15 18 20 33 30 45 * 58 * 70", "END",
       "LTAB C1 C2;", "LGNE;", "PARA C3;", "LOGL K1;", "BRIEF 0."});
  ExpectValues(Values(3), {3.51972588902, 0.680867420794}, "PARA");
  EXPECT_NEAR(Constant(1), -17.1821929962, 1e-5);
}

// Data scaled so that the log-likelihood at the maximum is near 0 (0.0043): the
// divergence watch must not take the small value for divergence. R:
// survreg(Surv(t * 0.009436, d) ~ 1, dist = "gaussian").
TEST_F(LifeTestCommandTest, NormalFitOfRescaledDataNearZeroLogLikelihood) {
  const Lines out = Run({"SET C1", "0.179284 0.217028 0.264208 0.292516 0.339696 0.377440 0.424620 0.490672 0.566160 "
                         "0.669956", "END", "SET C2", "1 1 1 1 1 1 1 1 0 0", "END",
                         "LTES C1;", "CENS C2;", "NORM;", "PARA C3;", "LOGL K1;", "BRIEF 0."});
  EXPECT_FALSE(Shows(out, "diverging"));
  ExpectValues(Values(3), {0.400001597080, 0.181519838188}, "PARA");
  EXPECT_NEAR(Constant(1), 0.00432768275423, 1e-6);
}

// Starting values as given, reported unchanged with ITER 0: Weibull shape 2 and
// scale 100; the exponential's scale 50.
TEST_F(LifeTestCommandTest, UserStartingValuesInTheirMetric) {
  Run(With(kBarData, {"SET C4", "2 100", "END", "SET C5", "50", "END",
                      "LTES C1;", "CENS C2;", "STAR C4;", "ITER 0;", "PARA C6;", "BRIEF 0.",
                      "LTES C1;", "CENS C2;", "EXPO;", "STAR C5;", "ITER 0;", "PARA C7;", "BRIEF 0."}));
  ExpectValues(Values(6), {2.0, 100.0}, "Weibull start");
  ExpectValues(Values(7), {50.0}, "exponential start");
}

TEST_F(LifeTestCommandTest, ChecksEndTheCommandWithTheirMessages) {
  struct Case {
    Lines typed;
    const char* message;
  };
  const Case cases[] = {
      {{"SET C1", "5 7 9 11", "END", "SET C2", "0 1 2 1", "END", "LTES C1;", "CENS C2."},
       "Use 2 distinct values in censoring column."},
      {{"SET C1", "5 7 9 11", "END", "SET C2", "1 2.5 1 1", "END", "LTES C1;", "FREQ C2."},
       "Specify integer frequencies."},
      {{"SET C1", "0 7 9 11", "END", "LTES C1."}, "Uncensored and left censored values must be > 0"},
      {{"SET C1", "5", "END", "SET C2", "4", "END", "LTAB C1 C2."}, "End values must be > = start values."},
      // Typed: the refused subcommand may be typed again; "." ends the list.
      {{"SET C1", "5 7 9 11", "END", "LTES C1;", "CONF 100.", "."}, "Specify constants in the interval (0,100)."},
      {{"SET C1", "1:22", "END", "SET C2", "1:11 1:11", "END", "LTES C1;", "BY C2."},
       "Analyze at most 10 problems at one time."},
      {{"SET C1", "5 7 9 11", "END", "LTES C1;", "SETS 2;", "EXPO."},
       "The shape parameter is set to 1 for the exponential distribution."},
  };
  for (const Case& c : cases) {
    const Lines out = Run(c.typed);
    EXPECT_TRUE(Shows(out, c.message)) << c.message;
    qvxtest::FreshRecordsForTest();
  }
}

// The graph stage asks the graph builder for the requested graphs in their order,
// and for none with NOPL.
TEST_F(LifeTestCommandTest, GraphStageAsksForTheRequestedGraphs) {
  struct Recorder : LifePlots {
    std::vector<INT4> kinds;
    void LIFEPLOT(const LifePlotRequest& r, WorkArea&) override { kinds.push_back(r.kind); }
  } recorder;
  ServiceOverride<LifePlots> plots(mLifePlots, mSetLifePlots, recorder);
  Run(With(kBarData, {"LTES C1;", "CENS C2;", "HPLO;", "SPLO;", "PPLO;", "BRIEF 0."}));
  EXPECT_EQ(recorder.kinds, (std::vector<INT4>{kPlotProbability, kPlotParamSurvival, kPlotParamHazard}));
  recorder.kinds.clear();
  qvxtest::FreshRecordsForTest();
  Run(With(kBarData, {"LTES C1;", "CENS C2;", "PPLO;", "NOPL;", "BRIEF 0."}));
  EXPECT_TRUE(recorder.kinds.empty());
}

// The builder receives each problem's plot data; with a single problem also the
// characteristics of the fitted distribution, at any BRIEF. Exponential fit of
// 10 20 30 40 (all failures): the mean 25 by hand, so S(t) = exp(-t/25), mean and
// standard deviation 25, median 25 ln 2; the curve runs from the 1st percentile
// -25 ln 0.99 to the 99th, 25 ln 100.
TEST_F(LifeTestCommandTest, GraphsReceiveCurvesAndCharacteristics) {
  struct Recorder : LifePlots {
    std::vector<LifeProblemPlot> data;
    void LIFEPLOT(const LifePlotRequest& r, WorkArea&) override {
      if (r.data) data = *r.data;
    }
  } recorder;
  ServiceOverride<LifePlots> plots(mLifePlots, mSetLifePlots, recorder);
  const Lines data = {"SET C1", "10 20 30 40", "END", "SET C2", "10 20 30 40", "END"};
  Run(With(data, {"LTES C1;", "EXPO;", "SPLO;", "BRIEF 0."}));
  ASSERT_EQ(recorder.data.size(), 1u);
  const LifeProblemPlot& p = recorder.data[0];
  ASSERT_EQ(p.curve.t.size(), 26u);
  EXPECT_NEAR(p.curve.t.front(), -25.0 * std::log(0.99), 1e-6);
  EXPECT_NEAR(p.curve.t.back(), 25.0 * std::log(100.0), 1e-6);
  EXPECT_NEAR(p.curve.s.front(), 0.99, 1e-9);
  EXPECT_NEAR(p.curve.s[13], std::exp(-p.curve.t[13] / 25.0), 1e-9);
  EXPECT_TRUE(p.curve.hazard.empty());
  EXPECT_FALSE(p.probability);
  ASSERT_TRUE(p.haveCharacteristics);
  EXPECT_NEAR(p.characteristics.mean, 25.0, 1e-6);
  EXPECT_NEAR(p.characteristics.sd, 25.0, 1e-6);
  EXPECT_NEAR(p.characteristics.median, 25.0 * std::log(2.0), 1e-6);
  qvxtest::FreshRecordsForTest();
  Run(With(data, {"LTES C1 C2;", "EXPO;", "HPLO;", "BRIEF 2."}));
  ASSERT_EQ(recorder.data.size(), 2u);
  for (const LifeProblemPlot& q : recorder.data) {
    EXPECT_FALSE(q.haveCharacteristics);
    ASSERT_EQ(q.curve.hazard.size(), 26u);
    EXPECT_NEAR(q.curve.hazard[7], 0.04, 1e-9);
  }
}

// Problem 1 stores its Kaplan-Meier survival into C2 before problem 2 reads C2:
// problem 2 still analyses C2 as it was (its tie at 4 gives six failure times).
// Kaplan-Meier of 3 5 7 9 11 13 15 and of 4 4 10 12 16 18 20, all failures, by
// hand: S = (n - i)/n.
TEST_F(LifeTestCommandTest, NonparametricStorageNeverOverwritesDataALaterProblemReads) {
  Run({"SET C1", "3 5 7 9 11 13 15", "END", "SET C2", "4 4 10 12 16 18 20", "END",
       "LTES C1 C2;", "NOPA;", "KM;", "SURV C2 C3;", "STIM C4 C5;", "BRIEF 0."});
  ExpectValues(Values(2), {6 / 7.0, 5 / 7.0, 4 / 7.0, 3 / 7.0, 2 / 7.0, 1 / 7.0, 0}, "SURV of problem 1");
  ExpectValues(Values(3), {5 / 7.0, 4 / 7.0, 3 / 7.0, 2 / 7.0, 1 / 7.0, 0}, "SURV of problem 2");
  ExpectValues(Values(5), {4, 10, 12, 16, 18, 20}, "STIM of problem 2");
}

// The default start of start/end data through the probability plot of the Turnbull
// estimates, taken with ITER 0: the least-squares line of ln t on ln(-ln(1 - p))
// through the upper ends 15 20 30 45 58 at p = 0.2 0.3 0.5 0.625 0.8125. R:
// lm(log(t) ~ z): shape 1/0.692845158557, scale exp(3.72719591303). The Turnbull
// probabilities stop within about 1e-6, hence 1e-4.
TEST_F(LifeTestCommandTest, StartEndDataStartFromTheTurnbullPlot) {
  Run({"SET C1", "* 10 20 25 30 35 40 50 55 60", "END", "SET C2", "15 18 20 33 30 45 * 58 * 70", "END",
       "LTAB C1 C2;", "ITER 0;", "PARA C3;", "BRIEF 0."});
  const std::vector<double> start = Values(3);
  ASSERT_EQ(start.size(), 2u);
  EXPECT_NEAR(start[0], 1.44332393414, 1e-4);
  EXPECT_NEAR(start[1], 41.5624000262, 1e-3);
}

// Negative times cannot be analysed without a distribution either.
TEST_F(LifeTestCommandTest, NonparametricDataMustNotBeNegative) {
  const Lines out = Run({"SET C1", "-1 2 3", "END", "LTES C1;", "NOPA;", "KM."});
  EXPECT_TRUE(Shows(out, "Data must be >= 0 for nonparametric analysis."));
}

}  // namespace lifetestcommand_test
