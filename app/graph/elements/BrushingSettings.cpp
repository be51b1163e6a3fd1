// The program's brushing settings and their exports (see BrushingSettings.h).
#include "graph/elements/BrushingSettings.h"

#include "graph/elements/BrushingHost.h"
#include "graph/elements/BrushedRows.h"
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
  if (WorkBook* book = mGetWorkBook()) book->mForEachWorksheet(FreeHitList);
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

INT4 mKeepBrushingExports() { return 1; }
