// The table: initialisation from the caller's TABLEINIT, layout, painting, the
// vertical scroll bar and row scrolling.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "TableObjects.h"

namespace {

// Builds the table from the caller's record, lays its columns side by side, paints them and
// scrolls their rows. mSetBounds has to come before mInit, because automatic sizes are worked out
// from the table's width and height. Until mInit has set initialised, updating, scrolling and
// placing the scroll bar do nothing, and painting only fills the background. Painting, updating
// and invalidating all go through mWalk, which positions the columns as it visits them, while
// scrolling gives the addressed columns one common top row.
constexpr INT4 kScrollBarId = 2;

// Lines with a one-pixel pen of the colour through the points, from the first one
// when move is set, else from the current position.
void Lines(HDC dc, COLORREF colour, bool move, std::initializer_list<POINT> points) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ previous = SelectObject(dc, pen);
  bool first = move;
  for (const POINT& p : points) {
    if (first)
      MoveToEx(dc, p.x, p.y, nullptr);
    else
      LineTo(dc, p.x, p.y);
    first = false;
  }
  // The pen must be out of the device context before it can be deleted.
  SelectObject(dc, previous);
  DeleteObject(pen);
}

// The sunken frame drawn round the table: shadow and light outside, black and
// button face one pixel inside.
void DrawSunkenFrame(HDC dc, RECT r) {
  const COLORREF light = mGetWindowsVersion(nullptr, nullptr) == WINVER_WIN95 ? GetSysColor(COLOR_BTNHIGHLIGHT)
                                                                              : RGB(255, 255, 255);
  // LineTo leaves out its end point. The next call, with move false, starts at that corner and
  // draws the missing pixel.
  Lines(dc, GetSysColor(COLOR_BTNSHADOW), true, {{r.left, r.bottom}, {r.left, r.top}, {r.right - 1, r.top}});
  Lines(dc, light, false, {{r.right - 1, r.bottom}, {r.left, r.bottom}});
  // The inner frame lies one pixel further in: {0, 0, 199, 95} becomes {1, 1, 198, 94}.
  InflateRect(&r, -1, -1);
  Lines(dc, RGB(0, 0, 0), true, {{r.left, r.bottom}, {r.left, r.top}, {r.right - 1, r.top}});
  Lines(dc, GetSysColor(COLOR_BTNFACE), false, {{r.right - 1, r.bottom}, {r.left, r.bottom}});
}

}  // namespace

mTableWidget::~mTableWidget() { mDestroyColumns(); }

void mTableWidget::mDestroyColumns() {
  // The slots are set to null so that the arrays can be filled again and a second call deletes
  // nothing twice.
  for (auto*& column : columns) delete column, column = nullptr;
  for (auto*& label : labels) delete label, label = nullptr;
  // It points at one of the columns just deleted.
  active = nullptr;
}

// A negative count gives 0, so loops over the columns stay within the array whatever the record
// held.
INT4 mTableWidget::mCreatedColumnCt() const { return std::clamp(init.iVisibleColumnCt, 0, kTableColumnCapacity); }

// With 5 columns of which 3 are visible this is 3; with 2 and 3 it is 2.
INT4 mTableWidget::mAddressedColumnCt() const { return std::clamp(init.iColumnCt, 0, mCreatedColumnCt()); }

mTableEditColumn* mTableWidget::mColumn(INT4 column) const {
  return column >= 0 && column < mCreatedColumnCt() ? columns[column] : nullptr;
}

// One visible row is taken by the labels. With 10 rows and 5 visible, 4 data rows show and the
// last top row is 10 - 5 + 1 = 6, which shows rows 6 to 9. A table that fits gives 0.
INT4 mTableWidget::mMaxTopRow() const { return std::max(init.iRowCt - init.iVisibleRowCt + 1, 0); }

void mTableWidget::mSetBounds(INT4 top, INT4 left, INT4 newWidth, INT4 newHeight) {
  rect = RECT{left, top, left + newWidth, top + newHeight};
  // One less than the rectangle: a new width of 200 gives 199 here and a client width of 195.
  width = newWidth - 1;
  height = newHeight;
}

