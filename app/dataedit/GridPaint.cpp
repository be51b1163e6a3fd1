// Painting the Data window's grid: grid lines, headings, row labels with brushing
// marks, the names row, the entry-direction arrow and the cells, and the measuring
// that widens columns whose contents did not fit (see DataWindow.h).
#define QVX_MODULE "GridPaint"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "dataedit/CellEdits.h"
#include "dataedit/DataWindow.h"
#include "dataedit/GridLayout.h"
#include "graph/elements/GraphElementServices.h"
#include "qvxbase.h"
#include "worksheet/CurrentVariables.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/DataEditorCells.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"

namespace {

// Paints the part of the grid that needs it and, while painting, finds columns that are too
// narrow. mDEOnPaint turns the update rectangle into a range of column and row slots and hands it
// to the drawing routines, which limit it to the slots they cover and take their rectangles from
// mDECellRect. A name or value that does not fit a column allowed to widen leaves a pending width
// and raises bAutoWidthPending. mDEApplyPendingWidths later makes those widths real, lays the grid
// out again and repaints, so it must run after a paint and not within one.
RECT Win(const DERect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// Selects a GDI object into the device context for the lifetime of the object.
class Selected {
 public:
  // A null object selects nothing and restores nothing, which lets TextWidth measure in the font
  // already selected.
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), old_(object ? SelectObject(dc, object) : nullptr) {}
  ~Selected() {
    if (old_) SelectObject(dc_, old_);
  }
  // A copy would restore the old object a second time, so copying is ruled out.
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

bool InUse(const DE& de, INT4 slot) { return slot >= 1 && slot < de.i4ColSlots; }

bool IsMacroColumn(INT4 column) { return mIsMacroVar(VT_COL, column) || mIsMacroLocalVar(VT_COL, column); }

INT4 TextWidth(HDC dc, HFONT font, const char* text) {
  Selected keep(dc, font);
  SIZE size{};
  GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
  return size.cx;
}

void FillCell(HDC dc, const DERect& cell, bool highlighted) {
  // The last pixel column and row are left out because the grid lines lie there. Callers therefore
  // pass the rectangle with the line pixels included.
  RECT rc{cell.left, cell.top, cell.right - 1, cell.bottom - 1};
  FillRect(dc, &rc, GetSysColorBrush(highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW));
}

// alignment -1 left, 0 centred, 1 right.
void DrawCellText(HDC dc, const char* text, const DERect& r, INT4 alignment, bool highlighted, bool centreV) {
  const DE& de = mReadCurrentDE();
  const INT4 length = static_cast<INT4>(std::strlen(text));
  SIZE size{};
  GetTextExtentPoint32A(dc, text, length, &size);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  INT4 x = r.left;
  switch (alignment) {
    case -1: break;
    case 0: x = r.left + (r.right - r.left - size.cx) / 2; break;
    case 1: x = r.right - size.cx; break;
    default: mAssert("MFALSE", QVX_MODULE, __LINE__, MFALSE, 0);
  }
  // Centred or right-aligned text that is too wide would start left of its room; 60 pixels centred
  // in 40 would start 10 too early. It starts at the left edge instead, so its beginning stays
  // readable.
  x = std::max(x, r.left);
  const INT4 y = centreV ? r.top + (r.bottom - r.top - tm.tmHeight) / 2 : r.top;
  RECT clip = Win(r);
  const RECT client = Win(de.rcClient);
  // Cells in partly visible slots reach beyond the client area, so the text is clipped to both.
  IntersectRect(&clip, &clip, &client);
  const COLORREF oldText = highlighted ? SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT)) : 0;
  const COLORREF oldBack = highlighted ? SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT)) : 0;
  // The opaque option also fills the clipped rectangle with the background colour, which is why
  // the highlight colours are set for both text and background.
  ExtTextOutA(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &clip, text, static_cast<UINT>(length), nullptr);
  if (highlighted) {
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
  }
}

// A fixed-width column's text cut to its width, ending in ">>".
void CutToWidth(HDC dc, char* text, INT4 column) {
  // The limit is the column's character count times the character width, without the margins.
  mDECutTextToWidth(dc, text, mGetRCWidth(VT_COL, column) * mReadCurrentDE().i4CharWidth);
}

