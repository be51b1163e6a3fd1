// The response checks and the link and two-column response lines of the logistic
// fits; the messages and layouts as the commands print them, counts by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/WorkArea.h"
#include "interp/tests/output_test_support.h"
#include "stats/regress/LogisticResponse.h"

namespace logistic_response_test {

using Lines = std::vector<std::string>;

class LogisticResponseTest : public outtest::OutputTest {};

TEST_F(LogisticResponseTest, TheNumberOfResponseValuesAndTheStorageColumns) {
  struct Case {
    INT4 kind, m, epro, nocc, cump;
    Lines shown;
  } cases[] = {
      {1, 2, 0, 0, 0, {}},
      {1, 3, 0, 0, 0, {"* ERROR * Use a response with two distinct values."}},
      {2, 2, 0, 0, 0,
       {"* ERROR * The OLOGISTIC command requires that the response ",
        "        * variable have 3 or more distinct values."}},
      {3, 2, 0, 0, 0,
       {"* ERROR * The NLOGISTIC command requires that the response ",
        "        * variable have 3 or more distinct values."}},
      {3, 1, 0, 0, 0, {"* ERROR * All nonmissing rows have the same response."}},
      {1, 2, 3, 0, 0, {}},  // EPRO is not counted for a binary response
      {2, 3, 2, 0, 0, {"* ERROR * For the subcommand EPROBABILITY, specify one column ", "        * for each event."}},
      {3, 4, 0, 3, 0, {"* ERROR * For the subcommand NOCCUR, specify one column ", "        * for each event."}},
      {2, 4, 4, 4, 3, {}},
      {1, 2, 0, 0, 2,
       {"* ERROR * For the subcommand CUMPROBABILITY, specify one less column",
        "        * than the number of events."}},
      {1, 2, 0, 0, 1, {}},
  };
  for (const Case& c : cases) {
    Reset();
    EXPECT_EQ(LOGRCHK(c.kind, c.m, c.epro, c.nocc, c.cump), c.shown.empty()) << c.kind << " " << c.m;
    EXPECT_EQ(Failed(), !c.shown.empty()) << c.kind << " " << c.m;
    EXPECT_EQ(Shown(), c.shown) << c.kind << " " << c.m;
  }
}

TEST_F(LogisticResponseTest, LinkFunctionLines) {
  const char* names[] = {"Logit", "Normit", "Gompit", "Gompit"};
  for (INT4 link = 1; link <= 4; ++link) {
    Reset();
    LOGLINK(link);
    EXPECT_EQ(Shown(), (Lines{"", std::string("Link Function:  ") + names[link - 1], ""})) << link;
  }
}

TEST_F(LogisticResponseTest, TwoColumnResponseInformation) {
  // 7 successes in 20 trials; the names stand where the form puts each column.
  const std::string blank(8, ' ');
  struct Case {
    INT4 form;
    std::string success, failure, total;
  } cases[] = {
      {1, "C1      ", blank, "C2      "},
      {2, "C1      ", "C2      ", blank},
      {3, blank, "C1      ", "C2      "},
  };
  for (const Case& c : cases) {
    Reset();
    LOGRINST(c.form, {1, 2}, 7.0, 20.0, mWorkArea());
    EXPECT_EQ(Shown(), (Lines{"Response  Information", "", "Variable  Value          Count",
                              c.success + "  Success            7", c.failure + "  Failure           13",
                              c.total + "  Total             20", ""}))
        << c.form;
  }
}

}  // namespace logistic_response_test
