// A graph window of 100,000 points as a user meets it: the window created through
// the graph building entries, its tree built as the symbol drawer builds it, then
// shown and painted for the first time; then Copy Graph's enhanced metafile of the
// same graph, and the whole Copy Graph (native block, both metafiles and the
// bitmap). Each is printed beside the drawing library's own software render of
// the same tree at the same size, the ratio being the figure to watch.
// Goals under Wine: the window and its first paint under 0.5 s; the enhanced
// metafile under 1 s. Needs a display.
#include <windows.h>
#include <ole2.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "GraphLibraryState.h"
#include "GraphStreams.h"
#include "GraphWindowTable.h"
#include "point_segment.h"
#include "qvxdraw.h"
#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"

namespace {

constexpr int kPoints = 100000;
constexpr int kWidth = 600, kHeight = 450;

double Milliseconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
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

bool StartHost() {
  HINSTANCE self = GetModuleHandleA(nullptr);
  WNDCLASSA frameClass{};
  frameClass.lpfnWndProc = &FrameProc;
  frameClass.hInstance = self;
  frameClass.lpszClassName = "GraphBenchFrame";
  RegisterClassA(&frameClass);
  WNDCLASSA container{};
  container.style = CS_OWNDC | CS_DBLCLKS;
  container.lpfnWndProc = reinterpret_cast<WNDPROC>(reinterpret_cast<void*>(&ContainerWndProc));
  container.hInstance = self;
  container.lpszClassName = "GraphContainer";
  RegisterClassA(&container);
  if (!mGraphRegisterWndClass(self, 1)) return false;
  HWND frame = CreateWindowExA(0, "GraphBenchFrame", "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1200, 1000,
                               nullptr, nullptr, self, nullptr);
  CLIENTCREATESTRUCT ccs{};
  g_client = CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 1180, 950,
                             frame, nullptr, self, &ccs);
  if (!frame || !g_client) return false;
  GETHUNKINFO info{};
  info.hWndClient = g_client;
  info.hWndFrame = frame;
  info.hResources = self;
  mGEThunkInit(&info);
  INT4 flag = 0;
  HM_INITIALIZE_HOOPS(&flag);
  mSetGraphWindowPlacement(0, 0, kWidth, kHeight);
  return flag == 1;
}

// The plot: a window, a figure with the points' segment and one segment a point.
HWND Plot() {
  const double width = 1, height = static_cast<double>(kHeight) / kWidth;
  INT4 flag = 0;
  HM_CREATE_GRAPH_WINDOW(&width, &height, &flag);
  HWND window = static_cast<HWND>(mGraphWindowState().building);
  qd_open_segment("?Picture");
  qd_set_color("windows=white");
  qd_open_segment("Figure1/Object/Data/Symbol1/Points");
  for (int i = 0; i < kPoints; ++i)
    bench::AddPointSegment(i + 1, -0.9 + 1.8 * (i % 997) / 997.0, -0.9 + 1.8 * (i % 991) / 991.0);
  qd_close_segment();
  qd_close_segment();
  HM_DONE_CREATING_GRAPH();
  return window;
}

}  // namespace

int main() {
  // As the program does at start-up: Copy Graph uses the OLE clipboard.
  OleInitialize(nullptr);
  if (!StartHost()) {
    std::fprintf(stderr, "the graph window library did not start (is there a display?)\n");
    return 1;
  }
  std::printf("A graph window of %d points, %d x %d pixels\n", kPoints, kWidth, kHeight);
  auto start = std::chrono::steady_clock::now();
  HWND window = Plot();
  const double built = Milliseconds(start);
  start = std::chrono::steady_clock::now();
  HM_SHOW_GRAPH_WINDOW();
  mDLUpdateDisplay();
  Pump();
  const double shown = Milliseconds(start);
  const std::string driver = mGraphDriverSegment(*mGraphEntryOf(window));
  std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
  start = std::chrono::steady_clock::now();
  qd_render_to_buffer(driver.c_str(), kWidth, kHeight, rgba.data());
  const double buffer = Milliseconds(start);
  std::printf("  tree built:                      %9.1f ms\n", built);
  std::printf("  window shown and first paint:    %9.1f ms (goal 500 ms with the build; %.2f x the buffer render)\n",
              shown, shown / buffer);
  std::printf("  buffer render of the same tree:  %9.1f ms\n", buffer);
  std::printf("  window and first paint in all:   %9.1f ms\n", built + shown);

  start = std::chrono::steady_clock::now();
  auto emf = static_cast<HENHMETAFILE>(mGraphWriteToEnhancedMetafile(window));
  const double enhanced = Milliseconds(start);
  if (emf) DeleteEnhMetaFile(emf);
  // Copy Graph in its two halves: the data object with every format, then the
  // clipboard taking it and rendering each format onto itself.
  start = std::chrono::steady_clock::now();
  MHANDLE native = mGraphWriteNativeClipFormat(window);
  const double block = Milliseconds(start);
  const size_t blockBytes = native ? GlobalSize(native) : 0;
  if (native) GlobalFree(native);
  start = std::chrono::steady_clock::now();
  IDataObject* object = mGraphWriteToIDataObject(window);
  const double made = Milliseconds(start);
  if (object) {
    IEnumFORMATETC* list = nullptr;
    object->EnumFormatEtc(DATADIR_GET, &list);
    FORMATETC f{};
    while (list && list->Next(1, &f, nullptr) == S_OK) {
      char name[64] = {};
      if (!GetClipboardFormatNameA(f.cfFormat, name, sizeof name)) std::snprintf(name, sizeof name, "format %u", f.cfFormat);
      STGMEDIUM m{};
      start = std::chrono::steady_clock::now();
      if (SUCCEEDED(object->GetData(&f, &m))) ReleaseStgMedium(&m);
      std::printf("  served copy of %-24s %9.1f ms\n", name, Milliseconds(start));
    }
    if (list) list->Release();
    object->Release();
  }
  start = std::chrono::steady_clock::now();
  const INT4 copied = mGraphCopyToClipboard(window);
  const double copy = Milliseconds(start);
  std::printf("  enhanced metafile:               %9.1f ms (goal 1000 ms; %.2f x the buffer render)\n", enhanced,
              enhanced / buffer);
  std::printf("  native block (the graph file):   %9.1f ms (%zu bytes)\n", block, blockBytes);
  std::printf("  data object, every format:       %9.1f ms\n", made);
  std::printf("  Copy Graph, every format:        %9.1f ms (%s)\n", copy, copied ? "on the clipboard" : "FAILED");
  mTerminateGraphics();
  return emf && copied ? 0 : 1;
}
