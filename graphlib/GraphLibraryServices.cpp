// What the main program asks of the graph window library (see
// GraphLibraryServices.h): the library's own exports once the program has loaded
// qvxgraf.dll (mGraphLibraryInit), plain state before that.
#include "graphlib/GraphLibraryServices.h"

#include <windows.h>

#include "qvxservice.h"

namespace {
constinit ServiceSlot<GraphWindows> g_windows;
INT4 g_pause = 0;
struct Placement {
  INT4 x = 0, y = 0, width = 0, height = 0;
} g_placement;

template <class Function>
Function* Export(const char* name) {
  return mGraphLibraryExportAs<Function*>(name);
}
}  // namespace

void* mGraphLibraryExport(const char* name) {
  HMODULE library = GetModuleHandleA("qvxgraf.dll");
  return library ? reinterpret_cast<void*>(GetProcAddress(library, name)) : nullptr;
}

GraphWindows& mGraphWindows() { return g_windows.get(); }
void mSetGraphWindows(GraphWindows* windows) { g_windows.install(windows); }

INT4 GraphWindows::okToCloseAllGraphs() {
  auto* ok = Export<INT4()>("_L_OK_TO_CLOSE_ALL_GRAPHS@0");
  return ok ? ok() : 1;
}
void GraphWindows::restartGraphics() {
  if (auto* restart = Export<INT4()>("mRestartGraphics")) restart();
}
INT4 GraphWindows::isGraphWindow(MHWND window) {
  auto* is = Export<INT4(MHWND)>("mIsGraphWindow");
  return is ? is(window) : 0;
}
INT4 GraphWindows::editorMode() {
  auto* mode = Export<INT2()>("mGEGetMode");  // the library answers a 16-bit mode
  return mode ? mode() : -1;
}

void NOTE_GRAPHICS_PAUSE(INT4 pause) {
  g_pause = pause;
  if (auto* note = Export<void(const INT4*)>("_NOTE_GRAPHICS_PAUSE@4")) note(&pause);
}
INT4 mGraphicsPauseNoted() { return g_pause; }

INT4 L_OK_TO_CLOSE_ALL_GRAPHS() { return mGraphWindows().okToCloseAllGraphs(); }
void mRestartGraphics() { mGraphWindows().restartGraphics(); }
INT4 mIsGraphWindow(MHWND window) { return mGraphWindows().isGraphWindow(window); }
INT4 mGEGetMode() { return mGraphWindows().editorMode(); }

void mGetGraphWindowPlacement(INT4& x, INT4& y, INT4& width, INT4& height) {
  if (auto* get = Export<void(INT4*, INT4*, INT4*, INT4*)>("mGetGraphWindowPlacement")) return get(&x, &y, &width, &height);
  x = g_placement.x;
  y = g_placement.y;
  width = g_placement.width;
  height = g_placement.height;
}

void mSetGraphWindowPlacement(INT4 x, INT4 y, INT4 width, INT4 height) {
  if (auto* set = Export<void(INT4, INT4, INT4, INT4)>("mSetGraphWindowPlacement")) return set(x, y, width, height);
  g_placement = {x, y, width, height};
}
