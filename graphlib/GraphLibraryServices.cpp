// What the main program asks of the graph window library (see
// GraphLibraryServices.h).
#include "graphlib/GraphLibraryServices.h"

#include "qvxservice.h"

namespace {
constinit ServiceSlot<GraphWindows> g_windows;
INT4 g_pause = 0;
struct Placement {
  INT4 x = 0, y = 0, width = 0, height = 0;
} g_placement;
}  // namespace

GraphWindows& mGraphWindows() { return g_windows.get(); }
void mSetGraphWindows(GraphWindows* windows) { g_windows.install(windows); }

void NOTE_GRAPHICS_PAUSE(INT4 pause) { g_pause = pause; }
INT4 mGraphicsPauseNoted() { return g_pause; }

INT4 L_OK_TO_CLOSE_ALL_GRAPHS() { return mGraphWindows().okToCloseAllGraphs(); }
void mRestartGraphics() { mGraphWindows().restartGraphics(); }
INT4 mIsGraphWindow(MHWND window) { return mGraphWindows().isGraphWindow(window); }
INT4 mGEGetMode() { return mGraphWindows().editorMode(); }

void mGetGraphWindowPlacement(INT4& x, INT4& y, INT4& width, INT4& height) {
  x = g_placement.x;
  y = g_placement.y;
  width = g_placement.width;
  height = g_placement.height;
}

void mSetGraphWindowPlacement(INT4 x, INT4 y, INT4 width, INT4 height) { g_placement = {x, y, width, height}; }
