// The variable list's items and the text the Select button puts into a column
// field: ranges of consecutive columns, quoted names, and where the blanks go.
// The column filter's rules that need a custom design or analysed responses are
// checked here too, on a worksheet of known columns.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "doe/design/DesignState.h"
#include "doe/dialogs/ColumnListCheck.h"
#include "doe/dialogs/VariableListText.h"
#include "interp/tests/typed_session_test_support.h"
#include "worksheet/Worksheet.h"

namespace {

std::vector<DOESelectedItem> Items(const std::vector<std::pair<INT4, const char*>>& list) {
  std::vector<DOESelectedItem> items;
  for (const auto& [index, text] : list) items.push_back({index, text});
  return items;
}

TEST(VariableListText, ItemTextsPutTheNameInTheSeventhCharacter) {
  EXPECT_EQ(mDOEVarListItemText(1, ""), "C1    ");
  EXPECT_EQ(mDOEVarListItemText(12, "Yield"), "C12   Yield");
  EXPECT_EQ(mDOEVarListItemText(1000, "T"), "C1000 T");
}

TEST(VariableListText, ReferencesQuoteTheNamesThatNeedIt) {
  struct Case {
    const char* item;
    const char* reference;
  };
  const Case cases[] = {
      {"C3    ", "C3"},           {"C4    Yield", "Yield"},    {"C4    Yield Rate", "'Yield Rate'"},
      {"C7    C12", "'C12'"},     {"C8    2nd", "'2nd'"},      {"C9    Kx1", "Kx1"},
      {"C1000 Temp", "Temp"},
  };
  for (const Case& c : cases) EXPECT_EQ(mDOEVarListReference(c.item), c.reference) << c.item;
}

TEST(VariableListText, SelectionsJoinConsecutiveColumnsIntoRanges) {
  struct Case {
    std::vector<DOESelectedItem> selected;
    bool multiple;
    const char* text;
  };
  const Case cases[] = {
      // C1, C2, C3 and C5 of a list of C1 to C5.
      {Items({{0, "C1    "}, {1, "C2    "}, {2, "C3    "}, {4, "C5    "}}), true, " C1-C3 C5 "},
      // Neighbouring items whose columns are not consecutive (C2 is not listed).
      {Items({{0, "C1    "}, {1, "C3    "}}), true, " C1 C3 "},
      // Consecutive columns, one of them named: the range is written by names.
      {Items({{0, "C1    Time"}, {1, "C2    "}, {2, "C3    Yield Rate"}}), true, " Time-'Yield Rate' "},
      {Items({{5, "C6    "}}), true, " C6 "},
      {Items({{1, "C2    Temp"}}), false, " Temp"},
      {{}, true, " "},
  };
  for (const Case& c : cases) EXPECT_EQ(mDOESelectionText(c.selected, c.multiple), c.text) << c.text;
}

TEST(VariableListText, InsertionBlanksFollowTheFieldAroundTheSelection) {
  struct Case {
    const char* field;
    size_t start, end;
    const char* text;
    const char* inserted;
  };
  const Case cases[] = {
      {"", 0, 0, " C1-C3 C5 ", "C1-C3 C5"},     // empty field: both blanks go
      {"C1", 2, 2, " C2", " C2"},               // after a column: the blank stays
      {"C1 ", 3, 3, " C2 ", "C2"},               // after a blank, at the end
      {"C1 C9", 3, 3, " C4-C5 ", "C4-C5 "},      // before C9: the trailing blank stays
      {"C1 C9", 2, 2, " C4 ", " C4"},            // a blank follows: it goes
      {"C1C9", 0, 2, " C4 ", "C4 "},             // the selection starts the text
      {"C1 C9", 0, 5, " C4 ", "C4"},             // the whole text replaced
  };
  for (const Case& c : cases)
    EXPECT_EQ(mDOEFitInsertion(c.field, c.start, c.end, c.text), c.inserted) << c.field << " " << c.start;
}

// C1 and C2 numbers, C3 all missing, C4 'Yield', C5 text, C6 numbers; C7 'Run'
// numbers. The custom design of the tests has its factors in C1 and C2 (as many
// counted as its record says), its blocks in C7 and its standard order in C6.
class VariableListColumns : public sessiontest::TypedSessionTest {
 protected:
  void SetUp() override {
    sessiontest::TypedSessionTest::SetUp();
    mDOECurrent() = DOECurrentState{};
    Run({"SET C1", "1 2 3", "END", "SET C2", "4 5 6", "END", "SET C3", "* * *", "END", "SET C4", "7 8 9", "END",
         "NAME C4 'Yield'", "SET C6", "1 1 2", "END", "SET C7", "3 2 1", "END", "NAME C7 'Run'"});
    Texts(5, {"a", "b", "c"});
  }
  void CustomDesign(UINT2 factors) {
    DOEHolder& holder = worksheet_->designHolder;
    holder.customDefinition.assign(kDOEDefinitionSize, 0);
    const UINT4 words[][2] = {{2, 1}, {3, 2}, {52, 7}, {54, 6}};
    for (const auto& [word, value] : words) std::memcpy(holder.customDefinition.data() + 4 * word, &value, 4);
    holder.customDesign.assign(kDOEDesignSize, 0);
    std::memcpy(holder.customDesign.data() + offsetof(DOEDesign, u2Factors), &factors, sizeof factors);
  }
  static std::vector<INT4> Listed(UINT4 flags, INT4 length = 0, INT4 first = 0) {
    std::vector<INT4> columns;
    for (const DOEVarListItem& item : mDOEVarListItems(flags, length, first)) columns.push_back(item.column);
    return columns;
  }
};

TEST_F(VariableListColumns, TheListHoldsTheColumnsThatPassTheFilter) {
  EXPECT_EQ(Listed(0), (std::vector<INT4>{1, 2, 3, 4, 6, 7}));
  EXPECT_EQ(Listed(DOECOL_TEXT | DOECOL_NOTALLMISSING), (std::vector<INT4>{1, 2, 4, 5, 6, 7}));
  EXPECT_EQ(Listed(DOECOL_FIRSTCOLUMN, 0, 4), (std::vector<INT4>{4, 6, 7}));
  EXPECT_EQ(Listed(0, 4), std::vector<INT4>{});
  const std::vector<DOEVarListItem> items = mDOEVarListItems(0, 0, 0);
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0].text, "C1    ");
  EXPECT_EQ(items[3].text, "C4    Yield");
}

