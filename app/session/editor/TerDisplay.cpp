// The editor's display: geometry, painting by scope with the paint cache, the
// selection and prompt-line colours, horizontal scrolling, the caret, the scroll
// bars and the status line.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "session/editor/TerDisplayMaps.h"
#include "session/editor/TerEditor.h"
#include "session/editor/TerWrap.h"

namespace {

// Painting flows from TerPaint, which settles scrolling and scope, through TerPaintRows, which
// cuts each row into plain and highlighted pieces, to TerDrawSegment, which puts out one piece as
// text or as pictures. The drawing x is carried from piece to piece, and the paint cache in the
// window state lets an unchanged piece be skipped, so steps that clear the window or move its
// origin empty the cache too. Row tops, heights and indents are worked out while painting; the
// caret and the column mappings read them afterwards, so the caret is placed after a paint.
INT4 g_paintX = 0;      // the drawing x of the row being painted
// Pictures are counted here as well as text.
INT4 g_drawnText = 0;   // text pieces drawn (not skipped by the cache)

// Never below 1, because the window height is divided by it when the rows are counted.
INT4 IoLineHeight() {
  const TEXTMETRICA& m = Ter().IoTextMetrics;
  return std::max(static_cast<INT4>(m.tmHeight + m.tmExternalLeading), 1);
}
INT4 IoCharWidth() { return std::max(static_cast<INT4>(Ter().IoTextMetrics.tmAveCharWidth), 1); }
INT4 RightEdge() { return Ter().HorzOrigin + Ter().TerWinWidth; }
INT4 BlankWidth(INT4 font) { return Ter().TerFont[font].CharWidth[' ']; }

// The window state mirrors the colours last set, so a repeated colour costs no call. The paint
// cache compares these mirrors too, so a colour set on the context by another route would leave
// both out of step.
void SetColors(HDC hDC, COLORREF text, COLORREF back) {
  TerWindowState& t = Ter();
  if (t.DCTextColor != text) SetTextColor(hDC, t.DCTextColor = text);
  if (t.DCBkColor != back) SetBkColor(hDC, t.DCBkColor = back);
}

// Fills a rectangle (logical) with a colour.
void FillColor(HDC hDC, const RECT& rect, COLORREF color) {
  // Passing the current text colour back changes the background only. The opaque rectangle with no
  // characters then paints in that background, which stays set for later drawing.
  SetColors(hDC, Ter().DCTextColor, color);
  ExtTextOutA(hDC, rect.left, rect.top, ETO_OPAQUE, &rect, "", 0, nullptr);
}

// Unlocks before freeing and then resets the entry, which marks the slot as reusable. It also
// serves an entry whose allocation failed, since the handle is tested first.
void FreeCacheEntry(TerPaintCacheEntry& e) {
  if (e.hText) {
    mUnlock(e.hText);
    mFree(e.hText);
  }
  e = TerPaintCacheEntry{};
}

bool Overlap(const RECT& a, const RECT& b) {
  // Equal rectangles count as overlapping even when empty; the edge test below would call two
  // zero-width ones separate. Rectangles that only touch, one ending at x 50 and the next starting
  // there, do not overlap.
  if (EqualRect(&a, &b)) return true;
  return !(a.bottom <= b.top || a.top >= b.bottom || a.right <= b.left || a.left >= b.right);
}

// Whether the text is already on the screen; otherwise records it.
bool PaintCacheSkips(INT4 x, INT4 y, const RECT& rect, INT4 count, const char* text, INT4 fontId) {
  TerWindowState& t = Ter();
  // With the cache off, old entries are dropped as well, because the drawing about to happen would
  // make them untrue. TerPaint turns the cache on again when it ends.
  if (!t.PaintCacheEnabled) {
    TerEmptyPaintCache();
    return false;
  }
  for (INT4 i = 0; i < t.PaintCacheCount; ++i) {
    const TerPaintCacheEntry& e = t.PaintCache[i];
    // Position, rectangle, colours, font and characters must all agree. The count is compared
    // before the bytes, so memcmp stays inside the stored text.
    if (e.InUse && e.count == count && e.x == x && e.y == y && EqualRect(&e.rect, &rect) &&
        e.TextColor == t.DCTextColor && e.BkColor == t.DCBkColor && e.FontId == fontId &&
        std::memcmp(e.text, text, static_cast<size_t>(count)) == 0)
      return true;
  }
  // One pass drops every entry the new piece will draw over, since that text is no longer on the
  // screen, and notes the first free slot.
  INT4 free = -1;
  for (INT4 i = 0; i < t.PaintCacheCount; ++i) {
    TerPaintCacheEntry& e = t.PaintCache[i];
    if (e.InUse && Overlap(e.rect, rect)) FreeCacheEntry(e);
    if (!e.InUse && free < 0) free = i;
  }
  // Without a free slot the table grows until it is full. After that a piece is still drawn but
  // not recorded.
  if (free < 0 && t.PaintCacheCount < TER_PAINT_CACHE_SIZE) free = t.PaintCacheCount++;
  if (free < 0) return false;
  TerPaintCacheEntry& e = t.PaintCache[free];
  e.hText = mAlloc(0, static_cast<size_t>(count) + 1, MEM_MAY_FAIL);
  e.text = e.hText ? static_cast<char*>(mLock(e.hText)) : nullptr;
  // A failed allocation costs only the record: the slot is left free and the caller draws as
  // usual.
  if (!e.text) {
    FreeCacheEntry(e);
    return false;
  }
  std::memcpy(e.text, text, static_cast<size_t>(count));
  e.InUse = 1;
  e.count = count;
  e.x = x;
  e.y = y;
  e.rect = rect;
  e.TextColor = t.DCTextColor;
  e.BkColor = t.DCBkColor;
  e.FontId = fontId;
  return false;
}

void TerTextOut(HDC hDC, INT4 x, INT4 y, INT4 baseLine, RECT rect, const char* text, INT4 count, INT4 fontId) {
  TerWindowState& t = Ter();
  // A piece that ends left of the visible text is neither drawn nor recorded.
  if (rect.right < t.HorzOrigin) return;
  if (PaintCacheSkips(x, y, rect, count, text, fontId)) return;
  const TerFontEntry& font = t.TerFont[fontId];
  // Slanted letters lean past their cell, so the background is widened by one blank.
  // TerDrawSegment moves the drawing x on by the same blank. The cache was asked with the
  // unwidened rectangle.
  if (font.style & FS_ITALIC) rect.right += font.CharWidth[' '];
  // Explicit advances make the text use the same width table as TerColumnX, which keeps the caret
  // on the character borders.
  std::vector<INT> dx(static_cast<size_t>(count));
  for (INT4 i = 0; i < count; ++i) dx[static_cast<size_t>(i)] = font.CharWidth[static_cast<unsigned char>(text[i])];
  // The rows are drawn with baseline alignment, so y must be the row's top plus the baseline.
  ExtTextOutA(hDC, x, y + baseLine, ETO_OPAQUE, &rect, text, static_cast<UINT>(count), dx.data());
  ++g_drawnText;
}

void TerDrawPicture(HDC hDC, INT4 x, INT4 y, RECT rect, INT4 count, INT4 fontId) {
  TerWindowState& t = Ter();
  count = std::min(count, 79);
  // A run of underscores stands in for the text in the cache. Pictures are told apart by font id,
  // position and count.
  const std::string key(static_cast<size_t>(count), '_');
  if (PaintCacheSkips(x, y, rect, count, key.c_str(), fontId)) return;
  // One blank with the opaque rectangle clears the whole area first, so it is left in the
  // background colour if there is no bitmap or memory context.
  ExtTextOutA(hDC, x, y, ETO_OPAQUE, &rect, " ", 1, nullptr);
  const TerFontEntry& picture = t.TerFont[fontId];
  HDC memory = TerGlobals().hMemDC;
  if (!picture.hBM || !memory) return;
  HGDIOBJ old = SelectObject(memory, picture.hBM);
  for (INT4 i = 0; i < count; ++i)
    StretchBlt(hDC, x + i * picture.CharWidth[0], y, picture.CharWidth[0], picture.Height, memory, 0, 0,
               picture.bmWidth, picture.bmHeight, SRCCOPY);
  // The former object goes back because a bitmap can be selected into only one context at a time.
  SelectObject(memory, old);
  ++g_drawnText;
}

// Draws count characters of the line from firstColumn at the drawing x.
void TerDrawSegment(HDC hDC, INT4 firstColumn, INT4 y, INT4 height, INT4 baseLine, INT4 count, INT4 line, bool fill,
                    char kind) {
  TerWindowState& t = Ter();
  const INT4 fontId = t.LineFontId[line];
  const bool prompt = (t.LineMarks[line] & LM_PROMPT) != 0;
  // Selected even for an empty piece, because the fill below takes the background colour that this
  // call sets.
  TerSelectFont(hDC, fontId, kind, prompt);
  if (count > 0 && g_paintX < RightEdge()) {
    const TerFontEntry& font = t.TerFont[fontId];
    const char* text = t.LinePtr[line] + firstColumn;
    INT4 width = 0;
    for (INT4 i = 0; i < count; ++i) width += font.CharWidth[static_cast<unsigned char>(text[i])];
    const RECT rect{g_paintX, y, g_paintX + width, y + height};
    if (font.style & FS_PICTURE)
      TerDrawPicture(hDC, g_paintX, y, rect, count, fontId);
    else
      TerTextOut(hDC, g_paintX, y, baseLine, rect, text, count, fontId);
    g_paintX += width;
    if (font.style & FS_ITALIC) g_paintX += font.CharWidth[' '];
  }
  // The fill reaches one past the right edge because TerWinWidth is one less than the text
  // rectangle's width. Moving the drawing x to the edge makes later pieces of the row draw
  // nothing.
  if (fill && g_paintX < RightEdge()) {
    FillColor(hDC, RECT{g_paintX, y, RightEdge() + 1, y + height}, t.DCBkColor);
    g_paintX = RightEdge();
  }
}

// The selection of the current window put in order for drawing.
struct DrawBlock {
  // Both lines are included; the columns run from start up to, but not including, end.
  INT4 kind, first, last, start, end;
};

DrawBlock OrderedBlock() {
  const TerWindowState& t = Ter();
  DrawBlock b{t.BlockKind, t.BlockFirstLine, t.BlockLastLine, t.BlockStartColumn, t.BlockEndColumn};
  if (b.kind == BLOCK_CHARS) {
    if (b.last < b.first) {
      std::swap(b.first, b.last);
      std::swap(b.start, b.end);
    } else if (b.first == b.last && b.end < b.start) {
      std::swap(b.start, b.end);
    }
  } else {
    if (b.last < b.first) std::swap(b.first, b.last);
    if (b.end < b.start) std::swap(b.start, b.end);
  }
  return b;
}

}  // namespace

