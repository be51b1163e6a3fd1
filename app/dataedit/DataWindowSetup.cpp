// The Data window's set-up, fonts, metrics, layout and scrolling (see DataWindow.h).
#define QVX_MODULE "DataWindowSetup"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "compute/VariableAccess.h"
#include "dataedit/CellEdits.h"
#include "dataedit/DataEditorServices.h"
#include "dataedit/DataEditorSettings.h"
#include "dataedit/DataWindow.h"
#include "dataedit/DataWindowServices.h"
#include "dataedit/GridLayout.h"
#include "dataedit/WorksheetManagement.h"
#include "qvxbase.h"
#include "qvxservice.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/DataEditorCells.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// Sets up and maintains the worksheet window's grid: fonts, pixel sizes, slot layout, scroll bars
// and the in-cell edit control. Control runs from settings to fonts, measurements, layout, and
// then the scroll bars and edit position, each step reading what earlier ones stored in the shared
// DE record. A change to an early step therefore means running the later ones again. The rest of
// the program reaches the window through two installed interface objects, whose repaint requests
// are ignored until the edit control exists.
constexpr INT4 kEditChars = 80;  // the in-cell edit control holds at most 80 characters

HWND Edit(const DE& de) { return static_cast<HWND>(de.hCellEdit); }

// The character width and height of a font and the width of "1" in it.
struct FontMetrics {
  INT4 average = 0, height = 0, one = 0;
};
FontMetrics Measure(HDC dc, HFONT font) {
  FontMetrics m;
  if (!font) return m;
  const HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  m.average = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : tm.tmMaxCharWidth;
  m.height = tm.tmHeight;
  SIZE size{};
  GetTextExtentPoint32A(dc, "1", 1, &size);
  m.one = size.cx;
  SelectObject(dc, old);
  return m;
}

// The margins the edit control keeps around its text, from its formatting rectangle.
void MarginsFromEdit(DE& de, bool withTop) {
  HWND edit = Edit(de);
  if (!edit) return;
  RECT window{}, format{};
  GetClientRect(edit, &window);
  SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  const INT4 width = window.right - window.left, formatWidth = format.right - format.left;
  // Half of what the formatting rectangle leaves of the width, rounded up: widths of 100 and 93
  // give (7 + 1) / 2 = 4. When the top margin is taken too, the side margin is at least 2.
  de.i4CellMarginX = std::max<INT4>((width - formatWidth + 1) / 2, withTop ? 2 : 0);
  if (withTop) de.i4CellMarginY = std::max<INT4>(format.top, 0);
}

// Leaves early when position and maximum already match, which spares a needless repaint. The
// minimum is handed back unchanged, so the range start set in mDECreateWindow survives.
void SetBar(HWND window, int bar, INT4 position, INT4 maximum) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_POS;
  GetScrollInfo(window, bar, &info);
  if (info.nPos == position && info.nMax == maximum) return;
  SetScrollRange(window, bar, info.nMin, maximum, FALSE);
  SetScrollPos(window, bar, position, TRUE);
}

// The client area of the window, that of the restored window while it is minimised.
DERect ClientRect(HWND window) {
  RECT rc{};
  if (IsIconic(window)) {
    // A minimised window has no useful client area, so it is estimated from the restored outline.
    // With a frame of 4, a scroll bar of 17 and a border of 1, a restored width of 400 gives 400 -
    // 8 - 17 - 1 = 374.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(window, &placement);
    const RECT& r = placement.rcNormalPosition;
    rc.right = r.right - r.left - 2 * GetSystemMetrics(SM_CXFRAME) - GetSystemMetrics(SM_CXVSCROLL) -
               GetSystemMetrics(SM_CXBORDER);
    rc.bottom = r.bottom - r.top - 2 * GetSystemMetrics(SM_CYFRAME) - GetSystemMetrics(SM_CYCAPTION) -
                GetSystemMetrics(SM_CYHSCROLL);
  } else {
    GetClientRect(window, &rc);
  }
  return DERect{rc.left, rc.top, std::max<INT4>(rc.right, 0), std::max<INT4>(rc.bottom, 0)};
}

