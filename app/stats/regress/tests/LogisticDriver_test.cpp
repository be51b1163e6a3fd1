// A binary logistic command from its lines to its tables: y on x = 1..20 with
// y = 0 0 0 1 0 0 1 0 0 1 1 0 1 1 0 1 1 1 1 1 (11 events), against R's
// glm(y ~ x, binomial): coefficients -2.504319676416 and 0.267820895120,
// standard errors 1.284343689079 and 0.118414131195, log-likelihood
// -9.893105968635; Z, P and odds ratio as R gives them (see LogisticTable_test).
// The summary, by hand in R from glm's fitted values over the 20 patterns: the
// constants-only log-likelihood 11 ln(0.55) + 9 ln(0.45) = -13.762776, G =
// 7.739341 (P 0.005403); Pearson 18.073573 and deviance 19.786212 on 18 DF (P
// 0.450816, 0.344984); Hosmer-Lemeshow over 10 groups of two patterns in order of
// fitted probability 5.441004 on 8 DF (P 0.709567); their expected events
// 0.219051 0.346979 0.527307 0.758143 1.019897 1.278964 1.503046 1.675302
// 1.796040 1.875270. Pairs of an event and a non-event counted in R from the
// fitted values: 83 concordant, 16 discordant, none tied (no two probabilities
// within 0.002), tau-a (83 - 16) / 190.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/tests/work_area_test_support.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/tests/composition_capture_test_support.h"
#include "interp/MainLoop.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/SessionServices.h"
#include "interp/SessionSwitches.h"
#include "interp/TranscriptHost.h"
#include "qvxconsts.h"
#include "qvxservice.h"
#include "stats/regress/LogisticDriver.h"
#include "worksheet/VariableRef.h"

namespace logistic_driver_test {

using Lines = std::vector<std::string>;

struct LinesRanOut {};

class LogisticDriverTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    mTranscriptHost().SetExhaustedHandler([] { throw LinesRanOut{}; });
    INITSESS(Work());
    MakeColumn(1, {0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 1, 1});
    std::vector<double> x;
    for (int i = 1; i <= 20; ++i) x.push_back(i);
    MakeColumn(2, x);
  }
  void TearDown() override {
    mTranscriptHost().SetExhaustedHandler(nullptr);
    worktest::WorkAreaTest::TearDown();
  }

  // Reads and runs the typed lines; the Session text from the command line on.
  // The run is to end as `succeeds` says.
  Lines Run(const Lines& typed, INT4 kind = 1, bool succeeds = true) {
    for (const std::string& line : typed) mTranscriptHost().QueueLine(line);
    NEWCMD(1, Work());
    RDCMDLN(Work());
    const size_t before = mSessionTranscript().size();
    std::unique_ptr<LogisticState> s = LOGREAD(kind, Work());
    EXPECT_NE(s, nullptr);
    if (s) {
      EXPECT_EQ(mLogisticRun(*s, Work()), succeeds);
    }
    const Lines& all = mSessionTranscript();
    return Lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  }

  // The data of the factor tests: a binary response (C4), a factor of three
  // levels (C5: 10, 20, 30), a covariate (C6) and frequencies (C7).
  static void FactorData() {
    MakeColumn(4, {1, 0, 0, 1, 1, 1, 0, 1, 0, 0, 1, 0});
    MakeColumn(5, {10, 10, 10, 10, 20, 20, 20, 20, 30, 30, 30, 30});
    MakeColumn(6, {1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2.5});
    MakeColumn(7, {2, 1, 3, 1, 1, 2, 2, 1, 1, 3, 1, 2});
  }
};

// The line of `shown` that begins with `head`; empty when none does.
std::string LineStarting(const Lines& shown, const std::string& head) {
  for (const std::string& line : shown)
    if (line.rfind(head, 0) == 0) return line;
  return {};
}