INT4 TerDrawnTextCount() { return g_drawnText; }

void TerSelectFont(HDC hDC, INT4 fontId, char kind, bool promptLine) {
  TerWindowState& t = Ter();
  const TerFontEntry& font = t.TerFont[fontId];
  // Kind 'N' leaves the colours as they are and selects only the font.
  if (kind != 'N') {
    COLORREF text = t.TextColor, back = t.TextBkColor;
    if (kind == 'T') {
      text = promptLine ? t.CommandTextColor : t.TextColor;
    } else if (kind == 'H') {
      // A COLORREF holds red in its low byte, so this keeps blue and green and turns red fully on:
      // 0x804020 becomes 0x8040FF.
      text = promptLine ? (t.HiliteTextColor & 0xFFFF00) | 0xFF : t.HiliteTextColor;
      back = t.HiliteBkColor;
    } else if (kind == 'S') {
      text = t.StatusTextColor;
      back = t.StatusBkColor;
    }
    if (font.style & FS_REVERSE) std::swap(text, back);
    SetColors(hDC, text, back);
  }
  // A picture entry needs its colours for the background but has no font to select.
  if (font.style & FS_PICTURE) return;
  if (font.hFont && font.hFont != t.SelectedFont) {
    SelectObject(hDC, font.hFont);
    t.SelectedFont = font.hFont;
  }
}