void ApplySettings(DE& de) {
  const DataEditorSettings& s = mDataEditorSettings();
  de.i4DataFontStyle = s.dataFontStyle;
  de.i4LabelFontStyle = s.labelFontStyle;
  de.i4DataFontSize = s.dataFontSize;
  de.i4LabelFontSize = s.labelFontSize;
  std::snprintf(de.szDataFontFace, sizeof de.szDataFontFace, "%s", s.dataFontFace);
  std::snprintf(de.szLabelFontFace, sizeof de.szLabelFontFace, "%s", s.labelFontFace);
  de.i4EntryDirection = s.entryDirection;
  de.bIsCompressed = s.compressMode ? MTRUE : MFALSE;
}

// The print options and the clipboard's missing-value text of the preferences.
void ApplyPrintSettings(DE& de) {
  const DataEditorSettings& s = mDataEditorSettings();
  de.i4PrintJustify = s.colNameJustify >= 0 && s.colNameJustify <= 3 ? s.colNameJustify : 0;
  de.bPrintColLabels = s.printColLabels ? MTRUE : MFALSE;
  de.bPrintColNames = s.printColNames ? MTRUE : MFALSE;
  de.bPrintRowLabels = s.printRowLabels ? MTRUE : MFALSE;
  de.bPrintGridLines = s.printGridLines ? MTRUE : MFALSE;
  std::snprintf(de.szClipMissing, sizeof de.szClipMissing, "%s", s.clipMissing);
}

// The grid that the rest of the program repaints and asks for column positions.
class WindowGrid final : public DataEditorGrid {
 public:
  // A slot starts where the one before it ends, so slot 3 runs from slotCols[2].right to
  // slotCols[3].right, and slot 1 starts at the right edge of the row labels. A column without a
  // slot gives MFALSE and two zeros.
  MBOOL getColumnPosition(INT4 c, INT4& left, INT4& right) override {
    left = right = 0;
    if (!mDEWindow()) return MFALSE;
    const INT4 slot = mDESlotOfCol(c);
    if (slot < 1) return MFALSE;
    const DE& de = mReadCurrentDE();
    left = de.slotCols[slot - 1].right;
    right = de.slotCols[slot].right;
    return MTRUE;
  }
  void placeCellEditor() override {
    if (mDEWindow()) mDEPlaceCellEdit();
  }
  void repaintColumn(INT4 c) override {
    if (!mDEWindow()) return;
    const INT4 slot = mDESlotOfCol(c);
    if (slot >= 1) mDEInvalidateColumnSlot(slot, 0, mReadCurrentDE().i4RowSlots, MTRUE, MTRUE);
  }
  void repaintGrid() override {
    if (HWND window = mDEWindow()) {
      mDERelayout(MFALSE);
      InvalidateRect(window, nullptr, TRUE);
    }
  }
};

class WindowRedraw final : public DataWindows {
 public:
  void redrawDataWindow(MBOOL relayout) override {
    HWND window = mDEWindow();
    if (!window) return;
    if (relayout) mDERelayout(MTRUE);
    InvalidateRect(window, nullptr, TRUE);
  }
  // A session restart closes every worksheet without asking; the workbook opens
  // one new empty worksheet in place of the last.
  void closeDataWindows() override { mCloseAllWorksheets(); }
};

}  // namespace

// Null unless the current worksheet has a live window that already holds the cell edit control.
// mDECreateWindow makes that control late, so callers that test this result do nothing during the
// earlier set-up.
HWND mDEWindow() {
  if (!mGetCurrentWorksheet()) return nullptr;
  HWND window = static_cast<HWND>(mCGetCurrentWorksheetHandle());
  return window && IsWindow(window) && GetDlgItem(window, kDECellEditId) ? window : nullptr;
}

// Only the addresses are handed over, so both objects are static and live until the program ends.
void mInstallDataWindowGrid() {
  static WindowGrid grid;
  static WindowRedraw redraw;
  mSetDataEditorGrid(&grid);
  mSetDataWindows(&redraw);
  mInstallDataWindowCells();
}

HFONT mDECreateScreenFont(INT4 style, INT4 size, const char* face, INT4 pitchAndFamily) {
  HDC dc = GetDC(nullptr);
  HFONT font = mDECreateDeviceFont(dc, style, size, face, pitchAndFamily);
  ReleaseDC(nullptr, dc);
  return font;
}

