// The data check before a logistic fit: each refusal with its message (the texts
// the commands print), the order of the factors and the rows in use (by hand).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/SessionServices.h"
#include "stats/regress/LogisticState.h"
#include "worksheet/tests/session_state_test_support.h"

namespace logistic_check_test {

using Lines = std::vector<std::string>;
constexpr double kMissing = 1.23456e30;

// Six rows: C1 a 0/1 response, C2 and C3 numeric predictors (C3 missing in row
// 2), C4 frequencies, C5 and C6 counts (successes, trials), C7 texts, C8 counts
// with a fraction, C9 frequencies with a negative one.
class LogisticCheckTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    qvxtest::InstallLayersForTest();
    MakeColumn(1, {0, 1, 1, kMissing, 0, 1});
    MakeColumn(2, {1, 2, 3, 4, 5, 6});
    MakeColumn(3, {1, kMissing, 1, 2, 2, 2});
    MakeColumn(4, {1, 2, 0, 1, 2, 1.5});
    MakeColumn(5, {1, 0, 2, 3, 0, 1});
    MakeColumn(6, {2, 0, 2, 4, 1, kMissing});
    Texts(7, {"a", "b", "a", "b", "a", "b"});
    MakeColumn(8, {1, 0.5, 2, 3, 0, 1});
    MakeColumn(9, {1, -1, 2, 3, 0, 1});
  }

  // A binary command C1 = C2 C3 with the changes given.
  static LogisticState State(const std::function<void(LogisticState&)>& change = {}) {
    LogisticState s;
    s.commandKind = 1;
    s.responses = {1};
    s.rowCount = 6;
    s.modelColumns = {2, 3};
    if (change) change(s);
    return s;
  }

  Lines Check(LogisticState& s) {
    RESERR();
    const size_t before = mSessionTranscript().size();
    ok = LOGCHECK(s, Work());
    const Lines& all = mSessionTranscript();
    return Lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  }

  bool ok = false;
};

TEST_F(LogisticCheckTest, Refusals) {
  struct Case {
    std::function<void(LogisticState&)> change;
    Lines shown;
  } cases[] = {
      {[](LogisticState& s) { s.maxIterations = 0; },
       {"* ERROR * If you specify 0 iterations, you ", "        * must provide starting values."}},
      {[](LogisticState& s) { s.responses = {5, 6}; },
       {"* ERROR * When two response columns are specified either the",
        "        * SF, ST, or FT subcommand must be used."}},
      {[](LogisticState& s) { s.responses = {5, 6}, s.responseForm = 1, s.freqGiven = 1, s.freqColumn = 4; },
       {"* ERROR * Frequency column cannot be used with SF, ST or FT subcommand."}},
      {[](LogisticState& s) { s.factors = {7}; }, {"* ERROR * Factor not found as main effect in model."}},
      {[](LogisticState& s) { s.modelColumns = {2, 7}; }, {"* ERROR * Use numeric columns as covariates."}},
      {[](LogisticState& s) { s.freqGiven = 1, s.freqColumn = 9; }, {"* ERROR * Use nonnegative frequencies."}},
      {[](LogisticState& s) { s.freqGiven = 1, s.freqColumn = 4; }, {"* ERROR * Specify integer frequencies."}},
      {[](LogisticState& s) { s.responses = {8, 6}, s.responseForm = 1; },
       {"* ERROR * The number of successes and trials must be ", "        * non-negative integers. "}},
      {[](LogisticState& s) { s.responses = {5, 8}, s.responseForm = 2; },
       {"* ERROR * The number of successes and failures must be ", "        * non-negative integers. "}},
      {[](LogisticState& s) { s.responses = {6, 5}, s.responseForm = 1; },
       {"* ERROR * The number of successes must be less than or ", "        * equal to the number of trials."}},
      {[](LogisticState& s) { s.responses = {6, 5}, s.responseForm = 3; },
       {"* ERROR * The number of failures must be less than or ", "        * equal to the number of trials."}},
  };
  for (const Case& c : cases) {
    LogisticState s = State(c.change);
    const Lines shown = Check(s);
    EXPECT_FALSE(ok) << ::testing::PrintToString(c.shown);
    EXPECT_TRUE(Failed()) << ::testing::PrintToString(c.shown);
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(LogisticCheckTest, FactorsInModelOrderAndTheRowsInUse) {
  struct Case {
    std::function<void(LogisticState&)> change;
    std::vector<INT4> factors, covariates, used;
  } cases[] = {
      // Rows 2 (C3 missing) and 4 (response missing) are left out.
      {{}, {}, {2, 3}, {1, 3, 5, 6}},
      {[](LogisticState& s) { s.factors = {3, 2}; }, {2, 3}, {}, {1, 3, 5, 6}},
      // A zero frequency leaves row 5 out too.
      {[](LogisticState& s) { s.freqGiven = 1, s.freqColumn = 5; }, {}, {2, 3}, {1, 3, 6}},
      // Two columns: row 2 has no successes and no trials, row 6 a missing count.
      {[](LogisticState& s) { s.responses = {5, 6}, s.responseForm = 1, s.modelColumns = {2}; }, {}, {2}, {1, 3, 4, 5}},
      // A text factor and a text response in use.
      {[](LogisticState& s) { s.responses = {7}, s.factors = {7}, s.modelColumns = {7, 2}; }, {7}, {2},
       {1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    LogisticState s = State(c.change);
    const Lines shown = Check(s);
    ASSERT_TRUE(ok) << ::testing::PrintToString(shown);
    EXPECT_EQ(s.factors, c.factors);
    EXPECT_EQ(s.covariates, c.covariates);
    EXPECT_EQ(s.noCovariates, c.covariates.empty() ? 1 : 0);
    EXPECT_EQ(std::vector<INT4>(s.usedRows.begin(), s.usedRows.end()), c.used);
  }
}

TEST_F(LogisticCheckTest, NoRowInUse) {
  MakeColumn(10, {0, 0, 0, 0, 0, 0});
  LogisticState s = State([](LogisticState& t) { t.freqGiven = 1, t.freqColumn = 10; });
  EXPECT_EQ(Check(s), (Lines{"* ERROR * Missing values or 0 frequencies in every row."}));
  EXPECT_FALSE(ok);
}

}  // namespace logistic_check_test
