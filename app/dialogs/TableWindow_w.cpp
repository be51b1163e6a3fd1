// The attribute table window "ProGrf": its record, creation and painting (see
// TableWindow.h). Keys, mouse and scrolling: TableKeys_w.cpp; drop lists and the
// services the engine calls: TableDropList_w.cpp.
#include <windows.h>

#include <memory>

#include "dialogs/GroupLabels.h"
#include "dialogs/DataDisplayRows.h"
#include "dialogs/TableBook.h"
#include "dialogs/TableCells.h"
#include "dialogs/TableWindow.h"
#include "dialogs/TableWindowParts.h"
#include "qvxbase.h"

using namespace clg;

namespace {

// Implements a child window that shows a table of cells with a header, optional row labels, an
// embedded edit control and optional scroll bars. mClgCreateTableWindow hands a Making through the
// creation parameters; on WM_CREATE, Create builds the widget object and stores its pointer in the
// window's extra bytes, where mClgLockTableWidget finds it for later messages. Painting runs from
// Paint through PaintColumn to header, labels and cells, and messages not answered here go on to
// mClgTableMessage. Cell text comes from the currently selected table, so Paint and Create bracket
// such reads with mClgSelectTable(hTable, 1) and (hTable, 0).
constexpr char kClassName[] = "ProGrf";

HWND H(MHWND w) { return static_cast<HWND>(w); }
RECT R(const ClgTableRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// The editor is one pixel narrower on Windows NT before version 4.
INT4 EditorShrink() {
  OSVERSIONINFOA v{};
  // GetVersionExA reads this field to learn which structure it was given, so it must be set before
  // the call. If the call fails, the editor keeps its full width.
  v.dwOSVersionInfoSize = sizeof v;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!GetVersionExA(&v)) return 0;
#pragma GCC diagnostic pop
  return v.dwPlatformId == VER_PLATFORM_WIN32_NT && v.dwMajorVersion < 4 ? 1 : 0;
}

COLORREF Highlight() { return GetSysColor(COLOR_BTNHIGHLIGHT); }

// LineTo leaves its end point undrawn, so a caller that needs the last pixel has to pass an end
// one pixel further.
void Line(HDC dc, INT4 x0, INT4 y0, INT4 x1, INT4 y1) {
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}
// The old pen is selected back before the new one is deleted, because a GDI object must not be
// deleted while a device context still holds it.
void PenLine(HDC dc, COLORREF colour, INT4 x0, INT4 y0, INT4 x1, INT4 y1) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  Line(dc, x0, y0, x1, y1);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// A one-pixel bevel inside a rectangle: raised, or sunken (shadow at top and left).
void Bevel(HDC dc, const RECT& r, bool sunken) {
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  if (sunken) {
    PenLine(dc, shadow, r.left + 1, r.bottom - 2, r.left + 1, r.top + 1);
    PenLine(dc, shadow, r.left + 1, r.top + 1, r.right - 1, r.top + 1);
    return;
  }
  // Right and bottom of the rectangle are exclusive: for (0, 0, 20, 10) the lines run at x = 1 and
  // x = 18 and at y = 1 and y = 8. The shadow is drawn last and so takes the corners it shares
  // with the highlight, (18, 1) and (1, 8).
  PenLine(dc, Highlight(), r.left + 1, r.bottom - 2, r.left + 1, r.top + 1);
  PenLine(dc, Highlight(), r.left + 1, r.top + 1, r.right - 1, r.top + 1);
  PenLine(dc, shadow, r.right - 2, r.top + 1, r.right - 2, r.bottom - 2);
  PenLine(dc, shadow, r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 2);
}

// The text call takes no table handle, so the caller must have selected the widget's table first.
std::string CellText(const ClgTableWidget& w, INT4 column, INT4 row) {
  std::string text;
  mClgGetCellText(column, row, text);
  (void)w;
  return text;
}

bool Selected(const ClgTableWidget& w, INT4 column, INT4 row) {
  // A negative selFirst stands for the whole column. Otherwise the two ends may come in either
  // order: selFirst 7 with selLast 4 selects rows 4 to 7.
  if (!w.focus || column != w.selColumn) return false;
  if (w.selFirst < 0) return true;
  return row >= std::min(w.selFirst, w.selLast) && row <= std::max(w.selFirst, w.selLast);
}

void PaintCell(HDC dc, const ClgTableWidget& w, INT4 column, INT4 row) {
  ClgTableRect cr;
  // A row starting in the pixel rows below the last row's grid line (the frame's) is
  // not begun.
  if (!mClgTableCellRect(w, column, row, cr) || cr.top >= w.cells.bottom - 2) return;
  RECT r = R(cr);
  const INT4 cls = mClgWidgetColumnClass(w, column);
  const INT4 room = (r.right - r.left) - w.margin;
  // The text is cut until it fits the room left of the cell. The measure uses the font now
  // selected into the device context, so the font must be in place before any cell is painted.
  const std::string text = mClgCutCellText(CellText(w, column, row), [&](const std::string& t) {
    SIZE size{};
    GetTextExtentPoint32A(dc, t.c_str(), static_cast<int>(t.size()), &size);
    return size.cx <= room;
  });
  const COLORREF oldBack = GetBkColor(dc), oldText = GetTextColor(dc);
  if (Selected(w, column, row)) {
    SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  // Measured again because the text may have been cut, and both right alignment and vertical
  // centring need its final size.
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  const INT4 x = mClgCellAlignsRight(text, cls) ? r.right - size.cx - 1 : r.left + w.margin;
  const INT4 y = r.top + (w.rowHeight - size.cy) / 2;
  // The left and top pixels are left to the grid lines. ETO_OPAQUE fills the rest with the
  // background colour, so a selected cell is highlighted over its full area and not only behind
  // its text.
  RECT inner{r.left + 1, r.top + 1, r.right, r.bottom};
  ExtTextOutA(dc, x, y, ETO_CLIPPED | ETO_OPAQUE, &inner, text.c_str(), static_cast<UINT>(text.size()), nullptr);
  if (column != 0) {
    HPEN grid = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_GRAYTEXT));
    HGDIOBJ before = SelectObject(dc, grid);
    // Row 1 starts its grid one pixel lower, which keeps the sides off the line where the header
    // ends.
    const INT4 top = row == 1 ? r.top + 1 : r.top;
    MoveToEx(dc, r.left, top, nullptr);
    LineTo(dc, r.left, r.top + w.rowHeight);
    LineTo(dc, r.left + (r.right - r.left), r.top + w.rowHeight);
    LineTo(dc, r.left + (r.right - r.left), top);
    // For row 1 the earlier pen goes back before the top edge is drawn, so the edge under the
    // header gets that pen's colour instead of grey. The second SelectObject below then changes
    // nothing for this row, but the other rows need it before the pen is deleted.
    if (row == 1) SelectObject(dc, before);
    LineTo(dc, r.left, top);
    SelectObject(dc, before);
    DeleteObject(grid);
  }
  SetBkColor(dc, oldBack);
  SetTextColor(dc, oldText);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
}

