// The graphs' shared palette (see GraphPalette.h).
#define QVX_MODULE "GPalette"  // the source name the base library's assertions show
#include "GraphPalette.h"

#include <cmath>
#include <vector>

#include "GraphWindowTable.h"

HPALETTE& mGraphSharedPalette() {
  static HPALETTE palette = nullptr;
  return palette;
}

PALETTEENTRY mGraphPaletteEntryOf(const float rgb[3]) {
  auto byte = [](float v) {
    const float scaled = std::round(v * 255.0F);
    return static_cast<BYTE>(scaled < 0 ? 0 : scaled > 255 ? 255 : scaled);
  };
  return PALETTEENTRY{byte(rgb[0]), byte(rgb[1]), byte(rgb[2]), 0};
}

bool mGraphPaletteEntriesFit(INT4 offset, INT4 count, INT4 numColors, INT4 sizePalette) {
  const INT4 half = numColors / 2;
  return offset >= 0 && count > 0 && half + offset + count <= sizePalette - half;
}

void mGraphSetPaletteEntries(INT4 offset, INT4 count, const float (*triples)[3]) {
  if (offset < 0 || count <= 0) {
    mAssert(offset < 0 ? "offset >= 0" : "count > 0", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  HPALETTE palette = mGraphSharedPalette();
  if (!palette || !triples) return;
  HWND container = nullptr;
  if (mGraphCount() > 0)
    if (const GRAPHWIN* first = &(*mGraphWindowState().table)[0]; first->hWnd) container = static_cast<HWND>(first->hContainer);
  HDC dc = GetDC(container);
  const INT4 numColors = GetDeviceCaps(dc, NUMCOLORS), size = GetDeviceCaps(dc, SIZEPALETTE);
  if (!mGraphPaletteEntriesFit(offset, count, numColors, size)) {
    mAssert("h + offset + count <= SIZEPALETTE - h", QVX_MODULE, __LINE__, MFALSE, 0);
    ReleaseDC(container, dc);
    return;
  }
  std::vector<PALETTEENTRY> entries(static_cast<size_t>(count));
  for (INT4 i = 0; i < count; ++i) entries[static_cast<size_t>(i)] = mGraphPaletteEntryOf(triples[i]);
  SetPaletteEntries(palette, static_cast<UINT>(numColors / 2 + offset), static_cast<UINT>(count), entries.data());
  HPALETTE old = SelectPalette(dc, palette, FALSE);
  RealizePalette(dc);
  SelectPalette(dc, old, FALSE);
  ReleaseDC(container, dc);
}
