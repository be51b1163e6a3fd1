// The Data window's grid geometry (see GridLayout.h).
#define QVX_MODULE "GridLayout"

#include "dataedit/GridLayout.h"

#include <algorithm>

#include "compute/VariableAccess.h"
#include "dataedit/CellEdits.h"
#include "qvxbase.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"

namespace {

// Turns pixel metrics, the left column and the top row into slots, rectangles and scroll ranges.
// mDEComputeRectangles has to run before a layout, since the layout reads the client rectangle and
// row slot counts it stores. A layout then goes in a fixed order: the vertical range, the fitting
// of columns, which sets the slot counts and may move the left column, the slot table built from
// both, and last the horizontal range, which reads that table. Steps between columns go through
// mDEStepCols, so hidden columns take no slot.
INT4 RowHeight(const DE& de) { return std::max(de.i4RowHeight, 1); }

// A column one displayed step to the right; false at column 1000.
bool StepRight(INT4& column) {
  INT4 count = 1;
  mDEStepCols(column, count);
  // mDEStepCols writes back the number of steps made, so 0 means that there was no displayed
  // column to go to.
  return count != 0;
}
bool StepLeft(INT4& column) {
  INT4 count = -1;
  mDEStepCols(column, count);
  return count != 0;
}

void SetSlotCounts(DE& de, INT4 full, INT4 all) {
  de.i4FullColSlots = full;
  de.i4ColSlots = all;
}

// Fits the columns from the left column: the counts of wholly and partly visible
// slots; the left column moves back while columns left of it fill the space right
// of column 1000.
void FitColumns(DE& de) {
  const INT4 right = de.rcClient.right;
  for (;;) {
    INT4 column = de.i4LeftCol;
    INT4 x = de.i2RowLabelWidth;
    bool restart = false;
    for (INT4 i = 1; i < kDEColumnSlots; ++i) {
      x += mDEColPixelWidth(column);
      // The counts include slot 0. With labels 50 wide and columns of 100, a right edge of 300 is
      // passed in slot 3, giving 3 whole slots and 4 in all; a right edge of 250 is met exactly in
      // slot 2, giving 3 and 3.
      if (x >= right) return SetSlotCounts(de, x > right ? i : i + 1, i + 1);
      if (StepRight(column)) continue;
      INT4 previous = de.i4LeftCol;
      // Column 1000 is on screen with room to spare. The column before the left one is brought in
      // only if it fits that room completely, and the count starts again; each restart moves left,
      // so the loop ends.
      if (!StepLeft(previous) || mDEColPixelWidth(previous) > right - x) return SetSlotCounts(de, i + 1, i + 1);
      de.i4LeftCol = previous;
      restart = true;
      break;
    }
    if (!restart) return SetSlotCounts(de, kDEColumnSlots, kDEColumnSlots);
  }
}

void FillSlots(DE& de) {
  de.slotCols[0] = DESlot{-1, de.i2RowLabelWidth};
  INT4 column = de.i4LeftCol;
  for (INT4 i = 1; i < de.i4ColSlots; ++i) {
    de.slotCols[i] = DESlot{column, de.slotCols[i - 1].right + mDEColPixelWidth(column)};
    // With no further column to show, both counts are cut to the slots filled so far, so that old
    // entries behind them are not used.
    if (!StepRight(column)) {
      de.i4ColSlots = std::min(de.i4ColSlots, i + 1);
      de.i4FullColSlots = std::min(de.i4FullColSlots, i + 1);
      break;
    }
  }
}

void VerticalRange(DE& de) {
  // The last wholly visible slot shows row i4TopRow + i4FullRowSlots - 3, so the range covers what
  // is on screen even beyond the data.
  const INT4 rows = std::max(de.i4FullRowSlots + de.i4TopRow - 3, de.i4LastRow);
  de.i4VScrollRows = rows + de.i4FullRowSlots - 3;
  // The scale is 1 up to 32767 rows and grows by one with every further 32768: 40018 gives 2.
  const INT4 scale = (de.i4VScrollRows >> 15) + 1;
  de.i4VScrollScale = scale;
  if (scale > 1) {
    de.i4VScrollPos = (de.i4TopRow + scale - 1) / scale;
    // This equals the row count divided by the scale, rounded up: 40001 rows at scale 2 give
    // 20001. The position is rounded up in the same way, so top row 5 gives 3.
    de.i4VScrollMax = (de.i4VScrollRows - de.i4FullRowSlots + scale + 2) / scale;
  } else {
    de.i4VScrollPos = de.i4TopRow;
    de.i4VScrollMax = de.i4VScrollRows - de.i4FullRowSlots + 3;
  }
}

// The number of displayed columns from `from` up to `to`, both included.
INT4 DisplayedBetween(INT4 from, INT4 to) {
  INT4 n = 0;
  for (INT4 c = from; c <= to; ++c)
    if (!mDEIsColHidden(c)) ++n;
  return n;
}

void HorizontalRange(DE& de) {
  // When not even one column is wholly visible, the partly visible one is used.
  const INT4 lastSlot = de.i4FullColSlots > 1 ? de.i4FullColSlots - 1 : de.i4ColSlots - 1;
  if (de.bIsCompressed) {
    de.i4HScrollPos = 1 + DisplayedBetween(1, de.i4LeftCol - 1);
    const INT4 m = std::max(de.slotCols[lastSlot].col, de.i4LastCol);
    de.i4HScrollMax = de.i4ColsInUse;
    if (de.i4LastCol > m) de.i4HScrollMax -= DisplayedBetween(m, de.i4LastCol - 1);
    // Columns past the last in use are never hidden, so each adds one: with 7 in use, the last at
    // 10 and column 14 on screen, the maximum is 11.
    if (de.i4LastCol < m) de.i4HScrollMax = m + de.i4ColsInUse - de.i4LastCol;
  } else {
    de.i4HScrollPos = de.i4LeftCol;
    const INT4 n = de.i4FullColSlots > 1 ? de.i4FullColSlots : de.i4ColSlots;
    // The slot count includes the label slot: with 8 slots and left column 5, slots 1 to 7 show
    // columns 5 to 11, and 8 + 5 - 2 is 11.
    de.i4HScrollMax = std::max(n + de.i4HScrollPos - 2, de.i4LastCol);
  }
  const INT4 fullSlot = std::max(de.i4FullColSlots - 1, 0);
  // Leaves one more step to the right as long as column 1000 is not yet wholly in view.
  if (de.i4HScrollMax == de.i4HScrollPos && de.slotCols[fullSlot].col != kDEMaxColumns) ++de.i4HScrollMax;
}

}  // namespace

