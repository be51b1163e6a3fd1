// Stand-ins for the Brushing Palette window and the indicator column until their
// own module joins the program: no palette exists, so nothing is listed, and the
// indicator column is not stored.
#include "graph/elements/BrushDialogs.h"
#include "graph/elements/BrushPalette.h"

MHWND mBrushCreatePalette(MHWND, INT4, INT4) { return nullptr; }
void mShowBrushPalette(void) {}
void mHideBrushPalette(void) {}
void mBrushDestroyPalette(void) {}
void mBrushEnablePaletteList(void) {}
void mBrushDisablePaletteList(void) {}
MHWND mBrushPaletteList(void) { return nullptr; }
MHWND mBrushPaletteWindow(void) { return nullptr; }
void mBrushSetPaletteHeader(const char*) {}
void mBrushFitPaletteWidth(INT4) {}
void mBrushSetPaletteSelectionHandler(BrushPaletteSelectionHandler) {}
void mBrushSetPaletteRebuildHandler(BrushPaletteSelectionHandler) {}
void mBrushClearPaletteSelection(void) {}
MBOOL mBrushPaletteListOverflow(void) { return MFALSE; }
void mBrushSetPaletteListOverflow(MBOOL) {}
void mBrushStoreIndicatorColumn(void) {}
