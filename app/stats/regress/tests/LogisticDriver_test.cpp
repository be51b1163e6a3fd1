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

}  // namespace logistic_driver_test