// The size follows the resolution of the given device. The style is a sum of bits, 1 underline, 2
// bold, 4 italic and 8 strikeout, so 6 gives bold italic. The caller owns the font and must delete
// it.
HFONT mDECreateDeviceFont(HDC dc, INT4 style, INT4 size, const char* face, INT4 pitchAndFamily) {
  const INT4 perInch = GetDeviceCaps(dc, LOGPIXELSY);
  LOGFONTA lf{};
  // A point is 1/72 inch: size 10 at 96 dots per inch gives -960 / 72 = -13, truncated. The minus
  // sign asks for character height rather than cell height.
  lf.lfHeight = -(perInch * size) / 72;
  lf.lfWeight = (style & 2) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (style & 4) ? 1 : 0;
  lf.lfUnderline = (style & 1) ? 1 : 0;
  lf.lfStrikeOut = (style & 8) ? 1 : 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = DRAFT_QUALITY;
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", face ? face : "");
  return CreateFontIndirectA(&lf);
}

namespace {
// A screen font made from the settings, replacing (and deleting) the one held.
void ReplaceFont(MHANDLE& held, INT4 style, INT4 size, const char* face, INT4 pitchAndFamily) {
  // The edit control may still hold the handle deleted here, so it must be sent WM_SETFONT with
  // the new font after the data font is replaced.
  HFONT font = mDECreateScreenFont(style, size, face, pitchAndFamily);
  if (held) DeleteObject(static_cast<HFONT>(held));
  held = font;
}
}  // namespace

void mDECreateDataFont() {
  if (DE* de = mCurrentDE()) ReplaceFont(de->hDataFont, de->i4DataFontStyle, de->i4DataFontSize, de->szDataFontFace, 18);
}

void mDECreateLabelFont() {
  if (DE* de = mCurrentDE())
    ReplaceFont(de->hLabelFont, de->i4LabelFontStyle, de->i4LabelFontSize, de->szLabelFontFace, 34);
}

void mDEMeasureGrid() {
  DE* de = mCurrentDE();
  HWND window = static_cast<HWND>(mCGetCurrentWorksheetHandle());
  if (!de || !window) return;
  HDC dc = GetDC(window);
  const FontMetrics data = Measure(dc, static_cast<HFONT>(de->hDataFont));
  const FontMetrics label = Measure(dc, static_cast<HFONT>(de->hLabelFont));
  if (HWND edit = Edit(*de); edit && de->bIsCellActive) {
    RECT rc{};
    GetWindowRect(edit, &rc);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rc), 2);
    // The control is stretched to 1000 pixels so that its own height does not limit the formatting
    // rectangle measured next. It stays that tall until mDEPlaceCellEdit sizes it again, which
    // mDERelayout requests while a cell is active.
    SetWindowPos(edit, nullptr, rc.left, rc.top, rc.right - rc.left, 1000, SWP_NOZORDER | SWP_NOREDRAW);
    MarginsFromEdit(*de, true);
  }
  // A digit can be wider than the average character, so the larger width counts. i4CharWidth is
  // held to at least 1 for the case that no font could be measured.
  de->i4DataCharWidth = std::max(data.average, data.one);
  de->i4CharWidth = std::max<INT4>(de->i4DataCharWidth, 1);
  de->i4DataTextHeight = data.height;
  de->i4LabelTextHeight = label.height;
  // Two margins, the text and one more pixel: a margin of 2 and a text height of 16 give 2 * 2 +
  // 16 + 1 = 21. Rows take the taller of the two heights, so cells and labels line up.
  de->i4DataRowHeight = 2 * de->i4CellMarginY + data.height + 1;
  de->i4LabelRowHeight = 2 * de->i4CellMarginY + label.height + 1;
  de->i4RowHeight = std::max(de->i4DataRowHeight, de->i4LabelRowHeight);
  SIZE size{};
  const HGDIOBJ old = SelectObject(dc, static_cast<HFONT>(de->hLabelFont));
  // Room for an eight-digit row number and padding: a text width of 56 and a label row height of
  // 21 give 56 + 2 + 7 + 4 = 69.
  GetTextExtentPoint32A(dc, "10000000", 8, &size);
  SelectObject(dc, old);
  de->i2RowLabelWidth = static_cast<INT2>(size.cx + 2 + de->i4LabelRowHeight / 3 + 4);
  de->slotCols[0].right = de->i2RowLabelWidth;
  ReleaseDC(window, dc);
}

