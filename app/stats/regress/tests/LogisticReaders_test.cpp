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

// Checks the pieces the logistic readers share by calling each one directly on hand-built state,
// with no command line to parse. Some tests look at the LogisticState left behind, others at a
// returned flag or order. Where a routine can refuse its input, the test also compares the printed
// lines and the error flag, both read through the fixture. Those table-driven tests call Reset at
// the start of each case, so that one case's error cannot count against the next.
class LogisticReadersTest : public outtest::OutputTest {};

TEST_F(LogisticReadersTest, DefaultsKeepTheModelLineAndTheSignificanceLevels) {
  LogisticState s;
  // The reader fields set here differ from the defaults checked below, so one that LOGDEFLT failed
  // to touch would show: maxIterations must go from 3 to 20 and link from 3 to 1. The responses,
  // model columns, row count, command kind and both alphas must come through unchanged.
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
  // The comparison is exact, so a constant written as the double 0.1 would fail: the expected
  // number is 0.1 rounded to float and then widened.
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

    // With a single response column the form is refused: responseForm must read 0, and the message
    // must carry the word for the form, such as SF for form 2.
    LogisticState one;
    one.responses = {1};
    LOGRESPF(one, c.form);
    EXPECT_EQ(one.responseForm, 0);
    EXPECT_TRUE(Failed());
    EXPECT_EQ(Shown(), (Lines{std::string("* ERROR * ") + c.word + " subcommand cannot be used unless",
                              "        * two response columns are specified. ", ""}));
  }
}

TEST_F(LogisticReadersTest, ReferencePairChecks) {
  const Lines stForm{"* ERROR * When you use either ST, SF or FT, you cannot specify a ",
                     "        * response column on the REFERENCE subcommand line."};
  const Lines ordinal{"* ERROR * The response column cannot be specified on the REFERENCE",
                      "        * subcommand line.  Use the ORDER subcommand."};
  // The two type messages start with a blank and indent their second line by nine, while the two
  // above start at the asterisk and indent by eight. The lines are compared exactly, so these
  // blanks matter.
  const Lines needText{" * ERROR * Specify text values for text columns on the ",
                       "         * REFERENCE subcommand line."};
  const Lines needNumber{" * ERROR * Specify numeric values for numeric columns on the ",
                         "         * REFERENCE subcommand line."};
  // Under form 2 columns 1 and 2 are both responses, so naming column 2 is refused and column 3
  // passes. The raw state sets no form, so even its own response column 1 is accepted.
  LogisticState sf;
  sf.responses = {1, 2};
  sf.responseForm = 2;
  LogisticState raw;
  raw.responses = {1};
  struct Case {
    const char* what;
    // The checks take different arguments, so each case wraps its call in a lambda of one common
    // signature. The lambdas must capture nothing, or they would not convert to this plain
    // function pointer.
    bool (*check)(const LogisticState&, const LogisticState&);
    bool ok;
    const Lines* shown;
  } cases[] = {
      {"SF, second response", [](const LogisticState& a, const LogisticState&) { return REFRESPF(a, 2); }, false, &stForm},
      {"SF, a factor", [](const LogisticState& a, const LogisticState&) { return REFRESPF(a, 3); }, true, nullptr},
      {"raw response", [](const LogisticState&, const LogisticState& b) { return REFRESPF(b, 1); }, true, nullptr},
      {"ordinal", [](const LogisticState&, const LogisticState&) { return REFRESPO(2); }, false, &ordinal},
      {"binary", [](const LogisticState&, const LogisticState&) { return REFRESPO(1); }, true, nullptr},
      {"nominal", [](const LogisticState&, const LogisticState&) { return REFRESPO(3); }, true, nullptr},
      {"text column, number", [](const LogisticState&, const LogisticState&) { return REFVTYPE(8, false); }, false, &needText},
      {"numeric column, text", [](const LogisticState&, const LogisticState&) { return REFVTYPE(0, true); }, false, &needNumber},
      {"text column, text", [](const LogisticState&, const LogisticState&) { return REFVTYPE(8, true); }, true, nullptr},
      {"numeric column, number", [](const LogisticState&, const LogisticState&) { return REFVTYPE(0, false); }, true, nullptr},
  };
  for (const Case& c : cases) {
    Reset();
    EXPECT_EQ(c.check(sf, raw), c.ok) << c.what;
    // The error flag must be the opposite of the returned value, so a check may neither refuse
    // silently nor complain and still accept.
    EXPECT_EQ(Failed(), !c.ok) << c.what;
    EXPECT_EQ(Shown(), c.shown ? *c.shown : Lines{}) << c.what;
  }
}

TEST(LogisticReaders, DefaultResponseOrder) {
  struct Case {
    // The order holds zero-based positions among the k listed values: for k = 3, {2, 1, 0} is the
    // list read backwards. The two rows of kind 1 differ only in form, and that alone turns {1, 0}
    // into {0, 1}.
    INT4 kind, form, k;
    std::vector<INT4> order;
  } cases[] = {
      {1, 0, 2, {1, 0}},        // binary, one column: the last listed value is the event
      {3, 0, 3, {2, 1, 0}},     // nominal: the last listed value is the reference event
      {2, 0, 3, {0, 1, 2}},     // ordinal: the listed order
      {1, 2, 2, {0, 1}},        // events and non-events of SF: as listed
  };
  for (const Case& c : cases) EXPECT_EQ(RESPORD(c.kind, c.form, c.k), c.order) << c.kind << " " << c.form;
}

}  // namespace logistic_readers_test
