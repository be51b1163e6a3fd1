// File > Save Graph As of a graph typed at the prompt, as a user saves one: the
// program's frame, the graph built through qvxgraf.dll with the Windows faces (not
// the test mode's stroke font), the Save Graph As dialog filled in and confirmed by
// the messages a user's typing and choosing send, once for each image type. Each
// image file, decoded, shows the graph's title and footnote where the graph window
// shows them on the screen.
#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graph/elements/HostExports.h"
#include "graph/engine/layout/GraphPause.h"
#include "graphlib/GraphLibraryServices.h"
#include "interp/MainLoop.h"
#include "interp/TranscriptHost.h"
#include "decoded_image.h"
#include "qvxbase.h"
#include "resources/tests/window_steps.h"
#include "session/SessionWindow.h"
#include "session/testhost/GraphHost.h"
#include "shell/ProgramServices.h"
#include "shell/tests/frame_test_support.h"

namespace graph_save_as_test {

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

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Pixels as 0xRRGGBB, rows top down.
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
  RECT InkIn(int y0, int y1) const {
    return imagetest::InkBox(width, height, y0, y1, [this](int x, int y) { return At(x, y); });
  }
};

// The client area of a window as the screen shows it.
Pixels ScreenPixels(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  Pixels p{r.right, r.bottom, std::vector<uint32_t>(static_cast<size_t>(r.right) * r.bottom)};
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = r.right;
  bi.bmiHeader.biHeight = -r.bottom;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  HDC dc = GetDC(window);
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, r.right, r.bottom);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, r.right, r.bottom, dc, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  GetDIBits(memory, bitmap, 0, static_cast<UINT>(r.bottom), p.rgb.data(), &bi, DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, dc);
  for (uint32_t& v : p.rgb) v &= 0xFFFFFF;
  return p;
}

class GraphSaveAsTest : public frametest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    if (HasFatalFailure()) return;
    // The program's own drawing: the Windows faces, as a user's screen shows them.
    SetEnvironmentVariableA("QVXDRAW_TEST_MODE", nullptr);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    qvxSetPromptHook(&KeepBox);
    mInstallProgramServices();
    mKeepGraphHostExports();
    mSetGraphPauseWait(&noPause_);
    graphs_ = graphhost::Start(frame_, mShell().client);
    ASSERT_TRUE(graphs_.started) << g_boxes;
  }
  void TearDown() override {
    if (graphs_.started) graphhost::Stop(graphs_);
    mSetGraphPauseWait(nullptr);
    qvxSetPromptHook(nullptr);
    FrameTest::TearDown();
    for (const char* name : {"GraphContainer", "GraphChild", "ProGrf"})
      UnregisterClassA(name, GetModuleHandleA(nullptr));
    SetEnvironmentVariableA("QVXDRAW_TEST_MODE", "1");
  }

  void Run(std::vector<const char*> lines) {
    TranscriptHost& session = mTranscriptHost();
    session.Clear();
    for (const char* line : lines) session.QueueLine(line);
    session.SetFinalLine("STOP");
    mSetSessionHost(nullptr);
    MAINLOOP(mWorkArea());
    mSetSessionHost(&mSessionWindowHost());
    Pump();
    for (const std::string& line : session.Lines()) transcript_ += line + "\n";
  }

  HWND Graph() {
    for (HWND child = GetWindow(mShell().client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      if (mIsGraphWindow(child)) return child;
    return nullptr;
  }

  // File > Save Graph As of the active graph with the dialog answered: the file name typed, the type
  // (1-based, in the dialog's order) chosen from the list, then Save.
  bool SaveAs(const std::string& name, int type) {
    dialogtest::Steps driver({[&] {
      HWND dialog = nullptr;
      for (HWND w = GetTopWindow(nullptr); w && !dialog; w = GetWindow(w, GW_HWNDNEXT)) {
        char cls[16] = {};
        GetClassNameA(w, cls, sizeof cls);
        if (std::string(cls) == "#32770" && IsWindowVisible(w) && GetWindowThreadProcessId(w, nullptr) ==
                                                                         GetCurrentThreadId())
          dialog = w;
      }
      if (!dialog) return false;
      HWND types = GetDlgItem(dialog, cmb1);
      if (!types) return false;
      SendMessageA(types, CB_SETCURSEL, static_cast<WPARAM>(type - 1), 0);
      // A choice from the dropped list ends with both notices.
      for (const WORD notice : {CBN_SELCHANGE, CBN_SELENDOK})
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb1, notice), reinterpret_cast<LPARAM>(types));
      SendMessageA(dialog, CDM_SETCONTROLTEXT, GetDlgItem(dialog, edt1) ? edt1 : cmb13,
                   reinterpret_cast<LPARAM>(name.c_str()));
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      return true;
    }});
    SendMessageA(frame_, WM_COMMAND, 1015, 0);
    Pump();
    return driver.done();
  }

  NoPause noPause_;
  graphhost::GraphHost graphs_;
  std::string transcript_;
};