void PaintRowLabels(HDC dc, const ClgTableWidget& w, INT4 row, INT4 top, INT4 height) {
  INT4 left = 0;
  HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  // Without label widths there is one label, as wide as column 0, so columnWidths must not be
  // empty then. With widths 5 and 8 and a scale sx of 7, the labels take 35 and 56 pixels and the
  // second starts at x = 35.
  const size_t groups = std::max<size_t>(w.labelWidths.size(), 1);
  for (size_t g = 0; g < groups; ++g) {
    std::string label;
    INT4 width = 0;
    mClgGetRowLabel(static_cast<UINT4>(row), static_cast<INT4>(g), label, width);
    const INT4 pixels = w.labelWidths.empty() ? w.columnWidths[0] : static_cast<INT4>(w.labelWidths[g] * w.scale.sx);
    RECT r{left, top, left + pixels, top + height};
    if (row == 0) FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    // The background mode is not put back here; the RestoreDC at the end of PaintColumn does that.
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, label.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    left += pixels;
  }
  SelectObject(dc, old);
}

void PaintHeader(HDC dc, const ClgTableWidget& w, INT4 column) {
  ClgTableRect cr;
  if (!mClgTableCellRect(w, column, 0, cr)) return;
  RECT block = R(cr);
  // The button takes the right end of the header, and the caption block is narrowed to end at the
  // button's left edge, so the caption is centred in what remains.
  if (mClgColumnShowsButton(w, column)) {
    mClgPaintDropButton(dc, w, column);
    ClgTableRect b;
    mClgDropButtonRect(w, column, b);
    block.right = b.left;
  }
  // The header looks pressed only when the whole column is selected, not for a range of rows; the
  // caption then moves one pixel right and down with it.
  const bool sunken = w.focus && w.selColumn == column && w.selFirst < 0;
  FillRect(dc, &block, GetSysColorBrush(COLOR_BTNFACE));
  FrameRect(dc, &block, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  Bevel(dc, block, sunken);
  HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  SetBkMode(dc, TRANSPARENT);
  RECT text = block;
  if (sunken) OffsetRect(&text, 1, 1);
  const long def = mClgWidgetColumnDef(w, column);
  const std::string caption = mClgRecordPoolText(w.record, w.record.word(def + kColCaption));
  const std::string second = mClgRecordPoolText(w.record, w.record.word(def + 4));
  if ((w.record.uword(w.box + kTblStyle) & kClgTableTallHeader) && !second.empty()) {
    // The two lines take the middle two thirds of the header. With a height of 48, a third is 16:
    // the first line spans 8 to 24 and the second 24 to 40, which leaves 8 pixels above and below.
    const INT4 third = (text.bottom - text.top) / 3;
    RECT one{text.left, text.top + third / 2, text.right, text.top + third + third / 2};
    RECT two{text.left, one.bottom, text.right, one.bottom + third};
    DrawTextA(dc, caption.c_str(), -1, &one, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    DrawTextA(dc, second.c_str(), -1, &two, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  } else {
    DrawTextA(dc, caption.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  SelectObject(dc, old);
}

void PaintColumn(HDC dc, ClgTableWidget& w, INT4 column) {
  ClgTableWindows& tw = mClgTableWindows();
  // The flag is shared by all table windows, so this catches a column painted while another is
  // still being painted. Every path out of this function must therefore reach the reset at its
  // end.
  if (tw.painting) mAssert("bDCSaved == FALSE", __FILE__, __LINE__, 0, 0);
  tw.painting = true;
  // Colours, background mode and the clip region changed while the column is painted are all
  // undone together by RestoreDC.
  const int saved = SaveDC(dc);
  const bool labels = column == 0 && w.rowLabels;
  if (!labels) SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  ClgTableRect cr;
  // A column that reaches past the cell area would draw into the vertical scroll bar's strip, so
  // it is clipped at the right edge of the cells.
  if ((w.record.uword(w.box + kTblStyle) & kClgTableVScroll) && mClgTableCellRect(w, column, 1, cr) && cr.right > w.cells.right)
    IntersectClipRect(dc, 0, 0, w.cells.right, w.whole.bottom + 1);
  if (labels) {
    PaintRowLabels(dc, w, 0, w.table.top - 1, w.headerHeight);
    for (INT4 row = w.firstRow; row <= w.rowCount; ++row) {
      // Row tops count from the first row in view: with table.top 1, a header of 20, rows of 16
      // and firstRow 5, row 7 starts at 0 + 20 + 2 * 16 = 52. The loop ends at the first row that
      // starts at or below the bottom of the cells.
      const INT4 top = w.table.top - 1 + w.headerHeight + (row - w.firstRow) * w.rowHeight;
      if (top >= w.cells.bottom) break;
      PaintRowLabels(dc, w, row, top, w.rowHeight);
    }
  } else {
    PaintHeader(dc, w, column);
    for (INT4 row = w.firstRow; row <= w.rowCount; ++row) {
      w.paintY = w.table.top - 1 + w.headerHeight + (row - w.firstRow) * w.rowHeight;
      if (w.paintY >= w.cells.bottom) break;
      PaintCell(dc, w, column, row);
    }
  }
  RestoreDC(dc, saved);
  tw.painting = false;
}

// A sunken border like the dialog's controls', from the left edge of column 1.
void PaintFrame(HDC dc, const ClgTableWidget& w) {
  const INT4 left = w.rowLabels && !w.columnWidths.empty() ? w.columnWidths[0] : 0;
  INT4 bottom = w.whole.bottom;
  // Create lowers whole.bottom by the height of the horizontal bar. It is added back here so that
  // the frame encloses the bar too.
  if (w.record.uword(w.box + kTblStyle) & kClgTableHScroll) bottom += GetSystemMetrics(SM_CYHSCROLL);
  const INT4 right = w.whole.right;
  PenLine(dc, GetSysColor(COLOR_BTNSHADOW), left, bottom, left, 0);
  PenLine(dc, GetSysColor(COLOR_BTNSHADOW), left, 0, right, 0);
  PenLine(dc, Highlight(), right, 0, right, bottom);
  PenLine(dc, Highlight(), left, bottom, right + 1, bottom);
}

void Paint(HWND window, ClgTableWidget& w) {
  PAINTSTRUCT ps;
  w.paintX = w.whole.left;
  w.paintY = w.whole.top;
  HDC dc = BeginPaint(window, &ps);
  mClgSelectTable(w.hTable, 1);
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  HGDIOBJ font = SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
  PaintFrame(dc, w);
  if (w.rowLabels) PaintColumn(dc, w, 0);
  // One column past the last visible one is painted as well, to fill a strip that shows just part
  // of it, but not beyond the last column of the table.
  const INT4 last = std::min(mClgLastVisibleColumn(w) + 1, mClgTableColumnCount(w) - 1);
  for (INT4 c = w.firstColumn; c <= last; ++c) PaintColumn(dc, w, c);
  // Drawn a second time because the columns, painted after the first frame, can cover its lines.
  PaintFrame(dc, w);
  SelectObject(dc, font);
  mClgSelectTable(w.hTable, 0);
  EndPaint(window, &ps);
}

// The record of a window being made: handed over in the creation parameters.
struct Making {
  clg::RecordView record;
  INT4 box = 0;
  UINT4 hTable = 0;
  ClgTableScale scale;
};

void Create(HWND window, const Making& m) {
  auto owned = std::make_unique<ClgTableWidget>();
  ClgTableWidget& w = *owned;
  // Stored before anything else is done, since the calls below send messages to this window and
  // TableProc looks the widget up by this pointer. From here on the window owns the object; w
  // still refers to it.
  SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(owned.release()));
  w.record = m.record;
  w.boxNumber = m.box;
  // The box table has one word ahead of its entries, hence the + 1: entry m.box holds the word
  // position at which the box's own data starts.
  w.box = m.record.word(m.record.word(kHdrBoxTable) + 1 + m.box);
  w.hTable = m.hTable;
  w.scale = m.scale;
  // The row-label widths of the group variables (one label unless the rows are groups).
  mClgSelectTable(w.hTable, 1);
  const UINT2 groups = mClgGroupVariableCt();
  // In the other cases labelWidths stays empty, which PaintRowLabels takes as a single label of
  // column 0's width.
  if (mClgWidgetColumnClass(w, 0) == SSFC_LABEL && groups > 1)
    for (UINT2 g = 0; g < groups; ++g) {
      std::string label;
      INT4 width = 0;
      mClgGetRowLabel(0, g, label, width);
      w.labelWidths.push_back(width);
    }
  mClgSelectTable(w.hTable, 0);
  const UINT2 style = w.record.uword(w.box + kTblStyle);
  const INT4 vWidth = GetSystemMetrics(SM_CXVSCROLL), hHeight = GetSystemMetrics(SM_CYHSCROLL);
  // Measuring comes first because the window size, the areas and the editor's place below are all
  // taken from its results.
  mClgMeasureTableWidget(w, vWidth, hHeight);
  SetWindowPos(window, nullptr, static_cast<int>(w.record.word(w.box + kBoxX) * w.scale.fx),
               static_cast<int>(w.record.word(w.box + kBoxY) * w.scale.fy), w.width + 2, w.height + 2,
               SWP_NOZORDER | SWP_NOREDRAW);
  mClgPlaceTableAreas(w);
  // The in-place editor.
  const INT4 activeWidth = w.columnWidths.empty() ? 0 : w.columnWidths[static_cast<size_t>(w.activeColumn)];
  HWND editor = CreateWindowExA(0, "edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL,
                                w.cells.left + 1, w.cells.top + 1, activeWidth - EditorShrink(), w.rowHeight, window,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kClgTableEditorId)), GetModuleHandleA(nullptr), nullptr);
  w.editor = editor;
  SendMessageA(editor, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), FALSE);
  SendMessageA(editor, EM_LIMITTEXT, kClgTableEditorLimit, 0);
  mClgSubclassTableEditor(editor);
  SetFocus(editor);
  mClgSelectTable(w.hTable, 1);
  const std::string first = CellText(w, w.activeColumn, w.activeRow);
  if (!first.empty()) SetWindowTextA(editor, first.c_str());
  // Must be known before the scroll bar is made, as the bar's range is taken from it.
  w.rowCount = static_cast<INT4>(mClgShownRowCt(w.hTable));
  mClgSelectTable(w.hTable, 0);
  if (style & kClgTableVScroll) {
    const INT4 h = w.height - 2 - ((style & kClgTableHScroll) ? hHeight : 0);
    w.vScroll = CreateWindowExA(0, "ScrollBar", "", WS_CHILD | WS_VISIBLE | SBS_VERT | SBS_RIGHTALIGN, w.width - vWidth - 1, 1, vWidth, h,
                                window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kClgTableVScrollId)), GetModuleHandleA(nullptr), nullptr);
    // An empty table still gets the range 1 to 1, so the upper end does not fall below the lower.
    SetScrollRange(H(w.vScroll), SB_CTL, 1, std::max(w.rowCount, 1), FALSE);
    // The areas give up the bar's strip: with a width of 300 and a bar of 17 they end at 283, and
    // the bar itself starts at 282.
    w.table.right = w.below.right = w.cells.right = w.width - vWidth;
  }
  if (style & kClgTableHScroll) {
    const INT4 column0 = static_cast<INT4>(w.record.word(mClgWidgetColumnDef(w, 0) + kColWidth) * w.scale.fx);
    // The bar lies under the scrolling columns alone. With a width of 300, a vertical bar of 17
    // and a column 0 of 60, it starts at 61 and is 222 wide, so it ends at 283.
    const INT4 width = w.width - ((style & kClgTableVScroll) ? vWidth : 0) - column0 - 1;
    w.hScroll = CreateWindowExA(0, "ScrollBar", "", WS_CHILD | WS_VISIBLE | SBS_HORZ | SBS_BOTTOMALIGN, column0 + 1, w.height - hHeight, width,
                                hHeight, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kClgTableHScrollId)),
                                GetModuleHandleA(nullptr), nullptr);
    w.table.bottom = w.below.bottom = w.whole.bottom = w.cells.bottom = w.height - hHeight;
    // Row labels stay in place, so with them scrolling starts at column 1.
    w.firstScrollable = w.rowLabels ? 1 : 0;
    SetScrollRange(H(w.hScroll), SB_CTL, w.firstScrollable, mClgTableColumnCount(w) - 1, FALSE);
  }
  InvalidateRect(window, nullptr, TRUE);
}

