// The Session host's graph hosting (see GraphHost.h).
#include "session/testhost/GraphHost.h"

#include <cstring>
#include <string>

#include "graph/elements/GraphLibraryInit.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "qvxbase.h"

namespace graphhost {

namespace {

constexpr INT4 kGraphIcon = 104;

// A new graph gets a picture of its own, as each graph window has: the picture of
// the graph before is deleted (no window shows it), so that a session of many
// graphs neither holds every picture it drew nor numbers a graph's parts after the
// earlier graphs' ("Text1" of each graph stays its own first text). While a graph
// that failed left a segment open the picture stays.
void FreshPicture() {
  GraphDrawing& d = mGraphDrawing();
  if (d.openSegmentCount() == 0 && d.segmentExists("?Picture") == 1) d.deleteSegment("?Picture");
}

// The note of a graph that no window shows.
INT4 NotShown() {
  const char text[] = "* NOTE  * No display: the graph is not shown.";
  mPutText(text);
  OUTFLUSH();
  return 1;
}

LRESULT CALLBACK HiddenFrameProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  HWND client = FindWindowExA(window, nullptr, "MDICLIENT", nullptr);
  return DefFrameProcA(window, client, message, w, l);
}

bool MakeHiddenFrame(GraphHost& host) {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA c{};
  c.lpfnWndProc = &HiddenFrameProc;
  c.hInstance = instance;
  c.lpszClassName = "QvxSessionGraphFrame";
  RegisterClassA(&c);
  host.frame = CreateWindowExA(0, c.lpszClassName, "Quorvex", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 1000, 800,
                               nullptr, nullptr, instance, nullptr);
  if (!host.frame) return false;
  CLIENTCREATESTRUCT ccs{};
  ccs.idFirstChild = 1000;
  host.client = CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 980, 760,
                                host.frame, nullptr, instance, &ccs);
  host.ownFrame = true;
  return host.client != nullptr;
}

}  // namespace

bool HasDisplay() { return GetEnvironmentVariableA("DISPLAY", nullptr, 0) > 0; }

INT4 NoDisplayGraphs::createGraphWindow(double, double) {
  FreshPicture();
  return NotShown();
}
INT4 NoDisplayGraphs::createOptiPlot(double, double, INT4, INT4, INT4, INT4) {
  FreshPicture();
  return NotShown();
}

INT4 NoDisplayGraphs::openWindowedParent() {
  GraphDrawing& d = mGraphDrawing();
  const INT4 key = d.openSegmentKey(".");
  d.closeSegment();
  d.openSegmentByKey(key);
  return key;
}

void NoDisplayGraphs::nextNumberedSegment(std::string_view parent, std::string_view prefix) {
  mGraphDrawing().openNextNumbered(parent, prefix);
}

GraphHost Start(HWND frame, HWND client) {
  GraphHost host;
  if (!HasDisplay()) return host;
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  if (frame && client) {
    host.frame = frame;
    host.client = client;
  } else if (!MakeHiddenFrame(host)) {
    return host;
  }
  host.cursors = mCursorInit(instance);
  if (!mRegisterGraphClasses(instance, kGraphIcon)) return host;
  host.started = mGraphLibraryInit({host.cursors, host.client, host.frame, instance, nullptr}) != 0;
  return host;
}

void Stop(GraphHost& host) {
  if (host.started) {
    if (HMODULE library = GetModuleHandleA("qvxgraf.dll")) {
      using Terminate = void();
      if (auto* terminate =
              reinterpret_cast<Terminate*>(reinterpret_cast<void*>(GetProcAddress(library, "mTerminateGraphics"))))
        terminate();
    }
  }
  if (host.ownFrame && host.frame) DestroyWindow(host.frame);
  if (host.cursors) mCursorTerminate(host.cursors);
  host = GraphHost{};
}

}  // namespace graphhost
