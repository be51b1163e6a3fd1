// A graph as a picture outside its window: the drawing library renders the
// graph's tree through a second driver ("?driver/msw/clipboard") into a metafile,
// an enhanced metafile or an off-screen bitmap (see GraphRender.h).
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "GraphLibraryState.h"
#include "GraphRender.h"
#include "GraphWindowTable.h"
#include "editor/EditorGrid.h"
#include "qvxbase.h"
#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"

namespace {
GraphLibraryState& S() { return mGraphLibraryState(); }

constexpr char kClipboardDriver[] = "?driver/msw/clipboard";
constexpr char kPrinterDriver[] = "?driver/msw/printer";
constexpr UINT4 kRenderDebugContext = 0x80050;
constexpr UINT4 kPrinterMetafileDebugContext = 0x40060;
constexpr UINT4 kHourglass = 32514;
// The box into which mGraphGetExtent fits the graph's aspect ratio. An anisotropic METAFILEPICT
// takes its extents in this same unit, so the fitted values go into it without conversion.
constexpr INT4 kExtentWidth = 10160, kExtentHeight = 15240;  // 4 by 6 inches in 0.01 mm

// Driver options are text, so a handle travels as a decimal number; the widening makes it match
// %llu on 32-bit and 64-bit builds alike.
unsigned long long Handle(const void* h) { return static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(h)); }

// The container of the window's graph, which is made current; null when the
// window is not a graph window.
HWND CurrentContainer(MHWND window) {
  // Also null for an entry whose container is already gone (mGraphReleaseSegments clears it). On
  // success "?Current" names this graph, which the renderers below rely on when they include it.
  const GRAPHWIN* entry = mGraphEntryOf(window);
  if (!entry || !entry->hContainer) return nullptr;
  mGraphMakeCurrent(window);
  return static_cast<HWND>(entry->hContainer);
}

// The rectangle starts at zero, so a failed query gives 0 by 0, which mGraphWriteToBitmap turns
// away.
SIZE ClientSize(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

}  // namespace

// The user value is read from "?Current", opened on top of the caller's driver segment. It must be
// closed again before the option is set, or the option would land in the graph instead of the
// driver.
void mGraphApplyLightScaling() {
  char text[64] = {};
  mDLOpenSegment("?Current");
  const INT4 found = mDLShowOneUserOption("light scaling", text, sizeof text);
  mDLCloseSegment();
  if (!found) return;
  const double scaling = std::strtod(text, nullptr);
  // Text that is no number reads as 0 and adds nothing; the negated test also drops a NaN. A value
  // of "1.5" becomes "light scaling = 1.500000".
  if (!(scaling > 0)) return;
  char option[64];
  std::snprintf(option, sizeof option, "light scaling = %f", scaling);
  mDLSetDriverOptions(option);
}

// Draws the open driver segment's picture: only that driver redraws, under the
// hourglass; the driver segment is deleted afterwards.
static void DrawThroughDriver(const char* driver) {
  mDLControlUpdate("?Current", "unset redraw");
  if (S().host.hCursorStack) mCursorPush(S().host.hCursorStack, kHourglass);
  mDLUpdateDisplay();
  if (S().host.hCursorStack) mCursorPop(S().host.hCursorStack);
  // The driver's options hold the caller's device context as a number. Deleting the segment here,
  // before the caller closes that context, leaves no driver that still draws to it.
  mDLDeleteSegment(driver);
}

void mGraphApplyPrintBlack(const PrintBlack& black) {
  const struct {
    bool on;
    const char* lock;
    const char* color;
  } rows[] = {
      {black.text, "attribute lock = (color=(text))", "text=black"},
      {black.fillsOnWhite, "attribute lock = (color=(face,face contrast,edge))",
       "face=white,face contrast=black,edge=black"},
      {black.lines, "attribute lock = (color=(lines))", "lines=black"},
      {black.markers, "attribute lock = (color=(markers))", "markers=black"},
  };
  // Each lock covers the colour parts that its colour string sets, so that colours set deeper in
  // the included graph do not win over the black. With fillsOnWhite, for example, face, face
  // contrast and edge are locked, then set to white, black and black.
  for (const auto& row : rows) {
    if (!row.on) continue;
    mDLSetRenderingOptions(row.lock);
    mDLSetColor(row.color);
  }
}

