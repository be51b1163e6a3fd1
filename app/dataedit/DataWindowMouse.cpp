// The Data window's mouse, scroll-bar and size handlers: hit tests, clicks and drags
// on cells, row labels, column labels and column borders, the scroll bars' codes
// (see DataWindow.h).
#define QVX_MODULE "DataWindowMouse"

#include <algorithm>

#include "compute/VariableAccess.h"
#include "dataedit/CellEdits.h"
#include "dataedit/DataWindow.h"
#include "dataedit/GridLayout.h"
#include "qvxbase.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/DataEditorCells.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kWidestColumn = 80;  // characters

// The thumb drag shared by both scroll bars and all Data windows.
struct ThumbDrag {
  bool running = false;
  INT4 start = 0;
};
ThumbDrag& Thumb() {
  static ThumbDrag drag;
  return drag;
}

bool Inside(const DERect& r, INT4 x, INT4 y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

INT4 RowOfSlot(const DE& de, INT4 slot) { return slot == 1 ? 0 : de.i4TopRow + slot - 2; }

INT4 FirstColumnOfRows(const DE& de) { return de.bIsCompressed && de.i4FirstCol > 0 ? de.i4FirstCol : 1; }

// After a drag: a block that is one cell is no longer extended, and the active cell
// is pulled into the selection.
void ClampActive() {
  DE* de = mCurrentDE();
  if (!de) return;
  if (de->i4AnchorCol == de->i4CornerCol && de->i4AnchorRow == de->i4CornerRow && !de->bBlockingByRows &&
      !de->bBlockingByCols)
    de->bBlockExtended = MFALSE;
  mDEClampActiveToSelection(MFALSE);
}

// The press on a row label (byRows) or a column label: without Shift, or while the
// selection is not made of whole rows (columns) yet, the selection starts at
// (startCol, startRow); it becomes whole rows (columns) and extends to the cell
// (toCol, toRow). False when the start was refused.
bool StartWhole(WPARAM keys, bool byRows, INT4 startCol, INT4 startRow, INT4 toCol, INT4 toRow) {
  const DE* de = mCurrentDE();
  const bool extending = (keys & MK_SHIFT) && (byRows ? de->bBlockingByRows : de->bBlockingByCols);
  // A new selection starts at the label's row (column) without moving the active
  // cell, which the release pulls into the selection.
  if (!extending && !mDESelectFrom(startCol, startRow)) return false;
  // The selection becomes whole rows (columns) before it extends, so the extension
  // alone sees no change of kind: the change from the state before is repainted,
  // which lights the labels (headings).
  const DE before = *mCurrentDE();
  (byRows ? mCurrentDE()->bBlockingByRows : mCurrentDE()->bBlockingByCols) = MTRUE;
  mDEExtendTo(toCol, toRow);
  mDERepaintSelectionChange(before.i4AnchorCol, before.i4AnchorRow, before.i4CornerCol, before.i4CornerRow,
                            before.bBlockingByRows, before.bBlockingByCols);
  return true;
}

}  // namespace

