// A PLOT typed at the Session prompt, as a user sees it: the session runs with a
// shown MDI frame as the graph library's host, the command builds its graph window
// through qvxgraf.dll, and the window's pixels on the screen are those of the
// drawing library's own software render of the same tree, before and after the
// window is resized.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "compute/WorkAreaMemory.h"
#include "screen_pixels.h"
#include "graph/elements/HostExports.h"
#include "graph/engine/layout/GraphPause.h"
#include "interp/MainLoop.h"
#include "interp/TranscriptHost.h"
#include "qvxbase.h"
#include "qvxdraw.h"
#include "session/testhost/GraphHost.h"
#include "shell/ProgramServices.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBook.h"
#include "worksheet/tests/session_state_test_support.h"

namespace plot_window_test {

class NoPause final : public GraphPauseWait {
 public:
  void waitForKey() override {}
  void waitFor(INT4) override {}
};

std::string g_boxes;
INT4 KeepBox(MHWND, const char* text, const char* caption, UINT4) {
  g_boxes += std::string(caption ? caption : "") + ": " + (text ? text : "") + "\n";
  return IDOK;
}

HWND g_client = nullptr;
LRESULT CALLBACK FrameProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefFrameProcA(w, g_client, m, wp, lp); }

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

using drawtest::BufferRender;
using drawtest::ClientSize;
using drawtest::Differing;
using drawtest::Pixels;
using drawtest::ScreenPixels;

size_t NotWhite(const Pixels& p) {
  size_t n = 0;
  for (uint32_t v : p) n += v != 0xFFFFFF;
  return n;
}

TEST(PlotWindow, APlotTypedAtThePromptShowsTheDrawingLibrarysRenderOfItsTree) {
  SetEnvironmentVariableA("QVXDRAW_TEST_MODE", "1");  // every driver draws through the software rasteriser
  qvxSetPromptHook(&KeepBox);
  qvxtest::InstallLayersForTest();
  HINSTANCE self = GetModuleHandleA(nullptr);
  WNDCLASSA frameClass{};
  frameClass.lpfnWndProc = &FrameProc;
  frameClass.hInstance = self;
  frameClass.lpszClassName = "PlotWindowFrame";
  RegisterClassA(&frameClass);
  HWND frame = CreateWindowExA(0, "PlotWindowFrame", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1000, 900,
                               nullptr, nullptr, self, nullptr);
  CLIENTCREATESTRUCT ccs{};
  g_client = CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 980, 850, frame,
                             nullptr, self, &ccs);

  TranscriptHost& session = mTranscriptHost();
  session.Clear();
  for (const char* line : {"SET C1", "1 2 3 4 5", "END", "SET C2", "2 5 1 4 3", "END", "PLOT C2*C1"})
    session.QueueLine(line);
  session.SetFinalLine("STOP");
  mSetInputDecimal('.');
  mSetOutputDecimal('.');
  mSetInputListSeparator(',');
  mSetOutputListSeparator(',');
  mInstallProgramServices();
  mKeepGraphHostExports();
  NoPause noPause;
  mSetGraphPauseWait(&noPause);
  ASSERT_TRUE(mSetupWorkArea());
  graphhost::GraphHost graphs = graphhost::Start(frame, g_client);
  ASSERT_TRUE(graphs.started) << "the graph library needs the test display\n" << g_boxes;
  HWND sheet = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, self, nullptr);
  mCAddWorksheet(sheet);
  MAINLOOP(mWorkArea());
  Pump();

  std::string text;
  for (const std::string& line : session.Lines()) text += line + "\n";
  EXPECT_EQ(text.find("ERROR"), std::string::npos) << text;
  EXPECT_EQ(text.find("WARNING"), std::string::npos) << text;

  HWND graph = GetWindow(g_client, GW_CHILD);
  ASSERT_NE(graph, nullptr) << "the plot has its window\n" << text << g_boxes;
  EXPECT_TRUE(IsWindowVisible(graph));
  HWND container = GetDlgItem(graph, 101);
  ASSERT_NE(container, nullptr);
  for (const SIZE& outer : {SIZE{520, 420}, SIZE{700, 380}}) {
    SetWindowPos(graph, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    UpdateWindow(container);
    Pump();
    const SIZE size = ClientSize(container);
    ASSERT_GT(size.cx, 100);
    const Pixels shown = ScreenPixels(container, size);
    // "?Current" names the driver segment of the current graph, the one shown.
    const Pixels rendered = BufferRender("?Current", size);
    EXPECT_GT(NotWhite(rendered), 500u) << "the frame, the points and the labels are drawn";
    EXPECT_EQ(Differing(shown, rendered), 0u) << size.cx << " x " << size.cy;
  }

  graphhost::Stop(graphs);
  mCSetWorkBookClosing();
  mCDestroyWorkBook();
  DestroyWindow(sheet);
  mReleaseWorkArea();
  DestroyWindow(frame);
  qvxSetPromptHook(nullptr);
}

}  // namespace plot_window_test
