// qvxprnt: the window printing library. Copies what a window shows into a
// device-independent bitmap (DIB) and prints it on one page, scaled, band by band
// when the printer driver asks for banding, under a small modeless "Print Bitmap"
// dialog that shows the progress and lets the user cancel. Failures come back as
// small codes whose texts sit in the library's string table (code k: string k + 1);
// the library never shows a message itself.
#pragma once
#include <windows.h>

#include "qvxtypes.h"

// Codes returned by mPrintDIB and mPrintWindowUsingDIB (0: printed).
inline constexpr UINT2 kPrintOk = 0;
inline constexpr UINT2 kPrintCannotLock = 3;        // the DIB could not be locked
inline constexpr UINT2 kPrintNoDeviceContext = 6;   // no printer device context
inline constexpr UINT2 kPrintBandFailed = 9;        // stretching a band failed
inline constexpr UINT2 kPrintStartDocFailed = 11;   // the print job could not start
inline constexpr UINT2 kPrintAbortProcFailed = 13;  // the abort procedure could not be installed
inline constexpr UINT2 kPrintNewFrameFailed = 15;   // the end-of-page escape failed
inline constexpr UINT2 kPrintEndDocFailed = 17;     // the print job could not end
inline constexpr UINT2 kPrintInvalidHandle = 20;    // no window, or no DIB
inline constexpr UINT2 kPrintCaptureFailed = 21;    // the window could not be captured

extern "C" {
// A new DIB of that size, header filled, colour table and pixels zeroed; 0 when
// memory is short or the size is not positive or too large. Bits per pixel: 1, 4, 8
// or 24 (the first that holds the request), 4 for anything above 24.
HGLOBAL mCreateDIB(INT4 width, INT4 height, INT4 bitsPerPixel);
// Prints the DIB on one page of the printer (see mPrintPageRect for the scaling
// modes; x and y are taken as 16-bit unsigned values). The device context is
// deleted on every code but 3, 6 and 20, which leave it with the caller. The DIB
// stays the caller's.
UINT2 mPrintDIB(HGLOBAL dib, HDC printer, INT4 mode, INT4 x, INT4 y, const char* title);
// Captures the window (kind 1: the window with its frame; 2: its client area) and
// prints it with mPrintDIB, freeing the capture after.
UINT2 mPrintWindowUsingDIB(HWND window, HDC printer, INT4 kind, INT4 mode, INT4 x, INT4 y, const char* title);
}