TEST_F(VariableListColumns, CustomDesignAndResponseRules) {
  CustomDesign(1);
  struct Case {
    UINT4 flags;
    std::vector<INT4> listed;
  };
  const Case cases[] = {
      {DOECOL_NOTDESIGNCOL, {1, 2, 3, 4}},        // C6 and C7 are order and block columns
      {DOECOL_NOTFACTOR, {2, 3, 4, 6, 7}},        // one factor counted: C1
      {DOECOL_NOTDESIGNCOL | DOECOL_NOTFACTOR, {2, 3, 4}},
  };
  for (const Case& c : cases) EXPECT_EQ(Listed(c.flags), c.listed) << c.flags;
  CustomDesign(2);
  EXPECT_EQ(Listed(DOECOL_NOTFACTOR), (std::vector<INT4>{3, 4, 6, 7}));
  INT4 code = 0;
  EXPECT_FALSE(mDOECheckColumn(7, DOECOL_NOTDESIGNCOL, 0, 0, code));
  EXPECT_EQ(code, kDOEColumnIsFactor);

  // Only columns with a fitted model are analysed responses.
  EXPECT_EQ(Listed(DOECOL_RESPONSE), std::vector<INT4>{});
  DOEHolder& holder = worksheet_->designHolder;
  holder.surfaceModels = std::make_unique<DOEStoredModelList>();
  DOEStoredModel model;
  model.responseColumn = 4;
  holder.surfaceModels->entries.push_back(model);
  holder.factorialModels = std::make_unique<DOEStoredModelList>();
  model.responseColumn = 6;
  holder.factorialModels->entries.push_back(model);
  EXPECT_EQ(Listed(DOECOL_RESPONSE), (std::vector<INT4>{4, 6}));
  EXPECT_EQ(mDOEValidateColumnList("C1", {DOECOL_RESPONSE, 0, 0, 1000}).message,
            "The column \"C1\" cannot be used because it is a not response.");
  EXPECT_EQ(mDOEValidateColumnList("C4-C6", {DOECOL_RESPONSE | DOECOL_TEXT, 0, 0, 1000}).message,
            "\"C5\" cannot be used because it is not a response.");
  EXPECT_EQ(mDOEValidateColumnList("C1 C6", {DOECOL_NOTDESIGNCOL, 0, 0, 1000}).message,
            "The column \"C6\" cannot be used because it is a factor.");
}

}  // namespace
