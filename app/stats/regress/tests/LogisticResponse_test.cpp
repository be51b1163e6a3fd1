// The response checks and the link and two-column response lines of the logistic
// fits; the messages and layouts as the commands print them, counts by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/WorkArea.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/SessionServices.h"
#include "interp/tests/output_test_support.h"
#include "worksheet/tests/session_state_test_support.h"
#include "stats/regress/LogisticResponse.h"

namespace logistic_response_test {

using Lines = std::vector<std::string>;

// Checks how a logistic fit counts, orders and prints its response values, down to the exact lines
// shown. The first fixture serves the routines whose input is passed straight in as arguments: the
// count check, the link line and the two-column table. The second builds worksheet columns,
// because there LOGRVALS must first collect a column's distinct values before ORDERSET can turn a
// requested order into positions or LOGRINFO can print the counts.
class LogisticResponseTest : public outtest::OutputTest {};

TEST_F(LogisticResponseTest, TheNumberOfResponseValuesAndTheStorageColumns) {
  struct Case {
    // The kind picks the wording and the number of values wanted: 1 asks for two, 2 and 3 for at
    // least three. The last three numbers count storage columns. Row {2, 4, 4, 4, 3} passes
    // because four values call for four EPROBABILITY and four NOCCUR columns but only three for
    // CUMPROBABILITY. A single value gets its own message instead of the one asking for three.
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
    // An empty list of lines marks an accepted case, so this one field drives the return value,
    // the error flag and the text.
    EXPECT_EQ(LOGRCHK(c.kind, c.m, c.epro, c.nocc, c.cump), c.shown.empty()) << c.kind << " " << c.m;
    EXPECT_EQ(Failed(), !c.shown.empty()) << c.kind << " " << c.m;
    EXPECT_EQ(Shown(), c.shown) << c.kind << " " << c.m;
  }
}

TEST_F(LogisticResponseTest, LinkFunctionLines) {
  // Links 3 and 4 print the same name, so the table repeats it to keep one entry per link; links
  // count from 1, hence the index link - 1.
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
  // Each name is padded to eight characters, and the entry without a column is eight blanks, so
  // the rest of the line stays aligned.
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
    // Only successes and trials are passed, so the failure count must come out as 20 - 7 = 13
    // under each form, even form 1, which names no failure column.
    LOGRINST(c.form, {1, 2}, 7.0, 20.0, mWorkArea());
    EXPECT_EQ(Shown(), (Lines{"Response  Information", "", "Variable  Value          Count",
                              c.success + "  Success            7", c.failure + "  Failure           13",
                              c.total + "  Total             20", ""}))
        << c.form;
  }
}

// The response values and the order ORDE gives them: C1 numbers 1 to 3, C2 texts
// (listed alphabetically: hi, lo, mid), C3 to C6 ORDE columns.
class ResponseOrderTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    qvxtest::InstallLayersForTest();
    // Row 7 of C1 and of C2 holds a value found nowhere else in its column, 9 and x. Order passes
    // rows 1 to 6 only, so a fourth distinct value would mean the row list was ignored.
    MakeColumn(1, {1, 2, 3, 2, 1, 3, 9});
    Texts(2, {"lo", "mid", "hi", "mid", "lo", "hi", "x"});
    // C3 is a full reordering of C1's values and C5 lists all of C2's. C4 is one value short, C6
    // repeats 2, and C7 has the right length but holds 4, which C1 lacks.
    MakeColumn(3, {2, 3, 1});
    MakeColumn(4, {2, 3});
    Texts(5, {"hi", "lo", "mid"});
    MakeColumn(6, {2, 2, 1});
    MakeColumn(7, {2, 3, 4});
  }

  // The values of column c over rows 1 to 6 (row 7 not in use) and the order.
  bool Order(INT4 c, const std::vector<LogisticOrderValue>& line, INT4 orderColumn, std::vector<INT4>& order) {
    RESERR();
    // The transcript keeps growing over the cases of a test, so its length is noted here and Shown
    // returns just the lines added since.
    before = mSessionTranscript().size();
    ResponseValues values;
    // A failure here also returns false, before m is set or an order is made; the refusal tests
    // tell the two apart by the message.
    if (!LOGRVALS(c, std::vector<INT4>{1, 2, 3, 4, 5, 6}, values, Work())) return false;
    m = values.m;
    LogisticState s;
    s.orderValues = line;
    s.orderColumn = orderColumn;
    return ORDERSET(s, values, order, Work());
  }
  Lines Shown() const {
    const Lines& all = mSessionTranscript();
    return Lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  }

  size_t before = 0;
  INT4 m = 0;
};

// The leading flag tells a text entry from a numeric one; the field that does not apply stays
// empty or zero.
LogisticOrderValue N(double v) { return LogisticOrderValue{false, {}, v}; }
LogisticOrderValue T(const char* t) { return LogisticOrderValue{true, t, 0.0}; }

