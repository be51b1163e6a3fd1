// Saving a text column that lives in the work area for Undo keeps its rows.
#include <gtest/gtest.h>

#include <string>

#include "compute/ColumnStorage.h"
#include "compute/ColumnValueLists.h"
#include "compute/WorkText.h"
#include "compute/tests/work_area_test_support.h"

namespace {

class UndoTextColumnTest : public worktest::WorkAreaTest {
 protected:
  static std::string Row(INT4 row) {
    char text[9] = {};
    TXTGET(row, 1, 8, FSTRING{text, 8}, Work());
    return std::string(text, 8);
  }
};

TEST_F(UndoTextColumnTest, AValueOrderChangeSavesTheColumnWithoutTouchingItsRows) {
  TXTALC(3, 8, 1, Work());
  const char* rows[] = {"alpha   ", "beta    ", "gamma   "};
  for (INT4 r = 1; r <= 3; ++r) TXTPUT(r, 1, 8, FSTRING{const_cast<char*>(rows[r - 1]), 8}, Work());
  worksheet_->mDiscardUndoSnapshot();
  const char* order[] = {"gamma", "alpha", "beta"};
  mSetColTextOrder(1, order, 3);  // saves the column for Undo first
  mFClearColOrder(1);
  for (INT4 r = 1; r <= 3; ++r) EXPECT_EQ(Row(r), rows[r - 1]) << r;
}

}  // namespace
