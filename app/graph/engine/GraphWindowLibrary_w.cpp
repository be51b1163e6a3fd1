// The layout engine's link to the graph window library (see GraphWindowLibrary.h).
#include "graph/engine/GraphWindowLibrary.h"

#include <windows.h>

#include "qvxservice.h"

namespace {
constinit ServiceSlot<GraphWindowLibrary> g_library;
}  // namespace

GraphWindowLibrary& mGraphWindowLibrary() { return g_library.get(); }
void mSetGraphWindowLibrary(GraphWindowLibrary* library) { g_library.install(library); }

void GraphWindowLibrary::aspectRatio(INT4& width, INT4& height) {
  width = height = 1;
  HMODULE library = GetModuleHandleA("qvxgraf.dll");
  if (!library) return;
  using Aspect = void(__stdcall*)(INT4*, INT4*);
  auto aspect = reinterpret_cast<Aspect>(reinterpret_cast<void*>(GetProcAddress(library, "_HM_GET_ASPECT_RATIO@8")));
  if (aspect) aspect(&width, &height);
}

INT4 GraphWindowLibrary::openWindowedParent() {
  HMODULE library = GetModuleHandleA("qvxgraf.dll");
  if (!library) return 0;
  using Open = INT4(__stdcall*)();
  auto open = reinterpret_cast<Open>(reinterpret_cast<void*>(GetProcAddress(library, "_HM_OPEN_WINDOWED_PARENT@0")));
  return open ? open() : 0;
}

void GASPECTQ(INT4& width, INT4& height) { mGraphWindowLibrary().aspectRatio(width, height); }