void TerEmptyPaintCache() {
  TerWindowState& t = Ter();
  if (!t.PaintCache) return;
  for (INT4 i = 0; i < t.PaintCacheCount; ++i) FreeCacheEntry(t.PaintCache[i]);
  // The count is the number of slots ever used since the last emptying, so it goes back to 0 only
  // after each slot has been freed.
  t.PaintCacheCount = 0;
}

void TerSetWindowGeometry() {
  TerWindowState& t = Ter();
  if (!t.hTerWnd || !t.hTerDC) return;
  GetClientRect(t.hTerWnd, &t.ClientRect);
  // The caret is hidden while the window is cleared and its origins are set. Cleared
  // under a caret that shows, the caret's inverted bar would come back where it stood
  // the next time it blinks or moves; and the caret is drawn through the window's own
  // context, at its origins, so it must be hidden and shown again at the same ones.
  // Either way a second caret would be left behind (a paint while appended output
  // waits for its full paint draws no text over it).
  const bool caretHidden = HideCaret(t.hTerWnd) != FALSE;
  // Both origins go to 0 because the client rectangle cleared next is in client coordinates.
  SetViewportOrgEx(t.hTerDC, 0, 0, nullptr);
  SetWindowOrgEx(t.hTerDC, 0, 0, nullptr);
  if (t.hBackBrush) FillRect(t.hTerDC, &t.ClientRect, t.hBackBrush);
  TerEmptyPaintCache();
  const INT4 width = t.ClientRect.right - t.ClientRect.left;
  const INT4 height = t.ClientRect.bottom - t.ClientRect.top;
  const INT4 lineHeight = IoLineHeight();
  // One column is given up for the left margin: a width of 808 with characters of 8 gives 101 - 1
  // = 100 columns.
  t.WindowColumns = std::max(width / IoCharWidth() - 1, 1);
  INT4 rows = height / lineHeight - 1 - (t.TerArg.ShowStatusLine ? 1 : 0);
  // The cap leaves room for RowTop[r + 1], which TerPaintRows writes for each row.
  t.WindowRows = std::clamp(rows, 1, TER_MAX_ROWS - 1);
  // Keeps the count for rows of the I/O font. TerPaintRows lowers WindowRows when taller rows
  // leave fewer that fit, and a full paint starts again from this value.
  t.GeometryRows = t.WindowRows;
  t.TextRect.left = t.ClientRect.left + IoCharWidth();
  t.TextRect.right = t.TextRect.left + IoCharWidth() * t.WindowColumns;
  t.TextRect.top = t.ClientRect.top + lineHeight / 2;
  t.TextRect.bottom = t.TextRect.top + lineHeight * t.WindowRows;
  t.TerWinWidth = t.TextRect.right - t.TextRect.left - 1;
  t.TextHeight = t.TextRect.bottom - t.TextRect.top;
  // The text rectangle's corner becomes the drawing origin, and x equal to HorzOrigin falls on its
  // left edge. Scrolling sideways therefore changes only the window origin.
  SetViewportOrgEx(t.hTerDC, t.TextRect.left, t.TextRect.top, nullptr);
  SetWindowOrgEx(t.hTerDC, t.HorzOrigin, 0, nullptr);
  // Hides add up, so the caret is shown again only if the hide succeeded.
  if (caretHidden) ShowCaret(t.hTerWnd);
}

