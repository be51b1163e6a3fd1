// A shown frame with an MDI client as the graph library's host, graphs drawn into
// graph windows through the engine's entries, and the pixels of what was drawn:
// the helpers of the tests that look at graphs as a user sees them.
#pragma once
#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GraphLibraryState.h"
#include "dib_support.h"
#include "GraphWindowTable.h"
#include "shared/graph/DrawWrappers.h"
#include "qvxdraw.h"
#include "qvxgraf.h"

namespace graphtest {

// Pixels as 0xRRGGBB, rows top down.
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
  int Differing(const Pixels& other) const {
    if (width != other.width || height != other.height) return -1;
    int n = 0;
    for (size_t i = 0; i < rgb.size(); ++i) n += rgb[i] != other.rgb[i];
    return n;
  }
};

// What the drawing library's own software render makes of the segment.
inline Pixels BufferRender(const char* path, int width, int height) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0);
  qd_render_to_buffer(path, width, height, rgba.data());
  Pixels p{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
  for (size_t i = 0; i < p.rgb.size(); ++i)
    p.rgb[i] = (uint32_t{rgba[i * 4]} << 16) | (uint32_t{rgba[i * 4 + 1]} << 8) | rgba[i * 4 + 2];
  return p;
}

// A white 32-bit DIB section of the size, selected into a memory DC, for
// whatever is drawn or copied into it, read back as Pixels.
struct Canvas : drawtest::Dib {
  using Dib::Dib;
  Pixels Read() const {
    GdiFlush();
    Pixels p{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
    for (size_t i = 0; i < p.rgb.size(); ++i) p.rgb[i] = bits[i] & 0xFFFFFF;
    return p;
  }
};

// A METAFILEPICT's metafile played as its header says (anisotropic) onto a
// width x height white image.
inline Pixels PlayedPicture(const METAFILEPICT& pict, int width, int height) {
  Canvas canvas(width, height);
  SetMapMode(canvas.dc, MM_ANISOTROPIC);
  SetViewportExtEx(canvas.dc, width, height, nullptr);
  EXPECT_TRUE(PlayMetaFile(canvas.dc, pict.hMF));
  return canvas.Read();
}

// The client area of a window as the screen shows it.
inline Pixels ScreenPixels(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  Canvas canvas(r.right, r.bottom);
  HDC dc = GetDC(window);
  BitBlt(canvas.dc, 0, 0, r.right, r.bottom, dc, 0, 0, SRCCOPY);
  ReleaseDC(window, dc);
  return canvas.Read();
}

inline SIZE ClientSize(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return {r.right, r.bottom};
}

inline void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// The library's questions answered by the test: every message is kept, the
// dialogs give the scripted names.
struct ScriptedPrompts : GraphPrompts {
  std::vector<std::string> messages;
  std::string saveName, openName;
  INT4 saveType = 1;
  bool cancel = false;
  INT4 message(MHWND, const char* text, const char*, UINT4) override {
    messages.emplace_back(text);
    return IDOK;
  }
  bool saveGraphFileName(MHWND, const char*, std::string& name, INT4& type) override {
    name = saveName;
    type = saveType;
    return !cancel;
  }
  bool openGraphFileName(MHWND, const char*, std::string& name) override {
    name = openName;
    return !cancel;
  }
  std::string renameTo;
  bool renameGraph(MHWND, std::string& title) override {
    title = renameTo;
    return !cancel;
  }
};

// The host: a shown frame with an MDI client; every driver draws through the
// software rasteriser, so what a window shows can be compared with a buffer render.
class GraphHost : public ::testing::Test {
 protected:
  // Once per program: the suites share the host (classes register once).
  static void SetUpTestSuite() {
    if (frame_) return;
    SetEnvironmentVariableA("QVXDRAW_TEST_MODE", "1");
    // As the program does at start-up: Copy Graph uses the OLE clipboard.
    OleInitialize(nullptr);
    HINSTANCE self = GetModuleHandleA(nullptr);
    WNDCLASSA frameClass{};
    frameClass.lpfnWndProc = &FrameProc;
    frameClass.hInstance = self;
    frameClass.lpszClassName = "GraphHostFrame";
    RegisterClassA(&frameClass);
    WNDCLASSA container{};
    container.style = CS_OWNDC | CS_DBLCLKS;
    container.lpfnWndProc = reinterpret_cast<WNDPROC>(reinterpret_cast<void*>(&ContainerWndProc));
    container.hInstance = self;
    container.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    container.lpszClassName = "GraphContainer";
    RegisterClassA(&container);
    ASSERT_EQ(mGraphRegisterWndClass(self, 1), 1);
    frame_ = CreateWindowExA(0, "GraphHostFrame", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1000, 900,
                             nullptr, nullptr, self, nullptr);
    CLIENTCREATESTRUCT ccs{};
    client_ = CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 980, 850,
                              frame_, nullptr, self, &ccs);
    GETHUNKINFO info{};
    info.hWndClient = client_;
    info.hWndFrame = frame_;
    info.hResources = self;
    mGEThunkInit(&info);
    INT4 flag = 0;
    HM_INITIALIZE_HOOPS(&flag);
    ASSERT_EQ(flag, 1);
  }
  static LRESULT CALLBACK FrameProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return DefFrameProcA(w, client_, m, wp, lp);
  }
  void SetUp() override {
    mGraphDiscardAll(true);
    mSetGraphWindowPlacement(0, 0, 400, 300);
  }
  void TearDown() override { mGraphDiscardAll(true); }

  // A graph of the aspect: a white picture with a red square, a blue line and a
  // green triangle, finished and shown. Its window.
  static HWND Graph(double aspect) {
    const double width = 1, height = aspect;
    INT4 flag = 0;
    HM_CREATE_GRAPH_WINDOW(&width, &height, &flag);
    EXPECT_EQ(flag, 1);
    HWND window = static_cast<HWND>(mGraphWindowState().building);
    mDLOpenSegment("?Picture");
    mDLSetColor("windows=white");
    mDLOpenSegment("Figure1");
    mDLSetColor("faces=red, edges=black, lines=blue");
    const float square[] = {-0.5f, -0.5f, 0, 0.2f, -0.5f, 0, 0.2f, 0.2f, 0, -0.5f, 0.2f, 0};
    mDLInsertPolygon(4, square);
    mDLInsertLine(-0.9f, -0.8f, 0, 0.9f, 0.7f, 0);
    mDLOpenSegment("green");
    mDLSetColor("faces=green");
    const float triangle[] = {0.4f, 0.4f, 0, 0.9f, 0.4f, 0, 0.65f, 0.9f, 0};
    mDLInsertPolygon(3, triangle);
    mDLCloseSegment();
    mDLCloseSegment();
    mDLCloseSegment();
    HM_DONE_CREATING_GRAPH();
    HM_SHOW_GRAPH_WINDOW();
    mDLUpdateDisplay();
    Pump();
    return window;
  }
  static HWND Container(HWND graph) { return GetDlgItem(graph, 101); }
  static std::string Driver(HWND graph) { return mGraphDriverSegment(*mGraphEntryOf(graph)); }

  static inline HWND frame_ = nullptr, client_ = nullptr;
};

}  // namespace graphtest