INT4 mTableWidget::mInit(HWND tableWin, const TABLEINIT* record) {
  tableWindow = window = tableWin;
  if (!mTableCheck(record && record->iSizeOfStructure > 0, "pTableInit->iSizeOfStructure > 0")) return 0;
  TABLEINIT copy{};
  // A shorter record leaves the remaining fields zero, which for the sizes means automatic; a
  // longer one is cut to the known structure.
  std::memcpy(&copy, record, std::min<size_t>(static_cast<size_t>(record->iSizeOfStructure), sizeof copy));
  // A count of 24 is kept, while either count above 24 sets both to 23.
  if (copy.iColumnCt > kTableColumnCapacity) copy.iColumnCt = copy.iVisibleColumnCt = kTableColumnCapacity - 1;
  if (copy.iVisibleColumnCt > kTableColumnCapacity) copy.iColumnCt = copy.iVisibleColumnCt = kTableColumnCapacity - 1;
  // An automatic size divides by the visible counts: a count below 1 is refused.
  if (copy.iRowHeight <= 0 && !mTableCheck(copy.iVisibleRowCt > 0, "pTableInit->iVisibleRowCt > 0")) return 0;
  if (copy.iColumnWidth <= 0 && !mTableCheck(copy.iVisibleColumnCt > 0, "pTableInit->iVisibleColumnCt > 0"))
    return 0;
  // The old columns go only after the checks, so a refused record leaves the previous table in
  // place.
  mDestroyColumns();
  initialised = 0;
  init = copy;
  for (INT4 j = 0; j < mCreatedColumnCt(); ++j) {
    columns[j] = new (std::nothrow) mTableEditColumn;
    labels[j] = new (std::nothrow) mTableButton;
    if (!columns[j] || !labels[j]) {
      mDestroyColumns();
      // With zero counts no loop reaches the emptied slots.
      init.iColumnCt = init.iVisibleColumnCt = 0;
      return 0;
    }
  }
  mTableCheck(mGetClientHeight() > 0, "mGetClientHeight() > 0");
  mTableCheck(mGetClientWidth() > 0, "mGetClientWidth() > 0");
  // The row height must be settled first, since the column height is built from it. With a height
  // of 100 and 5 visible rows it is 96 / 5 = 19, and the columns get 4 * 19 = 76.
  if (init.iRowHeight <= 0) init.iRowHeight = mGetClientHeight() / init.iVisibleRowCt;
  if (init.iColumnHeight <= 0) init.iColumnHeight = (init.iVisibleRowCt - 1) * init.iRowHeight;
  // The scroll bar's width is taken off before dividing. With a client width of 195, 3 columns and
  // no scroll bar, each gets 65.
  if (init.iColumnWidth <= 0)
    init.iColumnWidth =
        (mGetClientWidth() - (mNeedsScrollBar() ? GetSystemMetrics(SM_CXVSCROLL) : 0)) / init.iVisibleColumnCt;
  for (INT4 j = 0; j < mCreatedColumnCt(); ++j) {
    mTableEditColumn& column = *columns[j];
    column.index = j;
    column.window = tableWindow;
    column.width = init.iColumnWidth;
    column.height = init.iColumnHeight;
    column.rowCount = init.iRowCt;
    // The label row is not a data row.
    column.visibleRowCount = init.iVisibleRowCt - 1;
    column.dirty = 1;
    mTableButton& label = *labels[j];
    label.index = j;
    label.window = tableWindow;
    // One pixel wider than the column, so each label overlaps the start of the next.
    label.width = init.iColumnWidth + 1;
    label.height = init.iRowHeight;
  }
  // A table taller than its window is painted clipped; it is reported here, once,
  // and never from inside painting, where a box would repaint under itself.
  mTableCheck(init.iVisibleRowCt * init.iRowHeight <= height, "iRc <= iWindowH");
  // This is null when the record asked for no visible columns, so users of active have to test it.
  active = columns[0];
  initialised = 1;
  // Must follow the setting of initialised, without which it returns at once.
  mPlaceScrollBar();
  return 1;
}

void mTableWidget::mUpdate() {
  if (!initialised) return;
  // The walk ends at the first column that would pass the right edge, so columns beyond it are not
  // updated.
  mWalk(width, [](mTableEditColumn& column, mTableButton& label) {
    column.mUpdate();
    label.mUpdate();
    return false;
  });
  mPlaceScrollBar();
}