void mDEResetGrid() {
  DE* de = mCurrentDE();
  if (!de) return;
  de->bBlockExtended = de->bBlockingByRows = de->bBlockingByCols = de->bCollapseOnMove = MFALSE;
  de->i4LastCol = de->i4FirstCol = de->i4LastRow = -1;
  mDECreateWindow();
}

// The order is fixed: fonts need the settings, measurements need the fonts, and the edit control
// needs the measured sizes. Call it for a window that has no edit control yet, because each call
// creates one.
void mDECreateWindow() {
  DE* de = mCurrentDE();
  HWND window = static_cast<HWND>(mCGetCurrentWorksheetHandle());
  if (!de || !window) return;
  ApplySettings(*de);
  mDECreateDataFont();
  mDECreateLabelFont();
  mDEMeasureGrid();
  mDESetDefaultWidth(mGetPrefDefaultColWidth());
  // Working values of a new window.
  de->i4PrintJustify = 0;
  de->bPrintColLabels = de->bPrintColNames = de->bPrintRowLabels = de->bPrintGridLines = MTRUE;
  de->bEditMode = de->bWindowActive = de->bEditBusy = de->bAutoWidthPending = MFALSE;
  de->i4TopRow = 1;
  de->i4HScrollPos = 1;
  de->i4LeftCol = 1;
  de->slotCols[0].col = -1;
  de->bIsCellActive = de->bCellChangePending = de->bPasteBusy = MFALSE;
  std::snprintf(de->szClipMissing, sizeof de->szClipMissing, "%s", "*");
  // The preferences then overwrite the print options and the missing-value text.
  ApplyPrintSettings(*de);
  char format[64];
  std::snprintf(format, sizeof format, "%s Version 2", mProgramTitle());
  if (WorkBook* book = mGetWorkBook()) book->clipboardFormat = RegisterClipboardFormatA(format);
  de->i4ActiveCol = de->i4ActiveRow = 1;
  de->i4AnchorCol = de->i4CornerCol = 1;
  de->i4AnchorRow = de->i4CornerRow = 1;
  HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 0, 0,
                              2 * de->i4CellMarginX + kEditChars * de->i4CharWidth, std::max<INT4>(de->i4RowHeight, 1),
                              window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kDECellEditId)),
                              reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE)), nullptr);
  if (!edit) {
    mAssert("hCellEdit", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  de->hCellEdit = edit;
  SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(de->hDataFont), FALSE);
  SendMessageA(edit, EM_LIMITTEXT, kEditChars, 0);
  MarginsFromEdit(*de, false);
  // The procedure is replaced after the font, limit and margin messages, which therefore go
  // straight to the standard edit control. The former procedure is kept so that the new one can
  // pass messages on to it.
  mDECellEditPrevious() =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&mDECellEditProc)));
  SetScrollRange(window, SB_HORZ, 1, 100, FALSE);
  SetScrollRange(window, SB_VERT, 1, 100, FALSE);
  mDEPlaceCellEdit();
}

void mDEReinitWindow() {
  DE* de = mCurrentDE();
  HWND window = static_cast<HWND>(mCGetCurrentWorksheetHandle());
  if (!de || !window || !Edit(*de)) return;
  ApplySettings(*de);
  mDECreateDataFont();
  mDECreateLabelFont();
  SendMessageA(Edit(*de), WM_SETFONT, reinterpret_cast<WPARAM>(de->hDataFont), FALSE);
  mDEShowCaret(de->bEditMode);
  mDEMeasureGrid();
  // The open edit is ended before the edited flag is cleared, so ending it cannot leave the
  // worksheet marked as changed.
  mDEEndCellEdit(MFALSE);
  mSetWorksheetEditedFlag(MFALSE);
  de->i4LastCol = de->i4FirstCol = de->i4LastRow = -1;
  mDERelayout(MTRUE);
  mDEGoToCell(1, 1);
  mDECollapseSelection();
  de->i4UndoKind = 0;
  InvalidateRect(window, nullptr, TRUE);
}

