// Printing a DIB on one page: the page rectangle, bands or strips, the progress
// dialog with its cancel, and the two printing exports.
#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "PrintLibrary.h"
#include "qvxbase.h"
#include "resource.h"

namespace qvxprnt {

namespace {

// The print under way: one at a time, on the thread that calls mPrintDIB.
HWND hPrintDialog = nullptr;
// Set by the dialog's procedure, read by the abort procedure and at the end of mPrintDIB, which
// clears it for a new print.
bool bPrintAborted = false;

int RealEscape(HDC dc, int escape, int inSize, const char* in, void* out) {
  return Escape(dc, escape, inSize, in, out);
}
int RealStartDoc(HDC dc, const DOCINFOA* doc) { return StartDocA(dc, doc); }
int RealEndDoc(HDC dc) { return EndDoc(dc); }
int RealAbortDoc(HDC dc) { return AbortDoc(dc); }
int RealStretch(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  return StretchDIBits(dc, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, bits, info, usage,
                       rop);
}
constexpr PrinterCalls kRealCalls = {RealEscape, RealStartDoc, RealEndDoc, RealAbortDoc, RealStretch};
// The printing code makes its escape, document and stretch calls through this table, so they can
// be replaced without a printer. Printer gives the live table for changing, and ResetPrinterCalls
// puts the real functions back.
PrinterCalls gCalls = kRealCalls;

// The library's text of the string number (empty when missing).
const char* Text(UINT4 id) { return mGetStringPointer(Module(), id); }

// Shows the text in the progress dialog's control.
void Show(int control, const char* text) {
  if (hPrintDialog != nullptr) SetDlgItemTextA(hPrintDialog, control, text);
}

INT_PTR CALLBACK PrintDialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetFocus(GetDlgItem(dialog, IDCANCEL));
      // FALSE keeps the focus on the Cancel button, where it was just set; TRUE would let the
      // dialog manager choose the control.
      return FALSE;
    case WM_COMMAND:
      // Cancel, Escape or Enter: the print stops at the next call of the abort
      // procedure.
      bPrintAborted = true;
      // A modeless dialog is ended by DestroyWindow, not EndDialog. The handle is cleared at once,
      // so Show and CloseDialog do nothing afterwards.
      DestroyWindow(dialog);
      hPrintDialog = nullptr;
      return TRUE;
    default:
      return FALSE;
  }
}

void CloseDialog() {
  if (hPrintDialog != nullptr) DestroyWindow(hPrintDialog);
  hPrintDialog = nullptr;
}

// Rounds halves upward, for negative values too: 2.5 gives 3 and -2.5 gives -2.
int64_t Round(double v) { return static_cast<int64_t>(std::floor(v + 0.5)); }

}  // namespace

PrinterCalls& Printer() { return gCalls; }
void ResetPrinterCalls() { gCalls = kRealCalls; }
HWND PrintDialog() { return hPrintDialog; }
bool PrintAborted() { return bPrintAborted; }

