// SPLIT read back through the worksheet model: each new worksheet's title, empty
// file path, columns (only those as long as the BY column), stored constants and
// matrices hold the group's rows, worked out by hand from the source worksheet.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "datacmd/SplitCommand.h"
#include "datacmd/SubsetCommand.h"
#include "interp/cdl/CDLQVXCommand.h"
#include "qvxservice.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/MacroVariableQuery.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/Worksheet.h"
#include "interp/SessionServices.h"

namespace {

// Runs SPLIT without the command parser: each test fills columns, constants and matrices of the
// fixture's worksheet, builds the command tree by hand, and calls mSplitCommand. The results are
// then read back from the workbook's worksheet list, where the source stays in front and the new
// worksheets follow in group order. The read helpers take a variable's kind and number and treat a
// variable that is not found as empty or not in use, so a missing result shows up as a failed
// comparison.
class SplitWorksheetsTest : public worktest::WorkAreaTest {
 protected:
  // A parsed subcommand with column arguments.
  static void AddColumns(CDLQVXCommand& root, const char* name, const std::vector<WorkVariable*>& columns) {
    auto node = std::make_unique<CDLQVXCommand>();
    node->strName = String(name);
    for (WorkVariable* c : columns) node->vecInputs.push_back({1, c, 0});
    // The move leaves node null, so its name and inputs must be filled in before this.
    root.lstChildren.push_back(std::move(node));
  }
  static void AddWord(CDLQVXCommand& root, const char* name) {
    auto node = std::make_unique<CDLQVXCommand>();
    node->strName = String(name);
    root.lstChildren.push_back(std::move(node));
  }

  static std::vector<double> NumbersOf(const Worksheet& w, INT4 kind, INT4 number) {
    std::vector<double> values;
    const WorkVariable* v = w.mFindVariable(number, kind);
    if (!v) return values;
    // Columns run in the outer loop, so a matrix comes out column by column, the same order in
    // which the tests write their source arrays.
    for (INT4 c = 1; c <= v->cmVarData.mGetColCt(); ++c)
      for (INT4 r = 1; r <= v->cmVarData.mGetRowCt(); ++r) values.push_back(v->cmVarData.mGetNumericValue(r, c));
    return values;
  }
  static std::vector<std::string> TextsOf(const Worksheet& w, INT4 number) {
    std::vector<std::string> values;
    const WorkVariable* v = w.mFindVariable(number, VT_COL);
    if (!v) return values;
    for (INT4 r = 1; r <= v->cmVarData.mGetRowCt(); ++r) {
      // Cleared anew for each row, so no characters of a longer earlier text can remain behind a
      // shorter one.
      char buffer[40] = {};
      v->cmVarData.mGetTextValue(r, 1, buffer, sizeof buffer);
      values.push_back(buffer);
    }
    return values;
  }
  static bool InUse(const Worksheet& w, INT4 kind, INT4 number) {
    const WorkVariable* v = w.mFindVariable(number, kind);
    return v && v->mIsVariableInUse();
  }
};

TEST_F(SplitWorksheetsTest, EachGroupBecomesAWorksheet) {
  mSetCurrentWorksheetTitle("Data");
  // Set before the split because the new titles are built on it, as in "Data(C1 = 1)".
  WorkVariable* by = Numbers(1, {1, 2, 1, 2});
  Texts(2, {"a", "b", "c", "d"});
  Numbers(3, {7, 8, 9});  // another length: left out
  worksheet_->mGetVariable(1, VT_CONST)->cmVarData.mSetNumericValue(1, 1, 9.5, MFALSE);
  const double matrix[] = {1, 2, 3, 4, 5, 6, 7, 8};  // 4 x 2, column-major
  // The matrix has as many rows as C1, so it is split by rows too: C1 = 1 picks rows 1 and 3,
  // giving 1, 3 from the first column and 5, 7 from the second.
  worksheet_->mGetVariable(1, VT_MAT)->cmVarData.mSetNumericValues(4, 2, matrix, MFALSE);

  CDLQVXCommand command;
  command.strName = String("SPLIT");
  AddColumns(command, "BY", {by});
  EXPECT_EQ(mSplitCommand(command), 1);

  std::list<Worksheet>& worksheets = mGetWorkBook()->worksheets;
  // The source plus two groups. This must stop the test on failure, since the loop below steps
  // through two worksheets after the first without checking for the end.
  ASSERT_EQ(worksheets.size(), 3u);
  struct Expected {
    const char* title;
    std::vector<double> c1;
    std::vector<std::string> c2;
    std::vector<double> m1;
  };
  const Expected expected[] = {
      {"Data(C1 = 1)", {1, 1}, {"a", "c"}, {1, 3, 5, 7}},
      {"Data(C1 = 2)", {2, 2}, {"b", "d"}, {2, 4, 6, 8}},
  };
  auto w = std::next(worksheets.begin());
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.title);
    EXPECT_STREQ(w->title, e.title);
    EXPECT_STREQ(w->fileName, "");
    EXPECT_EQ(NumbersOf(*w, VT_COL, 1), e.c1);
    EXPECT_EQ(TextsOf(*w, 2), e.c2);
    EXPECT_FALSE(InUse(*w, VT_COL, 3));
    // A constant has no rows to divide, so each group gets the whole value.
    EXPECT_EQ(NumbersOf(*w, VT_CONST, 1), std::vector<double>{9.5});
    EXPECT_EQ(NumbersOf(*w, VT_MAT, 1), e.m1);
    ++w;
  }
  // The worksheet of the last group is left as the current one.
  EXPECT_STREQ(mGetCurrentWorksheet()->title, "Data(C1 = 2)");
  EXPECT_STREQ(worksheets.front().title, "Data");  // the source keeps its own
  EXPECT_EQ(NumbersOf(worksheets.front(), VT_COL, 3), (std::vector<double>{7, 8, 9}));
}

