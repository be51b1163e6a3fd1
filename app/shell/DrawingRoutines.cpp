// Drawing and geometry routines (see DrawingRoutines.h).
#include "shell/DrawingRoutines.h"

#include <algorithm>
#include <cstring>

#include "qvxbase.h"

namespace {

// Draws two lines with a new one-pixel pen, then puts the previous pen back.
void TwoLines(HDC dc, HPEN pen, POINT from, POINT via, POINT to) {
  const HGDIOBJ previous = SelectObject(dc, pen);
  MoveToEx(dc, from.x, from.y, nullptr);
  LineTo(dc, via.x, via.y);
  // LineTo leaves out its end point, so the pixel at via is painted as the start of this second
  // line and the pixel at to is not painted at all. mDraw3DFrame relies on this to share out the
  // corners.
  LineTo(dc, to.x, to.y);
  // The function owns the pen it is given. The previous pen has to go back first, because a pen
  // still selected into a device context cannot be deleted.
  SelectObject(dc, previous);
  DeleteObject(pen);
}

// Cuts off the fraction and turns anything below 1 into 0, so a margin narrower than the
// unprintable strip (30 - 40 = -10) counts as no margin.
INT4 AtLeastZero(double value) { return value < 1 ? 0 : static_cast<INT4>(value); }

}  // namespace

// The background mode is left as the device context has it, unlike in mDrawTransparentText; null
// text draws nothing.
void mDrawText(HDC dc, INT4 x, INT4 y, const char* text) {
  if (text) TextOutA(dc, x, y, text, static_cast<int>(std::strlen(text)));
}

void mDrawTransparentText(HDC dc, const char* text, INT4 length, INT4 x, INT4 y) {
  if (!text) return;
  const int previous = SetBkMode(dc, TRANSPARENT);
  TextOutA(dc, x, y, text, length < 0 ? static_cast<int>(std::strlen(text)) : length);
  SetBkMode(dc, previous);
}

void mMoveTo(HDC dc, INT4 x, INT4 y) { MoveToEx(dc, x, y, nullptr); }
void mLineTo(HDC dc, INT4 x, INT4 y) { LineTo(dc, x, y); }

void mDrawRectOutline(HDC dc, const RECT& rect, INT4 kind) {
  if (kind != 0) {
    mAssert("FALSE", "DrawingRoutines", __LINE__, MFALSE, 0);
    return;
  }
  mDrawRectFrame(dc, rect);
}

// Right and bottom are drawn on, not left out: {0, 0, 10, 5} outlines columns 0 to 10 and rows 0
// to 5, while mFillSolidRect fills columns 0 to 9 and rows 0 to 4. Uses the pen already selected.
void mDrawRectFrame(HDC dc, const RECT& rect) {
  MoveToEx(dc, rect.left, rect.top, nullptr);
  LineTo(dc, rect.left, rect.bottom);
  LineTo(dc, rect.right, rect.bottom);
  LineTo(dc, rect.right, rect.top);
  LineTo(dc, rect.left, rect.top);
}

void mFillSolidRect(HDC dc, const RECT& rect, COLORREF colour) {
  const HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

// Top comes before left in the parameters. With top 10, left 20, width 100 and height 50, right is
// 120 and bottom 60: the shadow runs (20,60), (20,10), (119,10) and the highlight (119,10),
// (119,60), (20,60). The bottom edge thus lies on row 60, while the right edge lies on column 119.
void mDraw3DFrame(HDC dc, INT4 top, INT4 left, INT4 width, INT4 height) {
  INT4 right = left + width, bottom = top + height;
  TwoLines(dc, mCreateShadowPen(), {left, bottom}, {left, top}, {right - 1, top});
  TwoLines(dc, mCreateHighlightPen(), {right - 1, top}, {right - 1, bottom}, {left, bottom});
  // One pixel inwards on each side for the inner ring: in the example above it spans columns 21 to
  // 118 and rows 11 to 59.
  ++left;
  ++top;
  --right;
  --bottom;
  TwoLines(dc, CreatePen(PS_SOLID, 1, RGB(0, 0, 0)), {left, bottom}, {left, top}, {right - 1, top});
  TwoLines(dc, mCreateFacePen(), {right - 1, top}, {right - 1, bottom}, {left, bottom});
}

// Each call of these three makes a new pen in the current system colour, and the caller must
// delete it; TwoLines does so for mDraw3DFrame.
HPEN mCreateFacePen() { return CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE)); }
HPEN mCreateShadowPen() { return CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)); }
HPEN mCreateHighlightPen() { return CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT)); }
COLORREF mGetFaceColor() { return GetSysColor(COLOR_BTNFACE); }
COLORREF mGetBackColor(bool selected) { return GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW); }

INT4 mGetScrollBarSize(INT4 kind, INT4 orientation) {
  if (kind == 1 && orientation == 0) return GetSystemMetrics(SM_CXVSCROLL);
  if (kind == 2 && orientation == 1) return GetSystemMetrics(SM_CYHSCROLL);
  return 0;
}

