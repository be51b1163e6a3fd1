// The grid's geometry from fixed metrics: rows 20 pixels high, row labels 60 pixels
// wide, 7 pixels a character and a margin of 3, so that a column of the standard
// 8 characters is 8 * 7 + 2 * 3 + 2 = 64 pixels wide. Every expected value is worked
// out by hand from the layout rules.
#include <gtest/gtest.h>

#include "compute/tests/work_area_test_support.h"
#include "dataedit/GridLayout.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/FormatAccess.h"

namespace gridlayout_test {

class GridLayoutTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    DE& de = *mCurrentDE();
    de.i4RowHeight = 20;
    de.i2RowLabelWidth = 60;
    de.i4CharWidth = 7;
    de.i4CellMarginX = 3;
    de.i4TopRow = 1;
    de.i4LeftCol = 1;
    ASSERT_EQ(mGetRCWidth(VT_COL, 1), 8);
  }
  static const DE& State() { return mReadCurrentDE(); }
  static void Layout(INT4 width, INT4 height) {
    mDEComputeRectangles(DERect{0, 0, width, height});
    mDELayoutGrid();
  }
};

TEST_F(GridLayoutTest, AnEmptyWorksheetInA500By300Window) {
  Layout(500, 300);
  const DE& de = State();
  EXPECT_EQ(de.i4LastRow, -1);
  EXPECT_EQ(de.i4FullRowSlots, 15);
  EXPECT_EQ(de.i4RowSlots, 15);
  // 15 + 1 - 3 = 13 rows; 13 + 15 - 3 = 25 rows spanned; maximum 25 - 15 + 3.
  EXPECT_EQ(de.i4VScrollRows, 25);
  EXPECT_EQ(de.i4VScrollScale, 1);
  EXPECT_EQ(de.i4VScrollPos, 1);
  EXPECT_EQ(de.i4VScrollMax, 13);
  // 60 + 7 * 64 = 508 passes 500: 7 slots wholly visible (row labels included), 8 in all.
  EXPECT_EQ(de.i4FullColSlots, 7);
  EXPECT_EQ(de.i4ColSlots, 8);
  EXPECT_EQ(de.slotCols[0].right, 60);
  EXPECT_EQ(de.slotCols[7].col, 7);
  EXPECT_EQ(de.slotCols[7].right, 508);
  EXPECT_EQ(de.i4HScrollPos, 1);
  EXPECT_EQ(de.i4HScrollMax, 6);
  EXPECT_EQ(de.rcCells.left, 60);
  EXPECT_EQ(de.rcCells.top, 40);
  EXPECT_EQ(de.rcNamesAndCells.top, 20);
  EXPECT_EQ(de.rcRowLabels.right, 60);
  EXPECT_EQ(de.rcColLabels.bottom, 20);
  EXPECT_EQ(mDESlotOfCol(3), 3);
  EXPECT_EQ(mDESlotOfCol(8), -1);
  EXPECT_EQ(mDESlotOfRow(0), 1);
  EXPECT_EQ(mDESlotOfRow(13), 14);
  EXPECT_EQ(mDESlotOfRow(14), -1);
  const DERect inner = mDECellRect(2, 1, MTRUE, MFALSE, MFALSE);
  EXPECT_EQ(inner.left, 63);
  EXPECT_EQ(inner.right, 120);
  EXPECT_EQ(mDECellRect(15, 1, MFALSE, MFALSE, MFALSE).right, 0);
}

// From column 1000 the window fills from the right: columns 995 to 1000 take
// 60 + 6 * 64 = 444 pixels and column 994 would not fit in the 56 left.
TEST_F(GridLayoutTest, ColumnThousandFillsTheWindowFromTheRight) {
  mSetLeftCol(1000);
  Layout(500, 300);
  const DE& de = State();
  EXPECT_EQ(de.i4LeftCol, 995);
  EXPECT_EQ(de.i4FullColSlots, 7);
  EXPECT_EQ(de.i4ColSlots, 7);
  EXPECT_EQ(de.slotCols[1].col, 995);
  EXPECT_EQ(de.slotCols[6].col, 1000);
  EXPECT_EQ(de.slotCols[6].right, 444);
  EXPECT_EQ(de.i4HScrollMax, 1000);
}

TEST_F(GridLayoutTest, ANarrowWindowShowsOnePartlyVisibleColumn) {
  Layout(80, 300);
  const DE& de = State();
  EXPECT_EQ(de.i4FullColSlots, 1);
  EXPECT_EQ(de.i4ColSlots, 2);
  EXPECT_EQ(de.slotCols[1].col, 1);
  EXPECT_EQ(de.i4HScrollMax, 2);  // one position wider than the single one
}

TEST_F(GridLayoutTest, AtMostFiftyNineColumnsAreLaidOut) {
  mCurrentDE()->i4CharWidth = 1;
  mCurrentDE()->i4CellMarginX = 0;  // (8 + 2) = 10 pixels a column
  Layout(2000, 300);
  const DE& de = State();
  EXPECT_EQ(de.i4FullColSlots, 60);
  EXPECT_EQ(de.i4ColSlots, 60);
  EXPECT_EQ(de.slotCols[59].col, 59);
  EXPECT_EQ(de.slotCols[59].right, 60 + 59 * 10);
}

// 100000 rows + 15 - 3 = 100012 rows spanned; 100012 >> 15 = 3, so 4 rows a unit.
TEST_F(GridLayoutTest, AHundredThousandRowsScrollFourRowsAUnit) {
  mDEComputeRectangles(DERect{0, 0, 500, 300});
  mSetLastRow(100000);
  mDELayoutFromExtent();
  const DE& de = State();
  EXPECT_EQ(de.i4VScrollRows, 100012);
  EXPECT_EQ(de.i4VScrollScale, 4);
  EXPECT_EQ(de.i4VScrollPos, 1);
  EXPECT_EQ(de.i4VScrollMax, (100012 - 15 + 4 + 2) / 4);
}

TEST_F(GridLayoutTest, TheCompressedDisplayHidesEmptyColumnsUpToTheLastInUse) {
  for (INT4 c : {1, 5, 9}) {
    MakeColumn(c, {1.0});
    mColumnEmptied(c);  // marked as holding data
  }
  mSetIsCompressed(MTRUE);
  Layout(500, 300);
  const DE& de = State();
  EXPECT_EQ(de.i4LastCol, 9);
  EXPECT_EQ(de.i4ColsInUse, 3);
  const INT4 shown[] = {1, 5, 9, 10, 11, 12, 13};
  for (INT4 i = 0; i < 7; ++i) EXPECT_EQ(de.slotCols[i + 1].col, shown[i]) << "slot " << i + 1;
  INT4 column = 1, count = 2;
  mDEStepCols(column, count);
  EXPECT_EQ(column, 9);
  EXPECT_EQ(count, 2);
  column = 5;
  count = -3;
  mDEStepCols(column, count);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(count, -1);
  column = 7;
  mDECompressedCol(column);
  EXPECT_EQ(column, 5);
}

}  // namespace gridlayout_test