void DrawBrushMark(HDC dc, bool highlighted, const DERect& r) {
  const COLORREF colour = GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HBRUSH brush = CreateSolidBrush(colour);
  {
    // The inner block ends the selection before the pen and brush are deleted; GDI objects must
    // not be deleted while they are selected.
    Selected p(dc, pen), b(dc, brush);
    // The circle takes about the middle third of the row: a height of 19 gives d 6 and a diameter
    // of 7.
    const INT4 h = r.bottom - r.top, d = h / 3;
    Ellipse(dc, r.left + 4, r.top + d, r.left + 4 + (h - 2 * d), r.bottom - d);
  }
  DeleteObject(pen);
  DeleteObject(brush);
}

}  // namespace

void mDEColumnHeading(INT4 column, char* buffer, INT4 size) {
  // The text format is tested first, so it decides the suffix before date/time is considered.
  const char* suffix = mIsRCTextFormat(VT_COL, column) ? "-T" : mIsRCDateTime(VT_COL, column) ? "-D" : "";
  std::snprintf(buffer, static_cast<size_t>(size), "%c%ld%s", mGetColumnAbbr(), static_cast<long>(column), suffix);
}

MBOOL mDEIsCellHighlighted(INT4 column, INT4 row) {
  const DE& de = mReadCurrentDE();
  if (!de.bWindowActive || !de.bBlockExtended) return MFALSE;
  // The active cell stays plain even inside an extended block.
  if (de.bIsCellActive && column == de.i4ActiveCol && row == de.i4ActiveRow) return MFALSE;
  // A block of whole rows ignores the column and a block of whole columns ignores the row; with
  // both flags set, every cell but the active one is in the block.
  const bool colIn = de.bBlockingByRows || (column >= std::min(de.i4AnchorCol, de.i4CornerCol) &&
                                            column <= std::max(de.i4AnchorCol, de.i4CornerCol));
  const bool rowIn = de.bBlockingByCols || (row >= std::min(de.i4AnchorRow, de.i4CornerRow) &&
                                            row <= std::max(de.i4AnchorRow, de.i4CornerRow));
  return colIn && rowIn ? MTRUE : MFALSE;
}

INT4 mDECharsForPixels(INT4 pixels, INT4 charWidth, INT4 margin, INT4 columnPixels) {
  if (charWidth <= 0) return 0;
  // The pixels the column has left over beyond whole characters. With characters of 7, margin 3
  // and a column of 64 this is 57 % 7, or 1.
  const INT4 spare = (columnPixels - (2 * margin + 1)) % charWidth;
  const INT4 q = pixels / charWidth, r = pixels % charWidth;
  if (r == 0) return q;
  // The remainder needs another character only when the spare pixels cannot hold it: with 1 spare,
  // 71 pixels give 10 characters and 72 give 11.
  return spare < r ? q + 1 : q;
}

void mDECutTextToWidth(HDC dc, char* text, INT4 pixels) {
  // Room for the two marks is set aside first, measured in the font now selected in the device
  // context.
  INT4 remaining = pixels - 2 * TextWidth(dc, nullptr, ">");
  INT4 counted = 0;
  const INT4 length = static_cast<INT4>(std::strlen(text));
  while (counted < length && remaining > 0) {
    char one[2] = {text[counted], '\0'};
    remaining -= TextWidth(dc, nullptr, one);
    if (remaining > 0) ++counted;
  }
  // With 70 pixels and 7 for each character, 56 remain after the marks, 7 characters are counted
  // and 8 kept, the last two overwritten: six characters and ">>". The text is changed in place
  // and never grows; an empty text stays empty.
  INT4 keep = std::min(counted + 1, length);
  if (keep >= 2) {
    text[keep - 2] = '>';
    text[keep - 1] = '>';
  } else if (keep == 1) {
    text[0] = '>';
  }
  text[keep] = '\0';
}

MBOOL mDETextFits(HDC dc, const char* text, INT4 column) {
  const DE& de = mReadCurrentDE();
  const INT4 width = TextWidth(dc, static_cast<HFONT>(de.hDataFont), text);
  // The amount taken off is what mDECellRect removes for an inner rectangle: both margins and the
  // grid line.
  return width <= mDEColPixelWidth(column) - (2 * de.i4CellMarginX + 1) ? MTRUE : MFALSE;
}

INT4 mDECharsForText(HDC dc, const char* text, INT4 column, MBOOL withHeading) {
  const DE& de = mReadCurrentDE();
  INT4 width = TextWidth(dc, static_cast<HFONT>(de.hDataFont), text);
  if (withHeading) {
    char heading[32];
    mDEColumnHeading(column, heading, sizeof heading);
    // The heading is measured in its own font, so that a widened column also has room for its
    // number and suffix.
    width = std::max(width, TextWidth(dc, static_cast<HFONT>(de.hLabelFont), heading));
  }
  return mDECharsForPixels(width, de.i4CharWidth, de.i4CellMarginX, mDEColPixelWidth(column));
}