// The nine image types, in the dialog's list after the graph file: each image is
// the whole graph at the window's size, its title in the top band and its footnote
// in the bottom band where the window shows them, to a pixel or two (JPEG's blur
// three); the plot's frame and points lie between them as in the window.
TEST_F(GraphSaveAsTest, EveryImageTypeKeepsTheTitleAndTheFootnote) {
  Run({"SET C1", "1 2 3 4 5 6 7 8 9 10", "END", "SET C2", "2.4 4.6 3.5 5.7 7.9 6.8 9.0 10.1 7.9 11.2", "END",
       "Plot C2*C1;", "  Title \"Saved graph\";", "  Footnote \"A footnote line\"."});
  const HWND graph = Graph();
  ASSERT_NE(graph, nullptr) << transcript_ << g_boxes;
  SendMessageA(mShell().client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(graph), 0);
  const HWND container = GetDlgItem(graph, 101);
  ASSERT_NE(container, nullptr);
  Pump();
  UpdateWindow(container);
  const Pixels window = ScreenPixels(container);
  ASSERT_GT(window.height, 100);
  // By hand: the title stands above the frame (the data region's top at 0.8 of the
  // page up), the footnote below the x axis's label, in the bottom 8% of the page.
  const int titleRows = window.height / 5 - 4, footnoteFrom = window.height * 92 / 100;
  const RECT title = window.InkIn(0, titleRows), footnote = window.InkIn(footnoteFrom, window.height - 1);
  ASSERT_GT(title.right - title.left, 30) << "the window shows the title";
  ASSERT_GT(footnote.right - footnote.left, 30) << "the window shows the footnote";
  char folder[MAX_PATH] = {};
  GetTempPathA(sizeof folder, folder);
  const char* const extensions[] = {".jpg", ".png", ".png", ".png", ".tif", ".tif", ".bmp", ".bmp", ".bmp"};
  for (int type = 2; type <= 10; ++type) {
    SCOPED_TRACE("type " + std::to_string(type));
    const std::string file = std::string(folder) + "saved" + std::to_string(type) + extensions[type - 2];
    DeleteFileA(file.c_str());
    ASSERT_TRUE(SaveAs(file, type)) << g_boxes;
    const imagetest::Decoded decoded = imagetest::Decode(file);
    DeleteFileA(file.c_str());
    ASSERT_TRUE(decoded.ok) << file;
    const Pixels image{static_cast<int>(decoded.width), static_cast<int>(decoded.height), decoded.pixels};
    ASSERT_EQ(image.width, window.width);
    ASSERT_EQ(image.height, window.height);
    const LONG slack = type == 2 ? 3 : 2;
    const auto closeTo = [slack](const RECT& a, const RECT& b) { return imagetest::BoxesAgree(a, b, slack); };
    const RECT t = image.InkIn(0, titleRows), f = image.InkIn(footnoteFrom, window.height - 1);
    EXPECT_TRUE(closeTo(t, title)) << "the title: " << t.left << "-" << t.right << " of " << title.left << "-"
                                   << title.right;
    EXPECT_TRUE(closeTo(f, footnote)) << "the footnote: " << f.left << "-" << f.right << " of " << footnote.left
                                      << "-" << footnote.right;
    const RECT plot = image.InkIn(titleRows + 1, footnoteFrom - 1), shown = window.InkIn(titleRows + 1, footnoteFrom - 1);
    EXPECT_TRUE(closeTo(plot, shown)) << "the frame, its axes and points";
  }
  EXPECT_TRUE(g_boxes.empty()) << g_boxes;
}

}  // namespace graph_save_as_test