// GDI calls this during the job. It handles the messages waiting at that moment and returns
// without blocking, which is what lets the dialog repaint and its Cancel button work while
// mPrintDIB keeps the thread busy. FALSE tells GDI to stop the job.
BOOL CALLBACK PrintAbortProc(HDC, int) {
  MSG msg;
  while (!bPrintAborted && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // IsDialogMessageA gives the modeless dialog its keyboard handling, such as Escape and Enter.
    // What it has handled must not be dispatched a second time.
    if (hPrintDialog == nullptr || !IsDialogMessageA(hPrintDialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  return bPrintAborted ? FALSE : TRUE;
}

// Gives the DIB's place on the page in printer pixels, from the top left corner. Mode 1 fills the
// page's width and keeps the proportions, mode 3 multiplies the DIB's size by x and y, and other
// modes stretch it over the whole page. Modes 1 and 3 do not limit the result to the page's
// height.
RECT mPrintPageRect(INT4 mode, UINT2 x, UINT2 y, INT4 pageWidth, INT4 pageHeight, INT4 dpiX, INT4 dpiY,
                    INT4 dibWidth, INT4 dibHeight) {
  switch (mode) {
    case 1: {
      // 64-bit intermediates: at 600 dpi a page 4960 pixels wide times 1080 rows
      // is past 32 bits.
      const int64_t denominator = static_cast<int64_t>(dpiX) * dibWidth;
      // A zero or negative product cannot be divided by, so such a DIB gets the whole page
      // instead.
      if (denominator <= 0) break;
      // The two resolutions correct for printers whose pixels are not square. With 600 dpi both
      // ways, a page 4960 wide and a DIB of 1920 by 1080, the bottom is 600 * 4960 * 1080 / (600 *
      // 1920) = 2790.
      const int64_t bottom = static_cast<int64_t>(dpiY) * pageWidth * dibHeight / denominator;
      return {0, 0, pageWidth, static_cast<LONG>(bottom)};
    }
    case 3:
      // A DIB of 640 by 480 with x 4 and y 4 takes 2560 by 1920 printer pixels.
      return {0, 0, static_cast<LONG>(static_cast<int64_t>(dibWidth) * x),
              static_cast<LONG>(static_cast<int64_t>(dibHeight) * y)};
    default:
      break;
  }
  return {0, 0, pageWidth, pageHeight};
}

// Finds which part of the DIB belongs to the band: the band is cut to the destination, and that
// target is scaled back to DIB columns and rows. For a DIB of 500 by 400 on a destination of 1000
// by 2000, the scales are 2 and 5; a band from row 500 to 1000 takes DIB rows 100 to 200 from the
// top.
BandBlock mBandBlock(const RECT& band, const RECT& destination, INT4 dibWidth, INT4 dibHeight) {
  BandBlock block;
  RECT target{};
  // A non-empty intersection also proves that the destination has a positive width and height, so
  // the divisions by the scales below cannot meet zero.
  if (dibWidth <= 0 || dibHeight <= 0 || !IntersectRect(&target, &band, &destination)) return block;
  const double scaleX = static_cast<double>(destination.right - destination.left) / dibWidth;
  const double scaleY = static_cast<double>(destination.bottom - destination.top) / dibHeight;
  const int64_t firstColumn = Round((target.left - destination.left) / scaleX);
  const int64_t endColumn = Round((target.right - target.left) / scaleX + static_cast<double>(firstColumn));
  const int64_t firstRow = Round((target.top - destination.top) / scaleY);
  const int64_t endRow = Round((target.bottom - target.top) / scaleY + static_cast<double>(firstRow));
  block.empty = false;
  block.target = target;
  block.sourceX = static_cast<INT4>(firstColumn);
  block.sourceWidth = static_cast<INT4>(endColumn - firstColumn);
  // DIB rows are stored bottom first.
  block.sourceY = static_cast<INT4>(dibHeight - endRow);
  // In the example of rows 100 to 200 out of 400, sourceY is 400 - 200 = 200 and the height is
  // 100.
  block.sourceHeight = static_cast<INT4>(endRow - firstRow);
  return block;
}

// Cuts the destination into ten equal strips, plus one for the rows left by the division. A height
// of 2793 gives ten strips of 279 rows and a last one of 3. Below 10 rows the ten strips are
// empty, draw nothing in mPrintDIBBand, and the last one carries the whole picture.
std::vector<Strip> mPrintStrips(const RECT& destination) {
  std::vector<Strip> strips;
  const INT4 height = destination.bottom - destination.top;
  const INT4 rows = height / 10;
  for (INT4 i = 0; i < 10; ++i)
    strips.push_back({{destination.left, destination.top + i * rows, destination.right,
                       destination.top + (i + 1) * rows},
                      10 * (i + 1)});
  if (rows * 10 < height)
    strips.push_back({{destination.left, destination.top + 10 * rows, destination.right, destination.bottom}, 0});
  return strips;
}

UINT2 mPrintDIBBand(HDC printer, const RECT& band, const RECT& destination, const BITMAPINFO* info,
                    const void* bits) {
  const BandBlock b = mBandBlock(band, destination, info->bmiHeader.biWidth, info->bmiHeader.biHeight);
  // A band that misses the picture, such as one in the page's lower margin, is a success with
  // nothing drawn.
  if (b.empty) return kPrintOk;
  const int drawn = gCalls.stretch(printer, b.target.left, b.target.top, b.target.right - b.target.left,
                                   b.target.bottom - b.target.top, b.sourceX, b.sourceY, b.sourceWidth,
                                   b.sourceHeight, bits, info, DIB_RGB_COLORS, SRCCOPY);
  return drawn == 0 || drawn == static_cast<int>(GDI_ERROR) ? kPrintBandFailed : kPrintOk;
}

}  // namespace qvxprnt

using namespace qvxprnt;

namespace {

// The band information a driver gives for a band.
struct BandInfo {
  // Decides in mPrintDIB whether the DIB is drawn in this band.
  BOOL graphics;
  BOOL text;
  RECT graphicsRect;
};

bool Supports(HDC printer, int escape) {
  // The number of the escape asked about is itself the input data, so its address is passed.
  return Printer().escape(printer, QUERYESCSUPPORT, sizeof escape, reinterpret_cast<const char*>(&escape),
                          nullptr) > 0;
}

// Ends a print that failed or finished: the dialog closed, the device context
// deleted, the DIB unlocked.
UINT2 Finish(UINT2 code, HDC printer, HGLOBAL dib) {
  // The DIB is unlocked but not freed, and mPrintDIB must not touch its header, its bits or the
  // printer after this call.
  CloseDialog();
  DeleteDC(printer);
  GlobalUnlock(dib);
  return code;
}

}  // namespace

extern "C" UINT2 mPrintDIB(HGLOBAL dib, HDC printer, INT4 mode, INT4 x, INT4 y, const char* title) {
  if (dib == nullptr) return kPrintInvalidHandle;
  auto* info = static_cast<BITMAPINFO*>(GlobalLock(dib));
  if (info == nullptr) return kPrintCannotLock;
  // The pixels follow the header and its colour table. The header's own size field is used, so
  // longer headers are stepped over correctly.
  const char* bits = reinterpret_cast<const char*>(info) + info->bmiHeader.biSize + ColourTableBytes(info->bmiHeader);
  if (printer == nullptr) {
    // Returns directly rather than through Finish, as neither a dialog nor a device context exists
    // yet.
    GlobalUnlock(dib);
    return kPrintNoDeviceContext;
  }
  // Leaves out surplus rows and columns when the picture shrinks, instead of combining their
  // colours.
  SetStretchBltMode(printer, COLORONCOLOR);
  const RECT destination =
      mPrintPageRect(mode, static_cast<UINT2>(x), static_cast<UINT2>(y), GetDeviceCaps(printer, HORZRES),
                     GetDeviceCaps(printer, VERTRES), GetDeviceCaps(printer, LOGPIXELSX),
                     GetDeviceCaps(printer, LOGPIXELSY), info->bmiHeader.biWidth, info->bmiHeader.biHeight);

  // The progress dialog, owned by the window with the focus, with the title cut to
  // 31 characters.
  hPrintDialog = CreateDialogParamA(Module(), "PRINTING", GetFocus(), PrintDialogProc, 0);
  char name[32] = {};
  // At most 31 characters are copied into the zeroed array, so its last byte still ends the
  // string. A null title leaves the name empty.
  if (title != nullptr) std::strncpy(name, title, sizeof name - 1);
  char line[300];
  std::snprintf(line, sizeof line, Text(IDS_PRINT_TITLE), name);
  Show(IDC_PRINT_TITLE, line);
  bPrintAborted = false;
  // The abort procedure has to be installed before the document starts, and after the flag is
  // cleared, or a cancel from an earlier print would stop this one.
  if (SetAbortProc(printer, PrintAbortProc) <= 0) return Finish(kPrintAbortProcFailed, printer, dib);

  DOCINFOA doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = name;
  doc.fwType = DI_APPBANDING;
  if (Printer().startDoc(printer, &doc) <= 0) return Finish(kPrintStartDocFailed, printer, dib);

  UINT2 code = kPrintOk;
  // The driver's answers choose among three ways: its own bands with band information, the ten
  // strips of mPrintStrips, or the whole picture in one call.
  if (Supports(printer, NEXTBAND) && Supports(printer, BANDINFO)) {
    RECT band{};
    // NEXTBAND both delivers the next band's rectangle and finishes the one before. An empty
    // rectangle says that the page is complete.
    for (INT4 n = 0; Printer().escape(printer, NEXTBAND, 0, nullptr, &band) > 0 && !IsRectEmpty(&band);) {
      // The answer starts as a copy of the question, so a driver that leaves it unfilled still
      // gets the picture drawn.
      BandInfo in = {TRUE, TRUE, destination}, out = in;
      Printer().escape(printer, BANDINFO, sizeof in, reinterpret_cast<const char*>(&in), &out);
      std::snprintf(line, sizeof line, Text(IDS_PRINT_BAND), ++n);
      Show(IDC_PRINT_PROGRESS, line);
      if (out.graphics) code = mPrintDIBBand(printer, band, destination, info, bits);
    }
  } else if (Supports(printer, NEXTBAND)) {
    Show(IDC_PRINT_PROGRESS, Text(IDS_PRINT_SENDING));
    for (const Strip& strip : mPrintStrips(destination)) {
      // Percent 0 marks the strip of leftover rows, during which the dialog goes on showing 100.
      if (strip.percent != 0) {
        std::snprintf(line, sizeof line, Text(IDS_PRINT_PERCENT), static_cast<long>(strip.percent));
        Show(IDC_PRINT_PROGRESS, line);
      }
      code = mPrintDIBBand(printer, strip.rect, destination, info, bits);
    }
  } else {
    Show(IDC_PRINT_PROGRESS, Text(IDS_PRINT_SENDING));
    // With the destination as its own band, the source block is the whole DIB.
    code = mPrintDIBBand(printer, destination, destination, info, bits);
    if (Printer().escape(printer, NEWFRAME, 0, nullptr, nullptr) < 0)
      return Finish(kPrintNewFrameFailed, printer, dib);
  }

  if (!bPrintAborted) {
    if (Printer().endDoc(printer) <= 0) code = kPrintEndDocFailed;
  } else {
    // The user cancelled: the job is dropped, never ended.
    Printer().abortDoc(printer);
  }
  return Finish(code, printer, dib);
}

extern "C" UINT2 mPrintWindowUsingDIB(HWND window, HDC printer, INT4 kind, INT4 mode, INT4 x, INT4 y,
                                      const char* title) {
  if (window == nullptr) return kPrintInvalidHandle;
  // Captured before the progress dialog opens, so the dialog cannot appear in the picture.
  HGLOBAL dib = mWindowToDIB(window, kind);
  // Covers an unknown kind and a window wholly off the screen as well. The printer device context
  // has not been touched at this point.
  if (dib == nullptr) return kPrintCaptureFailed;
  const UINT2 code = mPrintDIB(dib, printer, mode, x, y, title);
  // mPrintDIB has already unlocked the capture on its way out, whichever code it returned, so it
  // can be freed here.
  GlobalFree(dib);
  return code;
}