// Whether `line` ends with `tail`.
bool EndsWith(const std::string& line, const std::string& tail) {
  return line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(LogisticDriverTest, BinaryResponseOnACovariate) {
  const Lines shown = Run({"BLOGISTIC C1 = C2;", "COEF C10;", "SECO C11;", "LOGL K1."});
  const Lines expected{"",
                       "Link Function:  Logit",
                       "",
                       "Response Information",
                       "",
                       "Variable  Value       Count",
                       "C1        1" + std::string(14, ' ') + "11  (Event)",
                       "          0" + std::string(15, ' ') + "9",
                       "          Total" + std::string(10, ' ') + "20",
                       "",
                       "Logistic Regression Table",
                       std::string(51, ' ') + "Odds        95% CI",
                       "Predictor       Coef      StDev        Z     P    Ratio    Lower    Upper",
                       "Constant      -2.504      1.284    -1.95 0.051",
                       "C2            0.2678     0.1184     2.26 0.024     1.31     1.04     1.65",
                       "",
                       "Log-Likelihood = -9.893",
                       "Test that all slopes are zero: G = 7.739, DF = 1, P-Value = 0.005",
                       "",
                       "Goodness-of-Fit Tests",
                       "",
                       "Method                Chi-Square    DF      P",
                       "Pearson                   18.074    18  0.451",
                       "Deviance                  19.786    18  0.345",
                       "Hosmer-Lemeshow            5.441     8  0.710",
                       "",
                       "Table of Observed and Expected Frequencies:",
                       "(See Hosmer-Lemeshow Test for the Pearson Chi-Square Statistic)",
                       "",
                       std::string(36, ' ') + "Group",
                       "Value      1     2     3     4     5     6     7     8     9    10   Total",
                       "1",
                       "  Obs      0     1     0     1     1     1     2     1     2     2      11",
                       "  Exp      0.2   0.3   0.5   0.8   1.0   1.3   1.5   1.7   1.8   1.9 ",
                       "0",
                       "  Obs      2     1     2     1     1     1     0     1     0     0       9",
                       "  Exp      1.8   1.7   1.5   1.2   1.0   0.7   0.5   0.3   0.2   0.1 ",
                       "",
                       "  Total    2     2     2     2     2     2     2     2     2     2      20",
                       "",
                       "Measures of Association:",
                       "(Between the Response Variable and Predicted Probabilities)",
                       "",
                       "Pairs           Number  Percent     Summary Measures",
                       "Concordant          83    83.8%     Somers' D               0.68",
                       "Discordant          16    16.2%     Goodman-Kruskal Gamma   0.68",
                       "Ties                 0     0.0%     Kendall's Tau-a         0.35",
                       "Total               99   100.0%",
                       ""};
  // The lines the session shows around the command's own are not this test's.
  ASSERT_GE(shown.size(), expected.size()) << ::testing::PrintToString(shown);
  EXPECT_EQ(Lines(shown.end() - static_cast<std::ptrdiff_t>(expected.size()), shown.end()), expected)
      << ::testing::PrintToString(shown);
  const std::vector<double> coef = ColumnValues(10), se = ColumnValues(11);
  ASSERT_EQ(coef.size(), 2u);
  EXPECT_NEAR(coef[0], -2.504319676416, 1e-6 * 2.504319676416);
  EXPECT_NEAR(coef[1], 0.267820895120, 1e-6 * 0.267820895120);
  EXPECT_NEAR(se[0], 1.284343689079, 1e-4 * 1.284343689079);
  EXPECT_NEAR(se[1], 0.118414131195, 1e-4 * 0.118414131195);
  double loglik = 0.0;
  EXPECT_TRUE(mGetConstValue(1, loglik));
  EXPECT_NEAR(loglik, -9.893105968635, 1e-6 * 9.893105968635);
}

// Per-pattern values of the factor data, against R's glm on the data aggregated
// by pattern (A, x) with trials 5 2 3 3 2 3 2 and events 2 1 1 3 1 0 0: fitted
// values, residuals(type = "pearson"), rstandard(type = "pearson"), deviance
// residuals, hatvalues and from them rP^2 / (1 - h), d^2 + h rP^2 / (1 - h), rP^2
// h / (1 - h) and rP^2 h / (1 - h)^2, each with the column it is stored in. The
// patterns' first rows are 1, 2, 5, 6, 9, 10 and 12.
struct PatternValues {
  INT4 column;
  std::vector<double> values;
};
const std::vector<size_t> kFactorPatternRows = {0, 1, 4, 5, 8, 9, 11};
const PatternValues kFactorPatternValues[] = {
    {30, {0.4076702295520, 0.4808244261199, 0.6337622563663, 0.6995710769671, 0.1133800437457, 0.1468146346027,
          0.1663980043503}},
    {31, {0.5923297704480, 0.5191755738801, 0.3662377436337, 0.3004289230329, 0.8866199562543, 0.8531853653973,
          0.8336019956497}},
    {32, {2, 1, 1, 3, 1, 0, 0}},
    {33, {3, 1, 2, 0, 1, 3, 2}},
    {34, {5, 2, 3, 3, 2, 3, 2}},
    {35, {-0.03490254408991, 0.05427664331207, -1.08008424918925, 1.13505152094374, 1.72449604997429,
          -0.71849475630365, -0.63184373218433}},
    {36, {-0.08141773784716, 0.08141773783153, -1.94090051748814, 1.94090051905714, 2.25898875982736,
          -0.96184968210487, -0.83010056277235}},
    {37, {-0.03493746110566, 0.05425667218134, -1.05402471254666, 1.46414728549061, 1.34985508208251,
          -0.97604849819200, -0.85322731782884}},
    {38, {0.8162293693708, 0.5555858281421, 0.6903231690561, 0.6580011878944, 0.4172312332280, 0.4420018047604,
          0.4206274075482}},
    {39, {0.006628848036148, 0.006628848033603, 3.767094818785727, 3.767094824876263, 5.103030217026363,
          0.925154810965242, 0.689066944314969}},
    {40, {0.006631286640710, 0.006626680500571, 3.711480928098082, 4.622480143289099, 3.951252333273402,
          1.361590766952269, 1.017837298303741}},
    {41, {0.005410660452201, 0.003682894024377, 2.600512833439016, 2.478752869679566, 2.129143590649428,
          0.408920096129407, 0.289840442414345}},
    {42, {0.029442465499938, 0.008287076015107, 8.397505313887050, 7.247840582892026, 3.653496398653534,
          0.732834083726422, 0.500266057094241}},
};
// The R values stored in column c.
const std::vector<double>& FactorPatternValues(INT4 column) {
  for (const PatternValues& v : kFactorPatternValues)
    if (v.column == column) return v.values;
  static const std::vector<double> none;
  return none;
}

// Per-pattern storage on the factor data: each value lies in its pattern's first
// row; the other rows stay missing. The leverages come from the information
// before the last step, hence the tolerance.
TEST_F(LogisticDriverTest, DiagnosticsStoredInTheRepresentativeRows) {
  FactorData();
  Run({"BLOG C4 = C5 C6;", "FACT C5;", "FREQ C7;", "EPRO C30 C31;", "NOCC C32 C33;", "NTRI C34;", "PRES C35;",
       "SPRE C36;", "DRES C37;", "HI C38;", "DCHI C39;", "DDEV C40;", "DBET C41;", "DSBE C42;", "BRIEF 0."});
  const std::vector<size_t>& rows = kFactorPatternRows;
  for (const auto& c : kFactorPatternValues) {
    const std::vector<double> stored = ColumnValues(c.column);
    ASSERT_EQ(stored.size(), 12u) << c.column;
    for (size_t m = 0; m < rows.size(); ++m)
      EXPECT_NEAR(stored[rows[m]], c.values[m], 1e-5 * std::fabs(c.values[m]) + 1e-9) << c.column << " " << m;
    for (const size_t r : {2, 3, 6, 7, 10}) EXPECT_EQ(stored[r], kMissingValue) << c.column << " row " << r + 1;
  }
}

// The eight diagnostic plots of the factor data, in their order, each one point
// per pattern at the R values above, the patterns' first rows as the rows of the
// points; the composition's scratch columns are the probability, the leverage
// and the four deltas, all given back after the plots. Asking for one plot
// against the leverage makes its two columns only.
TEST_F(LogisticDriverTest, DiagnosticPlotsOfThePatterns) {
  FactorData();
  compositiontest::PlotCapture engine;
  const ServiceOverride<GraphLayoutEngine> use(mGraphLayoutEngine, mSetGraphLayoutEngine, engine);
  Run({"BLOG C4 = C5 C6;", "FACT C5;", "FREQ C7;", "GHDB;", "GPDC;", "GPDD;", "GPDS;", "GPDB;", "GHDC;", "GHDD;",
       "GHDS;", "BRIEF 0."});
  const struct {
    const char* window;
    INT4 x, y;  // the columns of the R values
  } plots[] = {
      {"Delta Chi-Square versus P", 30, 39}, {"Delta Deviance versus P", 30, 40},
      {"Delta Beta (Stand) versus P", 30, 42}, {"Delta Beta versus P", 30, 41},
      {"Delta Chi-Square versus Hi", 38, 39}, {"Delta Deviance versus Hi", 38, 40},
      {"Delta Beta (Stand) versus Hi", 38, 42}, {"Delta Beta versus Hi", 38, 41},
  };
  ASSERT_EQ(engine.graphs.size(), 8u);
  for (size_t k = 0; k < 8; ++k) {
    const compositiontest::CapturedGraph& g = engine.graphs[k];
    EXPECT_EQ(g.window, plots[k].window);
    EXPECT_EQ(g.pointRows, (std::vector<double>{1, 2, 5, 6, 9, 10, 12})) << k;
    EXPECT_EQ(g.scratchColumns, 6u);
    const std::vector<double>&x = FactorPatternValues(plots[k].x), &y = FactorPatternValues(plots[k].y);
    ASSERT_EQ(g.xs.size(), 7u);
    ASSERT_EQ(g.ys.size(), 7u);
    for (size_t m = 0; m < 7; ++m) {
      EXPECT_NEAR(g.xs[m], x[m], 1e-5 * std::fabs(x[m])) << k << " " << m;
      EXPECT_NEAR(g.ys[m], y[m], 1e-5 * std::fabs(y[m])) << k << " " << m;
    }
  }
  const compositiontest::CapturedGraph& last = engine.graphs[7];
  EXPECT_EQ(last.Find(34)->text, "Delta Beta versus Leverage");
  EXPECT_EQ(last.Find(26, 0)->label, "Leverage");
  EXPECT_EQ(last.Find(26, 1)->label, "Delta Beta");
  EXPECT_EQ(engine.graphs[2].Find(34)->text, "Delta Beta (Stand) versus Probability");
  EXPECT_EQ(engine.graphs[2].Find(26, 1)->label, "Delta Beta (Stand)");
  for (INT4 c = 500; c < 510; ++c) EXPECT_FALSE(mIsRCInUse(VT_COL, c)) << c;
  EXPECT_EQ(mGraphOptions().other.pointRows, 0);

  engine.graphs.clear();
  Run({"BLOG C4 = C5 C6;", "FACT C5;", "FREQ C7;", "GHDB;", "BRIEF 0."});
  ASSERT_EQ(engine.graphs.size(), 1u);
  EXPECT_EQ(engine.graphs[0].scratchColumns, 2u);
  EXPECT_NEAR(engine.graphs[0].xs[6], FactorPatternValues(38)[6], 1e-5);
}

// All predictors factors: p, y, n, the residuals and the leverage are stored,
// the standardized residual and the deltas are not, no plot is drawn, and the
// notes say so.
TEST_F(LogisticDriverTest, NoDeltasWhenAllPredictorsAreFactors) {
  FactorData();
  MakeColumn(35, {9});
  MakeColumn(39, {9});
  compositiontest::PlotCapture engine;
  const ServiceOverride<GraphLayoutEngine> use(mGraphLayoutEngine, mSetGraphLayoutEngine, engine);
  const Lines shown = Run({"BLOG C4 = C5;", "FACT C5;", "FREQ C7;", "PRES C34;", "SPRE C35;", "HI C36;",
                           "DCHI C39;", "GPDC;", "BRIEF 0."});
  EXPECT_TRUE(engine.graphs.empty());  // no plot drawn
  EXPECT_EQ(ColumnValues(34).size(), 12u);
  EXPECT_EQ(ColumnValues(36).size(), 12u);
  EXPECT_EQ(ColumnValues(35), (std::vector<double>{9}));  // left as it was
  EXPECT_EQ(ColumnValues(39), (std::vector<double>{9}));
  const Lines notes{"* Note * Standardized Pearson residuals, delta chi-square,",
                    "       * delta deviance, delta beta (standardized) and delta beta",
                    "       * are undefined when all predictors are factors or ",
                    "       * the variance/covariance matrix of estimated coefficients",
                    "       * does not exist.",
                    "       * Storage of these results is not done.",
                    "",
                    "* Note * The diagnostic statistics on the diagnostic plots",
                    "       * are undefined when all predictors are factors or ",
                    "       * the variance/covariance matrix of estimated coefficients",
                    "       * does not exist.",
                    "       * No diagnostic plots are created.",
                    ""};
  EXPECT_NE(std::search(shown.begin(), shown.end(), notes.begin(), notes.end()), shown.end())
      << ::testing::PrintToString(shown);
}

// The joint tests of multi-coefficient terms at BRIEF 3. The factor data after
// LRTE: -2 (L without C5 - L) from R's glm refit without the factor, 3.960740 (P
// 0.138018). A nominal response (values 1 2 3, reference 3) on a factor of four
// levels with counts 2 3 1, 1 2 3, 3 1 2 and 2 3 2: one block per logit, b'V^-1 b
// over the factor's three coefficients from nnet::multinom's vcov, 1.585770 (P
// 0.662621) for (2/3) and 1.418497 (P 0.701205) for (1/3). Factors of two
// levels only: no title at all.
TEST_F(LogisticDriverTest, JointTestsOfTermsWithSeveralCoefficients) {
  FactorData();
  const std::vector<double> counts[] = {{2, 3, 1}, {1, 2, 3}, {3, 1, 2}, {2, 3, 2}};
  std::vector<double> y, f;
  for (int level = 0; level < 4; ++level)
    for (int v = 0; v < 3; ++v)
      for (int k = 0; k < counts[level][static_cast<size_t>(v)]; ++k) {
        f.push_back(level + 1);
        y.push_back(v + 1);
      }
  MakeColumn(16, y);
  MakeColumn(17, f);
  MakeColumn(18, {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2});
  const struct {
    Lines typed;
    INT4 kind;
    Lines block;
  } cases[] = {
      {{"BLOG C4 = C5 C6;", "FACT C5;", "FREQ C7;", "LRTE;", "BRIEF 3."}, 1,
       {"Tests for terms with more than 1 degree of freedom", "", "Term              LR     DF      P",
        "C5             3.961     2  0.138", ""}},
      {{"NLOG C16 = C17;", "FACT C17;", "BRIEF 3."}, 3,
       {"Tests for terms with more than 1 degree of freedom", "", "Term       Chi-Square    DF      P",
        "Logit 1:  (2/3)", "C17             1.586     3  0.663", "Logit 2:  (1/3)", "C17             1.418     3  0.701",
        ""}},
      {{"BLOG C4 = C18 C6;", "FACT C18;", "FREQ C7;", "BRIEF 3."}, 1, {}},
  };
  for (const auto& c : cases) {
    const Lines shown = Run(c.typed, c.kind);
    const auto title = std::find(shown.begin(), shown.end(), "Tests for terms with more than 1 degree of freedom");
    if (c.block.empty()) {
      EXPECT_EQ(title, shown.end()) << c.typed[0];
      continue;
    }
    EXPECT_NE(std::search(shown.begin(), shown.end(), c.block.begin(), c.block.end()), shown.end())
        << ::testing::PrintToString(shown);
  }
}

// Two covariate patterns and two coefficients: the fit is saturated, so the
// log-likelihood is 2 (ln 0.25 + 3 ln 0.75) = -4.498681 against 8 ln 0.5 =
// -5.545177, G = 2.092993 (R: P 0.147976), and no goodness-of-fit test is made;
// the measures of association are printed all the same.
TEST_F(LogisticDriverTest, NoGoodnessOfFitWhenTheModelUsesEveryPattern) {
  MakeColumn(3, {1, 0, 0, 0, 1, 1, 1, 0});
  MakeColumn(4, {1, 1, 1, 1, 2, 2, 2, 2});
  const Lines shown = Run({"BLOG C3 = C4."});
  const Lines expected{"Log-Likelihood = -4.499", "Test that all slopes are zero: G = 2.093, DF = 1, P-Value = 0.148", "",
                       "* NOTE * No goodness of fit tests performed. ", "       * The model uses all degrees of freedom.", "",
                       "Measures of Association:"};
  EXPECT_NE(std::search(shown.begin(), shown.end(), expected.begin(), expected.end()), shown.end())
      << ::testing::PrintToString(shown);
  // The pairs by hand: 3 x 3 concordant across the patterns, 1 x 1 discordant,
  // 1 x 3 + 3 x 1 tied within them; gamma 8 / 10, tau-a 8 / 28.
  EXPECT_TRUE(EndsWith(LineStarting(shown, "Concordant"), "Somers' D               0.50"));
  EXPECT_TRUE(EndsWith(LineStarting(shown, "Discordant"), "Goodman-Kruskal Gamma   0.80"));
  EXPECT_TRUE(EndsWith(LineStarting(shown, "Ties                 6"), "Kendall's Tau-a         0.29"));
}

// XPWX: the inverse of the information, against R's vcov(glm(y ~ x, binomial)):
// 1.6495387116768, -0.13710297886188 and 0.01402190646664 (to 1e-4: the
// information is the one before the last step). With NOCONSTANT in force the
// note says that the model keeps its constant.
TEST_F(LogisticDriverTest, InformationInverseAndTheConstantNote) {
  mSessionSwitches().ConstantTerm = 0;
  const Lines shown = Run({"BLOG C1 = C2;", "XPWX M1."});
  mSessionSwitches().ConstantTerm = 1;
  EXPECT_NE(std::find(shown.begin(), shown.end(), "* NOTE * Logistic Regression ignores the NoConstant command."),
            shown.end());
  ASSERT_EQ(mFGetRCRowCt(VT_MAT, 1, 0), 2);
  const double* v = mGetRCValuePtr(VT_MAT, 1);
  const double expected[] = {1.6495387116768, -0.13710297886188, -0.13710297886188, 0.01402190646664};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(v[i], expected[i], 1e-4 * std::fabs(expected[i])) << i;
}

// STEP: the history starts at the constants-only log-likelihood of the starting
// values, 11 ln(0.55) + 9 ln(0.45) = -13.762776 (R), numbers the iterations from 1
// and ends at the fitted -9.893 (step in 4 columns, 2 blanks, the value in 14
// with 3 decimals); the link line follows.
TEST_F(LogisticDriverTest, IterationHistory) {
  const Lines shown = Run({"BLOG C1 = C2;", "STEP."});
  size_t at = 0;
  while (at < shown.size() && shown[at] != "Step  Log-Likelihood") ++at;
  ASSERT_LT(at + 2, shown.size()) << ::testing::PrintToString(shown);
  EXPECT_EQ(shown[at - 1], "");
  EXPECT_EQ(shown[at + 1], "   0" + std::string(9, ' ') + "-13.763");
  size_t step = 1;
  while (at + 1 + step < shown.size() && shown[at + 1 + step] != "") {
    EXPECT_EQ(shown[at + 1 + step].substr(0, 4), std::string(3, ' ') + std::to_string(step));
    ++step;
  }
  EXPECT_GE(step, 3u);
  EXPECT_EQ(shown[at + step], "   " + std::to_string(step - 1) + std::string(10, ' ') + "-9.893");
  EXPECT_EQ(shown[at + step + 2], "Link Function:  Logit");
}

// An ordinal response of three values on the same x, y = 1 1 2 1 1 2 1 3 2 2 1 3 2
// 3 3 2 3 3 3 3, against MASS::polr(y ~ x): cut points 2.319867652992 and
// 4.728214416197, slope -0.374836048852 (polr's is its negative); the standard
// errors of the expected information at polr's estimates, computed in R:
// 1.145734677129, 1.588814719456 and 0.124495797935. Z, P and the odds ratio
// with its interval from R: 2.02479 (P 0.04289), 2.97594 (0.00292), -3.01083
// (0.00261); 0.68740, 0.53856, 0.87737. The summary by hand in R from polr's
// fitted probabilities: log-likelihood -14.271 against 6 ln 0.3 + 6 ln 0.3 + 8
// ln 0.4, G 15.015; Pearson 29.992 and deviance 28.541 over the 20 x 3 cells on
// 40 - 3 DF; pairs in the passes of values 1 and 2, keyed by the cumulative
// probability (0.002 ties): 115 concordant, 17 discordant, none tied (also by
// comparing every pair), tau-a 98 / 190.
TEST_F(LogisticDriverTest, OrdinalResponseOnACovariate) {
  MakeColumn(3, {1, 1, 2, 1, 1, 2, 1, 3, 2, 2, 1, 3, 2, 3, 3, 2, 3, 3, 3, 3});
  const Lines shown = Run({"OLOGISTIC C3 = C2"}, 2);
  const Lines expected{"",
                       "Link Function:  Logit",
                       "",
                       "Response Information",
                       "",
                       "Variable  Value       Count",
                       "C3        1" + std::string(15, ' ') + "6",
                       "          2" + std::string(15, ' ') + "6",
                       "          3" + std::string(15, ' ') + "8",
                       "          Total" + std::string(10, ' ') + "20",
                       "",
                       "Logistic Regression Table",
                       std::string(51, ' ') + "Odds        95% CI",
                       "Predictor       Coef      StDev        Z     P    Ratio    Lower    Upper",
                       "Const(1)       2.320      1.146     2.02 0.043",
                       "Const(2)       4.728      1.589     2.98 0.003",
                       "C2           -0.3748     0.1245    -3.01 0.003     0.69     0.54     0.88",
                       "",
                       "Log-likelihood = -14.271",
                       "Test that all slopes are zero: G = 15.015, DF = 1, P-Value = 0.000",
                       "",
                       "Goodness-of-Fit Tests",
                       "",
                       "Method      Chi-Square    DF      P",
                       "Pearson         29.992    37  0.786",
                       "Deviance        28.541    37  0.839",
                       "",
                       "Measures of Association:",
                       "(Between the Response Variable and Predicted Probabilities)",
                       "",
                       "Pairs           Number  Percent     Summary Measures",
                       "Concordant         115    87.1%     Somers' D               0.74",
                       "Discordant          17    12.9%     Goodman-Kruskal Gamma   0.74",
                       "Ties                 0     0.0%     Kendall's Tau-a         0.52",
                       "Total              132   100.0%",
                       ""};
  ASSERT_GE(shown.size(), expected.size()) << ::testing::PrintToString(shown);
  EXPECT_EQ(Lines(shown.end() - static_cast<std::ptrdiff_t>(expected.size()), shown.end()), expected)
      << ::testing::PrintToString(shown);
}

// Ordinal storage on the ordinal response with x = 1 1 2 2 ... 10 10 (ten patterns
// of two rows), against MASS::polr's fitted probabilities and their cumulative
// sums: each pattern's values in its first row, the second row missing.
TEST_F(LogisticDriverTest, OrdinalStorageInTheRepresentativeRows) {
  MakeColumn(3, {1, 1, 2, 1, 1, 2, 1, 3, 2, 2, 1, 3, 2, 3, 3, 2, 3, 3, 3, 3});
  std::vector<double> x;
  for (int i = 1; i <= 20; ++i) x.push_back((i + 1) / 2);
  MakeColumn(5, x);
  Run({"OLOG C3 = C5;", "EPRO C50 C51 C52;", "NOCC C53 C54 C55;", "NTRI C56;", "CUMP C57 C58;", "BRIEF 0."}, 2);
  const std::vector<double> p1{0.83920242075315, 0.71975092652842, 0.55827083888194, 0.38344959617657,
                               0.23433176090826, 0.13089252207598, 0.06899892983611, 0.03518730532076,
                               0.01763066219443, 0.00875439076158},
      p2{0.1417064460508, 0.2422032821997, 0.3673368026063, 0.4761559977842, 0.5164785908274,
         0.4663189672819, 0.3528422995388, 0.2290036087825, 0.1325253609477, 0.0712375127735};
  std::vector<double> p3, c2;
  for (size_t m = 0; m < 10; ++m) p3.push_back(1.0 - p1[m] - p2[m]), c2.push_back(p1[m] + p2[m]);
  const struct {
    INT4 column;
    std::vector<double> values;
  } cases[] = {{50, p1},
               {51, p2},
               {52, p3},
               {53, {2, 1, 1, 1, 0, 1, 0, 0, 0, 0}},
               {54, {0, 1, 1, 0, 2, 0, 1, 1, 0, 0}},
               {55, {0, 0, 0, 1, 0, 1, 1, 1, 2, 2}},
               {56, std::vector<double>(10, 2.0)},
               {57, p1},
               {58, c2}};
  for (const auto& c : cases) {
    const std::vector<double> stored = ColumnValues(c.column);
    ASSERT_EQ(stored.size(), 20u) << c.column;
    for (size_t m = 0; m < 10; ++m) {
      EXPECT_NEAR(stored[2 * m], c.values[m], 1e-5 * std::fabs(c.values[m]) + 1e-9) << c.column << " " << m;
      EXPECT_EQ(stored[2 * m + 1], kMissingValue) << c.column << " " << m;
    }
  }
}

// A nominal response, the values of the ordinal test: the last listed value (3)
// is the reference event; Newton-Raphson on the baseline-category logits in R
// gives logit (2/3): 3.8923553259388, -0.3308700211183 and logit (1/3):
// 5.9120180566524, -0.6180251429853, standard errors 2.3084085943507,
// 0.1751549200788, 2.5712444283666, 0.2460868110575; Z 1.68616, -1.88901,
// 2.29928, -2.51141; P 0.09176, 0.05889, 0.02149, 0.01203; odds ratios 0.718299
// (0.509577-1.01251) and 0.539008 (0.332753-0.873109). The summary from
// nnet::multinom's fitted probabilities: log-likelihood -14.179, G 15.197 on 2
// DF, Pearson 29.403 and deviance 28.359 on 40 - 4 DF; no measures of
// association for a nominal response.
TEST_F(LogisticDriverTest, NominalResponseOnACovariate) {
  MakeColumn(3, {1, 1, 2, 1, 1, 2, 1, 3, 2, 2, 1, 3, 2, 3, 3, 2, 3, 3, 3, 3});
  const Lines shown = Run({"NLOGISTIC C3 = C2"}, 3);
  const Lines expected{"",
                       "Response Information",
                       "",
                       "Variable  Value       Count",
                       "C3        3" + std::string(15, ' ') + "8  (Reference Event)",
                       "          2" + std::string(15, ' ') + "6",
                       "          1" + std::string(15, ' ') + "6",
                       "          Total" + std::string(10, ' ') + "20",
                       "",
                       "Logistic Regression Table",
                       std::string(51, ' ') + "Odds        95% CI",
                       "Predictor       Coef      StDev        Z     P    Ratio    Lower    Upper",
                       "Logit 1:  (2/3)",
                       "Constant       3.892      2.308     1.69 0.092",
                       "C2           -0.3309     0.1752    -1.89 0.059     0.72     0.51     1.01",
                       "",
                       "Logit 2:  (1/3)",
                       "Constant       5.912      2.571     2.30 0.021",
                       "C2           -0.6180     0.2461    -2.51 0.012     0.54     0.33     0.87",
                       "",
                       "Log-likelihood = -14.179",
                       "Test that all slopes are zero: G = 15.197, DF = 2, P-Value = 0.001",
                       "",
                       "Goodness-of-Fit Tests",
                       "",
                       "Method      Chi-Square    DF      P",
                       "Pearson         29.403    36  0.774",
                       "Deviance        28.359    36  0.814",
                       ""};
  ASSERT_GE(shown.size(), expected.size()) << ::testing::PrintToString(shown);
  EXPECT_EQ(Lines(shown.end() - static_cast<std::ptrdiff_t>(expected.size()), shown.end()), expected)
      << ::testing::PrintToString(shown);
}

// A factor of three levels (C5: 10, 20, 30), a covariate (C6) and frequencies
// (C7) at BRIEF 3, against R's glm(y ~ factor(A) + x, binomial, weights = f):
// coefficients -0.670469941980, 0.921996136647, -1.683066098291, 0.296865004196
// with standard errors 1.531215456333, 1.172493141365, 1.476596483523,
// 1.026001385904; R's Z -0.43787, 0.78636, -1.13983, 0.28934, P 0.66148,
// 0.43166, 0.25436, 0.77232, odds ratios 2.51430, 0.18580, 1.34563 with limits
// 0.25256-25.03019, 0.01028-3.35705, 0.18013-10.05256. The summary by hand in R
// from glm's fitted values over the seven patterns (A, x) with their trials 5 2
// 3 3 2 3 2 and events 2 1 1 3 1 0 0: log-likelihood -11.428, G 4.064 on 3 DF;
// Pearson 6.348, deviance 6.762 on 7 - 4 DF; Hosmer-Lemeshow one pattern per
// group (7 groups, 5 DF), so equal to Pearson; expected events per group
// 0.226760 0.440444 0.332796 2.038351 0.961649 1.901287 2.098713. Pairs counted
// in R over the 20 weighted observations: 67 concordant, 19 discordant, 10 tied
// (within a pattern), gamma 48 / 86 = 0.558, tau-a 48 / 190 = 0.253. Brown's
// tests at BRIEF 3, transcribed in R with vcov(glm) as the inverse information:
// general 5.864008 (2 DF), symmetric 3.917129 (1 DF). The joint test of the
// factor: b'V^-1 b over its two coefficients with R's vcov, 3.182762 (P 0.203644).
TEST_F(LogisticDriverTest, FactorCovariateAndFrequencies) {
  FactorData();
  const Lines shown = Run({"BLOG C4 = C5 C6;", "FACT C5;", "FREQ C7;", "BRIEF 3."});
  const Lines expected{"",
                       "Link Function:  Logit",
                       "",
                       "Response Information",
                       "",
                       "Variable  Value       Count",
                       "C4        1" + std::string(15, ' ') + "8  (Event)",
                       "          0" + std::string(14, ' ') + "12",
                       "          Total" + std::string(10, ' ') + "20",
                       "",
                       "Factor Information",
                       "Factor   Levels Values",
                       "C5            3 10 20 30",
                       "",
                       "Logistic Regression Table",
                       std::string(51, ' ') + "Odds        95% CI",
                       "Predictor       Coef      StDev        Z     P    Ratio    Lower    Upper",
                       "Constant      -0.670      1.531    -0.44 0.661",
                       "C5        ",
                       " 20            0.922      1.172     0.79 0.432     2.51     0.25    25.03",
                       " 30           -1.683      1.477    -1.14 0.254     0.19     0.01     3.36",
                       "C6             0.297      1.026     0.29 0.772     1.35     0.18    10.05",
                       "",
                       "Tests for terms with more than 1 degree of freedom",
                       "",
                       "Term      Chi-Square    DF      P",
                       "C5             3.183     2  0.204",
                       "",
                       "Log-Likelihood = -11.428",
                       "Test that all slopes are zero: G = 4.064, DF = 3, P-Value = 0.255",
                       "",
                       "Goodness-of-Fit Tests",
                       "",
                       "Method                Chi-Square    DF      P",
                       "Pearson                    6.348     3  0.096",
                       "Deviance                   6.762     3  0.080",
                       "Hosmer-Lemeshow            6.348     5  0.274",
                       "Brown:",
                       "General Alternative        5.864     2  0.053",
                       "Symmetric Alternative      3.917     1  0.048",
                       "",
                       "Table of Observed and Expected Frequencies:",
                       "(See Hosmer-Lemeshow Test for the Pearson Chi-Square Statistic)",
                       "",
                       std::string(27, ' ') + "Group",
                       "Value      1     2     3     4     5     6     7   Total",
                       "1",
                       "  Obs      1     0     0     2     1     1     3       8",
                       "  Exp      0.2   0.4   0.3   2.0   1.0   1.9   2.1 ",
                       "0",
                       "  Obs      1     3     2     3     1     2     0      12",
                       "  Exp      1.8   2.6   1.7   3.0   1.0   1.1   0.9 ",
                       "",
                       "  Total    2     3     2     5     2     3     3      20",
                       "",
                       "Measures of Association:",
                       "(Between the Response Variable and Predicted Probabilities)",
                       "",
                       "Pairs           Number  Percent     Summary Measures",
                       "Concordant          67    69.8%     Somers' D               0.50",
                       "Discordant          19    19.8%     Goodman-Kruskal Gamma   0.56",
                       "Ties                10    10.4%     Kendall's Tau-a         0.25",
                       "Total               96   100.0%",
                       ""};
  ASSERT_GE(shown.size(), expected.size()) << ::testing::PrintToString(shown);
  EXPECT_EQ(Lines(shown.end() - static_cast<std::ptrdiff_t>(expected.size()), shown.end()), expected)
      << ::testing::PrintToString(shown);
}

// A factor nested within another (B within A, two levels in each) and a
// covariate, against R's glm(y ~ factor(A)/factor(B) + x, binomial): the constant
// 0.1161853905293, A = 2 -0.2953328673166, B = 2 within A = 1 1.8096839849210 and
// within A = 2 0.8928577328959, x -0.1327833034621; standard errors 1.217082,
// 3.306967, 2.076508, 1.958560, 1.031163. Each nested coefficient is labelled with its level and, in
// parentheses, the nesting level.
TEST_F(LogisticDriverTest, NestedFactorLabels) {
  MakeColumn(11, {1, 0, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0, 0});
  std::vector<double> a, b, x;
  for (int i = 0; i < 24; ++i) {
    a.push_back(i < 12 ? 1 : 2);
    b.push_back(i % 12 < 6 ? 1 : 2);
    x.push_back((i + 1) / 4.0);
  }
  MakeColumn(12, a);
  MakeColumn(13, b);
  MakeColumn(14, x);
  const Lines shown = Run({"BLOG C11 = C12 C13(C12) C14;", "FACT C12 C13;", "COEF C20;", "SECO C21."});
  // The labels and coefficients; the standard errors, from the information
  // before the last step, agree with R's to 1e-4 (checked in storage).
  EXPECT_EQ(LineStarting(shown, "Constant").substr(0, 20), "Constant       0.116");
  EXPECT_EQ(LineStarting(shown, " 2     ").substr(0, 20), " 2            -0.295");
  EXPECT_EQ(LineStarting(shown, "C13(C12)"), "C13(C12)  ");
  EXPECT_EQ(LineStarting(shown, " 2(1)").substr(0, 20), " 2(1)          1.810");
  EXPECT_EQ(LineStarting(shown, " 2(2)").substr(0, 20), " 2(2)          0.893");
  EXPECT_EQ(LineStarting(shown, "C14").substr(0, 20), "C14           -0.133");
  const std::vector<double> se = ColumnValues(21);
  const std::vector<double> expectedSe = {1.217082429911, 3.306966500474, 2.076508275477, 1.958559892836,
                                          1.031163315037};
  ASSERT_EQ(se.size(), expectedSe.size());
  for (size_t j = 0; j < se.size(); ++j) EXPECT_NEAR(se[j], expectedSe[j], 1e-4 * expectedSe[j]) << j;
  const std::vector<double> coef = ColumnValues(20);
  const std::vector<double> expected = {0.1161853905293, -0.2953328673166, 1.8096839849210, 0.8928577328959,
                                       -0.1327833034621};
  ASSERT_EQ(coef.size(), expected.size());
  for (size_t j = 0; j < coef.size(); ++j) EXPECT_NEAR(coef[j], expected[j], 1e-6 * std::fabs(expected[j])) << j;
}

// An interaction of a crossed factor A (5, 6) with a factor B (1, 2, 3) nested
// within C (1, 2), itself nested within C: A*B(C) has a coefficient for A = 6
// with B = 2 and 3 within each level of C, labelled 6*2(1) ... 6*3(2). The model
// C A A*C B(C) A*B(C) (hierarchical, saturated) against R's glm(y ~ X - 1,
// binomial, weights = f) with the reference-coded design X = [1, C = 2, A = 6,
// A = 6 and C = 2, B = 2 and 3 within C = 1 and within C = 2, A = 6 times each
// of these four].
TEST_F(LogisticDriverTest, InteractionNestedWithinAFactorIsLabelled) {
  std::vector<double> c, a, b, y;
  for (int i = 0; i < 24; ++i) {
    c.push_back(i < 12 ? 1 : 2);
    a.push_back(i % 12 < 6 ? 5 : 6);
    b.push_back(i % 6 / 2 + 1);
    y.push_back(i % 2 == 0 ? 1 : 0);
  }
  MakeColumn(21, y);
  MakeColumn(22, c);
  MakeColumn(23, a);
  MakeColumn(24, b);
  MakeColumn(25, {3, 2, 1, 4, 2, 5, 4, 1, 3, 2, 5, 2, 2, 1, 3, 4, 1, 3, 2, 5, 4, 3, 1, 2});
  const Lines shown = Run(
      {"BLOG C21 = C22 C23 C22*C23 C24(C22) C23*C24(C22);", "FACT C22 C23 C24;", "FREQ C25;", "COEF C26."});
  const struct {
    const char* label;
    const char* coef;
  } rows[] = {{" 2(1) ", "    -1.792"}, {" 3(2) ", "    -1.792"}, {" 6*2(1) ", "     0.811"},
              {" 6*3(1) ", "     0.852"}, {" 6*2(2) ", "     2.185"}, {" 6*3(2) ", "     2.015"}};
  for (const auto& row : rows) {
    const std::string label = row.label;
    EXPECT_EQ(LineStarting(shown, label).substr(0, 24), label + std::string(14 - label.size(), ' ') + row.coef)
        << ::testing::PrintToString(shown);
  }
  const std::vector<double> coef = ColumnValues(26);
  const std::vector<double> expected = {0.4054651081082,  0.2876820724518,  0.9808292530117,  -2.5902671654458,
                                       -1.7917594692281, -1.3217558399823, -0.9808292530117, -1.7917594692281,
                                       0.8109302162163,  0.8517522107365,  2.1848020573376,  2.0149030205422};
  ASSERT_EQ(coef.size(), expected.size());
  for (size_t j = 0; j < coef.size(); ++j) EXPECT_NEAR(coef[j], expected[j], 1e-5 * std::fabs(expected[j])) << j;
}

// REFE on the response and on the factor of the data above: the event is 0 and
// the level 20 has no coefficient, against R's glm(I(y == 0) ~ relevel(factor(A),
// ref = "20") + x, binomial, weights = f): coefficients -0.2515261946667,
// 0.9219961366469 (level 10), 2.6050622349374 (level 30), -0.2968650041956; Z
// -0.14415, 0.78636, 1.78112, -0.28934; P 0.88538, 0.43166, 0.07489, 0.77232;
// odds ratios 2.514304, 13.532067, 0.743144 with the table's limits exp(b -+ 1.96
// s) 0.252564-25.030190, 0.7697987-237.8762679, 0.09947711-5.55166405. The
// reference level is listed first.
TEST_F(LogisticDriverTest, ReferenceValuesOfResponseAndFactor) {
  FactorData();
  const Lines shown = Run({"BLOG C4 = C5 C6;", "FACT C5;", "FREQ C7;", "REFE C5 20 C4 0;", "COEF C10;", "BRIEF 3."});
  EXPECT_EQ(LineStarting(shown, "C4        "), "C4        0" + std::string(14, ' ') + "12  (Event)");
  EXPECT_EQ(LineStarting(shown, "C5            3"), "C5            3 20 10 30");
  EXPECT_TRUE(EndsWith(LineStarting(shown, "Constant"), "    -0.14 0.885")) << ::testing::PrintToString(shown);
  EXPECT_TRUE(EndsWith(LineStarting(shown, " 10 "), "     0.79 0.432     2.51     0.25    25.03"));
  EXPECT_TRUE(EndsWith(LineStarting(shown, " 30 "), "     1.78 0.075    13.53     0.77   237.88"));
  EXPECT_TRUE(EndsWith(LineStarting(shown, "C6 "), "    -0.29 0.772     0.74     0.10     5.55"));
  const std::vector<double> coef = ColumnValues(10);
  const std::vector<double> expected = {-0.2515261946667, 0.9219961366469, 2.6050622349374, -0.2968650041956};
  ASSERT_EQ(coef.size(), expected.size());
  for (size_t j = 0; j < coef.size(); ++j) EXPECT_NEAR(coef[j], expected[j], 1e-6 * std::fabs(expected[j])) << j;
}

// Each check of a REFE pair ends the command with its error lines.
TEST_F(LogisticDriverTest, ReferencePairsThatAreRefused) {
  FactorData();
  MakeColumn(8, {1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2});
  MakeColumn(9, std::vector<double>(20, 2.0));
  mSetConstValue(1, kMissingValue);
  struct Case {
    Lines typed;
    INT4 kind;
    Lines error;
  } cases[] = {
      {{"BLOG C4 = C5 C6;", "FACT C5;", "REFE C6 1."}, 1,
       {"* ERROR * A reference column must be a response or factor column."}},
      {{"OLOG C5 = C8 C6;", "FACT C8;", "REFE C6 1."}, 2, {"* ERROR * A reference column must be a factor column."}},
      {{"OLOG C5 = C6;", "REFE C5 10."}, 2,
       {"* ERROR * The response column cannot be specified on the REFERENCE",
        "        * subcommand line.  Use the ORDER subcommand."}},
      {{"BLOG C1 C9 = C2;", "ST;", "REFE C1 1."}, 1,
       {"* ERROR * When you use either ST, SF or FT, you cannot specify a ",
        "        * response column on the REFERENCE subcommand line."}},
      {{"BLOG C4 = C5 C8(C5);", "FACT C5 C8;", "REFE C8 1."}, 1,
       {"* ERROR * The REFERENCE subcommand cannot be used on nested factors."}},
      {{"BLOG C4 = C5;", "FACT C5;", "REFE C5 \"10\"."}, 1,
       {" * ERROR * Specify numeric values for numeric columns on the ", "         * REFERENCE subcommand line."}},
      {{"BLOG C4 = C5;", "FACT C5;", "REFE C5 K1."}, 1, {"* ERROR * The reference value cannot be a missing value."}},
      {{"BLOG C4 = C5;", "FACT C5;", "REFE C5 40."}, 1,
       {"* ERROR * The reference value does not appear in the reference column."}},
      {{"BLOG C4 = C5;", "FACT C5;", "REFE C4 2."}, 1,
       {"* ERROR * The reference value does not appear in the reference column."}},
  };
  for (const Case& c : cases) {
    RESERR();
    const Lines shown = Run(c.typed, c.kind, false);
    ASSERT_GE(shown.size(), c.error.size()) << c.typed.back();
    const auto at = std::search(shown.begin(), shown.end(), c.error.begin(), c.error.end());
    EXPECT_NE(at, shown.end()) << c.typed.back() << ::testing::PrintToString(shown);
    EXPECT_GT(mErrorState().IERROR, 0) << c.typed.back();
  }
}

}  // namespace logistic_driver_test