LRESULT CALLBACK TableProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null for messages that arrive before Create has stored the pointer, such as WM_NCCREATE; these
  // go to DefWindowProcA.
  ClgTableWidget* w = mClgLockTableWidget(window);
  switch (message) {
    case WM_CREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      Create(window, *static_cast<const Making*>(cs->lpCreateParams));
      return 0;
    }
    case WM_NCDESTROY: {
      if (w && w->editor) mClgUnsubclassTableEditor(w->editor);
      delete w;
      SetWindowLongPtrA(window, 0, 0);
      break;
    }
    case WM_PAINT:
      if (!w) break;
      Paint(window, *w);
      return 0;
    default: break;
  }
  if (w) {
    intptr_t handled = 0;
    if (mClgTableMessage(window, *w, message, wParam, lParam, handled)) return handled;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void mClgDropButtonRect(const ClgTableWidget& w, INT4 column, ClgTableRect& rect) {
  ClgTableRect header;
  // The result is not looked at here, so the header has to be in view; PaintHeader and
  // mClgPaintDropButtonNow test that before they call.
  mClgTableCellRect(w, column, 0, header);
  BITMAP bm{};
  // The size comes from this one picture whatever state is painted, so the button keeps its size
  // when pressed. For a header ending at 200 and a picture 17 wide, the button spans 182 to 199.
  HBITMAP up = LoadBitmapA(GetModuleHandleA(nullptr), "DrpLisUp");
  if (up) {
    GetObjectA(up, sizeof bm, &bm);
    DeleteObject(up);
  } else {
    bm.bmWidth = 17;
    bm.bmHeight = 24;
  }
  rect.left = header.right - bm.bmWidth - 1;
  rect.top = header.top + 2;
  rect.right = rect.left + bm.bmWidth;
  rect.bottom = rect.top + bm.bmHeight;
}

void mClgPaintDropButton(void* hdc, const ClgTableWidget& w, INT4 column) {
  HDC dc = static_cast<HDC>(hdc);
  const bool active = column == w.activeColumn, pressed = active && w.pressed;
  // Three things choose the picture: whether the column is active, whether the active row is 0,
  // and whether the button is pressed. An inactive column gets the raised picture.
  const char* name = !active ? "DrpLisUp" : w.activeRow != 0 ? (pressed ? "DrpLisDn" : "DrpLisUp") : (pressed ? "DrpLisFd" : "DrpLisFc");
  ClgTableRect b;
  mClgDropButtonRect(w, column, b);
  RECT r = R(b);
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  HBITMAP picture = LoadBitmapA(GetModuleHandleA(nullptr), name);
  if (!picture) picture = LoadBitmapA(GetModuleHandleA(nullptr), "DrpLisFd");  // the program has no separate picture
  if (picture) {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, picture);
    // These colours matter for a monochrome picture, whose 0 and 1 bits take the target's text and
    // background colours. With SRCAND the white parts then leave the button face as it is and the
    // black parts stay black.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    BitBlt(dc, r.left + 1, r.top + 1, r.right - r.left - 2, r.bottom - r.top - 2, memory, 0, 0, SRCAND);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(picture);
  }
  FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
  Bevel(dc, r, pressed);
}