// Rebuilds the fonts from the style, size and face already in DE. Unlike mDEReinitWindow it
// neither rereads the settings nor moves the active cell.
void mDEApplyFonts() {
  DE* de = mCurrentDE();
  HWND window = static_cast<HWND>(mCGetCurrentWorksheetHandle());
  if (!de || !window) return;
  mDECreateDataFont();
  mDECreateLabelFont();
  mDEMeasureGrid();
  if (HWND edit = Edit(*de)) SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(de->hDataFont), FALSE);
  mDEShowCaret(de->bEditMode);
  mDERelayout(MTRUE);
  InvalidateRect(window, nullptr, TRUE);
}

// Pass MTRUE when the client area or the font sizes may have changed, MFALSE when the stored
// rectangles still hold. The scroll bars and the edit control come last because they are set from
// the layout's results.
void mDERelayout(MBOOL withRectangles) {
  DE* de = mCurrentDE();
  HWND window = static_cast<HWND>(mCGetCurrentWorksheetHandle());
  if (!de || !window) return;
  if (withRectangles) mDEComputeRectangles(ClientRect(window));
  mDELayoutGrid();
  SetBar(window, SB_VERT, de->i4VScrollPos, de->i4VScrollMax);
  SetBar(window, SB_HORZ, de->i4HScrollPos, de->i4HScrollMax);
  if (de->bIsCellActive) mDEPlaceCellEdit();
}

// Looks the active cell's slots up afresh, so it must run after each layout change. Row 0 is the
// column-name row, which stays in row slot 1 however far the rows are scrolled.
void mDEPlaceCellEdit() {
  DE* de = mCurrentDE();
  if (!de || !Edit(*de)) return;
  HWND edit = Edit(*de);
  InvalidateRect(edit, nullptr, TRUE);
  de->i4ActiveColSlot = mDESlotOfCol(de->i4ActiveCol);
  de->i4ActiveRowSlot = de->i4ActiveRow == 0 ? 1 : mDESlotOfRow(de->i4ActiveRow);
  if (de->i4ActiveColSlot == -1 || de->i4ActiveRowSlot == -1) {
    // With the active cell out of view, the control is parked outside the client area instead of
    // being hidden, so it can still hold the keyboard focus.
    MoveWindow(edit, -1000, -1000, mDEColPixelWidth(de->i4ActiveCol) - 1, de->i4RowHeight, TRUE);
    return;
  }
  const DERect rc = mDECellRect(de->i4ActiveRowSlot, de->i4ActiveColSlot, MFALSE, MFALSE, MTRUE);
  const INT4 right = std::min(rc.right, de->rcClient.right);
  MoveWindow(edit, rc.left, rc.top, std::max<INT4>(right - rc.left, 1), rc.bottom - rc.top, TRUE);
}

