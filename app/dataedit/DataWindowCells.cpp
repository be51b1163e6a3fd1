// Column widths and measurements on a real Data window: a width change repaints the
// grid and lays it out again, and texts are measured in the window's fonts (see
// DataWindow.h). Without a window, the worksheet's own rules stand.
#define QVX_MODULE "DataWindowCells"

#include <algorithm>
#include <cstring>

#include "compute/VariableAccess.h"
#include "dataedit/CellEdits.h"
#include "dataedit/DataWindow.h"
#include "dataedit/GridLayout.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/DataEditorCells.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"

namespace {

// A device context of the window for the lifetime of the object.
class WindowDC {
 public:
  explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDC() { ReleaseDC(window_, dc_); }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// The pixels the text takes in the font.
INT4 MeasuredTextPixels(HDC dc, HFONT font, const char* text) {
  const HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
  SelectObject(dc, old);
  return static_cast<INT4>(size.cx);
}

// The pixels of row `row`'s cell text (row 0: the name row) in the data font.
INT4 MeasuredRowPixels(HDC dc, INT4 column, INT4 row) {
  char text[kDECellChars + 8];
  mDECellTextAt(column, row, text, sizeof text);
  return MeasuredTextPixels(dc, static_cast<HFONT>(mReadCurrentDE().hDataFont), text);
}

// The characters a column needs whose widest row takes `widestRow` pixels: its name
// row and heading measured too.
INT4 WidthForWidestPixels(HDC dc, INT4 column, INT4 widestRow) {
  const DE& de = mReadCurrentDE();
  if (!mIsRCNamed(VT_COL, column) && mGetRCRowCt(VT_COL, column) == 0) return mGetRCWidth(VT_COL, column);
  INT4 widest = std::max(widestRow, MeasuredRowPixels(dc, column, 0));
  char heading[32];
  mDEColumnHeading(column, heading, sizeof heading);
  widest = std::max(widest, MeasuredTextPixels(dc, static_cast<HFONT>(de.hLabelFont), heading));
  if (widest == 0) return 1;
  return mDECharsForPixels(widest, de.i4CharWidth, de.i4CellMarginX, mDEColPixelWidth(column));
}

// The widest text of a column's rows from first to last (its name and heading too),
// in characters.
INT4 WidthNeeded(HDC dc, INT4 column, INT4 first, INT4 last) {
  const INT4 rows = mGetRCRowCt(VT_COL, column);
  if (!mIsRCNamed(VT_COL, column) && rows == 0) return mGetRCWidth(VT_COL, column);
  INT4 widest = 0;
  for (INT4 row = std::max<INT4>(first, 1); row <= std::min(last, rows); ++row)
    widest = std::max(widest, MeasuredRowPixels(dc, column, row));
  return WidthForWidestPixels(dc, column, widest);
}

class WindowCells final : public DataEditorCells {
 public:
  void setColumnWidth(INT4 column, INT4 width, MBOOL individually) override {
    HWND window = mDEWindow();
    const INT4 old = column >= 1 ? mGetRCWidth(VT_COL, column) : 0;
    DataEditorCells::setColumnWidth(column, width, individually);
    if (!window || column < 1 || width == 0 || width == old || mGetRCWidth(VT_COL, column) != width) return;
    const DE& de = mReadCurrentDE();
    if (width < old) InvalidateRect(window, nullptr, TRUE);
    const INT4 slot = mDESlotOfCol(column);
    if (!individually || slot < 1) return;
    RECT right{de.slotCols[slot - 1].right, 0, de.rcClient.right, de.rcClient.bottom};
    InvalidateRect(window, &right, TRUE);
    mDERelayout(MFALSE);
    if (de.bIsCellActive && de.i4ActiveCol == column) mDEPlaceCellEdit();
  }
  INT4 measureText(const char* text, INT4 column, MBOOL withHeading) override {
    HWND window = mDEWindow();
    if (!window) return DataEditorCells::measureText(text, column, withHeading);
    WindowDC dc(window);
    return text && *text ? mDECharsForText(dc.get(), text, column, withHeading) : 0;
  }
  MBOOL textOverflows(const char* text, INT4 column) override {
    HWND window = mDEWindow();
    if (!window) return DataEditorCells::textOverflows(text, column);
    WindowDC dc(window);
    return mDETextFits(dc.get(), text, column) ? MFALSE : MTRUE;
  }
  INT4 measureAllRows(INT4 column) override {
    HWND window = mDEWindow();
    if (!window) return DataEditorCells::measureAllRows(column);
    WindowDC dc(window);
    return WidthNeeded(dc.get(), column, 1, mGetRCRowCt(VT_COL, column));
  }
  INT4 measureRow(INT4 column, INT4 row) override {
    HWND window = mDEWindow();
    if (!window) return DataEditorCells::measureRow(column, row);
    WindowDC dc(window);
    return MeasuredRowPixels(dc.get(), column, row);
  }
  INT4 widthForRows(INT4 column, INT4 widest) override {
    HWND window = mDEWindow();
    if (!window) return DataEditorCells::widthForRows(column, widest);
    WindowDC dc(window);
    return WidthForWidestPixels(dc.get(), column, widest);
  }
  INT4 measureVisibleRows(INT4 column) override {
    HWND window = mDEWindow();
    if (!window) return DataEditorCells::measureVisibleRows(column);
    const DE& de = mReadCurrentDE();
    WindowDC dc(window);
    const INT4 need = WidthNeeded(dc.get(), column, de.i4TopRow, de.i4TopRow + de.i4FullRowSlots - 3);
    return std::max<INT4>(need, mGetRCTextWidth(VT_COL, column));
  }
};

}  // namespace

void mInstallDataWindowCells() {
  static WindowCells cells;
  mSetDataEditorCells(&cells);
}

void mDERefreshBrushedRows(MHWND worksheet) {
  HWND window = static_cast<HWND>(worksheet);
  if (!window || !mCWorksheetExists(window)) return;
  DETempCurrent temp(window);
  const DE& de = mReadCurrentDE();
  RECT labels{0, 2 * de.i4RowHeight, de.i2RowLabelWidth, (de.i4RowSlots + 1) * de.i4RowHeight};
  InvalidateRect(window, &labels, TRUE);
  UpdateWindow(window);
}