void TerOnPaint() {
  TerWindowState& t = Ter();
  PAINTSTRUCT ps;
  // The pair only marks the window as painted, which stops further WM_PAINT messages; the drawing
  // is done afterwards through the window's kept context.
  BeginPaint(t.hTerWnd, &ps);
  EndPaint(t.hTerWnd, &ps);
  TerSetWindowGeometry();
  // A shorter window may have lost the caret's row. The caret goes to the last row, and the top
  // line follows so that the top line plus the row is still the caret's line.
  if (t.CaretRow >= t.WindowRows) {
    t.CaretRow = t.WindowRows - 1;
    t.TopLine = t.CaretLine - t.CaretRow;
  }
  TerEmptyPaintCache();
  TerDrawStatusLine();
  t.PaintScope = 3;
  TerPaint();
}

void TerRepaint() {
  Ter().PaintScope = 3;
  TerPaint();
}

// PaintScope chooses the rows: 3 paints all of them, 5 those from the row above the caret down, 2
// and 4 the caret's row alone, and 1 none. Each pass may widen the scope before any row is drawn,
// and afterwards it returns to 3, so a caller wanting less must set it before every call.
void TerPaint() {
  TerWindowState& t = Ter();
  TerShared& g = TerGlobals();
  if (!g.PaintEnabled || !t.hTerDC || !t.TerFont || IsIconic(t.hTerWnd)) return;
  const HDC hDC = t.hTerDC;
  const bool focus = GetFocus() == t.hTerWnd;
  // Word-wrap mode reflows the caret's paragraph first, unless a typed character
  // waits (its own paint will). Every wrap request is served, whatever the typing
  // font: the typing keys set that font back to the I/O font before they paint, so
  // a request waiting for the Comment font would never reflow typed text.
  if (t.TerArg.WordWrap && t.WrapRequest) {
    MSG waiting;
    if (PeekMessageA(&waiting, t.hTerWnd, WM_CHAR, WM_CHAR, PM_NOREMOVE))
      t.KeyWaiting = 1;
    else
      TerWrap(t.CaretLine, 1);
  }
  // Painting may find that fewer rows fit than expected and leave the caret below the last one.
  // Another pass then scrolls and paints again; the limit of 8 makes sure the loop ends.
  for (int pass = 0; pass < 8; ++pass) {
    if (focus) HideCaret(t.hTerWnd);
    // The strip lies in the margin outside the text rectangle, so it is filled in client
    // coordinates, before the clip is set, and the text origins are put back at once.
    if (g.LeftStrip) {
      const RECT strip{t.ClientRect.left, t.ClientRect.top, t.ClientRect.left + 4, t.ClientRect.bottom};
      SetViewportOrgEx(hDC, 0, 0, nullptr);
      SetWindowOrgEx(hDC, 0, 0, nullptr);
      FillRect(hDC, &strip, t.hBackBrush);
      SetViewportOrgEx(hDC, t.TextRect.left, t.TextRect.top, nullptr);
      SetWindowOrgEx(hDC, t.HorzOrigin, 0, nullptr);
      g.LeftStrip = 0;
    }
    t.CaretColumn = std::clamp(t.CaretColumn, 0, g.MaxLineLength - 1);
    HRGN clip = CreateRectRgnIndirect(&t.TextRect);
    SelectClipRgn(hDC, clip);
    // Selecting a clip region copies it, so the handle can be deleted straight away.
    DeleteObject(clip);
    if (t.PromptRepaint) {
      t.PromptRepaint = 0;
      t.PaintScope = 3;
    }
    // Only the first pass starts from the full count. A later pass needs the lowered one, or the
    // caret would never be found out of view.
    if (pass == 0 && t.PaintScope == 3) t.WindowRows = t.GeometryRows;
    if (t.CaretRow >= t.WindowRows) {
      t.TopLine = t.CaretLine - (t.WindowRows - 1);
      t.CaretRow = t.WindowRows - 1;
      t.PaintScope = 3;
    } else if (t.CaretRow < 0) {
      t.TopLine = t.CaretLine;
      t.CaretRow = 0;
      t.PaintScope = 3;
    }
    // The moving end of the selection follows the caret. A column block that would pass the line
    // limit keeps its last line and shows a message instead.
    if (t.BlockKind != BLOCK_NONE && t.BlockExtending) {
      if (t.BlockKind == BLOCK_COLUMNS) {
        if (std::abs(t.CaretLine - t.BlockFirstLine) + 1 > g.ColumnBlockLimit) {
          char text[80];
          std::snprintf(text, sizeof text, "A Column Block may not exceed %d Lines", g.ColumnBlockLimit);
          mMessageBox(text, "Block Size Error", MB_OK);
        } else {
          t.BlockLastLine = t.CaretLine;
        }
        t.PaintScope = 3;
      } else {
        t.BlockLastLine = t.CaretLine;
      }
      t.BlockEndColumn = t.CaretColumn;
      // Starting at the row above the caret also redraws the row just left when the selection
      // grows down by one line.
      if (t.PaintScope != 3) t.PaintScope = 5;
    }
    // Comes before the scope is acted on, because scrolling changes it to a full paint.
    if (!g.Dragging) TerScrollToCaret();
    if (t.PaintScope == 4 || t.PaintScope == 2) {
      // One row can be redrawn alone only while its height is unchanged; otherwise the rows below
      // it have moved too.
      if (TerLineHeight(t.CaretLine) == t.RowHeight[t.CaretRow])
        TerPaintRows(t.CaretRow, t.CaretRow);
      else
        t.PaintScope = 5;
    }
    if (t.PaintScope == 5) {
      // Row tops add up from this 0. A paint that starts lower relies on the tops the previous
      // paint left for the rows above.
      t.RowTop[0] = 0;
      TerPaintRows(t.CaretRow - 1, 99);
    } else if (t.PaintScope == 3) {
      t.RowTop[0] = 0;
      TerPaintRows(0, 99);
    }
    if (t.TerArg.ShowStatusLine) {
      // The status line lies below the text rectangle, so the clip is extended to the bottom of
      // the window.
      const RECT status{t.TextRect.left, t.TextRect.top, t.TextRect.right, t.ClientRect.bottom};
      clip = CreateRectRgnIndirect(&status);
      SelectClipRgn(hDC, clip);
      DeleteObject(clip);
      TerSelectFont(hDC, FONT_IO, 'S');
      const INT4 digit = t.TerFont[FONT_IO].CharWidth['0'];
      const INT4 y = TerRowY(100);
      const auto field = [&](INT4 x, INT4 value, int width) {
        const std::string s = TerStatusField(value, width);
        // Each character advances by a digit's width, padding blanks included, so "9 " takes the
        // same room as "10".
        std::vector<INT> dx(s.size(), digit);
        ExtTextOutA(hDC, t.HorzOrigin + x, y + t.TerFont[FONT_IO].BaseHeight, ETO_OPAQUE, nullptr, s.c_str(),
                    static_cast<UINT>(s.size()), dx.data());
      };
      // The x positions were stored by TerDrawStatusLine, which must have run first. The values
      // are shown counting from 1.
      field(t.StatusRowX, t.CaretRow + 1, 2);
      field(t.StatusColX, t.CaretColumn + 1, 3);
      field(t.StatusLineX, t.CaretLine + 1, 5);
    }
    SelectClipRgn(hDC, nullptr);
    if (focus) ShowCaret(t.hTerWnd);
    // These are the defaults for the next paint: all rows, a reflow in word-wrap mode, and the
    // cache on again.
    t.PaintScope = 3;
    t.WrapRequest = 3;
    t.PaintCacheEnabled = 1;
    if (t.CaretRow < t.WindowRows) break;
  }
}