void mClgPaintDropButtonNow(MHWND window, INT4 column) {
  ClgTableWidget* w = mClgLockTableWidget(window);
  if (!w || !mClgColumnShowsButton(*w, column)) return;
  ClgTableRect b;
  // The rectangle filled in here serves only as a test that the header is in view; the next call
  // overwrites it.
  if (!mClgTableCellRect(*w, column, 0, b)) return;
  mClgDropButtonRect(*w, column, b);
  RECT r = R(b);
  // Nothing is drawn here: the button's area is marked invalid and painted with the next WM_PAINT.
  InvalidateRect(H(window), &r, FALSE);
}

bool mClgRegisterTableWindow() {
  WNDCLASSA wc{};
  // Makes repeated calls harmless, since registering a class a second time would fail.
  if (GetClassInfoA(GetModuleHandleA(nullptr), kClassName, &wc)) return true;
  wc.lpfnWndProc = TableProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // Room for the widget pointer at offset 0. The class has no background brush because Paint fills
  // the client area itself.
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.lpszClassName = kClassName;
  return RegisterClassA(&wc) != 0;
}

MHWND mClgCreateTableWindow(MHWND dialog, const clg::RecordView& record, INT4 box, UINT4 hTable, const ClgTableScale& scale) {
  if (!mClgRegisterTableWindow() || mClgTableRecord(hTable) == nullptr) return nullptr;
  // May live on the stack, because WM_CREATE is handled before CreateWindowExA returns. The size
  // of 10 by 10 is provisional; Create sets the real one.
  Making m{record, box, hTable, scale};
  return CreateWindowExA(0, kClassName, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 10, 10, H(dialog),
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(box)), GetModuleHandleA(nullptr), &m);
}

// Takes no lock. The class name is compared first, because the extra bytes of another kind of
// window would not hold a widget pointer. The result can still be null while the window is being
// created.
ClgTableWidget* mClgLockTableWidget(MHWND window) {
  if (!window) return nullptr;
  char cls[16] = {};
  GetClassNameA(H(window), cls, sizeof cls);
  if (lstrcmpA(cls, kClassName) != 0) return nullptr;
  return reinterpret_cast<ClgTableWidget*>(GetWindowLongPtrA(H(window), 0));
}

// One state for all table windows, made at the first call; PaintColumn keeps its painting flag
// here.
ClgTableWindows& mClgTableWindows() {
  static ClgTableWindows windows;
  return windows;
}
