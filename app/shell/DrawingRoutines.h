// Drawing and geometry over the Windows graphics interface: rectangle arithmetic,
// regions, outlines, the sunken three-dimensional frame in the button colours, the
// printable area of a printer page inside margins, text output and system colours
// and metrics. Plain functions of the device context or the rectangles given;
// none keeps state.
#pragma once
#include <windows.h>

#include "qvxtypes.h"

void mDrawText(HDC dc, INT4 x, INT4 y, const char* text);
// length -1: up to the terminator. The background mode is restored afterwards.
void mDrawTransparentText(HDC dc, const char* text, INT4 length, INT4 x, INT4 y);
void mMoveTo(HDC dc, INT4 x, INT4 y);
void mLineTo(HDC dc, INT4 x, INT4 y);
// Kind 0: the four edges from the top left down, right, up and back; any other
// kind is an assertion and draws nothing.
void mDrawRectOutline(HDC dc, const RECT& rect, INT4 kind);
void mDrawRectFrame(HDC dc, const RECT& rect);
void mFillSolidRect(HDC dc, const RECT& rect, COLORREF colour);
// The sunken frame: shadow and highlight outside, black and face inside.
void mDraw3DFrame(HDC dc, INT4 top, INT4 left, INT4 width, INT4 height);
HPEN mCreateFacePen();
HPEN mCreateShadowPen();
HPEN mCreateHighlightPen();
COLORREF mGetFaceColor();
// The highlight colour when selected, else the window colour.
COLORREF mGetBackColor(bool selected);
// Kind 1 with orientation 0: a vertical scroll bar's width; kind 2 with orientation
// 1: a horizontal scroll bar's height; otherwise 0.
INT4 mGetScrollBarSize(INT4 kind, INT4 orientation);
// Selects the stock object only when it is the ANSI fixed font; the object it
// replaced, else null.
HGDIOBJ mSelectFixedFont(HDC dc, HGDIOBJ stockObject);
HGDIOBJ mSelectObject(HDC dc, HGDIOBJ object);

// result = the overlap of a and b and 1 when it is not empty; else all zeros and 0.
INT4 mIntersectRectangles(const RECT& a, const RECT& b, RECT& result);
// 1 when left <= x < right and top <= y < bottom.
INT4 mPointInRectangle(const RECT& rect, POINT point);
INT4 mPtInRect(const RECT& rect, POINT point);
INT4 mEqualRect(const RECT& a, const RECT& b);
// 1 when right <= left or bottom <= top.
INT4 mIsRectEmpty(const RECT& rect);
void mSubtractRegion(HRGN a, HRGN b, HRGN destination);
void mSetEmptyRegion(HRGN region);
void mSetRectRegion(HRGN region, const RECT& rect);

// What the printable area is computed from: the printer's physical page and
// printing offset, its printable size in pixels and in millimetres.
struct PrinterPage {
  bool known = false;  // the page size and the offset could be read
  INT4 pageWidth = 0, pageHeight = 0;
  INT4 offsetX = 0, offsetY = 0;
  INT4 width = 0, height = 0;      // printable pixels
  INT4 widthMm = 0, heightMm = 0;  // printable millimetres
};
PrinterPage mReadPrinterPage(HDC printer);
// The area inside margins (tenths of a millimetre from the paper's edges) less
// the printer's unprintable strips, none below 0; 1 when it is not empty, else 0
// with the whole printable area.
INT4 mPrintableAreaOf(const PrinterPage& page, INT4 leftMargin, INT4 rightMargin, INT4 topMargin,
                      INT4 bottomMargin, INT4& left, INT4& top, INT4& width, INT4& height);
INT4 mGetPrintableArea(HDC printer, INT4 leftMargin, INT4 rightMargin, INT4 topMargin, INT4 bottomMargin,
                       INT4& left, INT4& top, INT4& width, INT4& height);
