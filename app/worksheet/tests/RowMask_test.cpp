// The row mask of the current subset: built from integer and double indicators, the
// consecutive block it records, rows past its length, counts of selected rows, and
// one mask per worksheet acted on through the current worksheet. Expected values are
// worked out by hand from the indicators.
#include <gtest/gtest.h>

#include <vector>

#include "worksheet/CurrentWorksheet.h"
#include "worksheet/RowMask.h"
#include "worksheet/tests/worksheet_test_support.h"
#include "missing_test_support.h"

namespace {

using qvxtest::kMissing;

std::vector<INT4> Selecting(INT4 n, std::initializer_list<INT4> rows) {
  std::vector<INT4> indicators(static_cast<size_t>(n), 0);
  for (INT4 r : rows) indicators[static_cast<size_t>(r - 1)] = 1;
  return indicators;
}

TEST(RowMaskTest, RecordsTheBlockOnlyWhenTheSelectedRowsAreConsecutive) {
  struct Case {
    const char* name;
    std::vector<INT4> indicators;
    INT4 first, last;
  };
  const Case cases[] = {
      {"rows 3 to 5 of 10", Selecting(10, {3, 4, 5}), 3, 5},
      {"rows 3 to 10 of 10", Selecting(10, {3, 4, 5, 6, 7, 8, 9, 10}), 3, 10},
      {"rows 1 and 3", Selecting(10, {1, 3}), 0, 0},
      {"no row", Selecting(10, {}), 0, 0},
      {"a block, then a gap, then one more", Selecting(40, {2, 3, 4, 39}), 0, 0},
      {"row 33 alone, in the second word", Selecting(40, {33}), 33, 33},
  };
  for (const Case& c : cases) {
    RowMask mask;
    ASSERT_EQ(mRowMaskBuild(mask, static_cast<INT4>(c.indicators.size()), c.indicators.data()), MTRUE) << c.name;
    EXPECT_EQ(mask.firstSelected, c.first) << c.name;
    EXPECT_EQ(mask.lastSelected, c.last) << c.name;
    EXPECT_EQ(mask.rows, static_cast<INT4>(c.indicators.size())) << c.name;
    for (INT4 r = 1; r <= mask.rows; ++r)
      EXPECT_EQ(mRowMaskSelects(mask, r), c.indicators[static_cast<size_t>(r - 1)] != 0) << c.name << " row " << r;
  }
}

TEST(RowMaskTest, HoldsOneWordForEveryThirtyTwoRows) {
  for (const auto& [n, words] : std::vector<std::pair<INT4, size_t>>{{1, 1}, {32, 1}, {33, 2}, {64, 2}, {65, 3}}) {
    RowMask mask;
    const std::vector<INT4> indicators(static_cast<size_t>(n), 1);
    mRowMaskBuild(mask, n, indicators.data());
    EXPECT_EQ(mask.bits.size(), words) << n;
  }
}

TEST(RowMaskTest, DoubleIndicatorsSelectEveryValueThatIsNotZero) {
  const std::vector<double> indicators = {0.0, 1.0, kMissing, -2.0};
  RowMask mask;
  mRowMaskBuild(mask, 4, indicators.data());
  EXPECT_FALSE(mRowMaskSelects(mask, 1));
  EXPECT_TRUE(mRowMaskSelects(mask, 2));
  EXPECT_TRUE(mRowMaskSelects(mask, 3));  // the missing value is not 0
  EXPECT_TRUE(mRowMaskSelects(mask, 4));
  EXPECT_EQ(mask.firstSelected, 2);
  EXPECT_EQ(mask.lastSelected, 4);
}

TEST(RowMaskTest, RowsPastTheMaskCountAsSelected) {
  // Rows 2, 5 and 7 of 10 unselected.
  std::vector<INT4> indicators(10, 1);
  for (INT4 r : {2, 5, 7}) indicators[static_cast<size_t>(r - 1)] = 0;
  RowMask mask;
  mRowMaskBuild(mask, 10, indicators.data());
  EXPECT_TRUE(mRowMaskSelects(mask, 11));
  EXPECT_TRUE(mRowMaskSelects(mask, 1000));
  EXPECT_EQ(mRowMaskCountOf(mask, 15), 12);  // 15 less the 3 unselected among rows 1 to 10
  EXPECT_EQ(mRowMaskCountOf(mask, 5), 3);    // rows 2 and 5 out of 1 to 5
  EXPECT_EQ(mRowMaskCountOf(mask, 0), 0);

  // Across whole words: every third row of 100 unselected (rows 3, 6, ..., 99).
  std::vector<INT4> many(100, 1);
  for (INT4 r = 3; r <= 99; r += 3) many[static_cast<size_t>(r - 1)] = 0;
  mRowMaskBuild(mask, 100, many.data());
  EXPECT_EQ(mRowMaskCountOf(mask, 100), 67);
  EXPECT_EQ(mRowMaskCountOf(mask, 64), 43);  // 21 of rows 1 to 64 are multiples of 3
  EXPECT_EQ(mRowMaskCountOf(RowMask{}, 7), 7);  // no mask: every row
}

class CurrentRowMaskTest : public wstest::WorksheetTest {};

TEST_F(CurrentRowMaskTest, EachWorksheetKeepsItsOwnMask) {
  Worksheet* first = Open();
  const MHWND firstHandle = mCGetCurrentWorksheetHandle();
  const std::vector<double> indicators = {1, 0, 1};
  INT4 status = 0;
  mRowMaskFromColumn(indicators.data(), 3, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(mRowMaskTest(2), MFALSE);
  EXPECT_EQ(mRowMaskCount(5), 4);

  Worksheet* second = Open();  // now current, with an empty mask
  EXPECT_EQ(second->rowMask.rows, 0);
  EXPECT_EQ(mRowMaskTest(2), MTRUE);
  EXPECT_EQ(mRowMaskCount(5), 5);
  EXPECT_EQ(first->rowMask.rows, 3);

  ASSERT_EQ(mCMakeWorksheetCurrent(firstHandle), MTRUE);
  EXPECT_EQ(mRowMaskTest(2), MFALSE);
  mRowMaskClear(status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(mRowMaskTest(2), MTRUE);
  EXPECT_EQ(first->rowMask.rows, 0);
  EXPECT_TRUE(first->rowMask.bits.empty());
}

}  // namespace
