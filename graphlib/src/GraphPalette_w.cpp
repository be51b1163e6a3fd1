// The graphs' shared palette (see GraphPalette.h).
#define QVX_MODULE "GPalette"  // the source name the base library's assertions show
#include "GraphPalette.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "GraphLibraryState.h"
#include "GraphWindowTable.h"
#include "qvxgraf.h"

namespace {
// Keeps one palette handle for the whole library, held in mGraphSharedPalette and used by the
// other functions here. mGraphSetUpSharedPalette must run first; until it has built a palette, the
// driver options are empty and realising, changing or deleting does nothing. Later calls realise
// the palette or change its entries through the first graph's container, and
// mGraphDeleteSharedPalette ends the cycle so that a new palette can be built.
constexpr UINT4 kPaletteDebugBit = 0x2000;

// The first graph's container, where the palette is realised for all graphs.
HWND FirstGraphContainer() {
  // The count is tested as well as the table because slot 0 is read next; callers get null when
  // there is no first graph.
  if (mGraphCount() <= 0 || !mGraphWindowState().table) return nullptr;
  const GRAPHWIN& first = (*mGraphWindowState().table)[0];
  return first.hWnd ? static_cast<HWND>(first.hContainer) : nullptr;
}

// An entry that stands for the device's own colour of that index.
PALETTEENTRY ExplicitEntry(INT4 index) {
  // With PC_EXPLICIT, Windows reads the low word of the entry as a hardware palette index, so the
  // red byte holds the low half and the green byte the high half: 250 gives 250 and 0.
  return PALETTEENTRY{LOBYTE(index), HIBYTE(index), 0, PC_EXPLICIT};
}
}  // namespace

// Returned by reference because set-up stores the handle through it and deletion clears it.
HPALETTE& mGraphSharedPalette() {
  static HPALETTE palette = nullptr;
  return palette;
}

void mGraphSetUpSharedPalette(HWND container) {
  if (mGraphSharedPalette()) return;  // built once, kept until graphics terminate
  HDC dc = GetDC(container);
  if (!dc) return;
  // A device without a palette leaves the handle null, which the other functions take as having
  // nothing to do.
  if (!(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE)) {
    ReleaseDC(container, dc);
    return;
  }
  // The split into static and free entries below counts on the system keeping its full set of
  // static colours, as it does in this mode.
  if (GetSystemPaletteUse(dc) != SYSPAL_STATIC)
    mAssert("GetSystemPaletteUse( hDC ) == SYSPAL_STATIC", QVX_MODULE, __LINE__, MFALSE, 0);
  const INT4 size = GetDeviceCaps(dc, SIZEPALETTE);
  // NUMCOLORS is -1 on devices of more than 8 bits per pixel, hence the lower bound of 0; the
  // upper bound keeps the two ends from overlapping. With 20 static colours and 256 entries, half
  // is 10.
  const INT4 half = std::min(std::max(GetDeviceCaps(dc, NUMCOLORS) / 2, 0), size / 2);
  // LOGPALETTE already contains one entry, so the block has room for one more than is used.
  std::vector<BYTE> block(sizeof(LOGPALETTE) + static_cast<size_t>(size) * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = static_cast<WORD>(size);
  PALETTEENTRY* entries = logical->palPalEntry;
  GetSystemPaletteEntries(dc, 0, static_cast<UINT>(size), entries);
  for (INT4 i = 0; i < size; ++i) entries[i].peFlags = PC_NOCOLLAPSE;
  // The device's static colours at both ends stay its own.
  for (INT4 i = 0; i < half; ++i) {
    // With half 10 and size 256 the loop covers 0 to 9 from the bottom and 255 down to 246 from
    // the top.
    entries[i] = ExplicitEntry(i);
    entries[size - 1 - i] = ExplicitEntry(size - 1 - i);
  }
  HPALETTE palette = CreatePalette(logical);
  ReleaseDC(container, dc);
  if (!palette) return;
  // Stored before realising, since mGraphRealizeSharedPalette takes the palette from the shared
  // handle.
  mGraphSharedPalette() = palette;
  mGraphRealizeSharedPalette(container);
}

std::string mGraphPaletteDriverOptions() {
  HPALETTE palette = mGraphSharedPalette();
  if (!palette) return {};
  char options[160];
  // The handle goes into the text as a decimal number, so options made earlier are stale once the
  // palette is deleted.
  std::snprintf(options, sizeof options, "debug = %lu, use colormap id = %llu, fixed colors = 125",
                static_cast<unsigned long>(mGraphDebugValue(kPaletteDebugBit)),
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(palette)));
  return options;
}