// The wanted graph must already be current, because the tree is taken from "?Current". It is
// included rather than copied, so deleting the driver segment later leaves the graph itself in
// place.
void mGraphSetUpPrinterDriver(HDC dc, const PrintBlack& black, UINT4 debugContext, const char* driverOptions,
                              float left, float right, float bottom, float top) {
  mDLOpenSegment(kPrinterDriver);
  mGraphApplyPrintBlack(black);
  char options[160];
  std::snprintf(options, sizeof options, "use window ID 2 = %llu, debug = %lu", Handle(dc),
                static_cast<unsigned long>(mGraphDebugValue(debugContext)));
  mDLSetDriverOptions(options);
  mDLSetDriverOptions(driverOptions);
  mDLSetRenderingOptions("technology = standard");
  std::snprintf(options, sizeof options, "subscreen = ( %f, %f, %f, %f )", static_cast<double>(left),
                static_cast<double>(right), static_cast<double>(bottom), static_cast<double>(top));
  mDLSetDriverOptions(options);
  mDLSetWindowFrame("off");
  mGEStashGrid(1);
  mDLIncludeSegment("?Current");
  mGraphApplyLightScaling();
  mDLCloseSegment();
}

// The early null returns all come before mGraphSetUpPrinterDriver, so the grid is still in the
// graph after them. The window's context serves only as the reference for the metafile's
// resolution and is released before drawing. The caller owns the returned handle.
HENHMETAFILE mGraphRenderPrinterMetafile(MHWND window, const PrintBlack& black) {
  if (!CurrentContainer(window)) return nullptr;
  HDC reference = GetDC(static_cast<HWND>(window));
  if (!reference) return nullptr;
  HDC dc = CreateEnhMetaFileA(reference, nullptr, nullptr, nullptr);
  ReleaseDC(static_cast<HWND>(window), reference);
  if (!dc) return nullptr;
  mGraphMakeCurrent(window);
  // The subscreen from -1 to 1 in both directions is the driver's whole area.
  mGraphSetUpPrinterDriver(dc, black, kPrinterMetafileDebugContext, "special events, disable input, subscreen stretching",
                           -1, 1, -1, 1);
  DrawThroughDriver(kPrinterDriver);
  return CloseEnhMetaFile(dc);
}

// The container goes in as the first window ID and gives the size, while the drawing goes to the
// caller's context as the second. The context stays the caller's to close. Unlike the printer
// path, this one does not stash the editor grid.
bool mGraphRenderInto(MHWND window, HDC dc) {
  HWND container = CurrentContainer(window);
  if (!container || !dc) return false;
  mDLOpenSegment(kClipboardDriver);
  mDLSetDriverOptions("no update interrupts");
  char options[160];
  std::snprintf(options, sizeof options, "use window ID = %llu, use window ID 2 = %llu", Handle(container), Handle(dc));
  mDLSetDriverOptions(options);
  mDLSetDriverOptions("subscreen stretching, disable input");
  if (!S().gammaCorrection) mDLSetDriverOptions("no gamma correction");
  std::snprintf(options, sizeof options, "debug = %lu",
                static_cast<unsigned long>(mGraphDebugValue(kRenderDebugContext)));
  mDLSetDriverOptions(options);
  mDLSetRenderingOptions("technology = standard");
  mDLSetWindowFrame("off");
  mDLSetDriverOptions("no border");
  mDLIncludeSegment("?Current");
  mGraphApplyLightScaling();
  mDLCloseSegment();
  DrawThroughDriver(kClipboardDriver);
  return true;
}

// The rendering's result is not passed on: a window that is no graph gives an empty metafile, not
// null, so callers check the window first, as mGraphWriteToMetafile does.
HMETAFILE mGraphRenderToMetafile(MHWND window, const char* file) {
  HDC dc = CreateMetaFileA(file);
  if (!dc) return nullptr;
  mGraphRenderInto(window, dc);
  return CloseMetaFile(dc);
}

