// The column fields' checks on a worksheet of known columns: names, quoted names,
// Cn references and ranges, the filter's refusals by name and inside a range, and
// the text each refusal selects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doe/design/DesignState.h"
#include "doe/dialogs/ColumnListCheck.h"
#include "interp/tests/typed_session_test_support.h"

namespace {

// Reads typed column lists through mDOEValidateColumnList, and single columns through
// mDOECheckColumn, against a small worksheet whose contents decide each outcome. SetUp rebuilds
// that worksheet for each test, so the column numbers in the case tables hold only for the columns
// made there. Accepted lists are compared by their columns in order, refused ones by their message
// and the stretch of text to select. The last test also makes a column the response, to show that
// the same text passes or fails by the filter given.
class ColumnListCheck : public sessiontest::TypedSessionTest {
 protected:
  void SetUp() override {
    sessiontest::TypedSessionTest::SetUp();
    // Replaces the whole state, so a response or design left there by an earlier test cannot
    // decide a refusal here.
    mDOECurrent() = DOECurrentState{};
    // C1-C3 numbers of 4 rows, C4 'Yield Rate', C5 text, C6 of 2 rows, C7 all
    // missing, C8 empty, C9 'Temp'; the constant K1 named 'Kay'.
    Run({"SET C1", "1 2 3 4", "END", "SET C2", "5 6 7 8", "END", "SET C3", "1 1 2 2", "END", "SET C4", "9 8 7 6",
         "END", "NAME C4 'Yield Rate'", "SET C6", "1 2", "END", "SET C7", "* * * *", "END",
         "SET C9", "4 3 2 1", "END", "NAME C9 'Temp'", "LET K1 = 3", "NAME K1 'Kay'"});
    Texts(5, {"a", "b", "c", "d"});
  }
};

TEST_F(ColumnListCheck, ListsThatAreRead) {
  struct Case {
    const char* text;
    std::vector<INT4> columns;
  };
  // Order matters in the expected columns: a range may run downwards, and a quoted name may be one
  // of its ends. 'Yield Rate'-C2 starts at C4 and so gives 4, 3, 2. An empty text is accepted with
  // no columns.
  const Case cases[] = {
      {"C1-C3", {1, 2, 3}},
      {"c1 - c3 C9", {1, 2, 3, 9}},
      {"C3-C1", {3, 2, 1}},
      {"'Yield Rate' Temp", {4, 9}},
      {"'Yield Rate'-C2", {4, 3, 2}},
      {"temp   ", {9}},
      {"", {}},
  };
  for (const Case& c : cases) {
    const DOEColumnListResult r = mDOEValidateColumnList(c.text, {});
    EXPECT_TRUE(r.ok) << c.text << ": " << r.message;
    EXPECT_EQ(r.columns, c.columns) << c.text;
  }
}

TEST_F(ColumnListCheck, RefusalsWithTheirMessageAndSelection) {
  struct Case {
    const char* text;
    DOEColumnFilter filter;
    const char* message;
    size_t start, end;
  };
  const std::string longName(33, 'x');
  // Offsets count from 0 and the end is one past the last character. In the last case the first
  // quoted name fills 0 to 12, so the repeat is 13 to 25, quotes included. A column refused inside
  // a range selects the whole range, as C8 does in C7-C9; C7 gets past there because only
  // DOECOL_NOTALLMISSING refuses a column of missing values.
  const Case cases[] = {
      {"C1-", {}, "\"C1-\" is not a valid through construct.", 0, 3},
      {"- C1", {}, "\"-\" is not a valid through construct.", 0, 1},
      {"C1-C3-C5", {}, "Column \"C3\" is already used in a construct.", 3, 5},
      {"C1 C1", {}, "Column \"C1\" has already been used.", 3, 5},
      {"C2 C1-C3", {}, "\"C2\" has already been used.", 3, 8},
      {"C1001", {}, "\"C1001\" is not a valid column number.", 0, 5},
      {"C0", {}, "\"C0\" is not a valid column number.", 0, 2},
      {"K1", {}, "Column \"K1\" does not exist.", 0, 2},
      {"M1", {}, "Column \"M1\" does not exist.", 0, 2},
      {"Kay", {}, "\"Kay\" is not a column.", 0, 3},
      {"C5", {}, "The column \"C5\" is not numeric.", 0, 2},
      {"C6-C7", {0, 2, 0, 1000}, "\"C7\" is not the correct length.", 0, 5},
      {"C6", {0, 4, 0, 1000}, "The column \"C6\" is not the correct length.", 0, 2},
      {"C7", {DOECOL_NOTALLMISSING, 0, 0, 1000}, "The column \"C7\" contains all missing values.", 0, 2},
      {"C1 Temp", {DOECOL_FIRSTCOLUMN, 0, 2, 1000}, "The column \"C1\" cannot be used because it is a factor.", 0, 2},
      {"C8", {}, "The column \"C8\" is empty.", 0, 2},
      {"C7-C9", {}, "\"C8\" is empty.", 0, 5},
      {"C1-C3", {0, 0, 0, 2}, "The maximum number of columns that can be selected is 2.", 0, 5},
      {"'Yield Rate' 'Yield Rate'", {}, "Column \"Yield Rate\" has already been used.", 13, 25},
  };
  for (const Case& c : cases) {
    const DOEColumnListResult r = mDOEValidateColumnList(c.text, c.filter);
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_EQ(r.message, c.message) << c.text;
    EXPECT_EQ(r.selStart, c.start) << c.text;
    EXPECT_EQ(r.selEnd, c.end) << c.text;
  }
  // A token of 33 characters does not exist, and is shown cut to 12 and "...".
  const DOEColumnListResult r = mDOEValidateColumnList(longName, {});
  EXPECT_EQ(r.message, "Column \"xxxxxxxxxxxx...\" does not exist.");
}

TEST_F(ColumnListCheck, TextAndResponseRules) {
  INT4 code = 0;
  EXPECT_TRUE(mDOECheckColumn(5, DOECOL_TEXT, 0, 0, code));
  EXPECT_FALSE(mDOECheckColumn(5, 0, 0, 0, code));
  EXPECT_EQ(code, kDOEColumnWrongType);
  DOEAnalysisSettings& a = mDOECurrentAnalysis();
  a.u4Responses = 1;
  // C9 is 'Temp', so the name typed below resolves to the response set here.
  a.au4Response[0] = 9;
  EXPECT_EQ(mDOEValidateColumnList("Temp", {DOECOL_NOTRESPONSE, 0, 0, 1000}).message,
            "The column \"Temp\" cannot be used because it is a response.");
  EXPECT_TRUE(mDOEValidateColumnList("Temp", {}).ok);
}

}  // namespace