// Moves the pixels that stay visible and repaints the uncovered strips. The column is clamped to 1
// through kDEMaxColumns and the row to at least 1; an unchanged position returns at once.
void mDEScrollTo(INT4 column, INT4 row) {
  DE* de = mCurrentDE();
  HWND window = static_cast<HWND>(mCGetCurrentWorksheetHandle());
  if (!de || !window) return;
  column = std::clamp<INT4>(column, 1, kDEMaxColumns);
  row = std::max<INT4>(row, 1);
  if (column == de->i4LeftCol && row == de->i4TopRow) return;
  HWND edit = Edit(*de);
  const bool hadFocus = edit && GetFocus() == edit;
  const INT4 oldLeft = de->i4LeftCol, oldTop = de->i4TopRow;
  const INT4 oldSlot1Right = de->slotCols[std::min<INT4>(1, de->i4ColSlots - 1)].right;
  const INT4 oldLastCol = de->slotCols[de->i4ColSlots - 1].col;
  const INT4 oldLastRight = de->slotCols[de->i4ColSlots - 1].right;
  // Pending painting is finished under the old layout, or unpainted areas would be moved along
  // with the picture.
  UpdateWindow(window);
  de->i4LeftCol = column;
  de->i4TopRow = row;
  mDERelayout(MFALSE);
  const auto restore = [&] {
    if (edit) ShowWindow(edit, SW_SHOWNA);
    if (hadFocus) SetFocus(edit);
  };
  if (de->i4LeftCol == oldLeft && de->i4TopRow == oldTop) return restore();
  // Going from row 10 to row 13 with rows of 20 pixels gives (10 - 13) * 20 = -60, a move upwards.
  const INT4 dy = (oldTop - de->i4TopRow) * de->i4RowHeight;
  // dx is the shift of a column shown both before and after. The old left column is tried first;
  // scrolling right usually removes it, so the old last column follows: its right edge going from
  // 450 to 350 gives -100. If neither is on screen, 32767 remains and leads to the full repaint.
  INT4 dx = 32767;
  if (INT4 slot = mDESlotOfCol(oldLeft); slot >= 1) dx = de->slotCols[slot].right - oldSlot1Right;
  else if (INT4 last = mDESlotOfCol(oldLastCol); last >= 1) dx = de->slotCols[last].right - oldLastRight;
  const DERect& cells = de->rcCells;
  if (std::abs(dy) >= cells.bottom - cells.top || std::abs(dx) >= cells.right - cells.left) {
    InvalidateRect(window, nullptr, TRUE);
  } else if (dy != 0) {
    // The parts move differently: the cells in both directions, the row labels only vertically and
    // the two heading rows only sideways, so each needs its own clipped scroll.
    const RECT rcCells{cells.left, cells.top, cells.right, cells.bottom};
    ScrollWindowEx(window, dx, dy, &rcCells, &rcCells, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
    const RECT labels{0, 2 * de->i4RowHeight, de->i2RowLabelWidth, de->rcClient.bottom};
    ScrollWindowEx(window, 0, dy, &labels, &labels, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
    if (dx != 0) {
      const RECT heads{de->i2RowLabelWidth, 0, std::min(de->rcClient.right, de->slotCols[de->i4ColSlots - 1].right),
                       2 * de->i4RowHeight};
      ScrollWindowEx(window, dx, 0, &heads, &heads, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
    }
  } else {
    const RECT right{de->i2RowLabelWidth, 0, de->rcClient.right, de->rcClient.bottom};
    ScrollWindowEx(window, dx, 0, &right, &right, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
  }
  if (edit) InvalidateRect(edit, nullptr, TRUE);
  UpdateWindow(window);
  restore();
}

// Both row slots are included in the range, and a first slot of -1 leaves the cells out, so that
// the headings can be repainted alone. A slot outside the current layout is ignored.
void mDEInvalidateColumnSlot(INT4 slot, INT4 firstRowSlot, INT4 lastRowSlot, MBOOL withLabel, MBOOL withName) {
  const DE& de = mReadCurrentDE();
  HWND window = static_cast<HWND>(mCGetCurrentWorksheetHandle());
  if (!window || slot < 0 || slot >= de.i4ColSlots) return;
  const INT4 left = slot == 0 ? 0 : de.slotCols[slot - 1].right, right = de.slotCols[slot].right;
  const auto invalidate = [&](INT4 top, INT4 bottom) {
    RECT rc{left, top, right, bottom};
    RECT client{de.rcClient.left, de.rcClient.top, de.rcClient.right, de.rcClient.bottom};
    if (IntersectRect(&rc, &rc, &client)) InvalidateRect(window, &rc, TRUE);
  };
  if (withLabel && withName && firstRowSlot < 3 && lastRowSlot >= de.i4RowSlots - 1) {
    invalidate(0, de.rcClient.bottom);
    return;
  }
  // Row slots 2 to 4 with rows of 20 pixels cover 2 * 20 = 40 to (4 + 1) * 20 = 100. Slot 0 is the
  // label row and slot 1 the name row.
  if (firstRowSlot != -1) invalidate(firstRowSlot * de.i4RowHeight, (lastRowSlot + 1) * de.i4RowHeight);
  if (withName) invalidate(de.i4RowHeight, 2 * de.i4RowHeight);
  if (withLabel) invalidate(0, de.i4RowHeight);
}