void mDEDrawGridLines(HDC dc, INT4 c0, INT4 r0, INT4 c1, INT4 r1) {
  const DE& de = mReadCurrentDE();
  const INT4 right = de.rcClient.right - 1;
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
  // This brush belongs to the system and must not be deleted, unlike the pen created above.
  HBRUSH light = GetSysColorBrush(COLOR_GRAYTEXT);
  const INT4 clipRight = std::min(de.rcClient.right, de.slotCols[std::max(de.i4ColSlots - 1, 0)].right);
  // The clipping is undone by RestoreDC at the end; left in place, it would cut off what is drawn
  // afterwards in the same device context.
  const INT4 saved = SaveDC(dc);
  IntersectClipRect(dc, de.rcClient.left, de.rcClient.top, clipRight, de.rcClient.bottom);
  {
    Selected p(dc, pen);
    for (INT4 s = std::max(r0, 0); s <= std::min(r1, de.i4FullRowSlots - 1); ++s) {
      const INT4 y = (s + 1) * de.i4RowHeight - 1;
      // The line below the names row separates headings from data and is drawn in the text colour;
      // the other horizontal lines are grey.
      if (s == 1) {
        MoveToEx(dc, 0, y, nullptr);
        LineTo(dc, right, y);
      } else {
        // The line below the column numbers starts right of the row labels, so the corner above
        // the labels is not divided.
        RECT band{s == 0 ? de.i2RowLabelWidth : 0, y, right, y + 1};
        FillRect(dc, &band, light);
      }
    }
    // Only wholly visible slots get a line, since the right edge of a cut-off column lies outside
    // the window.
    for (INT4 s = std::max(c0, 0); s <= std::min(c1, de.i4FullColSlots - 1); ++s) {
      const INT4 x = de.slotCols[s].right - 1;
      if (s == 0) {
        MoveToEx(dc, x, 0, nullptr);
        LineTo(dc, x, de.rcClient.bottom - 1);
      } else {
        RECT band{x, 0, x + 1, de.rcClient.bottom - 1};
        FillRect(dc, &band, light);
      }
    }
  }
  RestoreDC(dc, saved);
  DeleteObject(pen);
}

void mDEDrawLabels(HDC dc, INT4 c0, INT4 r0, INT4 c1, INT4 r1) {
  const DE& de = mReadCurrentDE();
  Selected font(dc, static_cast<HFONT>(de.hLabelFont));
  const INT4 first = std::max(r0, 2), last = std::min(r1, de.i4RowSlots - 1);
  // An empty range is skipped here; it would also give the vector below a wrong size.
  if (c0 <= 0 && first <= last) {
    // The brushed state of the rows on screen, fetched in one call.
    std::vector<INT4> brushed(static_cast<size_t>(last - first + 1), 0);
    mGBGetBrushedRows(de.i4TopRow + first - 2, de.i4TopRow + last - 2, brushed.data(), mCGetCurrentWorksheetHandle());
    for (INT4 s = first; s <= last; ++s) {
      const INT4 row = de.i4TopRow + s - 2;
      DERect cell = mDECellRect(s, 0, MFALSE, MFALSE, MFALSE);
      // Column 0 can stand for the whole row, because a block by rows does not look at the column.
      const bool lit = mDEIsCellHighlighted(0, row) && de.bBlockingByRows;
      // The rectangle came without its line pixels and FillCell leaves out one more, so one is
      // added back on each side.
      FillCell(dc, DERect{cell.left, cell.top, cell.right + 1, cell.bottom + 1}, lit);
      char text[16];
      std::snprintf(text, sizeof text, "%ld", static_cast<long>(row));
      DERect room = cell;
      // Keeps the number clear of the brushing mark, which is drawn from 4 pixels inside the left
      // edge.
      room.left += de.i4RowHeight / 3 + 4;
      DrawCellText(dc, text, room, 0, lit, true);
      if (brushed[static_cast<size_t>(s - first)]) DrawBrushMark(dc, lit, cell);
    }
  }
  if (r0 <= 0) {
    for (INT4 s = std::max(c0, 1); s <= std::min(c1, de.i4ColSlots - 1); ++s) {
      const INT4 column = de.slotCols[s].col;
      DERect cell = mDECellRect(0, s, MFALSE, MFALSE, MTRUE);
      const bool lit = de.bBlockingByCols && mDEIsCellHighlighted(column, de.i4AnchorRow);
      FillCell(dc, cell, lit);
      char heading[32];
      mDEColumnHeading(column, heading, sizeof heading);
      DrawCellText(dc, heading, mDECellRect(0, s, MTRUE, MFALSE, MFALSE), 0, lit, true);
    }
  }
}

