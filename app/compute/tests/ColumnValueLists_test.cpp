// Legal values and value orders by column number: the blocks that carry them between
// columns, the assertions of a zero handle, ranks, the order kind, comparison and
// copy, and an order taken from another column's rows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "compute/ColumnValueLists.h"
#include "worksheet/FormatAccess.h"
#include "compute/tests/work_area_test_support.h"
#include "test_support.h"
#include "worksheet/WorkVariableKinds.h"

namespace {

using worktest::kBig;

// Builds small columns in a work-area worksheet, then checks what moving, ranking, comparing and
// deriving their legal values and value orders leaves behind. The block tests follow one path: a
// get call gathers records from the source columns, a set call writes them to the targets by
// position, and a free call ends the handle. Results are read either straight from the column's
// data or through the readers that take a column number. Because reaching a column through its
// data can bring it into being, the existence checks ask by number instead.
class ColumnValueListsTest : public worktest::WorkAreaTest {
 protected:
  WorkVariableData& Data(INT4 number) { return worksheet_->mGetVariable(number, VT_COL)->cmVarData; }

  // The column width is that of the longest text, so "twelve chars", "b" and "a" give a column of
  // width 12 with three rows.
  void Texts(INT4 number, const std::vector<const char*>& texts) {
    INT4 width = 0;
    for (const char* text : texts) width = std::max<INT4>(width, static_cast<INT4>(strlen(text)));
    EXPECT_EQ(Data(number).mSetTextValues(static_cast<INT4>(texts.size()), 1, texts.data(), width, MFALSE), MTRUE);
  }

  // The reader hands over an array that the caller must release with delete[]; the texts are
  // copied into strings first. The count starts at -1 so that a reader which never sets it cannot
  // pass for an empty order.
  static std::vector<std::string> TextOrder(INT4 column) {
    const char** texts = nullptr;
    INT4 count = -1;
    mGetColTextOrder(column, texts, count);
    std::vector<std::string> result(texts, texts + count);
    delete[] texts;
    return result;
  }