void TerPaintRows(INT4 first, INT4 last) {
  TerWindowState& t = Ter();
  const HDC hDC = t.hTerDC;
  const DrawBlock b = OrderedBlock();
  SetTextAlign(hDC, TA_BASELINE | TA_LEFT);
  last = std::min(last, TER_MAX_ROWS - 1);
  for (INT4 r = std::max(first, 0); r <= last; ++r) {
    const INT4 line = t.TopLine + r;
    const bool inText = line < t.LineCount;
    const TerParaEntry& para = t.TerPara[inText ? t.LineParaId[line] : 0];
    INT4 baseLine = 0;
    // A line past the end of the text gets the I/O font's height, so the blank rows below the text
    // are laid out as well.
    t.RowHeight[r] = TerLineHeight(line, &baseLine);
    t.RowIndent[r] = 0;
    if (t.TerArg.WordWrap && inText) {
      t.RowIndent[r] = para.LeftIndent;
      // The room left after both indents and the text. With a width of 600, indents of 50 and text
      // of 300, 200 is free: a right-aligned row starts at 250 and a centred one at 150.
      const INT4 free = t.TerWinWidth - para.LeftIndent - para.RightIndent - TerLineWidth(line);
      if (free > 0 && (para.flags & PF_RIGHT)) t.RowIndent[r] += free;
      if (free > 0 && (para.flags & PF_CENTER)) t.RowIndent[r] += free / 2;
    }
    const bool doubled = inText && (para.flags & PF_DOUBLE);
    t.RowTop[r + 1] = t.RowTop[r] + t.RowHeight[r] * (doubled ? 2 : 1);
    // A row that does not fit whole ends the window: its space is cleared and WindowRows becomes
    // the number of rows above it. Row 0 is painted even if it is too tall, so at least one row
    // remains.
    if (t.RowTop[r + 1] > t.TextHeight && r > 0) {
      t.WindowRows = r;
      SetColors(hDC, t.TextColor, t.TextBkColor);
      FillColor(hDC, RECT{t.HorzOrigin, t.RowTop[r], RightEdge() + 1, t.TextHeight}, t.TextBkColor);
      return;
    }
    const INT4 y = t.RowTop[r];
    if (!inText) {
      FillColor(hDC, RECT{t.HorzOrigin, y, RightEdge() + 1, t.RowTop[r + 1]}, t.TextBkColor);
      continue;
    }
    INT4 length = t.LineLength[line];
    // The paragraph mark that ends a line is left out of the drawing.
    if (t.TerArg.WordWrap && length > 0 && t.LinePtr[line][length - 1] == TerGlobals().ParaMarkChar) --length;
    // The highlighted columns, from hiStart up to hiEnd.
    INT4 hiStart = 0, hiEnd = 0;
    const bool selected = b.kind != BLOCK_NONE && line >= b.first && line <= b.last;
    if (selected) {
      if (b.kind == BLOCK_LINES) {
        // Larger than needed on purpose; the columns are cut to the line's length below.
        hiEnd = 9999;
      } else if (b.kind == BLOCK_CHARS) {
        hiStart = line == b.first ? b.start : 0;
        hiEnd = line == b.last ? b.end : 9999;
      } else {
        const INT4 w = std::max(BlankWidth(t.LineFontId[t.CaretLine]), 1);
        // HorzOrigin is in pixels and block columns are in characters. Dividing by the blank's
        // width turns an origin of 160 with blanks of 8 into 20 columns scrolled away.
        const INT4 shown = t.HorzOrigin / w;
        if (shown <= b.start && t.WindowColumns + shown > b.start) {
          hiStart = b.start;
          hiEnd = shown < b.end ? b.end : hiStart;
        }
      }
      if (hiEnd < hiStart) hiEnd = hiStart;
    }
    // For column 0 this yields the row's indent, so RowIndent has to be set first. An empty line
    // starts at 0.
    g_paintX = TerColumnX(0, line, 0);
    if (t.RowIndent[r] > 0) {
      const bool lineSelected = selected && b.kind == BLOCK_LINES;
      FillColor(hDC, RECT{0, y, t.RowIndent[r], y + t.RowHeight[r]},
                lineSelected ? t.HiliteBkColor : t.TextBkColor);
    }
    if (!selected) {
      TerDrawSegment(hDC, 0, y, t.RowHeight[r], baseLine, length, line, true, 'T');
    } else {
      // The row becomes three pieces: a line of 10 selected from column 3 to 9999 gives 3 plain, 7
      // highlighted and 0 plain. The last piece is drawn even when empty, since its fill clears
      // the rest of the row. In a line block the middle piece fills to the edge in the highlight
      // colour.
      const INT4 from = std::clamp(hiStart, 0, length);
      const INT4 to = std::clamp(hiEnd, from, length);
      TerDrawSegment(hDC, 0, y, t.RowHeight[r], baseLine, from, line, false, 'T');
      if (g_paintX < RightEdge())
        TerDrawSegment(hDC, from, y, t.RowHeight[r], baseLine, to - from, line, b.kind == BLOCK_LINES, 'H');
      TerDrawSegment(hDC, to, y, t.RowHeight[r], baseLine, length - to, line, true, 'T');
    }
    // The second half of a double-spaced row holds no text and is cleared separately.
    if (doubled)
      FillColor(hDC, RECT{t.HorzOrigin, y + t.RowHeight[r], RightEdge() + 1, y + 2 * t.RowHeight[r]}, t.TextBkColor);
  }
  if (last >= TER_MAX_ROWS - 1) t.WindowRows = std::min(t.WindowRows, TER_MAX_ROWS - 1);
}

