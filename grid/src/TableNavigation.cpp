// The table's focus and active column, moves of the active cell across rows and
// columns, clicks, and the set-focus and active-cell queries.
#include <windows.h>

#include "TableObjects.h"

// Moves the active cell and passes focus to the columns, doing nothing before initialisation.
// mNavigate sends a code either to the row moves or to the left and right moves; the latter change
// column through mActivate and, at the table's edge, call mNavigate again for the row step. Row
// moves that scroll are repeated in every column to keep the rows aligned. The entry points that
// change something end with mUpdate.
INT4 mTableWidget::mSetFocus() {
  // Focus arriving before initialisation has no column to go to.
  if (!initialised || !active) return 0;
  const INT4 result = active->mSetFocus();
  mUpdate();
  return result;
}

// The active member stays set, so a later mSetFocus returns to the same column.
INT4 mTableWidget::mKillFocus() {
  if (!initialised || !active) return 0;
  const INT4 result = active->mKillFocus();
  mUpdate();
  return result;
}

// The old column must give up focus before the new one takes it. A refusal by either returns 0 and
// leaves active as it was.
INT4 mTableWidget::mActivate(mTableColumn* column) {
  if (!column || !column->mCanTakeFocus()) return 0;
  if (active && !active->mKillFocus()) return 0;
  if (!column->mSetFocus()) return 0;
  active = column;
  return 1;
}

void mTableWidget::mNavigateRows(INT4 code) {
  // A move within the shown rows concerns the active column alone.
  if (!active->mMoveScrolls(code)) {
    active->mNavigate(code, 0);
  } else {
    // Every column moves, so that all keep the same top row.
    const INT4 row = active->mGetActiveVisibleRow();
    // The other columns first take over the active visible row, so that each mNavigate below
    // starts from the same cell.
    for (INT4 j = 0; j < mCreatedColumnCt(); ++j)
      if (columns[j] != active) columns[j]->mSetActiveVisibleRow(row);
    for (INT4 j = 0; j < mCreatedColumnCt(); ++j) columns[j]->mNavigate(code, 0);
  }
  // Column 0 can speak for the table because the columns share one top row.
  if (scrollBar) SetScrollPos(scrollBar, SB_CTL, columns[0]->topRow, TRUE);
}

void mTableWidget::mNavigateRight() {
  INT4 next = active->index + 1;
  while (next < mCreatedColumnCt() && !columns[next]->mCanTakeFocus()) ++next;
  // Read before mActivate, which replaces active.
  const INT4 row = active->mGetActiveVisibleRow();
  if (next < mCreatedColumnCt()) {
    mActivate(columns[next]);
    columns[next]->mSetActiveVisibleRow(row);
    return;
  }
  // Past the last column the move wraps to the first one that takes focus, possibly the same
  // column.
  INT4 first = 0;
  while (first < mCreatedColumnCt() && !columns[first]->mCanTakeFocus()) ++first;
  if (!mTableCheck(first < mGetVisibleColumnCt(), "iActCol < mGetVisibleColumnCt()")) return;
  const INT4 dataRow = active->mGetActiveRow();
  mActivate(columns[first]);
  columns[first]->mSetActiveVisibleRow(row);
  // With 5 rows, data row 3 goes down to 4, while row 4 gives 5 < 5, which is false, and wraps to
  // the top.
  mNavigate(dataRow + 1 < active->rowCount ? TBLNAV_DOWN : TBLNAV_HOME);
}

void mTableWidget::mNavigateLeft() {
  INT4 previous = active->index - 1;
  while (previous >= 0 && !columns[previous]->mCanTakeFocus()) --previous;
  const INT4 row = active->mGetActiveVisibleRow();
  if (previous >= 0) {
    if (mActivate(columns[previous])) columns[previous]->mSetActiveVisibleRow(row);
    return;
  }
  INT4 last = mCreatedColumnCt() - 1;
  while (last >= 0 && !columns[last]->mCanTakeFocus()) --last;
  if (!mTableCheck(last >= 0, "iActCol >= 0")) return;
  const INT4 dataRow = active->mGetActiveRow();
  mActivate(columns[last]);
  columns[last]->mSetActiveVisibleRow(row);
  // Data row 0 gives -1, so the move wraps to the end; any later row goes up by one.
  mNavigate(dataRow - 1 < 0 ? TBLNAV_END : TBLNAV_UP);
}

void mTableWidget::mNavigate(INT4 code) {
  if (!initialised || !active) return;
  switch (code) {
    case TBLNAV_UP:
    case TBLNAV_DOWN:
    case TBLNAV_PAGEUP:
    case TBLNAV_PAGEDOWN:
    case TBLNAV_HOME:
    case TBLNAV_END: mNavigateRows(code); break;
    case TBLNAV_RIGHT: mNavigateRight(); break;
    case TBLNAV_LEFT: mNavigateLeft(); break;
    default: break;
  }
  mUpdate();
}

INT4 mTableWidget::mOnClick(INT4 x, INT4 y, INT4 doubleClick) {
  const POINT point{x, y};
  if (!initialised || !PtInRect(&rect, point)) return 0;
  // The walk places the rectangles before they are tested and stops at the first hit. A label
  // starts at y 2 and is a full row high, so it reaches 2 pixels into its column; testing the
  // column first gives it those pixels.
  mWalk(width, [&](mTableEditColumn& column, mTableButton& label) {
    if (PtInRect(&column.rect, point)) {
      column.mOnClick(x, y, doubleClick);
      return true;
    }
    if (PtInRect(&label.rect, point)) {
      label.mOnClick(x, y, doubleClick);
      return true;
    }
    return false;
  });
  mUpdate();
  return 1;
}

INT4 mTableWidget::mSetFocusCell(INT4 column, INT4 row) {
  if (!initialised || !mColumn(column)) return 0;
  // Every column goes to the row, not just the one to be activated, so that their rows stay
  // aligned.
  for (INT4 j = 0; j < mCreatedColumnCt(); ++j) columns[j]->mNavigate(TBLNAV_GOTOROW, row);
  mActivate(columns[column]);
  mUpdate();
  return 1;
}

INT4 mTableWidget::mGetActiveCell(TABLECELL* cell) {
  if (!initialised) return 0;
  for (INT4 j = 0; j < mCreatedColumnCt(); ++j) {
    const INT4 row = columns[j]->mGetActiveRow();
    if (row < 0) continue;
    // A null cell only asks whether there is an active row.
    if (cell) *cell = TABLECELL{j, row};
    return 1;
  }
  return 0;
}