// On success the block carries the metafile handle, and whoever frees the block must delete the
// metafile too. On null the metafile still belongs to the caller.
MHANDLE mGraphMetafilePict(MHWND window, HMETAFILE metafile) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(METAFILEPICT));
  if (!block) return nullptr;
  auto* pict = static_cast<METAFILEPICT*>(GlobalLock(block));
  INT4 width = 0, height = 0;
  mGraphGetExtent(window, &width, &height);
  pict->mm = MM_ANISOTROPIC;
  pict->xExt = width;
  pict->yExt = height;
  pict->hMF = metafile;
  GlobalUnlock(block);
  return block;
}

// ------------------------------------------------------------------ exports
INT4 mGraphGetExtent(MHWND window, INT4* width, INT4* height) {
  // For a window that is no graph the outputs are left untouched, so callers set them beforehand.
  // Either pointer may be null. A successful call also makes the window's graph current.
  const GRAPHWIN* entry = mGraphEntryOf(window);
  if (!entry) return 0;
  mGraphMakeCurrent(window);
  INT4 w = kExtentWidth, h = kExtentHeight;
  mGraphFitAspect(entry->fAspect, 1, 1, w, h);
  if (width) *width = w;
  if (height) *height = h;
  return 1;
}

MHANDLE mGraphWriteToMetafile(MHWND window) {
  if (!mGraphEntryOf(window)) return nullptr;
  HMETAFILE metafile = mGraphRenderToMetafile(window, nullptr);
  if (!metafile) return nullptr;
  MHANDLE pict = mGraphMetafilePict(window, metafile);
  // No block took the metafile over, so it is deleted here.
  if (!pict) DeleteMetaFile(metafile);
  return pict;
}

MHANDLE mGraphWriteToEnhancedMetafile(MHWND window) {
  HWND container = CurrentContainer(window);
  if (!container) return nullptr;
  HDC reference = GetDC(static_cast<HWND>(window));
  if (!reference) return nullptr;
  // Hundredths of a millimetre per pixel, in whole numbers, since the metafile's frame is measured
  // in that unit. A screen 508 mm and 1920 pixels wide gives 50800 / 1920 = 26, so a container 800
  // pixels wide gets a frame of 20800, or 208 mm.
  const int across = GetDeviceCaps(reference, HORZSIZE) * 100 / GetDeviceCaps(reference, HORZRES);
  const int down = GetDeviceCaps(reference, VERTSIZE) * 100 / GetDeviceCaps(reference, VERTRES);
  RECT frame{};
  GetClientRect(container, &frame);
  frame.left *= across;
  frame.right *= across;
  frame.top *= down;
  frame.bottom *= down;
  HDC dc = CreateEnhMetaFileA(reference, nullptr, &frame, nullptr);
  ReleaseDC(static_cast<HWND>(window), reference);
  if (!dc) return nullptr;
  mGraphRenderInto(window, dc);
  return CloseEnhMetaFile(dc);
}

MHANDLE mGraphWriteToBitmap(MHWND window) {
  // Rendered off screen at the container's size: a copy of the screen would take
  // the pixels of whatever covers the window.
  HWND container = CurrentContainer(window);
  if (!container) return nullptr;
  const SIZE size = ClientSize(container);
  // CreateBitmap would answer a zero size with a 1 by 1 bitmap instead of failing, so an empty
  // container is refused here.
  if (size.cx <= 0 || size.cy <= 0) return nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  // The screen's planes and depth are used because a colour bitmap can be selected only into a
  // context of the same format.
  HBITMAP bitmap = CreateBitmap(size.cx, size.cy, static_cast<UINT>(GetDeviceCaps(screen, PLANES)),
                                static_cast<UINT>(GetDeviceCaps(screen, BITSPIXEL)), nullptr);
  ReleaseDC(nullptr, screen);
  if (!memory || !bitmap) {
    if (memory) DeleteDC(memory);
    if (bitmap) DeleteObject(bitmap);
    return nullptr;
  }
  HGDIOBJ old = SelectObject(memory, bitmap);
  RECT all{0, 0, size.cx, size.cy};
  // A new bitmap's pixels are undefined; the white fill settles those the graph does not cover.
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  mGraphRenderInto(window, memory);
  // The bitmap has to be out of the context before it is handed over, since a selected bitmap
  // cannot be used elsewhere. The caller deletes it.
  SelectObject(memory, old);
  DeleteDC(memory);
  return bitmap;
}