void mTableWidget::mInvalidate() {
  InvalidateRect(window, &rect, TRUE);
  if (initialised) {
    mWalk(width, [](mTableEditColumn& column, mTableButton& label) {
      column.mInvalidate();
      label.mInvalidate();
      return false;
    });
  }
  dirty = 0;
}

void mTableWidget::mPaint(HDC dc, const RECT& area) {
  FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  if (!initialised) return;
  // The columns and labels are painted with this font. It is a stock object and needs no deleting,
  // but the previous font must be put back.
  HGDIOBJ previousFont = SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
  mWalk(area.right, [dc](mTableEditColumn& column, mTableButton& label) {
    column.mPaint(dc, column.rect);
    label.mPaint(dc, label.rect);
    return false;
  });
  // The 4 is the two-pixel frame on both sides. Every created column counts, even one the walk
  // left out for lack of room: 3 columns of 65 without a scroll bar give 199.
  INT4 frameWidth = 4 + (mNeedsScrollBar() ? GetSystemMetrics(SM_CXVSCROLL) : 0);
  for (INT4 j = 0; j < mCreatedColumnCt(); ++j) frameWidth += columns[j]->width;
  DrawSunkenFrame(dc, RECT{0, 0, frameWidth, init.iVisibleRowCt * init.iRowHeight});
  SelectObject(dc, previousFont);
}

void mTableWidget::mPlaceScrollBar() {
  if (!initialised || !mNeedsScrollBar()) return;
  // Created on first need; later calls only move and show it, which keeps its position. If
  // creation fails, the next call tries again.
  if (!scrollBar) {
    scrollBar = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT | SBS_RIGHTALIGN, 0, 0, 0, 0,
                                tableWindow, reinterpret_cast<HMENU>(kScrollBarId), mTableModuleInstance(), nullptr);
    if (!scrollBar) return;
    SetScrollRange(scrollBar, SB_CTL, 0, mMaxTopRow(), FALSE);
    SetScrollPos(scrollBar, SB_CTL, 0, TRUE);
  }
  const INT4 w = GetSystemMetrics(SM_CXVSCROLL);
  // With a client width of 195 and a bar of 17, it starts at x 180 and ends at 197.
  MoveWindow(scrollBar, mGetClientWidth() - w + 2, 2, w, mGetClientHeight() - 5, TRUE);
  ShowWindow(scrollBar, SW_SHOW);
  UpdateWindow(scrollBar);
}

void mTableWidget::mOnVScroll(INT4 code, INT4 thumb) {
  // Without columns, columns[0] below would be null.
  if (!initialised || mAddressedColumnCt() == 0) return;
  const INT4 top = columns[0]->topRow;
  const INT4 last = mMaxTopRow();
  const INT4 position = scrollBar ? GetScrollPos(scrollBar, SB_CTL) : 0;
  INT4 newTop;
  INT4 newPosition;
  switch (code) {
    case SB_LINEUP:
      if (top <= 0) return;
      // A line step moves the bar from its own position; the other codes set the bar and the top
      // row to the same value.
      newTop = top - 1, newPosition = position - 1;
      break;
    case SB_LINEDOWN:
      if (top >= last) return;
      newTop = top + 1, newPosition = position + 1;
      break;
    case SB_PAGEUP:
      if (top <= 0) return;
      // A page is one row less than the data rows shown, so one row stays in view. With 5 visible
      // rows the step is 3: top row 4 goes to 1, and 2 stops at 0.
      newTop = newPosition = std::max(top - (init.iVisibleRowCt - 2), 0);
      break;
    case SB_PAGEDOWN:
      if (top >= last) return;
      newTop = newPosition = std::min(top + (init.iVisibleRowCt - 2), last);
      break;
    case SB_THUMBPOSITION: newTop = newPosition = thumb; break;
    case SB_TOP: newTop = newPosition = 0; break;
    case SB_BOTTOM: newTop = newPosition = last; break;
    // SB_THUMBTRACK ends up here, so dragging scrolls nothing until the thumb is released.
    default: return;
  }
  for (INT4 j = 0; j < mAddressedColumnCt(); ++j) columns[j]->mSetTopRow(newTop);
  if (scrollBar) SetScrollPos(scrollBar, SB_CTL, newPosition, TRUE);
  mInvalidate();
  mUpdate();
}