INT4 mDEPixelWidth(INT4 characters, INT4 charWidth, INT4 margin) {
  // Clearing the low bit rounds down, and the 2 added before it keeps at least one pixel beyond
  // text and margins for the grid line: 9 characters of 7 with margin 3 give 71, made 70, where 69
  // are needed.
  return (characters * charWidth + 2 * margin + 2) & ~1;
}

INT4 mDEColPixelWidth(INT4 column) {
  const DE& de = mReadCurrentDE();
  return mDEPixelWidth(mGetRCWidth(VT_COL, column), de.i4CharWidth, de.i4CellMarginX);
}

MBOOL mDEIsColHidden(INT4 column) { return mReadCurrentDE().bIsCompressed && mDEIsColUnused(column) ? MTRUE : MFALSE; }

MBOOL mDEIsColUnused(INT4 column) {
  const DE& de = mReadCurrentDE();
  // A last column of -1 means that none is in use, so none counts as unused.
  if (de.i4LastCol == -1 || column > de.i4LastCol) return MFALSE;
  const bool hasData = mGetRCHasData(VT_COL, column) || mGetRCRowCt(VT_COL, column) > 0;
  return !mIsRCNamed(VT_COL, column) && !hasData ? MTRUE : MFALSE;
}

void mDEStepCols(INT4& column, INT4& count) {
  const INT4 direction = count < 0 ? -1 : 1;
  const INT4 wanted = count < 0 ? -count : count;
  INT4 made = 0;
  while (made < wanted) {
    INT4 next = column + direction;
    while (next >= 1 && next <= kDEMaxColumns && mDEIsColHidden(next)) next += direction;
    // Stopping here leaves column at the last displayed one reached: 5 steps from 999 end at 1000
    // with a count of 1. Hidden columns cost no step, so with 4 and 5 hidden, 2 steps from 3 end
    // at 7.
    if (next < 1 || next > kDEMaxColumns) break;
    column = next;
    ++made;
  }
  count = made * direction;
}

INT4 mDESlotOfCol(INT4 column) {
  const DE& de = mReadCurrentDE();
  for (INT4 i = 1; i < de.i4ColSlots && i < kDEColumnSlots; ++i)
    if (de.slotCols[i].col == column) return i;
  return -1;
}