void mDEDrawNamesRow(HDC dc, INT4 c0, INT4 r0, INT4 c1, INT4 r1) {
  DE* de = mCurrentDE();
  if (!de || r0 > 1 || r1 < 1) return;
  Selected font(dc, static_cast<HFONT>(de->hLabelFont));
  for (INT4 s = std::max(c0, 1); s <= std::min(c1, de->i4ColSlots - 1); ++s) {
    const INT4 column = de->slotCols[s].col;
    if (de->bIsCellActive && de->i4ActiveRow == 0 && de->i4ActiveCol == column) continue;
    const bool lit = mDEIsCellHighlighted(column, 0);
    // The cell is filled before the tests for a name, so a column whose name is gone does not keep
    // the old text on screen.
    FillCell(dc, mDECellRect(1, s, MFALSE, MFALSE, MTRUE), lit);
    if (!mIsRCNamed(VT_COL, column) || IsMacroColumn(column) || mGetRCNameFlag(VT_COL, column)) continue;
    char name[64];
    mGetRCNameBufC(VT_COL, column, sizeof name, name, 0, 0);
    if (!mDETextFits(dc, name, column) && mGetRCAutoWiden(VT_COL, column)) {
      de->bAutoWidthPending = MTRUE;
      // The larger need wins, so a short name does not undo the width that a long value in the
      // same column has asked for.
      const INT4 need = std::max<INT4>(mGetRCPendingWidth(VT_COL, column), mDECharsForText(dc, name, column, MTRUE));
      mSetRCPendingWidth(VT_COL, column, need);
    }
    DrawCellText(dc, name, mDECellRect(1, s, MTRUE, MFALSE, MFALSE), 0, lit, true);
  }
}

void mDEDrawCornerArrow(HDC dc) {
  const DE& de = mReadCurrentDE();
  const DERect c = mDECellRect(1, 0, MFALSE, MFALSE, MFALSE);
  const INT4 w = c.right - c.left, h = c.bottom - c.top;
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
  {
    Selected p(dc, pen);
    const auto line = [dc](INT4 x0, INT4 y0, INT4 x1, INT4 y1) {
      MoveToEx(dc, x0, y0, nullptr);
      LineTo(dc, x1, y1);
    };
    if (de.i4EntryDirection == 1) {
      // The sizes follow the cell: at 59 by 19 pixels the shaft is 8 long and each side of the
      // head 3. The tip is at the right, and half of the free width on either side centres the
      // arrow.
      const INT4 L = w * 8 / 59, a = h * 3 / 19, x = c.right - (w - L) / 2, y = c.top + h / 2;
      line(x, y, x - L, y);
      line(x, y, x - a, y - a);
      line(x, y, x - a, y + a);
    } else {
      // Here the shaft follows the height and the head the width; the tip points down, and a
      // height of 19 leaves 5 pixels below it.
      const INT4 L = h * 8 / 19, a = w * 3 / 59, x = c.left + w / 2, y = c.bottom - (h - L) / 2;
      line(x, y, x, y - L);
      line(x, y, x - a, y - a);
      line(x, y, x + a, y - a);
    }
  }
  DeleteObject(pen);
}

