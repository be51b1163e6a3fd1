// The parts of the window printing library below its three exports: capture,
// DIB layout, page and band geometry, the printer escapes and the progress dialog.
#pragma once
#include <windows.h>

#include <vector>

#include "qvxprnt.h"

namespace qvxprnt {

// The module whose dialog template and texts the library uses: the DLL itself,
// recorded at load; the running program when none was recorded (the tests link the
// code and its resources into their own program).
void RecordModule(HINSTANCE module);
HINSTANCE Module();

// Bytes of one pixel row: rows are padded to a multiple of 4 bytes.
INT4 RowBytes(INT4 bitCount, INT4 width);
// Bytes of the colour table after the header: biClrUsed entries when set, otherwise
// 2, 16 or 256 for 1, 4 or 8 bits and none for more; 4 bytes an entry (3 after the
// older 12-byte header).
INT4 ColourTableBytes(const BITMAPINFOHEADER& header);
// The bit count a DIB takes for a request: 1, 4, 8 or 24, and 4 above 24.
INT4 DibBitCount(INT4 bitsPerPixel);

// Capture: kind 1 the window with its frame, 2 its client area; nullptr for any
// other kind, no window, or a failed capture.
HGLOBAL mWindowToDIB(HWND window, INT4 kind);
// The screen rectangle, clipped to the screen, as a DIB; nullptr when empty.
HGLOBAL mScreenRectToDIB(RECT rect);
// The bitmap as a DIB with the palette (the default palette when none).
HGLOBAL mBitmapToDIB(HBITMAP bitmap, HPALETTE palette);

// The destination of the picture on the page. Mode 1: the page width, the height
// keeping the picture's proportions in inches; mode 3: the picture's size times x
// and y; any other mode: the whole page.
RECT mPrintPageRect(INT4 mode, UINT2 x, UINT2 y, INT4 pageWidth, INT4 pageHeight, INT4 dpiX, INT4 dpiY,
                    INT4 dibWidth, INT4 dibHeight);

// The part of the DIB that a band of the destination shows.
struct BandBlock {
  bool empty = true;
  RECT target{};                 // the band within the destination
  INT4 sourceX = 0, sourceY = 0;  // sourceY from the DIB's bottom row
  INT4 sourceWidth = 0, sourceHeight = 0;
};
BandBlock mBandBlock(const RECT& band, const RECT& destination, INT4 dibWidth, INT4 dibHeight);

// The strips of the destination printed without band information: ten of
// height / 10 rows from the top, each with the percent shown before it (10, 20, ...
// 100), and the remaining rows as an eleventh strip, which shows no new percent (0).
struct Strip {
  RECT rect{};
  INT4 percent = 0;
};
std::vector<Strip> mPrintStrips(const RECT& destination);

// Draws the band of the DIB (when the band asks for graphics); kPrintBandFailed
// when the stretch fails, kPrintOk otherwise.
UINT2 mPrintDIBBand(HDC printer, const RECT& band, const RECT& destination, const BITMAPINFO* info,
                    const void* bits);

// Every call of a print that reaches the printer driver goes through this table,
// which a test can replace with recording doubles (Reset restores the real calls).
struct PrinterCalls {
  int (*escape)(HDC, int escape, int inSize, const char* in, void* out);
  int (*startDoc)(HDC, const DOCINFOA*);
  int (*endDoc)(HDC);
  int (*abortDoc)(HDC);
  int (*stretch)(HDC, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                 int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
};
PrinterCalls& Printer();
void ResetPrinterCalls();

// The abort procedure installed for a print: passes waiting messages to the
// progress dialog (or dispatches them) while the print is not cancelled; TRUE
// ("go on") exactly when it is not.
BOOL CALLBACK PrintAbortProc(HDC printer, int code);

// The progress dialog of the print under way (nullptr when none) and the cancel flag.
HWND PrintDialog();
bool PrintAborted();

}  // namespace qvxprnt
