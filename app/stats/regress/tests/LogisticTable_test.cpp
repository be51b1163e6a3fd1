// The coefficient table of the binary logistic fit. The fit of y on x = 1..20
// (y = 0 0 0 1 0 0 1 0 0 1 1 0 1 1 0 1 1 1 1 1, the event 1) is R's
// glm(y ~ x, binomial): coefficients -2.504319676416 and 0.267820895120, standard
// errors 1.284343689079 and 0.118414131195; R gives Z -1.949883 and 2.261731,
// P 0.051190 and 0.023714, odds ratio 1.307113 with limits 1.036375, 1.648577.
// The factor lines use coefficients chosen by hand: 0.5 (StDev 0.5) and -1 (StDev
// 2), with R's 2 pnorm(-1) = 0.317311, 2 pnorm(-0.5) = 0.617075 and the exponentials.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/SessionServices.h"
#include "qvxconsts.h"
#include "stats/glm/SessionModelEnvironment.h"
#include "stats/regress/LogisticTable.h"
#include "worksheet/tests/session_state_test_support.h"

namespace logistic_table_test {

using Lines = std::vector<std::string>;

class LogisticTableTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    qvxtest::InstallLayersForTest();
    MakeColumn(1, {0, 1, 0, 1, 1, 0});
    MakeColumn(2, {1, 2, 3, 4, 5, 6});
    MakeColumn(3, {10, 20, 30, 10, 20, 30});
  }

  // The design of `line` over six rows with the covariates and factors given.
  void Design(const std::string& line, const std::vector<INT4>& covariates, LinearDesign& design) {
    SessionModelEnvironment env(Work());
    ASSERT_TRUE(LMTERMS(env, {line}, covariates, design.model));
    for (const INT4 f : design.model.factors) design.data.factors.push_back(ColumnValues(f));
    for (const INT4 c : design.model.covariates) design.data.covariates.push_back(ColumnValues(c));
    ASSERT_TRUE(LMDESIGN(1, false, 2, std::vector<INT4>{1, 2, 3, 4, 5, 6}, design));
  }

  Lines Table(const LogisticTableFit& fit, const LinearDesign& design) {
    const size_t before = mSessionTranscript().size();
    EXPECT_TRUE(LOGTABLE(fit, design));
    const Lines& all = mSessionTranscript();
    return Lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  }
};

const std::string kHeading1 = std::string(51, ' ') + "Odds        95% CI";
const std::string kHeading2 = "Predictor       Coef      StDev        Z     P    Ratio    Lower    Upper";

TEST_F(LogisticTableTest, ConstantAndCovariate) {
  LinearDesign design;
  Design("BLOG C1 = C2", {2}, design);
  LogisticTableFit fit;
  fit.coef = {-2.504319676416, 0.267820895120};
  fit.var = {1.284343689079 * 1.284343689079, 0.118414131195 * 0.118414131195};
  fit.rows = fit.usedRows = 6;
  EXPECT_EQ(Table(fit, design),
            (Lines{"Logistic Regression Table", kHeading1, kHeading2,
                   "Constant      -2.504      1.284    -1.95 0.051",
                   "C2            0.2678     0.1184     2.26 0.024     1.31     1.04     1.65", ""}));
}

TEST_F(LogisticTableTest, AFactorPrintsItsNameThenOneLinePerLevelButTheFirst) {
  LinearDesign design;
  Design("BLOG C1 = C3", {}, design);
  LogisticTableFit fit;
  fit.coef = {0.0, 0.5, -1.0};
  fit.var = {0.0, 0.25, 4.0};
  fit.rows = 8;
  fit.usedRows = 6;
  EXPECT_EQ(Table(fit, design),
            (Lines{"    6 cases were used", "    2 cases contained missing values", "",
                   "Logistic Regression Table", kHeading1, kHeading2,
                   // StDev exactly 0: at most 7 decimals, no Z and P. The name of a
                   // factor term stands in its field of w + 1 columns and a blank.
                   "Constant   0.0000000  0.0000000        *     *", "C3        ",
                   " 20           0.5000     0.5000     1.00 0.317     1.65     0.62     4.39",
                   " 30           -1.000      2.000    -0.50 0.617     0.37     0.01    18.54", ""}));
}

// The likelihood-ratio option: chi = -2 (L_c - L) with L = -9.893105968635; the
// constant's refit at -12 gives 4.2137881 (P 0.0400967), the refit without C2 at
// the constants-only 11 ln 0.55 + 9 ln 0.45 = -13.7627762743 gives 7.7393406
// (P 0.0054031) (R's pchisq).
TEST_F(LogisticTableTest, LikelihoodRatioOptionReplacesZ) {
  LinearDesign design;
  Design("BLOG C1 = C2", {2}, design);
  LogisticTableFit fit;
  fit.coef = {-2.504319676416, 0.267820895120};
  fit.var = {1.284343689079 * 1.284343689079, 0.118414131195 * 0.118414131195};
  fit.rows = fit.usedRows = 6;
  fit.likelihoodRatio = true;
  fit.refitLoglik = {-12.0, -13.7627762743};
  fit.loglik = -9.893105968635;
  EXPECT_EQ(Table(fit, design),
            (Lines{"Logistic Regression Table", std::string(36, ' ') + "LR" + std::string(13, ' ') + "Odds        95% CI",
                   "Predictor       Coef      StDev   Chi-Sq     P    Ratio    Lower    Upper",
                   "Constant      -2.504      1.284     4.21 0.040",
                   "C2            0.2678     0.1184     7.74 0.005     1.31     1.04     1.65", ""}));
}

// The probit layout: no odds ratios, and the natural response's row, whose
// coefficient alone is printed when it was not estimated (0.05 with the five
// decimals of ten significant digits). During a search only the terms in the
// model are shown: with C2 out, the constant and the natural response remain.
TEST_F(LogisticTableTest, ProbitLayoutAndATermOutOfTheModel) {
  LinearDesign design;
  Design("BLOG C1 = C2", {2}, design);
  LogisticTableFit fit;
  fit.coef = {-2.504319676416, 0.267820895120, 0.05};
  fit.var = {1.284343689079 * 1.284343689079, 0.118414131195 * 0.118414131195, kMissingValue};
  fit.rows = fit.usedRows = 6;
  fit.probit = true;
  const Lines heads{"Regression Table", std::string(23, ' ') + "Standard",
                    "Variable        Coef      Error        Z     P"};
  Lines expected = heads;
  for (const char* line : {"Constant      -2.504      1.284    -1.95 0.051", "C2            0.2678     0.1184     2.26 0.024",
                           "Natural", "Response     0.05000", ""})
    expected.push_back(line);
  EXPECT_EQ(Table(fit, design), expected);

  fit.coef = {-2.504319676416, 0.05};
  fit.var = {1.284343689079 * 1.284343689079, kMissingValue};
  fit.termStatus = {0};
  expected = heads;
  for (const char* line : {"Constant      -2.504      1.284    -1.95 0.051", "Natural", "Response     0.05000", ""})
    expected.push_back(line);
  EXPECT_EQ(Table(fit, design), expected);
}

}  // namespace logistic_table_test
