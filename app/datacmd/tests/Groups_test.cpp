// Groups of rows: the value orders, the mixed-radix group numbers with empty
// combinations, rows in list order, the common number layout, the labels, and the
// consistency checks that keep every access in range. Expected groups are worked
// by hand from the columns of each case.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "datacmd/Groups.h"
#include "qvxbase.h"

namespace {

using worktest::kMissing;

std::vector<std::string> g_boxes;
// Keeps the condition an assertion box names (the box reads "Assertion Failure
// on:", a blank line, the condition, a blank line, the module and line).
INT4 SeeBox(MHWND, const char* text, const char*, UINT4) {
  std::string box = text;
  const size_t from = box.find("\n\n");
  const size_t to = box.find("\n\nModule");
  g_boxes.push_back(from != std::string::npos && to != std::string::npos && to > from
                        ? box.substr(from + 2, to - from - 2)
                        : box);
  return 1;
}

// One grouping column of a case: texts or numbers, a name, a value order.
struct ColumnSpec {
  std::vector<const char*> texts;
  std::vector<double> numbers;
  const char* name = nullptr;
  INT4 orderKind = 0;                  // 1 worksheet order, 2 an order of its own
  std::vector<const char*> textOrder;  // with orderKind 2
};

ColumnSpec TextColumn(std::vector<const char*> texts, const char* name = nullptr, INT4 orderKind = 0,
                 std::vector<const char*> textOrder = {}) {
  ColumnSpec spec;
  spec.texts = std::move(texts);
  spec.name = name;
  spec.orderKind = orderKind;
  spec.textOrder = std::move(textOrder);
  return spec;
}
ColumnSpec NumberColumn(std::vector<double> numbers, const char* name = nullptr) {
  ColumnSpec spec;
  spec.numbers = std::move(numbers);
  spec.name = name;
  return spec;
}

struct Case {
  const char* what;
  std::vector<ColumnSpec> columns;
  std::vector<INT4> rows;             // empty: every row of the first column
  std::vector<std::string> groups;    // each group: "rows|label"
  std::vector<std::string> boxes;     // the checks that fail, in order
};

class GroupsTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    WorkAreaTest::SetUp();
    hookWas_ = qvxSetPromptHook(&SeeBox);
    g_boxes.clear();
  }
  void TearDown() override {
    qvxSetPromptHook(hookWas_);
    WorkAreaTest::TearDown();
  }

  std::vector<WorkVariable*> Make(const std::vector<ColumnSpec>& specs) {
    std::vector<WorkVariable*> columns;
    for (size_t i = 0; i < specs.size(); ++i) {
      const ColumnSpec& s = specs[i];
      const INT4 number = static_cast<INT4>(i) + 1;
      worksheet_->mDeleteVariable(VT_COL, number);
      WorkVariable* column =
          s.texts.empty() ? Numbers(number, s.numbers) : Texts(number, s.texts);
      if (s.name) column->mSetVariableName(s.name, MFALSE);
      if (!s.textOrder.empty())
        column->cmVarData.mSetTextOrder(s.textOrder.data(), static_cast<INT4>(s.textOrder.size()), MFALSE);
      column->cmVarData.orderKind = s.orderKind;
      columns.push_back(column);
    }
    return columns;
  }

  static std::string Describe(Groups& groups) {
    std::ostringstream out;
    for (INT4 g = 0; g < groups.mGetGroupCt(); ++g) {
      std::vector<INT4> rows;
      groups.mGetGroupRows(g, rows);
      for (size_t i = 0; i < rows.size(); ++i) out << (i ? " " : "") << rows[i];
      out << "|" << groups.mGetGroupLabel(g).Text() << "\n";
    }
    return out.str();
  }

 private:
  QVXPROMPTHOOK hookWas_ = nullptr;
};

