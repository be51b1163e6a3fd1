// Legal values and value orders of a variable's data: ranks in the order given,
// blank texts as one blank, reading back by rank, the one-kind-at-a-time rule, the
// columns' comparison and copy, and Undo of every change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "worksheet/WorkVariableKinds.h"
#include "worksheet/tests/worksheet_test_support.h"

namespace {

// The rank returned for a text that is not in the order, or when there is no text order. It lies
// far above the real ranks, which count up from 1.
constexpr double kBig = 1.001E+18;

// Gives the texts in rank order. The getter allocates the pointer array and the caller frees it
// with delete[]; the texts themselves are not freed, and are copied into strings here.
std::vector<std::string> TextOrder(const WorkVariableData& data, INT4* longest = nullptr) {
  const char** texts = nullptr;
  INT4 count = -1, widest = -1;
  data.mGetTextOrder(texts, count, widest);
  std::vector<std::string> result(texts, texts + count);
  delete[] texts;
  if (longest) *longest = widest;
  return result;
}

// The array belongs to the caller, as for texts. A count of 0 gives an empty vector, even with a
// null pointer.
std::vector<double> NumberOrder(const WorkVariableData& data) {
  double* values = nullptr;
  INT4 count = -1;
  data.mGetNumberOrder(values, count);
  std::vector<double> result(values, values + count);
  delete[] values;
  return result;
}

TEST(ValueOrderTest, TextsTakeRanksInTheOrderGivenAndRepeatsKeepTheirFirst) {
  WorkColumn column;
  WorkVariableData& data = column.cmVarData;
  // The second "b" is skipped and uses up no rank, so "c" gets 3 and not 4.
  const char* texts[] = {"b", "a", "b", "c"};
  data.mSetTextOrder(texts, 4, MFALSE);
  EXPECT_EQ(data.orderKind, 2);
  EXPECT_EQ(data.changed, MTRUE);
  EXPECT_EQ(data.mGetTextOrderRank("b"), 1);
  EXPECT_EQ(data.mGetTextOrderRank("a"), 2);
  EXPECT_EQ(data.mGetTextOrderRank("c"), 3);
  INT4 longest = 0;
  EXPECT_EQ(TextOrder(data, &longest), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(longest, 1);

  const double numbers[] = {5, 3, 5};
  data.mSetNumberOrder(numbers, 3, MFALSE);  // replaces the text order
  EXPECT_EQ(NumberOrder(data), (std::vector<double>{5, 3}));
  // The order given counts, not the size of the numbers: 5 comes first and takes rank 1, and 3
  // takes rank 2.
  EXPECT_EQ((*data.numberOrder)[5], 1);
  EXPECT_EQ((*data.numberOrder)[3], 2);
  EXPECT_EQ(data.textOrder, nullptr);
  EXPECT_EQ(data.mGetTextOrderRank("b"), kBig);  // no text order any more
}

TEST(ValueOrderTest, BlankTextsAreKeptAsOneBlank) {
  WorkColumn column;
  WorkVariableData& data = column.cmVarData;
  // The empty text and the two blanks fold into one entry, read back as a single blank with rank
  // 2. Lookups fold blanks the same way, so either spelling finds it.
  const String strings[] = {String("x"), String(""), String("  ")};
  data.mSetTextOrderStrings(strings, 3, MFALSE);
  EXPECT_EQ(TextOrder(data), (std::vector<std::string>{"x", " "}));
  EXPECT_EQ(data.mGetTextOrderRank("x"), 1);
  EXPECT_EQ(data.mGetTextOrderRank("  "), 2);
  EXPECT_EQ(data.mGetTextOrderRank(""), 2);
  EXPECT_EQ(data.mGetTextOrderRank("y"), kBig);
}

TEST(ValueOrderTest, AnEmptyOrderIsKindTwoWithAnEmptyMap) {
  WorkColumn column;
  WorkVariableData& data = column.cmVarData;
  // A null pointer is accepted with a count of 0, and the result is an empty map, not an absent
  // one.
  data.mSetNumberOrder(nullptr, 0, MFALSE);
  EXPECT_EQ(data.orderKind, 2);
  ASSERT_NE(data.numberOrder, nullptr);
  EXPECT_TRUE(data.numberOrder->empty());
  EXPECT_EQ(data.changed, MFALSE);  // nothing was given
  EXPECT_TRUE(NumberOrder(data).empty());
  // Clearing removes the map and gives kind 0; with no map, the kind stays.
  data.mClearValueOrder(MFALSE);
  EXPECT_EQ(data.orderKind, 0);
  // Sets a kind by hand while there is no map, to show that clearing acts on the kind only when it
  // has a map to remove.
  data.orderKind = 1;
  data.mClearValueOrder(MFALSE);
  EXPECT_EQ(data.orderKind, 1);
}

TEST(LegalValuesTest, SetsAreAscendingWithoutRepeatsAndOneKindAtATime) {
  WorkColumn column;
  WorkVariableData& data = column.cmVarData;
  const char* texts[] = {"b", "a", "b"};
  data.mSetLegalTexts(texts, 3, MFALSE);
  const char** legal = nullptr;
  INT4 count = 0, longest = 0;
  // Legal texts come back sorted, "a" before "b", unlike a value order, which keeps the order
  // given.
  data.mGetLegalTexts(legal, count, longest);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(legal[0], "a");
  EXPECT_STREQ(legal[1], "b");
  EXPECT_EQ(longest, 1);
  delete[] legal;

  const double numbers[] = {7, -1, 7, 2.5};
  data.mSetLegalNumbers(numbers, 4, MFALSE);
  // Giving legal numbers removes the legal texts.
  EXPECT_EQ(data.legalTexts, nullptr);
  double* values = nullptr;
  data.mGetLegalNumbers(values, count);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(std::vector<double>(values, values + 3), (std::vector<double>{-1, 2.5, 7}));
  delete[] values;

  data.mSetLegalNumbers(numbers, 0, MFALSE);  // none given: none left
  // The pointer still holds the address of the array just freed, so the getter must overwrite it
  // with null even when there is nothing to return.
  data.mGetLegalNumbers(values, count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(values, nullptr);
}

// ------------------------------------------------------------ columns' value orders

TEST(ColumnValueOrderTest, SameValueOrder) {
  WorkColumn a, b;
  const char* abc[] = {"a", "b", "c"};
  const char* acb[] = {"a", "c", "b"};
  // Neither has a text order: the kinds decide.
  EXPECT_EQ(a.mSameValueOrder(b), MTRUE);
  // Only the kind changes and no map is made, so this difference alone must decide.
  b.cmVarData.orderKind = 1;
  EXPECT_EQ(a.mSameValueOrder(b), MFALSE);
  // An empty order (kind 2) compares by kind only.
  a.cmVarData.mSetTextOrder(nullptr, 0, MFALSE);
  // One side has an empty text order and the other an empty number order. Both are kind 2 and
  // neither has texts, so they count as the same.
  b.cmVarData.mSetNumberOrder(nullptr, 0, MFALSE);
  EXPECT_EQ(a.mSameValueOrder(b), MTRUE);
  // Only one has texts: not the same.
  a.cmVarData.mSetTextOrder(abc, 3, MFALSE);
  // Both columns are of kind 2 here, so the kinds alone would call them equal. The comparison is
  // made from both sides because it must not depend on which column holds the texts.
  EXPECT_EQ(a.mSameValueOrder(b), MFALSE);
  EXPECT_EQ(b.mSameValueOrder(a), MFALSE);
  b.cmVarData.mSetTextOrder(abc, 3, MFALSE);
  EXPECT_EQ(a.mSameValueOrder(b), MTRUE);
  // The same three texts, but "b" and "c" swap ranks 2 and 3, so comparing the texts without their
  // ranks would not be enough.
  b.cmVarData.mSetTextOrder(acb, 3, MFALSE);
  EXPECT_EQ(a.mSameValueOrder(b), MFALSE);
}

TEST(ColumnValueOrderTest, CopyCarriesTextOrdersAndTheKindButNoNumberOrder) {
  WorkColumn source, target;
  const char* texts[] = {"low", "mid", "high"};
  source.cmVarData.mSetTextOrder(texts, 3, MFALSE);
  target.mCopyValueOrder(source);
  EXPECT_EQ(TextOrder(target.cmVarData), (std::vector<std::string>{"low", "mid", "high"}));
  EXPECT_EQ(target.cmVarData.orderKind, 2);
  EXPECT_EQ(target.mSameValueOrder(source), MTRUE);

  const double numbers[] = {3, 1};
  source.cmVarData.mSetNumberOrder(numbers, 2, MFALSE);
  // The target still has the text order from the first copy. This copy must remove it, because the
  // source now has only a number order, and of that only kind 2 is carried over.
  target.mCopyValueOrder(source);
  EXPECT_EQ(target.cmVarData.textOrder, nullptr);
  EXPECT_EQ(target.cmVarData.numberOrder, nullptr);
  EXPECT_EQ(target.cmVarData.orderKind, 2);

  // A copy that cleared its target before reading the source would lose the order here.
  target.mCopyValueOrder(target);  // onto itself: unchanged
  EXPECT_EQ(target.cmVarData.orderKind, 2);
}

class ValueListUndoTest : public wstest::WorksheetTest {};

// Every setter saves the column (with its values) before it changes anything.
TEST_F(ValueListUndoTest, EveryChangeIsUndone) {
  Worksheet* worksheet = Open();
  // Static, so that the lambdas below can use the arrays without capturing them. Only lambdas
  // without captures convert to the plain function pointer in Case.
  static const char* const texts[] = {"b", "a"};
  static const double numbers[] = {2, 1};
  struct Case {
    const char* what;
    void (*change)(WorkVariableData&);
  } cases[] = {
      {"legal numbers", [](WorkVariableData& d) { d.mSetLegalNumbers(numbers, 2, MTRUE); }},
      {"legal texts", [](WorkVariableData& d) { d.mSetLegalTexts(texts, 2, MTRUE); }},
      {"number order", [](WorkVariableData& d) { d.mSetNumberOrder(numbers, 2, MTRUE); }},
      {"text order", [](WorkVariableData& d) { d.mSetTextOrder(texts, 2, MTRUE); }},
  };
  INT4 number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkVariable* column = worksheet->mGetVariable(++number, VT_COL);
    const char* before[] = {"old"};
    // Every case starts with the text order "old" and the legal number 2, the first element of
    // numbers. Each setter then replaces one of them, or removes it by giving the other kind.
    column->cmVarData.mSetTextOrder(before, 1, MFALSE);
    column->cmVarData.mSetLegalNumbers(numbers, 1, MFALSE);
    // Makes the prepared lists the state that the next change saves.
    worksheet->mDiscardUndoSnapshot();
    c.change(column->cmVarData);
    ASSERT_EQ(worksheet->mUndoWorksheet(), MTRUE);
    const WorkVariableData& restored = worksheet->mFindVariable(number, VT_COL)->cmVarData;
    EXPECT_EQ(TextOrder(restored), std::vector<std::string>{"old"});
    ASSERT_NE(restored.legalNumbers, nullptr);
    EXPECT_EQ(*restored.legalNumbers, LegalNumberSet{2});
    // The kind that a setter brought in must be gone again, as well as the old one being back:
    // after the legal texts case, the texts are removed and the number 2 returns.
    EXPECT_EQ(restored.legalTexts, nullptr);
    EXPECT_EQ(restored.numberOrder, nullptr);
  }
}

}  // namespace