void TerScrollToCaret() {
  TerWindowState& t = Ter();
  const INT4 x = TerColumnX(t.CaretColumn, t.CaretLine, 0);
  if (t.HorzOrigin <= x && x < t.HorzOrigin + t.TerWinWidth) return;
  if (t.TerWinWidth <= 0) {
    mAssert("TerWinWidth", QVX_MODULE, __LINE__, MFALSE, 0);
    t.TerWinWidth = 2;
  }
  // The origin moves in steps of half a window, so the caret does not land at the edge. With a
  // width of 600 and x 700, 700 / 300 = 2 gives origin 300; rounding down to blanks of 8 makes it
  // 296.
  const INT4 h = std::max(t.TerWinWidth / 2, 1);
  INT4 origin = h * (std::max(x / h, 1) - 1);
  const INT4 blank = BlankWidth(t.LineFontId[t.CaretLine]);
  if (blank > 0) origin -= origin % blank;
  t.HorzOrigin = origin;
  SetWindowOrgEx(t.hTerDC, t.HorzOrigin, 0, nullptr);
  // Every piece on the screen has shifted, so the cached positions no longer hold and all rows
  // must be painted.
  TerEmptyPaintCache();
  t.PaintScope = 3;
}

void TerUpdateScrollBars() {
  TerWindowState& t = Ter();
  const INT4 vertical = t.CaretLine * 100 / std::max(t.LineCount, 1);
  const INT4 horizontal = t.CaretColumn * 100 / TerGlobals().MaxLineLength;
  if (t.TerArg.ShowVertBar && vertical != t.VertScrollPos) {
    t.VertScrollPos = vertical;
    SetScrollPos(t.hTerWnd, SB_VERT, vertical, TRUE);
  }
  if (t.TerArg.ShowHorzBar && horizontal != t.HorzScrollPos) {
    t.HorzScrollPos = horizontal;
    SetScrollPos(t.hTerWnd, SB_HORZ, horizontal, TRUE);
  }
}

