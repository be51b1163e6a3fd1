// The shared pieces of the logistic readers: the defaults every reader sets once
// its command line is accepted, and the event/trial forms of ST, SF and FT.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "interp/tests/output_test_support.h"
#include "stats/regress/LogisticState.h"

namespace logistic_readers_test {

using Lines = std::vector<std::string>;

class LogisticReadersTest : public outtest::OutputTest {};

TEST_F(LogisticReadersTest, DefaultsKeepTheModelLineAndTheSignificanceLevels) {
  LogisticState s;
  s.responses = {1};
  s.modelColumns = {2, 3};
  s.rowCount = 20;
  s.commandKind = 2;
  s.alphaEnter = 0.05;
  s.alphaRemove = 0.2;
  s.maxIterations = 3;
  s.link = 3;
  s.hlGroups = 4;
  s.ctolLoglik = 0.5;
  s.tolScreen1 = 0.25;
  s.freqGiven = 1;
  s.coefColumn = 9;
  s.lrStepwise = 1;
  s.responseForm = 2;
  s.references.push_back({});
  LOGDEFLT(s);
  EXPECT_EQ(s.responses, (std::vector<INT4>{1}));
  EXPECT_EQ(s.modelColumns, (std::vector<INT4>{2, 3}));
  EXPECT_EQ(s.rowCount, 20);
  EXPECT_EQ(s.commandKind, 2);
  EXPECT_EQ(s.alphaEnter, 0.05);
  EXPECT_EQ(s.alphaRemove, 0.2);
  EXPECT_EQ(s.maxIterations, 20);
  EXPECT_EQ(s.link, 1);
  EXPECT_EQ(s.hlGroups, 10);
  EXPECT_EQ(s.ctolLoglik, 1e-4);
  EXPECT_EQ(s.ctolParam, 1e-4);
  EXPECT_EQ(s.tolScreen1, 1e-18);
  EXPECT_EQ(s.tolScreen2, 2e-21);
  EXPECT_EQ(s.briefLevel, 2);  // a fresh session's output level
  EXPECT_EQ(s.freqGiven, 0);
  EXPECT_EQ(s.coefColumn, 0);
  EXPECT_EQ(s.lrStepwise, 0);
  EXPECT_EQ(s.responseForm, 0);
  EXPECT_TRUE(s.references.empty());
}

TEST(LogisticReaders, DefaultSignificanceLevelIsTheSinglePrecisionTenth) {
  EXPECT_EQ(kLogisticDefaultAlpha, 0.10000000149011612);
}

TEST_F(LogisticReadersTest, EventTrialFormsNeedTwoResponseColumns) {
  struct Case {
    INT4 form;
    const char* word;
  } cases[] = {{1, "ST"}, {2, "SF"}, {3, "FT"}};
  for (const Case& c : cases) {
    Reset();
    LogisticState two;
    two.responses = {1, 2};
    LOGRESPF(two, c.form);
    EXPECT_EQ(two.responseForm, c.form);
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(Failed());

    LogisticState one;
    one.responses = {1};
    LOGRESPF(one, c.form);
    EXPECT_EQ(one.responseForm, 0);
    EXPECT_TRUE(Failed());
    EXPECT_EQ(Shown(), (Lines{std::string("* ERROR * ") + c.word + " subcommand cannot be used unless",
                              "        * two response columns are specified. ", ""}));
  }
}

}  // namespace logistic_readers_test