bool mGraphRealizeSharedPalette(HWND container) {
  HPALETTE palette = mGraphSharedPalette();
  if (!palette || !container) return false;
  // The containers' class keeps one device context per window, so the palette
  // stays selected in it for the drawing library.
  HDC dc = GetDC(container);
  SelectPalette(dc, palette, FALSE);
  const UINT realised = RealizePalette(dc);
  ReleaseDC(container, dc);
  // RealizePalette returns how many entries were remapped; 0 is a success too, and just GDI_ERROR
  // counts as failure.
  return realised != GDI_ERROR;
}

void mGraphDeleteSharedPalette() {
  HPALETTE& palette = mGraphSharedPalette();
  if (!palette) return;
  // Out of the containers' device contexts first: a selected palette is not deleted.
  if (HWND container = FirstGraphContainer()) {
    HDC dc = GetDC(container);
    SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    ReleaseDC(container, dc);
  }
  DeleteObject(palette);
  // Clears the shared handle through the reference, so a later set-up builds a new palette.
  palette = nullptr;
}

// Gives 1 when the palette was realised on behalf of another window, and 0 when the window is the
// first graph's container itself.
INT4 mDoQueryNewPalette(MHWND window) {
  HWND container = FirstGraphContainer();
  if (!mGraphSharedPalette() || !container || window == container) return 0;
  return mGraphRealizeSharedPalette(container) ? 1 : 0;
}

PALETTEENTRY mGraphPaletteEntryOf(const float rgb[3]) {
  auto byte = [](float v) {
    // Rounding before the clamp brings 128/255 back as 128, while 1.2 becomes 306 and is held at
    // 255.
    const float scaled = std::round(v * 255.0F);
    return static_cast<BYTE>(scaled < 0 ? 0 : scaled > 255 ? 255 : scaled);
  };
  return PALETTEENTRY{byte(rgb[0]), byte(rgb[1]), byte(rgb[2]), 0};
}

bool mGraphPaletteEntriesFit(INT4 offset, INT4 count, INT4 numColors, INT4 sizePalette) {
  const INT4 half = numColors / 2;
  // With 20 static colours and 256 entries, half is 10: offset 0 with count 236 ends at 246 and
  // fits, count 237 does not.
  return offset >= 0 && count > 0 && half + offset + count <= sizePalette - half;
}

void mGraphSetPaletteEntries(INT4 offset, INT4 count, const float (*triples)[3]) {
  // Bad arguments are asserted even when there is no palette, whereas a missing palette below is
  // an ordinary case and passes silently.
  if (offset < 0 || count <= 0) {
    mAssert(offset < 0 ? "offset >= 0" : "count > 0", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  HPALETTE palette = mGraphSharedPalette();
  if (!palette || !triples) return;
  HWND container = FirstGraphContainer();
  HDC dc = GetDC(container);
  const INT4 numColors = GetDeviceCaps(dc, NUMCOLORS), size = GetDeviceCaps(dc, SIZEPALETTE);
  ReleaseDC(container, dc);
  if (!mGraphPaletteEntriesFit(offset, count, numColors, size)) {
    mAssert("h + offset + count <= SIZEPALETTE - h", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  std::vector<PALETTEENTRY> entries(static_cast<size_t>(count));
  for (INT4 i = 0; i < count; ++i) entries[static_cast<size_t>(i)] = mGraphPaletteEntryOf(triples[i]);
  // Offset 0 is the first entry above the lower static colours: with 20 of them, offset 5 writes
  // from entry 15. The change reaches the device when the palette is realised again, so that call
  // has to follow.
  SetPaletteEntries(palette, static_cast<UINT>(numColors / 2 + offset), static_cast<UINT>(count), entries.data());
  mGraphRealizeSharedPalette(container);
}