void TerDrawStatusLine() {
  TerWindowState& t = Ter();
  if (!t.TerArg.ShowStatusLine || !t.hTerDC) return;
  const HDC hDC = t.hTerDC;
  // A row number beyond the row table makes TerRowY return the status line's y, half a line below
  // the text.
  const INT4 y = TerRowY(100);
  TerSelectFont(hDC, FONT_IO, 'S');
  FillColor(hDC, RECT{t.HorzOrigin, y, RightEdge() + 1, y + IoLineHeight()}, t.StatusBkColor);
  SetTextAlign(hDC, TA_TOP | TA_LEFT);
  const char* mode = TerGlobals().InsertMode ? "INS" : "OT ";
  ExtTextOutA(hDC, t.HorzOrigin + 2, y, ETO_OPAQUE, nullptr, mode, 3, nullptr);
  SIZE size;
  // A sample with all fields filled is measured to centre the labels, but they start no closer
  // than 25 to the left so as to clear the insert mode.
  GetTextExtentPoint32A(hDC, "Row: 00 Col: 000 Line: 00000", 28, &size);
  const INT4 textWidth = t.TextRect.right - t.TextRect.left;
  INT4 x = std::max(static_cast<INT4>(textWidth - size.cx) / 2, 25);
  const auto label = [&](const char* text) {
    const int n = static_cast<int>(std::strlen(text));
    ExtTextOutA(hDC, t.HorzOrigin + x, y, ETO_OPAQUE, nullptr, text, static_cast<UINT>(n), nullptr);
    GetTextExtentPoint32A(hDC, text, n, &size);
    x += static_cast<INT4>(size.cx);
  };
  // Leaves room for a number without drawing it; TerPaint writes the numbers at the positions
  // stored below.
  const auto gap = [&](const char* text) {
    GetTextExtentPoint32A(hDC, text, static_cast<int>(std::strlen(text)), &size);
    x += static_cast<INT4>(size.cx);
  };
  label("Row: ");
  t.StatusRowX = x;
  gap("00 ");
  label("Col: ");
  t.StatusColX = x;
  gap("000 ");
  label("Line: ");
  t.StatusLineX = x;
  // Back to baseline alignment, which the number fields in TerPaint count on.
  SetTextAlign(hDC, TA_BASELINE | TA_LEFT);
}

