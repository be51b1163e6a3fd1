// The program's brushing settings and their exports (see BrushingSettings.h).
#include "graph/elements/BrushingSettings.h"

#include "graph/elements/BrushPalette.h"
#include "graph/elements/BrushingHost.h"
#include "graph/elements/BrushedRows.h"
#include "graph/elements/Brushing.h"
#include "graphlib/GraphLibraryServices.h"
#include "worksheet/WorkBook.h"

BrushingSettings& mBrushingSettings() {
  static BrushingSettings settings;
  return settings;
}

namespace {

// The graph window library's preference colours; without the library the colour in
// use stays and nothing is saved.
UINT4 ReadColour(UINT4 fallback) {
  auto* get = mGraphLibraryExportAs<UINT4 (*)(UINT4, UINT4, UINT4)>("mGetProfileColor");
  return get ? get(kBrushColourSection, kBrushColourKey, fallback) : fallback;
}
void SaveColour(UINT4 colour) {
  if (auto* set = mGraphLibraryExportAs<void (*)(UINT4, UINT4, UINT4)>("mSetProfileColor"))
    set(kBrushColourSection, kBrushColourKey, colour);
}

// The colour table entry as RGB (0x00BBGGRR), each channel truncated to a byte.
UINT4 IndexColour(INT2 index, UINT4 fallback) {
  auto* rgb = mGraphLibraryExportAs<void (*)(INT2, float*, float*, float*)>("mGEGetColorRGB");
  if (!rgb) return fallback;
  float r = 0, g = 0, b = 0;
  rgb(index, &r, &g, &b);
  const auto byte = [](float v) { return static_cast<UINT4>(static_cast<INT4>(v * 255)) & 0xFF; };
  return byte(r) | (byte(g) << 8) | (byte(b) << 16);
}

INT4 HighlightRows(Worksheet* worksheet) {
  if (worksheet) mBrushHighlightRows(worksheet->handle, mBrushingSettings().colourIndex);
  return 1;
}

INT4 FreeHitList(Worksheet* worksheet) {
  if (worksheet) mBrushFreeHitList(worksheet->handle);
  return 1;
}

}  // namespace

INT4 mIsBrushingInitialized(void) { return mBrushingSettings().initialized ? 1 : 0; }

void mInitializeBrushing(void) {
  BrushingSettings& s = mBrushingSettings();
  s.initialized = MTRUE;
  s.ids = BrushIdSettings{};
  s.colour = ReadColour(s.colour);
}

void mTerminateBrushing(void) {
  BrushingSettings& s = mBrushingSettings();
  mBrushDestroyPalette();
  if (WorkBook* book = mGetWorkBook()) book->mForEachWorksheet(FreeHitList);
  s.colour = IndexColour(s.colourIndex, s.colour);
  SaveColour(s.colour);
  s.ids.columns.clear();
  s.initialized = MFALSE;
}

void mRestartBrushing(void) {
  mBrushingSettings().ids = BrushIdSettings{};
  // The indicator: off, no column, no rows, auto update, brushed rows coded 1, no
  // commands (the old command text is freed).
  mBrushingHost().setIndicatorSettings(BrushIndicatorSettings{});
}

INT2 mGESetIndexBrush(INT2 index) { return mBrushingSettings().colourIndex = index; }

void mTempRemoveBrushingPoints(INT4 flag) {
  if (flag) {
    mBrushUnhighlightAllRows();
  } else if (WorkBook* book = mGetWorkBook()) {
    book->mForEachWorksheet(HighlightRows);
  }
}

INT4 mKeepBrushingExports() { return mKeepBrushingModule(); }
