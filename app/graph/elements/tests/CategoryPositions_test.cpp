// Category positions: the categorical variable of every panel replaced by the
// numbers of its categories, per panel or shared by SAME, and the current
// category record that labels the axis of the panel being drawn.
#include "graph/elements/CategoryPositions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "compute/VariableAccess.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/symbol/Categories.h"
#include "graph/engine/tests/graph_request_test_support.h"
#include "interp/tests/group_test_support.h"
#include "worksheet/VariableRef.h"

namespace category_positions_test {

class CategoryPositionsTest : public grouptest::GroupTest {
 protected:
  void SetUp() override {
    grouptest::GroupTest::SetUp();
    grtest::PlotCommand();
    mCategoryPositions() = CategoryPositions{};
  }
  // One panel per (category column, value column), as a graph command writes them.
  static void Panels(const std::vector<std::pair<INT4, INT4>>& pairs, INT4 same) {
    grtest::WriteRequest({}, static_cast<INT4>(pairs.size()), Work());
    for (size_t k = 0; k < pairs.size(); ++k) {
      const INT4 panel = static_cast<INT4>(k) + 1;
      const INT4 columns[2] = {pairs[k].first, pairs[k].second};
      for (INT4 axis : {1, 2}) {
        const INT4 c = columns[axis - 1];
        GPANAXCOL(panel, axis, c, Work());
        GPANAXOPTB(panel, axis, mGetRCRowCt(VT_COL, c), Work());
        GPANAXOPTA(panel, axis, mGetRCAddress(VT_COL, c), Work());
      }
    }
    mGraphOptions().switches.sameAxes = same;
  }
  // GCATPOS for panel k, as the command calls it before drawing the panel.
  static void Position(INT4 k) {
    mGraphOptions().panel = k;
    GCATPOS(Work(), Work());
  }
  // The axis-1 values of panel k.
  static std::vector<double> Numbers(INT4 k) {
    PanelAxis x, y, z;
    GETPANEL(k, x, y, z, Work());
    std::vector<double> v;
    for (INT4 i = 1; i <= x.rows; ++i) v.push_back(Work().Word(x.data + i));
    return v;
  }
  // The numeric categories of the current record of axis 1.
  static std::vector<double> Current() {
    const CategoryRecord& r = mCategoryPositions().axis[0];
    std::vector<double> v;
    for (INT4 k = 1; k <= r.count; ++k) v.push_back(Work().Word(r.values + k));
    return v;
  }
};

// One panel: the distinct values 1, 2, 3 become categories 1..3 whatever the
// sharing mode; the labels stay the raw values.
TEST_F(CategoryPositionsTest, OnePanelNumbersItsCategories) {
  for (INT4 same : {0, 1, 2, 3}) {
    SCOPED_TRACE(same);
    MakeColumn(1, {3, 1, 2, 3, 1});
    MakeColumn(2, {10, 20, 30, 40, 50});
    Panels({{1, 2}}, same);
    Position(1);
    ExpectClean();
    EXPECT_EQ(Numbers(1), (std::vector<double>{3, 1, 2, 3, 1}));
    EXPECT_EQ(Current(), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(mCategoryPositions().axis[0].textWidth, 0);
    // The column itself keeps its values.
    EXPECT_EQ(Work().Word(mGetRCAddress(VT_COL, 1) + 1), 3.0);
  }
}

// Two panels of different categories and no SAME: each numbers its own from 1,
// and the current record follows the panel being drawn. The later panel's call
// changes no value.
TEST_F(CategoryPositionsTest, PanelsOfTheirOwnNumberTheirOwnCategories) {
  MakeColumn(1, {5, 7, 5});
  MakeColumn(2, {1, 2, 3});
  MakeColumn(3, {20, 10, 30, 10});
  MakeColumn(4, {1, 2, 3, 4});
  Panels({{1, 2}, {3, 4}}, 0);
  Position(1);
  ExpectClean();
  EXPECT_EQ(Numbers(1), (std::vector<double>{1, 2, 1}));
  EXPECT_EQ(Numbers(2), (std::vector<double>{2, 1, 3, 1}));
  EXPECT_EQ(Current(), (std::vector<double>{5, 7}));
  Position(2);
  ExpectClean();
  EXPECT_EQ(Current(), (std::vector<double>{10, 20, 30}));
  EXPECT_EQ(Numbers(2), (std::vector<double>{2, 1, 3, 1}));
  CategoryList list;
  EXPECT_EQ(GCATCURRENT(1, list, Work(), Work()), 3);
  EXPECT_EQ(Work().Word(list.values + 3), 30.0);
}

// SAME on axis 1 (mode 1 or 3), numeric categories: one list in ascending order
// although panel 2 brings 3 after panel 1's 1 and 5, and 5 is category 3 in both.
TEST_F(CategoryPositionsTest, SharedNumericCategoriesAreSortedAndCommon) {
  for (INT4 same : {1, 3}) {
    SCOPED_TRACE(same);
    MakeColumn(1, {5, 1, 5});
    MakeColumn(2, {1, 2, 3});
    MakeColumn(3, {3, 5});
    MakeColumn(4, {1, 2});
    Panels({{1, 2}, {3, 4}}, same);
    Position(1);
    ExpectClean();
    EXPECT_EQ(Current(), (std::vector<double>{1, 3, 5}));
    EXPECT_EQ(Numbers(1), (std::vector<double>{3, 1, 3}));
    EXPECT_EQ(Numbers(2), (std::vector<double>{2, 3}));
    EXPECT_EQ(mCategoryPositions().entries, 1);
    Position(2);
    EXPECT_EQ(Current(), (std::vector<double>{1, 3, 5}));
    EXPECT_EQ(Numbers(2), (std::vector<double>{2, 3}));
  }
}

// Values closer than the matching tolerance (relative 1E-12) share a number.
TEST_F(CategoryPositionsTest, ValuesWithinTheToleranceShareACategory) {
  MakeColumn(1, {2.0, 2.0 * (1.0 + 1e-14), 4.0});
  MakeColumn(2, {1, 2, 3});
  Panels({{1, 2}}, 0);
  Position(1);
  ExpectClean();
  const std::vector<double> numbers = Numbers(1);
  ASSERT_EQ(numbers.size(), 3u);
  EXPECT_EQ(numbers[0], numbers[1]);
  EXPECT_NE(numbers[0], numbers[2]);
}

// Text categories: equal texts share a number, the record carries the texts'
// width and the frame reads the texts, not the numbers.
TEST_F(CategoryPositionsTest, TextCategoriesKeepTheirTexts) {
  MakeTextColumn(1, {"pear", "fig", "pear", "apple"});
  MakeColumn(2, {1, 2, 3, 4});
  Panels({{1, 2}}, 0);
  Position(1);
  ExpectClean();
  const std::vector<double> numbers = Numbers(1);
  ASSERT_EQ(numbers.size(), 4u);
  EXPECT_EQ(numbers[0], numbers[2]);
  EXPECT_NE(numbers[0], numbers[1]);
  EXPECT_NE(numbers[1], numbers[3]);
  const CategoryRecord& r = mCategoryPositions().axis[0];
  EXPECT_EQ(r.count, 3);
  EXPECT_EQ(r.textWidth, 5);
  CategoryList list;
  ASSERT_EQ(GCATCURRENT(1, list, Work(), Work()), 3);
  EXPECT_EQ(list.text, 1);
  const INT4 k = static_cast<INT4>(numbers[0]);
  EXPECT_EQ(std::string(Work().WordChars(list.values + (k - 1) * list.words + 1), 4), "pear");
}

// A new graph request forgets the numbered categories of the last chart or
// boxplot: its axes are labelled from its own variables again.
TEST_F(CategoryPositionsTest, ANewGraphForgetsTheNumberedCategories) {
  MakeColumn(1, {4, 8});
  MakeColumn(2, {1, 2});
  Panels({{1, 2}}, 0);
  Position(1);
  ASSERT_EQ(mCategoryPositions().numbered, 1);
  GRQINIT(Work());
  EXPECT_EQ(mCategoryPositions().numbered, 0);
  Panels({{1, 2}}, 0);
  CategoryList list;
  EXPECT_EQ(GCATCURRENT(1, list, Work(), Work()), 2);
  EXPECT_EQ(Work().Word(list.values + 2), 8.0);
}

}  // namespace category_positions_test