TEST_F(ResponseOrderTest, GivenOrders) {
  struct Case {
    INT4 column;
    std::vector<LogisticOrderValue> line;
    INT4 orderColumn;
    std::vector<INT4> order;
  } cases[] = {
      {1, {N(3), N(1), N(2)}, 0, {3, 1, 2}},
      {1, {}, 3, {2, 3, 1}},
      {2, {T("lo"), T("mid"), T("hi")}, 0, {2, 3, 1}},
      {2, {}, 5, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    std::vector<INT4> order;
    EXPECT_TRUE(Order(c.column, c.line, c.orderColumn, order)) << ::testing::PrintToString(Shown());
    EXPECT_EQ(m, 3);
    EXPECT_EQ(order, c.order) << c.column << " " << c.orderColumn;
  }
}

TEST_F(ResponseOrderTest, RefusedOrders) {
  // Lines have three entries wherever the count is not the point, so the count message cannot hide
  // the one under test. The missing value 1.23456e30 is not in C1 either, yet the message about
  // missing values must win over the one about membership.
  struct Case {
    INT4 column;
    std::vector<LogisticOrderValue> line;
    INT4 orderColumn;
    Lines shown;
  } cases[] = {
      {1, {N(1), N(2)}, 0,
       {"* ERROR * The number values on the ORDER subcommand line must",
        "        * equal the number of distinct values of the response."}},
      {1, {N(1), N(1), N(2)}, 0, {"* ERROR * Repeated numeric value on ORDER subcommand line."}},
      {2, {T("lo"), T("hi"), T("lo")}, 0, {"* ERROR * Repeated character value on ORDER subcommand line."}},
      {2, {N(1), N(2), N(3)}, 0, {"* ERROR * Specify text values on ORDER subcommand line."}},
      {1, {T("a"), T("b"), T("c")}, 0, {"* ERROR * Specify numeric values on ORDER subcommand line."}},
      {1, {N(1), N(2), N(1.23456e30)}, 0,
       {"* ERROR * Values on the ORDER subcommand line cannot be ", "        * missing values."}},
      {1, {N(1), N(2), N(9)}, 0,  // 9 is only in row 7, which is not in use
       {"* ERROR * Values on the ORDER subcommand line must be ", "        * be in the response column."}},
      {1, {}, 4,
       {"* ERROR * The column length on the ORDER subcommand line must equal the ",
        "        * number of distict values of the response. "}},
      {1, {}, 6, {"* ERROR * Repeated numeric value in the column on ORDER subcommand line."}},
      {1, {}, 5, {"* ERROR * Specify a numeric column on ORDER subcommand line."}},
      {2, {}, 3, {"* ERROR * Specify a text column on ORDER subcommand line."}},
      {1, {}, 7,
       {"* ERROR * Values in the column on the ORDER subcommand line must be ", "        * be in the response column."}},
  };
  for (const Case& c : cases) {
    std::vector<INT4> order;
    EXPECT_FALSE(Order(c.column, c.line, c.orderColumn, order)) << ::testing::PrintToString(c.shown);
    EXPECT_TRUE(Failed());
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(ResponseOrderTest, ResponseInformation) {
  // C8: 0 twice, 1 four times; the binary order puts 1 (listed last) first. The
  // values print one character wide, C2's texts three.
  MakeColumn(8, {0, 1, 1, 0, 1, 1});
  // The counts follow the listed values, while the order says which position prints first. C8
  // lists 0 and 1 with counts 2 and 4, so {2, 1} prints 1 with 4, then 0 with 2. The counts for C2
  // are not its real ones, as each text occurs twice in rows 1 to 6; being all different, they
  // expose a count printed beside the wrong value.
  struct Case {
    INT4 kind, column;
    std::vector<INT4> order;
    std::vector<double> counts;
    Lines shown;
  } cases[] = {
      {1, 8, {2, 1}, {2, 4},
       {"Response Information", "", "Variable  Value       Count", "C8        1               4  (Event)",
        "          0               2", "          Total           6", ""}},
      {3, 2, {2, 3, 1}, {1, 2, 3},
       {"Response Information", "", "Variable  Value       Count", "C2        lo              2  (Reference Event)",
        "          mid             3", "          hi              1", "          Total           6", ""}},
      {2, 2, {2, 3, 1}, {1, 2, 3},
       {"Response Information", "", "Variable  Value       Count", "C2        lo              2",
        "          mid             3", "          hi              1", "          Total           6", ""}},
  };
  for (const Case& c : cases) {
    RESERR();
    ResponseValues values;
    ASSERT_TRUE(LOGRVALS(c.column, std::vector<INT4>{1, 2, 3, 4, 5, 6}, values, Work()));
    // Taken after LOGRVALS, so that only the lines from LOGRINFO are compared.
    before = mSessionTranscript().size();
    LOGRINFO(c.kind, values, c.order, c.counts, 6.0, Work());
    // Kinds 3 and 2 get the same column, order and counts, so their tables may differ only in the
    // label after the first value, which kind 2 lacks.
    EXPECT_EQ(Shown(), c.shown) << c.kind;
  }
}

}  // namespace logistic_response_test