void mDEDragLoopRun(HWND window, void (*step)(void*, POINT, MBOOL), void* context) {
  SetCapture(window);
  // The loop ends on the button's release, on Escape and when the capture is lost
  // (another window took it, or the window went away): a lost capture never sends
  // the release here.
  MSG msg{};
  while (GetCapture() == window && GetMessageA(&msg, nullptr, 0, 0)) {
    if (msg.message == WM_LBUTTONUP || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)) break;
    if (msg.message == WM_CAPTURECHANGED) break;
    if (msg.message == WM_MOUSEMOVE && msg.hwnd == window) {
      POINT p{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
      step(context, p, (msg.wParam & MK_SHIFT) ? MTRUE : MFALSE);
      UpdateWindow(window);
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (GetCapture() == window) ReleaseCapture();
}

void mDEHitTest(INT4 x, INT4 y, INT4& colSlot, INT4& rowSlot) {
  const DE& de = mReadCurrentDE();
  colSlot = rowSlot = -1;
  if (!Inside(de.rcClient, x, y) || de.i4RowHeight <= 0) return;
  rowSlot = y / de.i4RowHeight;
  for (INT4 i = 0; i < de.i4ColSlots; ++i)
    if (x < de.slotCols[i].right) {
      colSlot = i;
      return;
    }
}

MBOOL mDEColumnBorderHit(INT4 x, INT4 y, INT4& colSlot, RECT& zone) {
  const DE& de = mReadCurrentDE();
  const INT4 bottom = std::min(2 * de.i4RowHeight, de.rcClient.bottom);
  for (INT4 s = 1; s < de.i4FullColSlots; ++s) {
    const INT4 line = de.slotCols[s].right - 1;
    RECT r{std::max(line - 2, de.rcCells.left), de.rcClient.top, std::min(line + 3, de.rcClient.right), bottom};
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
      colSlot = s;
      zone = r;
      return MTRUE;
    }
  }
  colSlot = -1;
  return MFALSE;
}

void mDEMouseCells(WPARAM keys, INT4 x, INT4 y) {
  HWND window = static_cast<HWND>(mCGetCurrentWorksheetHandle());
  INT4 cs = 0, rs = 0;
  mDEHitTest(x, y, cs, rs);
  const DE& de = mReadCurrentDE();
  if (cs < 1 || rs < 1) return;
  const INT4 column = de.slotCols[cs].col, row = RowOfSlot(de, rs);
  if (!(keys & MK_SHIFT)) {
    if (DE* d = mCurrentDE()) d->bCollapseOnMove = MTRUE;
    if (!mDEGoToCell(column, row)) return;
  } else if (!mDEExtendTo(column, row)) {
    return;
  }
  mDEDragLoop(window, [](POINT p, MBOOL) {
    const DE& d = mReadCurrentDE();
    INT4 c = 0, r = 0;
    if (Inside(d.rcNamesAndCells, p.x, p.y)) {
      mDEHitTest(p.x, p.y, c, r);
      if (c >= 1 && r >= 1) mDEExtendTo(d.slotCols[c].col, RowOfSlot(d, r));
      return;
    }
    if (p.y < d.rcNamesAndCells.top) mDEExtendStep(MFALSE, MTRUE, MFALSE, MTRUE);
    else if (p.y >= d.rcNamesAndCells.bottom) mDEExtendStep(MFALSE, MFALSE, MFALSE, MTRUE);
    if (p.x < d.rcNamesAndCells.left) mDEExtendStep(MTRUE, MTRUE, MFALSE, MTRUE);
    else if (p.x >= d.rcNamesAndCells.right) mDEExtendStep(MTRUE, MFALSE, MFALSE, MTRUE);
  });
  ClampActive();
}

void mDEMouseRowLabels(WPARAM keys, INT4 x, INT4 y) {
  HWND window = static_cast<HWND>(mCGetCurrentWorksheetHandle());
  INT4 cs = 0, rs = 0;
  mDEHitTest(x, y, cs, rs);
  DE* de = mCurrentDE();
  if (!de || rs < 2) return;
  const INT4 row = RowOfSlot(*de, rs);
  if (!StartWhole(keys, true, FirstColumnOfRows(*de), row, kDEMaxColumns, row)) return;
  mDEDragLoop(window, [](POINT p, MBOOL) {
    const DE& d = mReadCurrentDE();
    if (p.y < d.rcRowLabels.top) {
      mDEExtendTo(kDEMaxColumns, std::max<INT4>(d.i4CornerRow - 1, 1));
    } else if (p.y >= d.rcRowLabels.bottom) {
      mDEExtendTo(kDEMaxColumns, d.i4CornerRow + 1);
    } else {
      INT4 c = 0, r = 0;
      mDEHitTest(std::max<INT4>(p.x, 0), p.y, c, r);
      if (r >= 2) mDEExtendTo(kDEMaxColumns, RowOfSlot(d, r));
    }
  });
  ClampActive();
}

void mDEMouseColLabels(WPARAM keys, INT4 x, INT4 y) {
  HWND window = static_cast<HWND>(mCGetCurrentWorksheetHandle());
  INT4 cs = 0, rs = 0;
  mDEHitTest(x, y, cs, rs);
  DE* de = mCurrentDE();
  if (!de || cs < 1) return;
  const INT4 column = de->slotCols[cs].col;
  if (!StartWhole(keys, false, column, 0, column, kDEMaxRows)) return;
  mDEDragLoop(window, [](POINT p, MBOOL) {
    const DE& d = mReadCurrentDE();
    INT4 c = 0, r = 0;
    if (p.x < d.rcRightOfRowLabels.left) {
      INT4 col = d.i4CornerCol, one = -1;
      mDEStepCols(col, one);
      mDEExtendTo(col, kDEMaxRows);
    } else if (p.x >= d.rcClient.right) {
      INT4 col = d.i4CornerCol, one = 1;
      mDEStepCols(col, one);
      mDEExtendTo(col, kDEMaxRows);
    } else {
      mDEHitTest(p.x, std::clamp<INT4>(p.y, 0, d.rcClient.bottom - 1), c, r);
      if (c >= 1) mDEExtendTo(d.slotCols[c].col, kDEMaxRows);
    }
  });
  ClampActive();
}

void mDEDragColumnBorder(INT4 colSlot) {
  HWND window = static_cast<HWND>(mCGetCurrentWorksheetHandle());
  const DE& de = mReadCurrentDE();
  if (colSlot < 1 || colSlot >= de.i4ColSlots) return;
  const INT4 column = de.slotCols[colSlot].col, left = de.slotCols[colSlot - 1].right;
  struct Drag {
    INT4 column, left;
  } drag{column, left};
  mDEDragLoop(window, [&drag](POINT p, MBOOL) {
    const DE& d = mReadCurrentDE();
    const INT4 pixels = std::max<INT4>(p.x - drag.left - 2 * d.i4CellMarginX - 2, d.i4CharWidth);
    const INT4 chars = std::clamp<INT4>(pixels / std::max<INT4>(d.i4CharWidth, 1), 1, kWidestColumn);
    if (chars != mGetRCWidth(VT_COL, drag.column)) mDESetColumnWidth(drag.column, chars, MTRUE);
  });
}

void mDEOnSize(HWND window, INT4, INT4) {
  mDERelayout(MTRUE);
  InvalidateRect(window, nullptr, TRUE);
}

void mDEOnLeftButton(HWND, INT4 x, INT4 y, WPARAM keys) {
  const DE& de = mReadCurrentDE();
  if (!Inside(de.rcClient, x, y)) return;
  INT4 border = 0;
  RECT zone{};
  if (mDEColumnBorderHit(x, y, border, zone)) return mDEDragColumnBorder(border);
  INT4 cs = 0, rs = 0;
  mDEHitTest(x, y, cs, rs);
  const bool shift = (keys & MK_SHIFT) != 0;
  const bool byRows = de.bBlockingByRows && shift && rs != 0;
  const bool byCols = !byRows && de.bBlockingByCols && shift && cs != 0;
  if (cs == 0 && (rs == 0 || rs == 1)) {
    if (DE* d = mCurrentDE()) {
      d->i4EntryDirection = d->i4EntryDirection == 1 ? 0 : 1;
      const DERect c = mDECellRect(1, 0, MFALSE, MFALSE, MFALSE);
      RECT rc{c.left, c.top, c.right, c.bottom};
      InvalidateRect(static_cast<HWND>(mCGetCurrentWorksheetHandle()), &rc, TRUE);
    }
  } else if (rs == 0 || byCols) {
    mDEMouseColLabels(keys, x, y);
  } else if (cs == 0 || byRows) {
    mDEMouseRowLabels(keys, x, y);
  } else if (cs >= 1 && cs < de.i4ColSlots && rs >= 1) {
    mDEMouseCells(keys, x, y);
  }
}

void mDEOnSetCursor(HWND, INT4 x, INT4 y) {
  const DE& de = mReadCurrentDE();
  DERect area = de.rcClient;
  area.right = std::min(area.right, de.slotCols[std::max(de.i4ColSlots - 1, 0)].right);
  if (!Inside(area, x, y)) {
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));
    return;
  }
  INT4 slot = 0;
  RECT zone{};
  SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(mDEColumnBorderHit(x, y, slot, zone) ? 32644 : 32515)));
}

