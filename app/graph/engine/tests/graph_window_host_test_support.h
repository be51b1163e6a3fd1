// What the tests that draw graphs for real share: the graph window library
// qvxgraf.dll loaded once per test program and given a host, an MDI frame on the X
// display with its client (a square graph page of 600 by 600), and the TrueType
// fonts of the host reduced to "Arial".
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "graph/engine/tools/TrueTypeFonts.h"
#include "qvxgraf.h"

namespace grhost {

class Fonts : public TrueTypeFonts {
 public:
  INT4 mGetTrueTypePosition(std::string_view name) override { return name == "Arial" ? 0 : -1; }
  std::string mGetTrueTypeName(INT4 position) override { return position == 0 ? "Arial" : ""; }
};

struct Host {
  HMODULE library = nullptr;
  HWND frame = nullptr, client = nullptr;
};

inline Host& TheHost() {
  static Host host;
  return host;
}

inline LRESULT CALLBACK FrameProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  return DefFrameProcA(w, TheHost().client, m, wp, lp);
}

template <typename F>
F Export(HMODULE library, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// Loads and binds the library the first time; the host after that.
inline void StartHost() {
  Host& h = TheHost();
  if (h.library != nullptr) return;
  h.library = LoadLibraryA("qvxgraf.dll");
  ASSERT_NE(h.library, nullptr);
  HINSTANCE self = GetModuleHandleA(nullptr);
  WNDCLASSA frameClass{};
  frameClass.lpfnWndProc = &FrameProc;
  frameClass.hInstance = self;
  frameClass.lpszClassName = "OutlineTestFrame";
  RegisterClassA(&frameClass);
  WNDCLASSA container{};
  container.style = CS_OWNDC | CS_DBLCLKS;
  container.lpfnWndProc = Export<WNDPROC>(h.library, "_ContainerWndProc@16");
  container.hInstance = self;
  container.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  container.lpszClassName = "GraphContainer";
  RegisterClassA(&container);
  auto registerClass = Export<INT4 (*)(MMODULE, INT4)>(h.library, "mGraphRegisterWndClass");
  ASSERT_NE(registerClass, nullptr);
  registerClass(self, 1);
  h.frame = CreateWindowExA(0, "OutlineTestFrame", "host", WS_OVERLAPPEDWINDOW, 0, 0, 1000, 900, nullptr, nullptr,
                            self, nullptr);
  CLIENTCREATESTRUCT ccs{};
  h.client = CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 980, 850,
                             h.frame, nullptr, self, &ccs);
  GETHUNKINFO info{};
  info.hWndClient = h.client;
  info.hWndFrame = h.frame;
  info.hResources = self;
  auto thunk = Export<INT4 (*)(const GETHUNKINFO*)>(h.library, "mGEThunkInit");
  ASSERT_NE(thunk, nullptr);
  thunk(&info);
  auto place = Export<void (*)(INT4, INT4, INT4, INT4)>(h.library, "mSetGraphWindowPlacement");
  ASSERT_NE(place, nullptr);
  place(0, 0, 600, 600);
}

}  // namespace grhost