  static std::vector<double> NumberOrder(INT4 column) {
    double* values = nullptr;
    INT4 count = -1;
    mGetColNumberOrder(column, values, count);
    std::vector<double> result(values, values + count);
    delete[] values;
    return result;
  }
};

// ------------------------------------------------------------------------- blocks

TEST_F(ColumnValueListsTest, LegalValueBlockReplacesTheTargetsLegalValues) {
  const double numbers[] = {3, 1};
  const char* texts[] = {"y", "x"};
  const char* old[] = {"old"};
  // C3 starts with texts and will receive numbers, C4 the reverse, so the set call must also
  // remove the kind of legal values that the source lacks.
  Data(1).mSetLegalNumbers(numbers, 2, MFALSE);
  Data(2).mSetLegalTexts(texts, 2, MFALSE);
  Data(3).mSetLegalTexts(old, 1, MFALSE);
  Data(4).mSetLegalNumbers(numbers, 1, MFALSE);
  const INT4 from[] = {1, 2, 5}, to[] = {3, 4, 6};  // C5 does not exist: no legal values

  MHANDLE block = mFGetRCLegalValues(3, from);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(mRCExists(VT_COL, 5), MFALSE);
  // C6 gets its values only after the block was taken, so their disappearance below can come only
  // from the empty record of C5.
  Data(6).mSetLegalNumbers(numbers, 2, MFALSE);
  // With the earlier snapshot dropped, the Undo available at the end must have been saved by the
  // set call itself.
  worksheet_->mDiscardUndoSnapshot();
  mFSetRCLegalValues(block, 3, to);
  mFFreeRCLegalValues(block, 3);
  EXPECT_EQ(block, nullptr);

  EXPECT_EQ(Data(3).legalTexts, nullptr);
  ASSERT_NE(Data(3).legalNumbers, nullptr);
  // The values were given as 3, 1; the set compares equal whatever the order of entry.
  EXPECT_EQ(*Data(3).legalNumbers, (LegalNumberSet{1, 3}));
  EXPECT_EQ(Data(4).legalNumbers, nullptr);
  ASSERT_NE(Data(4).legalTexts, nullptr);
  EXPECT_EQ(Data(4).legalTexts->size(), 2u);
  EXPECT_EQ(Data(6).legalNumbers, nullptr);  // cleared: the source had none
  EXPECT_EQ(worksheet_->mCanUndoWorksheet(), MTRUE);
}

TEST_F(ColumnValueListsTest, ValueOrderBlockCarriesTheKindAndBothKindsOfOrder) {
  const char* texts[] = {"lo", "hi"};
  const double numbers[] = {9};
  Data(1).mSetTextOrder(texts, 2, MFALSE);
  Data(2).orderKind = 1;                       // worksheet order: no map
  Data(3).mSetNumberOrder(nullptr, 0, MFALSE);  // an empty given order
  // Every target starts with a number order, so each has something to lose: C4 to a text order, C5
  // to no map at all, C6 to an empty map.
  for (INT4 c = 4; c <= 6; ++c) Data(c).mSetNumberOrder(numbers, 1, MFALSE);
  const INT4 from[] = {1, 2, 3}, to[] = {4, 5, 6};

  MHANDLE block = mFGetRCValueOrder(3, from);
  ASSERT_NE(block, nullptr);
  mFSetRCValueOrder(block, 3, to);
  mFFreeRCValueOrder(block, 3);
  EXPECT_EQ(block, nullptr);

  EXPECT_EQ(TextOrder(4), (std::vector<std::string>{"lo", "hi"}));
  EXPECT_EQ(mGetColOrderKind(4), 2);
  EXPECT_EQ(Data(5).numberOrder, nullptr);
  EXPECT_EQ(Data(5).textOrder, nullptr);
  EXPECT_EQ(mGetColOrderKind(5), 1);
  // An empty given order is still an order: the map exists and the kind is 2, unlike C5, which has
  // no map and kind 1.
  ASSERT_NE(Data(6).numberOrder, nullptr);
  EXPECT_TRUE(Data(6).numberOrder->empty());
  EXPECT_EQ(mGetColOrderKind(6), 2);
  EXPECT_EQ(mFSameColOrder(1, 4), MTRUE);
}

TEST_F(ColumnValueListsTest, AZeroHandleAssertsInEverySetAndFree) {
  struct Case {
    const char* expression;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*call)();
  };
  const Case cases[] = {
      {"hFormat != NULL", [] { const INT4 c[] = {1}; mFSetRCFormat(nullptr, 1, c); }},
      {"hFormat != NULL", [] { MHANDLE h = nullptr; mFFreeRCFormat(h, 1); }},
      {"hLValues != NULL", [] { const INT4 c[] = {1}; mFSetRCLegalValues(nullptr, 1, c); }},
      {"hLValues != NULL", [] { MHANDLE h = nullptr; mFFreeRCLegalValues(h, 1); }},
      {"hOValues != NULL", [] { const INT4 c[] = {1}; mFSetRCValueOrder(nullptr, 1, c); }},
      {"hOValues != NULL", [] { MHANDLE h = nullptr; mFFreeRCValueOrder(h, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    // A new recorder for each case makes the count of one apply to that call alone.
    qvxtest::PromptRecorder prompts;
    c.call();
    ASSERT_EQ(prompts.count(), 1u);
    EXPECT_NE(prompts.last().text.find(c.expression), std::string::npos);
    EXPECT_NE(prompts.last().text.find("FormatAccess"), std::string::npos);
  }
  // The set calls above named column 1, yet none of them made it.
  EXPECT_EQ(mRCExists(VT_COL, 1), MFALSE);
}

// The set and free entries stay within the records the block was made with.
TEST_F(ColumnValueListsTest, AnOverstatedCountStaysWithinTheBlock) {
  const char* texts[] = {"a"};
  Data(1).mSetTextOrder(texts, 1, MFALSE);
  const INT4 from[] = {1}, to[] = {2, 3, 4};
  mSetUndoEnabled(MFALSE);  // no snapshot: the only block made here is the test's
  qvxtest::AllocTracker tracker;
  MHANDLE block = mFGetRCValueOrder(1, from);
  // Three targets are claimed for a block of one record: C2 receives the order, and the entries
  // for C3 and C4 are passed over.
  mFSetRCValueOrder(block, 3, to);
  mFFreeRCValueOrder(block, 3);
  EXPECT_EQ(TextOrder(2), std::vector<std::string>{"a"});
  EXPECT_EQ(mRCExists(VT_COL, 3), MFALSE);
  EXPECT_EQ(tracker.LiveBlocks(), 0u);
}

// --------------------------------------------------------------------- value orders

TEST_F(ColumnValueListsTest, RanksAndOrderKind) {
  EXPECT_EQ(mGetColNumberRank(1, 5), kBig);  // no number order
  // The text must be a writable array, since the rank lookup trims its argument in place.
  char none[] = "a";
  EXPECT_EQ(mGetColTextRank(1, none), kBig);
  EXPECT_EQ(mFIsColOrderKind0(1), MTRUE);

  // A repeated value keeps its first place and the repeat is dropped, so 5 has rank 1 and 3 has
  // rank 2.
  const double numbers[] = {5, 3, 5};
  mSetColNumberOrder(1, numbers, 3);
  EXPECT_EQ(mHasColNumberOrder(1), MTRUE);
  EXPECT_EQ(mHasColTextOrder(1), MFALSE);
  EXPECT_EQ(NumberOrder(1), (std::vector<double>{5, 3}));
  EXPECT_EQ(mGetColNumberRank(1, 3), 2);
  EXPECT_EQ(mGetColNumberRank(1, 4), kBig);

  // The second "b" takes no rank: b is 1, a is 2 and c is 3, not 4.
  const char* texts[] = {"b", "a", "b", "c"};
  mSetColTextOrder(2, texts, 4);
  char padded[] = "  c  ";
  EXPECT_EQ(mGetColTextRank(2, padded), 3);
  EXPECT_STREQ(padded, "c");  // justified and trimmed in place
  // The field has no terminator. Only its five characters count, which trim to "a"; reading on to
  // the X would give a text that is not in the order.
  char field[6] = {' ', 'a', ' ', ' ', ' ', 'X'};  // a field of 5, then something else
  EXPECT_EQ(mFGetColTextRank(2, FSTRING{field, 5}, 5), 2);
  EXPECT_EQ(field[1], 'a');  // the field itself is left alone
  EXPECT_EQ(mFHasColTextOrder(2), MTRUE);

  mSetColOrderKind(3, 1);
  EXPECT_EQ(mFIsColOrderKind1(3), MTRUE);
  EXPECT_EQ(mFIsColOrderKind0(3), MFALSE);
  // Clearing removes the map and also puts the kind back to 0.
  mFClearColOrder(2);
  EXPECT_EQ(mHasColTextOrder(2), MFALSE);
  EXPECT_EQ(mGetColOrderKind(2), 0);
  EXPECT_EQ(mRCExists(VT_COL, 9), MFALSE);  // readers made nothing
  EXPECT_EQ(mGetColOrderKind(9), 0);
}

TEST_F(ColumnValueListsTest, CompareAndCopyByColumn) {
  const char* texts[] = {"low", "high"};
  mSetColTextOrder(1, texts, 2);
  EXPECT_EQ(mFSameColOrder(1, 2), MFALSE);
  mFCopyColValueOrder(1, 2);  // source, destination
  EXPECT_EQ(TextOrder(2), (std::vector<std::string>{"low", "high"}));
  EXPECT_EQ(mFSameColOrder(1, 2), MTRUE);
  EXPECT_EQ(mFSameColOrder(8, 9), MTRUE);  // neither exists: both alphabetical
}

// Width 12, three rows: the order is exactly the three row texts.
TEST_F(ColumnValueListsTest, OrderFromAnotherColumnsRows) {
  Texts(2, {"twelve chars", "b", "a"});
  // Format kind 0 is needed for the texts to be taken; the same column under kind 4 is refused
  // further down.
  mSetRCFormatType(VT_COL, 2, 0);
  ASSERT_EQ(mGetRCTextWidth(VT_COL, 2), 12);
  mFSetColOrderFromCol(1, 2);
  EXPECT_EQ(TextOrder(1), (std::vector<std::string>{"twelve chars", "b", "a"}));

  // The repeated 4 is dropped, leaving 4, 2, and this number order takes the place of the text
  // order C1 had until now.
  MakeColumn(3, {4, 2, 4});
  mFSetColOrderFromCol(1, 3);  // C1 holds no text
  EXPECT_EQ(NumberOrder(1), (std::vector<double>{4, 2}));
  EXPECT_EQ(mHasColTextOrder(1), MFALSE);

  // A text column without the text format, or numbers into a text column: nothing.
  mSetRCFormatType(VT_COL, 2, 4);
  mFSetColOrderFromCol(1, 2);
  // A refused call leaves the earlier order of the target as it was.
  EXPECT_EQ(NumberOrder(1), (std::vector<double>{4, 2}));
  mFSetColOrderFromCol(2, 3);
  EXPECT_EQ(mHasColNumberOrder(2), MFALSE);
}

}  // namespace
