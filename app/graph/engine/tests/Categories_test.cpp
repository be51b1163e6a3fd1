// Categorical axes and transposed panels: the categories of one panel or of all
// panels sharing an axis, the category number of every value, and TRANSPOSE's
// exchange of the panels' axis fields. Panels are written as the model parser
// writes them, their variables real columns of the worksheet.
#include "graph/engine/symbol/Categories.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "interp/tests/group_test_support.h"
#include "graph/engine/layout/CommandWords.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/symbol/SymbolElement.h"
#include "graph/engine/tests/graph_request_test_support.h"
#include "worksheet/VariableRef.h"

namespace {

class CategoriesTest : public grouptest::GroupTest {
 protected:
  void SetUp() override {
    grouptest::GroupTest::SetUp();
    grtest::PlotCommand();
  }
  // One panel per column pair (x column, y column), both set on the panel.
  static void Panels(const std::vector<std::pair<INT4, INT4>>& pairs) {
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
  }
  static std::vector<double> Values(const CategoryList& list) {
    std::vector<double> v;
    for (INT4 k = 1; k <= list.count; ++k) v.push_back(Work().Word(list.values + k));
    return v;
  }
  static std::vector<INT4> Counts(const CategoryList& list) {
    std::vector<INT4> v;
    for (INT4 k = 0; k < list.count; ++k) v.push_back(Work().Int(list.counts + k));
    return v;
  }
};

// Two panels of 1, 2, 3 and 2, 3, 4 sharing the X axis: 1, 2, 3, 4 in the order
// met, each counted once per panel holding it. Without SAME only the current
// panel's three.
TEST_F(CategoriesTest, SharedAxisCollectsEveryPanelsCategoriesOnce) {
  MakeColumn(1, {3, 1, 2});
  MakeColumn(2, {4, 2, 3});
  MakeColumn(3, {0, 0, 0});
  Panels({{1, 3}, {2, 3}});
  mGraphOptions().switches.sameAxes = 1;
  CategoryList list;
  EXPECT_EQ(GCATLIST(1, list, Work(), Work()), 4);
  EXPECT_EQ(Values(list), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(Counts(list), (std::vector<INT4>{1, 2, 2, 1}));
  EXPECT_EQ(list.minimum, 1.0);
  EXPECT_EQ(list.maximum, 4.0);
  ExpectClean();
  // The X-axis category of a whole number, 0 for one that is none.
  EXPECT_EQ(GCATINDEX(3.0, Work()), 3);
  EXPECT_EQ(GCATINDEX(5.0, Work()), 0);

  mGraphOptions().switches.sameAxes = 0;
  EXPECT_EQ(GCATLIST(1, list, Work(), Work()), 3);
  EXPECT_EQ(Values(list), (std::vector<double>{1, 2, 3}));
}

// The relative tolerance 1E-12 x 0.01 of the shared categories: 1E-15 apart is one
// category, 1E-13 and 1E-4 apart are two.
TEST_F(CategoriesTest, NearlyEqualValuesShareACategory) {
  struct Case {
    double second;
    INT4 categories;
  };
  for (const Case& c : {Case{1.0 + 1E-15, 1}, Case{1.0 + 1E-13, 2}, Case{1.0001, 2}}) {
    MakeColumn(1, {1.0});
    MakeColumn(2, {c.second});
    MakeColumn(3, {0.0});
    Panels({{1, 3}, {2, 3}});
    mGraphOptions().switches.sameAxes = 3;
    CategoryList list;
    EXPECT_EQ(GCATLIST(1, list, Work(), Work()), c.categories) << c.second;
  }
}

// Text against numeric under SAME 1: the error line, the command cancelled.
TEST_F(CategoriesTest, TextAndNumericPanelsCannotShareAnAxis) {
  MakeColumn(1, {1, 2});
  MakeTextColumn(2, {"a", "b"});
  MakeColumn(3, {0, 0});
  Panels({{1, 3}, {2, 3}});
  mGraphOptions().switches.sameAxes = 1;
  CategoryList list;
  EXPECT_EQ(GCATLIST(1, list, Work(), Work()), 0);
  ASSERT_FALSE(mSessionTranscript().empty());
  EXPECT_EQ(mSessionTranscript()[0], "* ERROR * Categorical variables must all be text or numeric.");
  EXPECT_EQ(mErrorState().ERSEV0, 4);
  EXPECT_GT(mErrorState().IERROR, 0);
}

// Text categories of two panels: "b" shared, compared as stored words.
TEST_F(CategoriesTest, SharedTextCategories) {
  MakeTextColumn(1, {"b", "a"});
  MakeTextColumn(2, {"c", "b"});
  MakeColumn(3, {0, 0});
  Panels({{1, 3}, {2, 3}});
  mGraphOptions().switches.sameAxes = 1;
  CategoryList list;
  ASSERT_EQ(GCATLIST(1, list, Work(), Work()), 3);
  EXPECT_EQ(list.text, 1);
  EXPECT_EQ(Counts(list), (std::vector<INT4>{1, 2, 1}));
  // Category 2 is "b", met in both panels.
  EXPECT_EQ(std::string(Work().WordChars(list.values + list.words + 1), 1), "b");
}

// A chart ordering its bars by height needs every category in every panel: 1 and
// 4 appear in one panel only, message 149 cancels the command.
TEST_F(CategoriesTest, OrderedChartNeedsTheSameCategoriesInEveryPanel) {
  MakeColumn(1, {1, 2, 3});
  MakeColumn(2, {2, 3, 4});
  MakeColumn(3, {0, 0, 0});
  Panels({{1, 3}, {2, 3}});
  mGraphOptions().switches.sameAxes = 1;
  mSetGraphCommandWord("CHART");
  mChartCategoryOrder().ordered = 1;
  CategoryList list;
  EXPECT_EQ(GCATLIST(1, list, Work(), Work()), 0);
  EXPECT_EQ(mErrorState().ERNUM[0], 149);
  EXPECT_EQ(mErrorState().ERSEV[0], 4);
}

// Each value gets the number of its category; a missing value its own category.
TEST_F(CategoriesTest, CodesOfEveryPanelsValues) {
  MakeColumn(1, {3, 1, kMissingValue, 3});
  MakeColumn(2, {2, 5});
  MakeColumn(3, {0, 0, 0, 0});
  Panels({{1, 3}, {2, 3}});
  mGraphOptions().switches.sameAxes = 1;
  CategoryList list;
  ASSERT_EQ(GCATLIST(1, list, Work(), Work()), 5);  // 1, 3, missing, 2, 5
  INT4 positions[2], counts[2], words[2], out[2] = {0, 0};
  for (INT4 p = 0; p < 2; ++p) {
    positions[p] = Work().Int(list.panelValues + p);
    counts[p] = Work().Int(list.panelCounts + p);
    words[p] = Work().Int(list.panelWords + p);
  }
  GCATCODES(positions, counts, words, 2, list.count, list.values, list.minimum, list.maximum, list.text, list.words,
            out, Work(), Work());
  ExpectClean();
  const std::vector<std::vector<double>> expected = {{2, 1, 3, 2}, {4, 5}};
  for (INT4 p = 0; p < 2; ++p) {
    std::vector<double> codes;
    for (INT4 i = 1; i <= counts[p]; ++i) codes.push_back(Work().Word(out[p] + i));
    EXPECT_EQ(codes, expected[static_cast<size_t>(p)]) << "panel " << p + 1;
  }
}

// A category of -1E17: the grouping's tolerance comes from the largest magnitude
// (1E17 x 1E-12 x 0.01 = 1000), so 1 and 2 are one category, -1E17 another, and
// every value finds its category: 1 and 2 the second, -1E17 the first.
TEST_F(CategoriesTest, LargeNegativeCategoryWidensTheAcceptance) {
  MakeColumn(1, {1, 2, -1.0E17});
  MakeColumn(2, {2, 3, 4});
  Panels({{1, 2}});
  CategoryList list;
  ASSERT_EQ(GCATLIST(1, list, Work(), Work()), 2);
  EXPECT_EQ(Values(list), (std::vector<double>{-1.0E17, 1}));
  const INT4 position = mGetRCAddress(VT_COL, 1), count = 3, words = 1;
  INT4 out = 0;
  GCATCODES(&position, &count, &words, 1, list.count, list.values, list.minimum, list.maximum, list.text, list.words,
            &out, Work(), Work());
  ExpectClean();
  std::vector<double> codes;
  for (INT4 i = 1; i <= count; ++i) codes.push_back(Work().Word(out + i));
  EXPECT_EQ(codes, (std::vector<double>{2, 2, 1}));
}

// TRANSPOSE of PLOT C1*C2: the panel's axis-1 fields describe C1 (the Y
// variable) and its axis-2 fields C2, and panel 1 is the current panel again.
TEST_F(CategoriesTest, TransposeExchangesTheAxesOfEveryPanel) {
  MakeColumn(1, {1, 2, 3});
  MakeColumn(2, {4, 5});
  MakeColumn(3, {7});
  Panels({{2, 1}, {3, 1}});
  GPANAXROLE(1, 1, 1, Work());
  GSAMEAXES(Work(), Work());
  ExpectClean();
  PanelAxis x, y, z;
  GETPANEL(1, x, y, z, Work());
  EXPECT_EQ(x.column, 1);
  EXPECT_EQ(x.rows, 3);
  EXPECT_EQ(x.data, mGetRCAddress(VT_COL, 1));
  EXPECT_EQ(x.role, 0);
  EXPECT_EQ(y.column, 2);
  EXPECT_EQ(y.rows, 2);
  EXPECT_EQ(y.role, 1);
  GETPANEL(2, x, y, z, Work());
  EXPECT_EQ(x.column, 1);
  EXPECT_EQ(y.column, 3);
  const ItemLoaderContext& c = mItemLoaderContext();
  EXPECT_EQ(c.xData, mGetRCAddress(VT_COL, 1));
  EXPECT_EQ(c.yData, mGetRCAddress(VT_COL, 2));
  EXPECT_EQ(c.xRows, 3);

  // One panel read by the caller: the caller's fields are exchanged too.
  GETPANEL(2, x, y, z, Work());
  GPANSWAP(2, x, y, Work());
  EXPECT_EQ(x.column, 3);
  EXPECT_EQ(y.column, 1);
  PanelAxis x2, y2, z2;
  GETPANEL(2, x2, y2, z2, Work());
  EXPECT_EQ(x2.column, 3);
  EXPECT_EQ(y2.column, 1);
}

}  // namespace