TEST_F(GroupsTest, GroupsRowsAndLabels) {
  const std::vector<Case> cases = {
      {"texts in text order", {TextColumn({"b", "a", "b", "c"})}, {}, {"2|C1 = a", "1 3|C1 = b", "4|C1 = c"}, {}},
      {"texts in worksheet order: first appearance",
       {TextColumn({"b", "a", "b", "c"}, nullptr, 1)},
       {},
       {"1 3|C1 = b", "2|C1 = a", "4|C1 = c"},
       {}},
      {"an order of its own: the listed texts that occur, then the rest in text order",
       {TextColumn({"b", "a", "b", "c"}, nullptr, 2, {"c", "x", "a"})},
       {},
       {"4|C1 = c", "2|C1 = a", "1 3|C1 = b"},
       {}},
      {"2 x 3 values: six groups, the last column fastest, empty combinations kept",
       {NumberColumn({1, 2, 1, 2}), TextColumn({"x", "y", "z", "x"})},
       {},
       {"1|C1 = 1, C2 = x", "|C1 = 1, C2 = y", "3|C1 = 1, C2 = z", "4|C1 = 2, C2 = x", "2|C1 = 2, C2 = y",
        "|C1 = 2, C2 = z"},
       {}},
      {"numbers ascending, the missing value last",
       {NumberColumn({3, 1, kMissing})},
       {},
       {"2|C1 = 1", "1|C1 = 3", "3|C1 = *"},
       {}},
      {"named columns label with their names",
       {TextColumn({"F", "M", "F"}, "Sex"), NumberColumn({30, 30, 41}, "Age")},
       {},
       {"1|Sex = F, Age = 30", "3|Sex = F, Age = 41", "2|Sex = M, Age = 30", "|Sex = M, Age = 41"},
       {}},
      {"one layout for all numbers of a column",
       {NumberColumn({10, 2.5, 1})},
       {},
       {"3|C1 = 1.0", "2|C1 = 2.5", "1|C1 = 10.0"},
       {}},
      {"rows keep the order of the list", {TextColumn({"a", "b", "a"})}, {3, 2, 1}, {"3 1|C1 = a", "2|C1 = b"}, {}},
      {"a row past the column is skipped",
       {TextColumn({"a", "b", "a"})},
       {1, 5, 3},
       {"1 3|C1 = a"},
       {"i4Row <= i4MaxRow"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_boxes.clear();
    const std::vector<WorkVariable*> columns = Make(c.columns);
    std::vector<INT4> rows = c.rows;
    if (rows.empty())
      for (INT4 r = 1; r <= columns.front()->cmVarData.mGetRowCt(); ++r) rows.push_back(r);
    Groups groups;
    EXPECT_EQ(groups.mBuild(columns, rows), MTRUE);
    std::string expected;
    for (const std::string& g : c.groups) expected += g + "\n";
    EXPECT_EQ(Describe(groups), expected);
    EXPECT_EQ(g_boxes, c.boxes);
  }
}

// Group 4 of 2 x 3 values holds the value indexes (1, 1); each column's index and
// value within a group follow the mixed radix.
TEST_F(GroupsTest, ValueIndexesOfAGroup) {
  const std::vector<WorkVariable*> columns = Make({NumberColumn({1, 2, 1, 2}), TextColumn({"x", "y", "z", "x"})});
  Groups groups;
  ASSERT_EQ(groups.mBuild(columns, std::vector<INT4>{1, 2, 3, 4}), MTRUE);
  EXPECT_EQ(groups.mGetGroupCt(), 6);
  EXPECT_EQ(groups.mGetValueCt(0), 2);
  EXPECT_EQ(groups.mGetValueCt(1), 3);
  EXPECT_EQ(groups.mGetValueIndex(0, 4), 1);
  EXPECT_EQ(groups.mGetValueIndex(1, 4), 1);
  EXPECT_EQ(groups.mGetNumericValue(0, 4), 2.0);
  EXPECT_STREQ(groups.mGetTextValue(1, 4).Text(), "y");
  EXPECT_EQ(groups.mGetGroupRowCt(4), 1);
  char field[8] = {};
  EXPECT_EQ(groups.mGetValueTextField(1, 5, field, 3, FMT_RIGHT), 3);
  EXPECT_STREQ(field, "  z");
  EXPECT_TRUE(g_boxes.empty());
}

// Out of range: a check fails and the answer is empty; nothing else is read.
TEST_F(GroupsTest, ChecksOfGroupsAndColumns) {
  const std::vector<WorkVariable*> columns = Make({TextColumn({"a", "b"})});
  Groups groups;
  ASSERT_EQ(groups.mBuild(columns, std::vector<INT4>{1, 2}), MTRUE);
  struct Probe {
    INT4 got;
    INT4 expected;
    const char* box;
  };
  const auto probe = [&](INT4 got, INT4 expected, const char* box) { return Probe{got, expected, box}; };
  g_boxes.clear();
  const Probe probes[] = {
      probe(groups.mGetGroupRowCt(groups.mGetGroupCt()), 0, "i4Group < m_i4GroupCt"),
      probe(groups.mGetGroupRowCt(-1), 0, "i4Group < m_i4GroupCt"),
      probe(groups.mGetValueCt(1), 0, "i4Column < m_i4GroupVarCt"),
      probe(groups.mGetValueIndex(1, 0), -1, "i4Column < m_i4GroupVarCt"),
      probe(groups.mGetGroupLabel(2).Length(), 0, "i4Group < m_i4GroupCt"),
  };
  std::vector<std::string> expectedBoxes;
  for (const Probe& p : probes) {
    EXPECT_EQ(p.got, p.expected) << p.box;
    expectedBoxes.push_back(p.box);
  }
  EXPECT_EQ(g_boxes, expectedBoxes);

  g_boxes.clear();
  Groups none;
  EXPECT_EQ(none.mBuild({}, std::vector<INT4>{1}), MFALSE);
  EXPECT_EQ(none.mGetGroupCt(), 0);
  EXPECT_EQ(g_boxes, std::vector<std::string>{"m_i4GroupVarCt > 0"});
}

// Too many combinations: counted, refused before any group exists.
TEST_F(GroupsTest, TooManyCombinationsBuildNoGroups) {
  const std::vector<WorkVariable*> columns = Make({NumberColumn({1, 2, 3, 1}), TextColumn({"x", "y", "x", "x"})});
  Groups groups;
  EXPECT_EQ(groups.mBuild(columns, std::vector<INT4>{1, 2, 3, 4}, 4), MFALSE);
  EXPECT_EQ(groups.mGetCombinationCt(), 6);
  EXPECT_EQ(groups.mGetGroupCt(), 6);
  g_boxes.clear();
  EXPECT_EQ(groups.mGetGroupRowCt(0), 0);
  EXPECT_TRUE(g_boxes.empty());
}

// A further column pooled in: in worksheet order the values held keep their indexes
// and the new ones follow, all distinct; in text order all are indexed afresh.
TEST_F(GroupsTest, PoolingAFurtherColumn) {
  const std::vector<WorkVariable*> columns =
      Make({TextColumn({"b", "a"}, nullptr, 1), TextColumn({"c", "a", "0"}, nullptr, 1)});
  const std::vector<INT4> rows{1, 2, 3};
  GroupVariable ordered;
  ordered.mAddColumn(columns[0], std::vector<INT4>{1, 2}, MTRUE);
  ordered.mAddColumn(columns[1], rows, MFALSE);
  ASSERT_EQ(ordered.mGetValueCt(), 4);
  const char* expectedOrdered[] = {"b", "a", "c", "0"};
  for (INT4 i = 0; i < 4; ++i) EXPECT_STREQ(ordered.mGetTextValue(i).Text(), expectedOrdered[i]) << i;

  columns[0]->cmVarData.orderKind = 0;
  GroupVariable sorted;
  sorted.mAddColumn(columns[0], std::vector<INT4>{1, 2}, MTRUE);
  sorted.mAddColumn(columns[1], rows, MFALSE);
  const char* expectedSorted[] = {"0", "a", "b", "c"};
  for (INT4 i = 0; i < 4; ++i) EXPECT_STREQ(sorted.mGetTextValue(i).Text(), expectedSorted[i]) << i;
  EXPECT_FALSE(sorted == ordered);
  EXPECT_TRUE(g_boxes.empty());
}

}  // namespace
