// A session run as a user runs one, for the tests that look at its graphs: a shown
// MDI frame as the graph library's host, the program's services, a work area and
// one worksheet, the lines typed at the Session prompt and then STOP. Message boxes
// are written down instead of shown, and the pause after a graph ends at once.
#pragma once
#include <windows.h>

#include <span>
#include <string>

#include "compute/WorkArea.h"
#include "compute/WorkAreaMemory.h"
#include "graph/elements/HostExports.h"
#include "graph/engine/layout/GraphPause.h"
#include "interp/MainLoop.h"
#include "interp/TranscriptHost.h"
#include "qvxbase.h"
#include "session/testhost/GraphHost.h"
#include "shell/ProgramServices.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBook.h"
#include "worksheet/tests/session_state_test_support.h"

namespace graphsession {

class NoPause final : public GraphPauseWait {
 public:
  void waitForKey() override {}
  void waitFor(INT4) override {}
};

// Each box as "caption: text" and a line end.
inline std::string& Boxes() {
  static std::string boxes;
  return boxes;
}
inline INT4 KeepBox(MHWND, const char* text, const char* caption, UINT4) {
  Boxes() += std::string(caption ? caption : "") + ": " + (text ? text : "") + "\n";
  return IDOK;
}

// The frame's MDI client.
inline HWND& Client() {
  static HWND client = nullptr;
  return client;
}
inline LRESULT CALLBACK FrameProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  return DefFrameProcA(w, Client(), m, wp, lp);
}

inline void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

struct GraphSession {
  HWND frame = nullptr, sheet = nullptr;
  graphhost::GraphHost graphs{};
  NoPause noPause;
  std::string transcript;  // the Session text, a line end after each line
};

// Shows the frame (of a window class of that name) and runs the lines in it; false
// when the graph library did not start (it needs the test display).
inline bool Run(GraphSession& s, const char* frameClass, std::span<const char* const> lines) {
  SetEnvironmentVariableA("QVXDRAW_TEST_MODE", "1");  // every driver draws through the software rasteriser
  qvxSetPromptHook(&KeepBox);
  qvxtest::InstallLayersForTest();
  HINSTANCE self = GetModuleHandleA(nullptr);
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &FrameProc;
  windowClass.hInstance = self;
  windowClass.lpszClassName = frameClass;
  RegisterClassA(&windowClass);
  s.frame = CreateWindowExA(0, frameClass, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1000, 900, nullptr,
                            nullptr, self, nullptr);
  CLIENTCREATESTRUCT ccs{};
  Client() = CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 980, 850,
                             s.frame, nullptr, self, &ccs);
  TranscriptHost& session = mTranscriptHost();
  session.Clear();
  for (const char* line : lines) session.QueueLine(line);
  session.SetFinalLine("STOP");
  mSetInputDecimal('.');
  mSetOutputDecimal('.');
  mSetInputListSeparator(',');
  mSetOutputListSeparator(',');
  mInstallProgramServices();
  mKeepGraphHostExports();
  mSetGraphPauseWait(&s.noPause);
  if (!mSetupWorkArea()) return false;
  s.graphs = graphhost::Start(s.frame, Client());
  if (!s.graphs.started) return false;
  s.sheet = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, self, nullptr);
  mCAddWorksheet(s.sheet);
  MAINLOOP(mWorkArea());
  Pump();
  for (const std::string& line : session.Lines()) s.transcript += line + "\n";
  return true;
}

// Takes down what Run made.
inline void End(GraphSession& s) {
  graphhost::Stop(s.graphs);
  mCSetWorkBookClosing();
  mCDestroyWorkBook();
  DestroyWindow(s.sheet);
  mReleaseWorkArea();
  DestroyWindow(s.frame);
  qvxSetPromptHook(nullptr);
}

}  // namespace graphsession