void TerToggleInsert() {
  TerGlobals().InsertMode = TerGlobals().InsertMode ? 0 : 1;
  TerDrawStatusLine();
}

void TerGotoLine(INT4 n) {
  TerWindowState& t = Ter();
  // Line numbers start at 1 here; 0 or less goes to the first line and too large a number to the
  // last.
  n = std::clamp(n, 1, t.LineCount);
  t.CaretLine = n - 1;
  if (t.CaretLine < t.TopLine || t.CaretLine >= t.TopLine + t.WindowRows)
    t.TopLine = std::max(t.CaretLine - t.WindowRows / 2, 0);
  t.CaretRow = t.CaretLine - t.TopLine;
  t.CaretColumn = std::min(t.CaretColumn, t.LineLength[t.CaretLine]);
  TerRepaint();
  TerUpdateScrollBars();
  // The caret has a fixed height, so a line of another height needs a new one; otherwise it is
  // only moved. Both come after the repaint, which sets the row tops.
  if (TerLineHeight(t.CaretLine) != t.CaretHeight && TerGlobals().CaretOwner == t.hTerWnd)
    TerShowCaret(TerLineHeight(t.CaretLine));
  else if (GetFocus() == t.hTerWnd)
    TerPlaceCaret();
}

void TerShowCaret(INT4 height) {
  TerWindowState& t = Ter();
  if (!t.hTerWnd || GetFocus() != t.hTerWnd) return;
  if (height == 0) height = IoLineHeight();
  // Creating a caret replaces the old one and leaves the new one hidden, so it is put in place
  // before it is shown.
  CreateCaret(t.hTerWnd, nullptr, std::max(IoCharWidth() / 4, 1), height);
  TerPlaceCaret();
  ShowCaret(t.hTerWnd);
  TerGlobals().CaretOwner = t.hTerWnd;
  t.CaretHeight = height;
}

void TerPlaceCaret() {
  const TerWindowState& t = Ter();
  // Taking off HorzOrigin gives the distance from the left edge of the visible text: x 400 with
  // origin 296 gives 105, one pixel into the column.
  const INT4 x = TerColumnX(t.CaretColumn, t.CaretLine, 0) + 1 - t.HorzOrigin;
  SetCaretPos(t.TextRect.left + x, t.TextRect.top + t.RowTop[std::clamp(t.CaretRow, 0, TER_MAX_ROWS - 1)]);
}