INT4 mDESlotOfRow(INT4 row) {
  const DE& de = mReadCurrentDE();
  if (row == 0) return 1;
  // Two row slots are headings: with top row 11 and 22 slots, rows 11 to 30 are on screen, the
  // last partly visible one included.
  if (row < de.i4TopRow || row >= de.i4TopRow + de.i4RowSlots - 2) return -1;
  return row - de.i4TopRow + 2;
}

DERect mDECellRect(INT4 rowSlot, INT4 colSlot, MBOOL inner, MBOOL clip, MBOOL noShrink) {
  const DE& de = mReadCurrentDE();
  if (rowSlot < 0 || colSlot < 0 || rowSlot >= de.i4RowSlots || colSlot >= de.i4ColSlots ||
      colSlot >= kDEColumnSlots)
    return DERect{0, 0, 0, 0};
  DERect r{colSlot ? de.slotCols[colSlot - 1].right : 0, rowSlot * de.i4RowHeight, de.slotCols[colSlot].right,
           (rowSlot + 1) * de.i4RowHeight};
  if (inner) {
    // The extra pixel at the right and bottom is the grid line, which is taken off before the
    // margins.
    r = DERect{r.left + de.i4CellMarginX, r.top + de.i4CellMarginY, r.right - 1 - de.i4CellMarginX,
               r.bottom - 1 - de.i4CellMarginY};
  } else if (!noShrink) {
    --r.right;
    --r.bottom;
  }
  if (clip) {
    r = DERect{std::max(r.left, de.rcClient.left), std::max(r.top, de.rcClient.top),
               std::min(r.right, de.rcClient.right), std::min(r.bottom, de.rcClient.bottom)};
    // Rectangles that do not overlap would come out with crossed edges, so they are replaced by
    // the empty one.
    if (r.left >= r.right || r.top >= r.bottom) r = DERect{0, 0, 0, 0};
  }
  return r;
}

INT4 mDEPageLeftCol(INT4 column) {
  const DE& de = mReadCurrentDE();
  const INT4 width = de.rcCells.right - de.rcCells.left;
  INT4 left = column;
  // The column's own width is counted without a test, so a column wider than the window still
  // gives itself.
  INT4 used = mDEColPixelWidth(column);
  for (INT4 previous = left; StepLeft(previous);) {
    used += mDEColPixelWidth(previous);
    if (used > width) break;
    left = previous;
  }
  return left;
}

void mDECompressedCol(INT4& column) {
  if (!mReadCurrentDE().bIsCompressed) mAssert("mGetIsCompressed( )", QVX_MODULE, __LINE__, MFALSE, 0);
  if (column < 1) mAssert("col >= 1", QVX_MODULE, __LINE__, MFALSE, 0);
  // Tested again after the assertions, so a column below 1 is left unchanged should mAssert
  // return.
  if (column < 1 || !mDEIsColHidden(column)) return;
  INT4 left = column;
  if (StepLeft(left)) {
    column = left;
    return;
  }
  StepRight(column);
}

void mDEComputeRectangles(const DERect& client) {
  DE* state = mCurrentDE();
  if (!state) return;
  DE& de = *state;
  // RowHeight gives at least 1, which keeps the divisions below from dividing by zero.
  const INT4 row = RowHeight(de);
  de.rcClient = client;
  de.rcRightOfRowLabels = DERect{client.left + de.i2RowLabelWidth, client.top, client.right, client.bottom};
  de.rcCells = DERect{de.rcRightOfRowLabels.left, client.top + 2 * row, client.right, client.bottom};
  de.rcNamesAndCells = DERect{de.rcCells.left, de.rcCells.top - row, client.right, client.bottom};
  de.rcRowLabels = DERect{0, 2 * row, de.i2RowLabelWidth, client.bottom};
  de.rcColLabels = DERect{de.i2RowLabelWidth, 0, client.right, row};
  const INT4 height = client.bottom - client.top;
  de.i4FullRowSlots = height / row;
  // Rounded up to count a partly visible row: a height of 105 with rows of 20 gives 5 full slots
  // and 6 in all.
  de.i4RowSlots = (height + row - 1) / row;
}

void mDELayoutGrid() {
  if (!mCurrentDE()) return;
  // The refresh comes first because both scroll ranges depend on the last row and column in use.
  mDERefreshDataExtent(MFALSE);
  mDELayoutFromExtent();
}

void mDELayoutFromExtent() {
  DE* state = mCurrentDE();
  if (!state) return;
  DE& de = *state;
  VerticalRange(de);
  FitColumns(de);
  FillSlots(de);
  HorizontalRange(de);
}
