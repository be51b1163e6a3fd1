// The layout engine's link to the graph window library (see GraphWindowLibrary.h).
#include "graph/engine/GraphWindowLibrary.h"

#include <windows.h>

#include <string>

#include "qvxbase.h"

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

void GraphWindowLibrary::nextNumberedSegment(std::string_view parent, std::string_view prefix) {
  HMODULE library = GetModuleHandleA("qvxgraf.dll");
  if (!library) return;
  using Next = void (*)(FSTRING, const INT4*, FSTRING, const INT4*);
  auto next = reinterpret_cast<Next>(reinterpret_cast<void*>(GetProcAddress(library, "_HM_NEXT_NUMBERED_SEGMENT@24")));
  if (!next) return;
  std::string p(parent), q(prefix);
  const INT4 pn = static_cast<INT4>(p.size()), qn = static_cast<INT4>(q.size());
  next({p.data(), pn}, &pn, {q.data(), qn}, &qn);
}

void GraphWindowLibrary::solidFillKludge() {
  HMODULE library = GetModuleHandleA("qvxgraf.dll");
  if (!library) return;
  using Kludge = void(__stdcall*)();
  auto kludge = reinterpret_cast<Kludge>(reinterpret_cast<void*>(GetProcAddress(library, "_HM_SOLID_FILL_KLUDGE@0")));
  if (kludge) kludge();
}

void GASPECTQ(INT4& width, INT4& height) { mGraphWindowLibrary().aspectRatio(width, height); }
