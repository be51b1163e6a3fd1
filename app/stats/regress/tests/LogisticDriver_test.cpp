// A binary logistic command from its lines to its tables: y on x = 1..20 with
// y = 0 0 0 1 0 0 1 0 0 1 1 0 1 1 0 1 1 1 1 1 (11 events), against R's
// glm(y ~ x, binomial): coefficients -2.504319676416 and 0.267820895120,
// standard errors 1.284343689079 and 0.118414131195, log-likelihood
// -9.893105968635; Z, P and odds ratio as R gives them (see LogisticTable_test).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/MainLoop.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/SessionServices.h"
#include "interp/TranscriptHost.h"
#include "stats/regress/LogisticDriver.h"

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
  Lines Run(const Lines& typed, INT4 kind = 1) {
    for (const std::string& line : typed) mTranscriptHost().QueueLine(line);
    NEWCMD(1, Work());
    RDCMDLN(Work());
    const size_t before = mSessionTranscript().size();
    std::unique_ptr<LogisticState> s = LOGREAD(kind, Work());
    EXPECT_NE(s, nullptr);
    if (s) EXPECT_TRUE(mLogisticRun(*s, Work()));
    const Lines& all = mSessionTranscript();
    return Lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  }
};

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
// (0.00261); 0.68740, 0.53856, 0.87737.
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
// 0.25256-25.03019, 0.01028-3.35705, 0.18013-10.05256.
TEST_F(LogisticDriverTest, FactorCovariateAndFrequencies) {
  MakeColumn(4, {1, 0, 0, 1, 1, 1, 0, 1, 0, 0, 1, 0});
  MakeColumn(5, {10, 10, 10, 10, 20, 20, 20, 20, 30, 30, 30, 30});
  MakeColumn(6, {1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2.5});
  MakeColumn(7, {2, 1, 3, 1, 1, 2, 2, 1, 1, 3, 1, 2});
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
                       ""};
  ASSERT_GE(shown.size(), expected.size()) << ::testing::PrintToString(shown);
  EXPECT_EQ(Lines(shown.end() - static_cast<std::ptrdiff_t>(expected.size()), shown.end()), expected)
      << ::testing::PrintToString(shown);
}

}  // namespace logistic_driver_test
