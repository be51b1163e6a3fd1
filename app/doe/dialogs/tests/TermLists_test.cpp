// The term lists of the factorial model terms dialog and the items of the
// response-surface terms and factorial results dialogs, without windows. The
// expected lists are the terms the rules name, written out by hand (the number of
// terms up to order o of k factors is C(k,1) + ... + C(k,o)).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "doe/dialogs/FactorialTermLists.h"
#include "doe/dialogs/TermListItems.h"
#include "worksheet/DOEHolder.h"

namespace {

std::vector<std::string> Texts(const DOEFactTermLists& lists, const std::vector<DOETerm>& terms) {
  std::vector<std::string> texts;
  for (const DOETerm& t : terms) texts.push_back(lists.Text(t));
  return texts;
}

DOEFactTermLists Lists(INT4 k, bool pb = false) {
  std::vector<std::string> names;
  for (INT4 f = 1; f <= k; ++f) names.push_back("F" + std::to_string(f));
  return DOEFactTermLists(k, pb, names);
}

TEST(FactorialTermLists, HighestOrderByFactorCount) {
  struct Case {
    INT4 k;
    bool pb;
    INT4 highest;
  };
  for (const Case c : {Case{2, false, 2}, Case{4, false, 4}, Case{7, false, 7}, Case{8, false, 4}, Case{10, false, 4},
                       Case{11, false, 3}, Case{15, false, 3}, Case{16, false, 1}, Case{7, true, 1}})
    EXPECT_EQ(Lists(c.k, c.pb).HighestOrder(), c.highest) << c.k << (c.pb ? " Plackett-Burman" : "");
}

TEST(FactorialTermLists, OrderTwoOfFourFactors) {
  DOEFactTermLists lists = Lists(4);
  lists.SetOrder(2);
  EXPECT_EQ(Texts(lists, lists.selected), (std::vector<std::string>{"A:F1", "B:F2", "C:F3", "D:F4", "AB", "AC", "AD", "BC",
                                                                     "BD", "CD"}));
  // "Available" keeps every main effect and the three- and four-factor terms.
  EXPECT_EQ(Texts(lists, lists.available),
            (std::vector<std::string>{"A:F1", "B:F2", "C:F3", "D:F4", "ABC", "ABD", "ACD", "BCD", "ABCD"}));
}

TEST(FactorialTermLists, TwelveFactorsUpToOrderThreeAreTooManyToKeep) {
  DOEFactTermLists lists = Lists(12);
  EXPECT_EQ(lists.HighestOrder(), 3);
  lists.SetOrder(3);
  EXPECT_EQ(lists.selected.size(), 12u + 66u + 220u);
  EXPECT_EQ(lists.CheckAccept(), "A maximum of 127 terms can be selected.");
  lists.SetOrder(2);  // 78 terms
  EXPECT_EQ(lists.CheckAccept(), "");
}

TEST(FactorialTermLists, CrossingTwiceIsRefused) {
  DOEFactTermLists lists = Lists(3);
  lists.SetOrder(1);
  lists.availableMarks = {0, 2};  // A and C
  ASSERT_TRUE(lists.CanCross());
  EXPECT_EQ(lists.Cross(), "");
  EXPECT_EQ(Texts(lists, lists.selected), (std::vector<std::string>{"A:F1", "B:F2", "C:F3", "AC"}));
  EXPECT_EQ(lists.selectedMarks, (std::vector<size_t>{3}));
  EXPECT_EQ(Texts(lists, lists.available), (std::vector<std::string>{"A:F1", "B:F2", "C:F3", "AB", "BC", "ABC"}));
  lists.availableMarks = {0, 2};
  EXPECT_EQ(lists.Cross(), "The term \"AC\" has already been selected.");
  // A cross needs two main effects and nothing else.
  lists.availableMarks = {0, 3};
  EXPECT_FALSE(lists.CanCross());
  lists.availableMarks = {1};
  EXPECT_FALSE(lists.CanCross());
}

TEST(FactorialTermLists, AMainEffectAlreadySelectedIsRefused) {
  DOEFactTermLists lists = Lists(3);
  lists.SetOrder(1);
  lists.availableMarks = {1};
  EXPECT_EQ(lists.Forward(), "The term \"B:F2\" has already been selected.");
  EXPECT_EQ(lists.selected.size(), 3u);
}

TEST(FactorialTermLists, MovingAllThenOneBack) {
  DOEFactTermLists lists = Lists(3);
  lists.BackAll();
  EXPECT_TRUE(lists.selected.empty());
  EXPECT_EQ(lists.available.size(), 7u);
  lists.ForwardAll();
  EXPECT_TRUE(lists.AllSelected());
  EXPECT_EQ(Texts(lists, lists.available), (std::vector<std::string>{"A:F1", "B:F2", "C:F3"}));
  lists.selectedMarks = {4};  // AC
  lists.Back();
  EXPECT_FALSE(lists.AllSelected());
  EXPECT_EQ(Texts(lists, lists.selected), (std::vector<std::string>{"A:F1", "B:F2", "C:F3", "AB", "BC", "ABC"}));
  EXPECT_EQ(Texts(lists, lists.available), (std::vector<std::string>{"A:F1", "B:F2", "C:F3", "AC"}));
  EXPECT_EQ(lists.availableMarks, (std::vector<size_t>{3}));
  // ">" puts it back at its place in term order.
  lists.Forward();
  EXPECT_TRUE(lists.AllSelected());
  EXPECT_EQ(lists.selectedMarks, (std::vector<size_t>{4}));
}

TEST(FactorialTermLists, OkChecksTheModel) {
  DOEFactTermLists lists = Lists(3);
  lists.selected = {{1}};
  EXPECT_EQ(lists.CheckAccept(), "At least two terms must be selected.");
  lists.selected = {{1}, {3}, {1, 2}};  // AB without B
  EXPECT_EQ(lists.CheckAccept(), "To include the interaction \"AB\", term \"B\" must also be selected");
  lists.selected = {{1}, {2}, {1, 2}};
  EXPECT_EQ(lists.CheckAccept(), "");
}

TEST(FactorialTermLists, TextsWithManyFactorsAreWideAndStarred) {
  DOEFactTermLists lists = Lists(27);
  EXPECT_EQ(lists.Text({2}), " B:F2");
  EXPECT_EQ(lists.Text({26}), "AA:F26");
  EXPECT_EQ(lists.Text({1, 26}), "A*AA");
  EXPECT_EQ(lists.TermOf("A*AA"), (DOETerm{1, 26}));
  EXPECT_EQ(lists.TermOf(" B:F2"), (DOETerm{2}));
  EXPECT_TRUE(lists.TermOf("A*ZZ").empty());  // no factor 50 among 27
}

// A term whose name passes the term-name table's 10 characters cannot be kept
// under its name: OK refuses it instead of cutting it.
TEST(FactorialTermLists, ANameLongerThanTheTableKeepsIsRefused) {
  DOEFactTermLists lists = Lists(27);
  lists.selected = {{1}, {2}, {3}, {4}, {1, 2, 3, 4}};  // A*B*C*D: 7 characters
  EXPECT_EQ(lists.CheckAccept(), "");
  lists.selected = {{1}, {26}, {27}, {2}, {1, 2, 26, 27}};  // A*B*AA*BB: 9 characters
  EXPECT_EQ(lists.CheckAccept(), "");
  lists.selected = {{1}, {2}, {3}, {26}, {27}, {1, 2, 3, 26, 27}};  // A*B*C*AA*BB: 11 characters
  EXPECT_EQ(lists.CheckAccept(),
            "The term \"A*B*C*AA*BB\" is too long.  A term name can have at most 10 characters.");
}

class TermTable : public ::testing::Test {
 protected:
  void SetUp() override {
    mDOECurrent() = DOECurrentState{};
    mDOEResetDesign(mDOECurrentDesign());
  }
  DOEHolder holder;
};

// The model goes into the term-name table: main effects keep their letters, the
// interactions follow in "Selected" order and keep the means flag of their name.
TEST_F(TermTable, OkRewritesTheTermNamesAndFlags) {
  DOEDesign& d = mDOECurrentDesign();
  DOEAnalysisSettings& a = mDOECurrentAnalysis();
  d.u2Factors = 3;
  d.i4Terms = 5;
  const char* names[] = {"A", "B", "C", "AB", "BC"};
  for (INT4 i = 0; i < 5; ++i) mDOESetTermName(holder, i, names[i]);
  a.abMeans[4] = 1;  // BC's means
  a.abMeans[1] = 1;  // B's means
  DOEFactTermLists lists = mDOEFactTermListsOfCurrent();
  lists.selected = {{1}, {3}, {1, 3}, {2, 3}};
  lists.selected = {{1}, {2}, {3}, {1, 3}, {2, 3}};
  lists.Store(holder);
  EXPECT_EQ(d.i4Terms, 5);
  EXPECT_EQ(mDOETermNameAt(holder, 3), "AC");
  EXPECT_EQ(mDOETermNameAt(holder, 4), "BC");
  EXPECT_EQ(a.abMeans[3], 0u);  // AC is new
  EXPECT_EQ(a.abMeans[4], 1u);  // BC kept its flag
  EXPECT_EQ(a.u4ModelTerms, 5u);
  EXPECT_EQ(a.u4MeansTerms, 2u);
  // B out of the model loses its means.
  lists.selected = {{1}, {3}, {1, 3}};
  lists.Store(holder);
  EXPECT_EQ(d.i4Terms, 4);
  EXPECT_EQ(a.abInModel[1], 0u);
  EXPECT_EQ(a.abMeans[1], 0u);
  EXPECT_EQ(a.u4ModelTerms, 3u);
  EXPECT_EQ(a.u4MeansTerms, 0u);
  const std::vector<DOETerm> stored = mDOEStoredFactorialModel(lists, holder);
  EXPECT_EQ(stored, (std::vector<DOETerm>{{1}, {3}, {1, 3}}));
}

// A central composite design in three factors: A, B, C, AA, BB, CC, AB, AC, BC.
void CentralComposite() {
  DOEDesign& d = mDOECurrentDesign();
  d.u4DesignKind = kDOECentralComposite;
  d.u2Factors = 3;
  const INT4 codes[] = {1, 2, 3, 11, 22, 33, 12, 13, 23};
  d.i4Terms = 9;
  for (INT4 i = 0; i < 9; ++i) d.ai4Term[i] = codes[i];
  std::strcpy(d.aFactor[0].szName, "Temp");
  std::strcpy(d.aFactor[1].szName, "Time");
  std::strcpy(d.aFactor[2].szName, "Press");
}

std::vector<std::string> Selected(const std::vector<DOETermItem>& items) {
  std::vector<std::string> texts;
  for (const DOETermItem& item : items)
    if (item.flag) texts.push_back(item.text);
  return texts;
}

TEST_F(TermTable, SurfaceTermsByTheIncludeChoice) {
  CentralComposite();
  struct Case {
    INT4 entry;
    std::vector<std::string> selected;
  };
  const Case cases[] = {
      {1, {"A:Temp", "B:Time", "C:Press"}},
      {2, {"A:Temp", "B:Time", "C:Press", "AA", "BB", "CC"}},
      {3, {"A:Temp", "B:Time", "C:Press", "AB", "AC", "BC"}},
      {4, {"A:Temp", "B:Time", "C:Press", "AA", "BB", "CC", "AB", "AC", "BC"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Selected(mDOESurfaceTermItems(false, c.entry)), c.selected) << c.entry;
}

TEST_F(TermTable, SurfaceSelectionNeedsTheMainEffectsOfItsTerms) {
  CentralComposite();
  std::vector<DOETermItem> items = mDOESurfaceTermItems(false, 4);
  items[1].flag = 0;  // B out while BB, AB and BC stay
  EXPECT_EQ(mDOECheckSurfaceTerms(items), "To include the interaction \"BB\", term \"B\" must also be selected");
  items[4].flag = 0;  // BB out: AB is next
  EXPECT_EQ(mDOECheckSurfaceTerms(items), "To include the interaction \"AB\", term \"B\" must also be selected");
  for (DOETermItem& item : items) item.flag = 0;
  EXPECT_EQ(mDOECheckSurfaceTerms(items), "At least one term must be selected.");
  // Stored: the flags, the count, the means of terms out of the model cleared.
  items = mDOESurfaceTermItems(false, 2);
  mDOECurrentAnalysis().abMeans[7] = 1;  // AC
  mDOEStoreSurfaceTerms(items, 1);
  const DOEAnalysisSettings& a = mDOECurrentAnalysis();
  EXPECT_EQ(a.u4ModelTerms, 6u);
  EXPECT_EQ(a.abMeans[7], 0u);
  EXPECT_EQ(a.u2TermsOrder, 2u);
}

TEST_F(TermTable, AliasOrdersAndMeansItemsOfATwoLevelDesign) {
  DOEDesign& d = mDOECurrentDesign();
  DOEAnalysisSettings& a = mDOECurrentAnalysis();
  d.u2Factors = 3;
  d.i4Terms = 3;
  std::strcpy(d.aFactor[2].szName, "Conc");
  for (INT4 i = 0; i < 3; ++i) mDOESetTermName(holder, i, mDOEFactorLetter(i + 1));
  EXPECT_EQ(mDOEAliasHighestOrder(holder), 1);  // main effects only
  const char* names[] = {"AB", "AC", "BC", "ABC"};
  for (INT4 i = 0; i < 4; ++i) mDOESetTermName(holder, 3 + i, names[i]);
  d.i4Terms = 7;
  EXPECT_EQ(mDOEAliasHighestOrder(holder), 3);
  // Least-squares means stay attached to their term when another one leaves the model.
  for (INT4 i = 0; i < 7; ++i) a.abInModel[i] = 1;
  a.abInModel[1] = 0;  // B out
  a.abMeans[2] = 1;    // C's means
  std::vector<DOETermItem> items = mDOEMeansItems(holder);
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[1].text, "C:Conc");
  EXPECT_EQ(items[1].flag, 1u);
  items[0].flag = 1;  // A's means too
  mDOEStoreMeans(items);
  EXPECT_EQ(a.abMeans[0], 1u);
  EXPECT_EQ(a.abMeans[2], 1u);
  EXPECT_EQ(a.u4MeansTerms, 2u);
}

}  // namespace
