// The session the graph benchmarks run in: a work area, a worksheet on a hidden
// window and the graph window library in a hidden frame, as the Session host starts
// them, with the program's message pumps and no pause after a graph.
#pragma once
#include <windows.h>

#include <cstdio>

#include "bench/bench_support.h"
#include "compute/ErrorRecorder.h"
#include "compute/WorkArea.h"
#include "graph/elements/HostExports.h"
#include "graph/engine/layout/GraphPause.h"
#include "interp/MainLoop.h"
#include "qvxbase.h"
#include "session/testhost/GraphHost.h"
#include "shell/ShellServices.h"
#include "shell/WaitPump.h"
#include "worksheet/WorksheetPreferences.h"

namespace bench {

// No one presses a key after the graph here.
class NoGraphPause final : public GraphPauseWait {
 public:
  void waitForKey() override {}
  void waitFor(INT4) override {}
};

// False when something is missing (the graph window library needs a display).
inline bool StartGraphSession(INT4 cells, graphhost::GraphHost& graphs) {
  static NoGraphPause noPause;
  mSetInputDecimal('.');
  mSetOutputDecimal('.');
  mSetInputListSeparator(',');
  mSetOutputListSeparator(',');
  mSetUndoEnabled(MFALSE);
  if (!StartWorkArea(cells)) return false;
  mKeepGraphHostExports();
  mSetGraphPauseWait(&noPause);
  graphs = graphhost::Start(nullptr, nullptr);
  if (!graphs.started) {
    std::fprintf(stderr, "the graph window library did not start (is there a display?)\n");
    return false;
  }
  if (!OpenWorksheetWindow()) return false;
  mInstallShellPumps();  // the program's message loop turns while a command runs
  INITSESS(mWorkArea());
  return mErrorState().IERROR == 0;
}

// The graph window library's export of that name (nullptr when it is not loaded).
template <typename F>
F GraphExport(const char* name) {
  HMODULE library = GetModuleHandleA("qvxgraf.dll");
  return library ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name))) : nullptr;
}

// Closes the current graph window, so that the next run starts without it.
inline void CloseGraph() {
  auto current = GraphExport<MHWND (*)()>("mGetCurrentGraphHandle");
  if (HWND window = current ? static_cast<HWND>(current()) : nullptr) SendMessageA(window, WM_CLOSE, 0, 0);
}

}  // namespace bench
