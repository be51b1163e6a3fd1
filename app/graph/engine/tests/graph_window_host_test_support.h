// What the tests that draw graphs for real share: the graph window library
// qvxgraf.dll loaded once per test program and given a host, an MDI frame on the X
// display with its client (a square graph page of 600 by 600), and the TrueType
// fonts of the host reduced to "Arial". Each test closes the graph windows it made
// (CloseGraphWindows), and the library's wait for the user to close graphs when its
// table of windows is full fails the test at once instead of waiting.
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

// The graph library's questions go to the base library's box as they would without
// the answer (a test's own prompt hook answers them there), all but one: when its
// table of windows is full the library waits for the user to close graphs, which
// nobody does in a test program. That one fails the test at once, saying so, and
// is cancelled: the library then does not make the graph.
inline INT4 AnswerLibraryPrompt(MHWND, const char* text, const char* caption, UINT4 style) {
  if (caption && std::string_view(caption) == "Too Many Graphs") {
    ADD_FAILURE() << "the graph window library would wait for graph windows to be closed: " << (text ? text : "");
    return IDCANCEL;
  }
  return mMessageBox(text, caption, style);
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
  auto answers = Export<void (*)(QVXPROMPTHOOK)>(h.library, "mSetGraphPromptAnswers");
  ASSERT_NE(answers, nullptr);
  answers(&AnswerLibraryPrompt);
}

// Closes every graph window the library holds, without its questions, so that the
// graphs of one test never fill the library's table of windows for a later one.
inline void CloseGraphWindows() {
  Host& h = TheHost();
  if (h.library == nullptr) return;
  auto discard = Export<INT4 (*)(INT4, INT4, INT4)>(h.library, "mDiscardAllGraphWindows");
  auto anyLeft = Export<INT4 (*)()>(h.library, "mAnyGraphsToClose");
  ASSERT_NE(discard, nullptr);
  ASSERT_NE(anyLeft, nullptr);
  discard(0, 0, 0);
  EXPECT_EQ(anyLeft(), 0) << "graph windows are still open after closing them all";
}

}  // namespace grhost
