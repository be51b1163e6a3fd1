// The sort of a design's rows: every column of the design's length moves with the
// key, columns of another length and the excluded ones stay as they are.
#include <gtest/gtest.h>

#include "compute/WorkText.h"
#include "compute/tests/work_area_test_support.h"
#include "doe/design/FactorLevels.h"
#include "doe/dialogs/DesignSort.h"

namespace designsort_test {

class DesignSort : public worktest::WorkAreaTest {};

TEST_F(DesignSort, RowsFollowTheKeyExceptExcludedAndOtherLengths) {
  MakeColumn(1, {3, 1, 2});  // standard order
  MakeColumn(2, {1, 2, 3});  // run order
  MakeColumn(3, {30, 10, 20});
  TXTALC(3, 2, 4, Work());
  const char* rows[] = {"cc", "aa", "bb"};
  for (INT4 r = 0; r < 3; ++r) TXTPUT(r + 1, 4, 2, FSTRING{const_cast<char*>(rows[r]), 2}, Work());
  MakeColumn(5, {7, 8});      // another length
  MakeColumn(6, {9, 8, 7});   // excluded
  DSGSORT(Work(), 3, 1, {6});
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{2, 3, 1}));
  EXPECT_EQ(ColumnValues(3), (std::vector<double>{10, 20, 30}));
  EXPECT_EQ(mDOEColumnTexts(4), (std::vector<std::string>{"aa", "bb", "cc"}));
  EXPECT_EQ(ColumnValues(5), (std::vector<double>{7, 8}));
  EXPECT_EQ(ColumnValues(6), (std::vector<double>{9, 8, 7}));
  DSGSORT(Work(), 3, 2, {6});  // back into run order
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{3, 1, 2}));
  EXPECT_EQ(ColumnValues(3), (std::vector<double>{30, 10, 20}));
  EXPECT_EQ(mDOEColumnTexts(4), (std::vector<std::string>{"cc", "aa", "bb"}));
}

}  // namespace designsort_test