void mDEDrawCells(HDC dc, INT4 c0, INT4 r0, INT4 c1, INT4 r1) {
  DE* de = mCurrentDE();
  if (!de) return;
  Selected font(dc, static_cast<HFONT>(de->hDataFont));
  const INT4 lastRowSlot = std::min(r1, de->i4RowSlots - 1);
  for (INT4 s = std::max(c0, 1); s <= std::min(c1, de->i4ColSlots - 1); ++s) {
    if (!InUse(*de, s)) continue;
    const INT4 column = de->slotCols[s].col;
    // Text columns are aligned left, all others right.
    const bool textColumn = mGetRCFormatType(VT_COL, column) == 0 && mGetRCHasData(VT_COL, column);
    for (INT4 rs = std::max(r0, 2); rs <= lastRowSlot; ++rs) {
      const INT4 row = de->i4TopRow + rs - 2;
      const DERect cell = mDECellRect(rs, s, MFALSE, MFALSE, MTRUE);
      const DERect inner = mDECellRect(rs, s, MTRUE, MFALSE, MFALSE);
      // Such a column shows "N/A" in each row and is not highlighted, even inside a block.
      if (!mGetRCMark(VT_COL, column) && !IsMacroColumn(column)) {
        FillCell(dc, cell, false);
        DrawCellText(dc, "N/A", inner, 0, false, true);
        continue;
      }
      const bool lit = mDEIsCellHighlighted(column, row);
      FillCell(dc, cell, lit);
      // Tested after the fill, so a column without data still shows the highlight and loses old
      // text.
      if (IsMacroColumn(column) || !mGetRCHasData(VT_COL, column)) continue;
      char text[kDECellChars + 8];
      mDECellTextAt(column, row, text, sizeof text);
      if (!text[0]) continue;
      // A column that may widen only notes its need, and its text is clipped in this paint; a
      // column of fixed width has its text cut at once.
      if (!mDETextFits(dc, text, column)) {
        if (mGetRCAutoWiden(VT_COL, column)) {
          de->bAutoWidthPending = MTRUE;
          const INT4 need = mDECharsForText(dc, text, column, MTRUE);
          if (need > mGetRCPendingWidth(VT_COL, column)) mSetRCPendingWidth(VT_COL, column, need);
        } else {
          CutToWidth(dc, text, column);
        }
      }
      DrawCellText(dc, text, inner, textColumn ? -1 : 1, lit, false);
    }
  }
}

void mDEOnPaint(HWND window) {
  if (!GetUpdateRect(window, nullptr, FALSE)) return;
  DE* de = mCurrentDE();
  PAINTSTRUCT ps{};
  HDC paintDc = BeginPaint(window, &ps);
  RECT area = ps.rcPaint;
  const RECT client = Win(de ? de->rcClient : DERect{});
  const bool any = IntersectRect(&area, &area, &client);
  // EndPaint is reached even when there is no editor state or nothing to draw; otherwise the area
  // would stay invalid and Windows would keep sending paint messages.
  EndPaint(window, &ps);
  (void)paintDc;
  // The row height is a divisor below, so a grid without one is not painted.
  if (!de || !any || de->i4RowHeight <= 0) return;
  // The class's own device context keeps what is selected into it between paints.
  HDC dc = GetDC(window);
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  const INT4 r0 = area.top / de->i4RowHeight;
  // Rounded up, so it can name one slot too many: rows of 20 and an area from 30 to 65 give slots
  // 1 to 4, though only 1 to 3 are touched. The drawing routines limit the range.
  const INT4 r1 = (area.bottom + de->i4RowHeight - 1) / de->i4RowHeight;
  // If no slot reaches into the area, this start lies past the last slot and the column loops do
  // nothing.
  INT4 c0 = de->i4ColSlots;
  for (INT4 i = 0; i < de->i4ColSlots; ++i)
    if (de->slotCols[i].right > area.left) {
      c0 = i;
      break;
    }
  INT4 c1 = 0;
  for (INT4 i = de->i4ColSlots; i >= 1; --i)
    if (de->slotCols[i - 1].right < area.right) {
      // The test looks at the right edge of the slot before, which is the left edge of slot i. The
      // search starts one past the last slot, so the result is cut back to a real one.
      c1 = std::min(i, de->i4ColSlots - 1);
      break;
    }
  // The lines can be drawn first because the fills that follow leave their pixels free.
  mDEDrawGridLines(dc, c0, r0, c1, r1);
  mDEDrawLabels(dc, c0, r0, c1, r1);
  mDEDrawNamesRow(dc, c0, r0, c1, r1);
  mDEDrawCornerArrow(dc);
  mDEDrawCells(dc, c0, r0, c1, r1);
  ReleaseDC(window, dc);
}

void mDEApplyPendingWidths() {
  DE* de = mCurrentDE();
  HWND window = static_cast<HWND>(mCGetCurrentWorksheetHandle());
  if (!de || !window || !de->bAutoWidthPending) return;
  // Lowered before the work starts, so that a new request raised by the repaint at the end is kept
  // for the next call.
  de->bAutoWidthPending = MFALSE;
  for (INT4 c = std::max<INT4>(de->i4FirstCol, 1); c <= de->i4LastCol; ++c) {
    const INT4 pending = mGetRCPendingWidth(VT_COL, c);
    if (pending <= 0) continue;
    // A column widens to at most 80 characters, however long its contents are; the pending width
    // is then cleared so that the next measurement starts afresh.
    mDESetColumnWidth(c, std::min<INT4>(pending, 80), MTRUE);
    mSetRCPendingWidth(VT_COL, c, 0);
  }
  // One layout after all the widths have changed is enough, and it must come before the repaint,
  // which reads the slot table.
  mDERelayout(MFALSE);
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
}