void mDEScrollStep(UINT message, INT4 code) {
  const DE& de = mReadCurrentDE();
  INT4 column = de.i4LeftCol, row = de.i4TopRow;
  const INT4 page = std::max<INT4>(de.i4FullRowSlots - 3, 1);
  if (message == WM_VSCROLL) {
    row += code == 0 ? -1 : code == 1 ? 1 : code == 2 ? -page : page;
  } else {
    INT4 steps = code == 0 || code == 2 ? -1 : 1;
    INT4 one = column;
    mDEStepCols(one, steps);
    if (code <= 1) {
      column = one;
    } else if (code == 2) {
      const INT4 target = mDEPageLeftCol(column);
      column = target < column ? target : one;
    } else {
      const INT4 lastSlot = de.i4FullColSlots >= 2 ? de.i4FullColSlots - 1 : de.i4ColSlots - 1;
      const INT4 target = de.slotCols[std::max<INT4>(lastSlot, 1)].col;
      column = target > column ? target : one;
    }
  }
  mDEScrollTo(column, row);
}

void mDEOnScroll(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message != WM_HSCROLL && message != WM_VSCROLL) {
    mAssert("MFALSE", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  const INT4 code = LOWORD(wParam), position = static_cast<short>(HIWORD(wParam));
  ThumbDrag& thumb = Thumb();
  if (code >= 0 && code <= 3) return mDEScrollStep(message, code);
  if (code == SB_THUMBTRACK) {
    if (!thumb.running) thumb = ThumbDrag{true, position};
    return;
  }
  if (code != SB_THUMBPOSITION) return;
  const bool moved = !thumb.running || position != thumb.start;
  const INT4 start = thumb.running ? thumb.start : 0;
  thumb = ThumbDrag{};
  if (!moved) return;
  const DE& de = mReadCurrentDE();
  if (message == WM_HSCROLL) {
    INT4 column = de.i4LeftCol;
    if (de.bIsCompressed) {
      INT4 steps = position - (start ? start : de.i4HScrollPos);
      mDEStepCols(column, steps);
    } else {
      column = position;
    }
    mDEScrollTo(column, de.i4TopRow);
  } else {
    INT4 row = position;
    // A scaled bar's lowest position is row 1 (scale x 1 would skip the first rows).
    if (de.i4VScrollScale > 1) row = position <= 1 ? 1 : de.i4VScrollScale * position;
    mDEScrollTo(de.i4LeftCol, row);
  }
}