HGDIOBJ mSelectFixedFont(HDC dc, HGDIOBJ stockObject) {
  if (stockObject != GetStockObject(ANSI_FIXED_FONT)) return nullptr;
  return SelectObject(dc, stockObject);
}

HGDIOBJ mSelectObject(HDC dc, HGDIOBJ object) { return SelectObject(dc, object); }

// The overlap is built in a local first, so result may be the same rectangle as a or b. {0, 0, 10,
// 10} and {5, 5, 20, 20} give {5, 5, 10, 10}; rectangles that only share an edge give 0.
INT4 mIntersectRectangles(const RECT& a, const RECT& b, RECT& result) {
  RECT overlap{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  if (mIsRectEmpty(overlap)) {
    result = RECT{};
    return 0;
  }
  result = overlap;
  return 1;
}

INT4 mPointInRectangle(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom ? 1 : 0;
}

INT4 mPtInRect(const RECT& rect, POINT point) { return PtInRect(&rect, point) ? 1 : 0; }
INT4 mEqualRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) ? 1 : 0; }
// Inverted rectangles count as empty too, which is how mIntersectRectangles recognises inputs that
// lie apart.
INT4 mIsRectEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top ? 1 : 0; }
// The destination must already be a valid region: CombineRgn replaces its contents and creates no
// handle. The same holds for the two setters below.
void mSubtractRegion(HRGN a, HRGN b, HRGN destination) { CombineRgn(destination, a, b, RGN_DIFF); }
void mSetEmptyRegion(HRGN region) { SetRectRgn(region, 0, 0, 0, 0); }
void mSetRectRegion(HRGN region, const RECT& rect) {
  SetRectRgn(region, rect.left, rect.top, rect.right, rect.bottom);
}

PrinterPage mReadPrinterPage(HDC printer) {
  PrinterPage page;
  page.pageWidth = GetDeviceCaps(printer, PHYSICALWIDTH);
  page.pageHeight = GetDeviceCaps(printer, PHYSICALHEIGHT);
  page.offsetX = GetDeviceCaps(printer, PHYSICALOFFSETX);
  page.offsetY = GetDeviceCaps(printer, PHYSICALOFFSETY);
  page.width = GetDeviceCaps(printer, HORZRES);
  page.height = GetDeviceCaps(printer, VERTRES);
  page.widthMm = GetDeviceCaps(printer, HORZSIZE);
  page.heightMm = GetDeviceCaps(printer, VERTSIZE);
  // Only the page size decides. An offset of 0 is a valid answer from a printer that prints up to
  // the paper's edge.
  page.known = page.pageWidth > 0 && page.pageHeight > 0;
  return page;
}

INT4 mPrintableAreaOf(const PrinterPage& page, INT4 leftMargin, INT4 rightMargin, INT4 topMargin,
                      INT4 bottomMargin, INT4& left, INT4& top, INT4& width, INT4& height) {
  // Set before any check, so each return of 0 leaves the whole printable area in the outputs.
  left = top = 0;
  width = page.width;
  height = page.height;
  if (!page.known || page.widthMm <= 0 || page.heightMm <= 0) return 0;
  // What remains of the paper after the left strip and the printable width: 2100 - 40 - 2000 = 60
  // pixels.
  const INT4 unprintableRight = page.pageWidth - page.offsetX - page.width;
  const INT4 unprintableBottom = page.pageHeight - page.offsetY - page.height;
  // Pixels per tenth of a millimetre.
  const double xScale = static_cast<double>(page.width) / (page.widthMm * 10.0);
  const double yScale = static_cast<double>(page.height) / (page.heightMm * 10.0);
  // Margins count from the paper's edge but the result from the printable origin, so the strip is
  // taken off. With 2000 pixels over 200 mm the scale is 1: a left margin of 100 and an offset of
  // 40 give l = 60, a right margin of 100 and a strip of 60 give r = 40, and w = 1900.
  const INT4 l = AtLeastZero(static_cast<INT4>(leftMargin * xScale) - page.offsetX);
  const INT4 t = AtLeastZero(static_cast<INT4>(topMargin * yScale) - page.offsetY);
  const INT4 r = AtLeastZero(static_cast<INT4>(rightMargin * xScale) - unprintableRight);
  const INT4 b = AtLeastZero(static_cast<INT4>(bottomMargin * yScale) - unprintableBottom);
  const INT4 w = page.width - (l + r), h = page.height - (t + b);
  if (w <= 0 || h <= 0) return 0;
  left = l;
  top = t;
  width = w;
  height = h;
  return 1;
}

INT4 mGetPrintableArea(HDC printer, INT4 leftMargin, INT4 rightMargin, INT4 topMargin, INT4 bottomMargin,
                       INT4& left, INT4& top, INT4& width, INT4& height) {
  return mPrintableAreaOf(mReadPrinterPage(printer), leftMargin, rightMargin, topMargin, bottomMargin, left, top,
                          width, height);
}