// NOMATRICES and NOCONSTANTS: the new worksheets hold columns only.
TEST_F(SplitWorksheetsTest, ColumnsOnly) {
  // "y" comes first in the column but the expected groups start with "x": they follow sorted
  // order, not first appearance. Row 2 makes the first worksheet, rows 1 and 3 the second.
  WorkVariable* by = Texts(1, {"y", "x", "y"});
  worksheet_->mGetVariable(2, VT_CONST)->cmVarData.mSetNumericValue(1, 1, 1.0, MFALSE);
  const double matrix[] = {1, 2, 3};
  // Three rows, as many as the BY column, so only NOMATRICES keeps this matrix out.
  worksheet_->mGetVariable(1, VT_MAT)->cmVarData.mSetNumericValues(3, 1, matrix, MFALSE);

  CDLQVXCommand command;
  AddColumns(command, "BY", {by});
  AddWord(command, "NOMATRICES");
  AddWord(command, "NOCONSTANTS");
  EXPECT_EQ(mSplitCommand(command), 1);

  std::list<Worksheet>& worksheets = mGetWorkBook()->worksheets;
  ASSERT_EQ(worksheets.size(), 3u);
  const std::vector<std::string> texts[] = {{"x"}, {"y", "y"}};
  auto w = std::next(worksheets.begin());
  for (const std::vector<std::string>& t : texts) {
    EXPECT_EQ(TextsOf(*w, 1), t);
    EXPECT_FALSE(InUse(*w, VT_CONST, 2));
    EXPECT_FALSE(InUse(*w, VT_MAT, 1));
    ++w;
  }
}

// Inside a local macro both commands are refused with their note before they run.
TEST_F(SplitWorksheetsTest, RefusedInsideALocalMacro) {
  struct LocalMacro : MacroVariableQuery {
    INT4 macroKind() override { return 1; }
  } local;
  // Declared after local, so it is destroyed first and never outlives the object it refers to.
  ServiceOverride installed(mMacroVariableQuery, mSetMacroVariableQuery, local);
  WorkVariable* by = Numbers(1, {1, 2});
  CDLQVXCommand split;
  AddColumns(split, "BY", {by});
  CDLQVXCommand subset;
  AddWord(subset, "INCLUDE");
  // The transcript is compared as a whole below, so earlier lines must go.
  mSessionClearTranscript();
  EXPECT_EQ(mSplitCommand(split), 0);
  EXPECT_EQ(mSubsetCommand(subset), 0);
  EXPECT_EQ(mSessionTranscript(), (std::vector<std::string>{"** NOTE ** SPLIT not supported in local mode",
                                                            "** NOTE ** SUBSET not supported in local mode"}));
  EXPECT_EQ(mCGetWorksheetCount(), 1);
}

}  // namespace
