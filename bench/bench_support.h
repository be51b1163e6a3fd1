// What the benchmarks of the main program share: a work area set up as at the start
// of a session, and a worksheet on a hidden window (which needs a display).
#pragma once
#include <windows.h>

#include <chrono>
#include <cstdio>

#include "compute/WorkArea.h"
#include "shell/ProgramServices.h"
#include "shell/ShellServices.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace bench {

// Milliseconds since start on the steady clock.
inline double Milliseconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Reserves a work area of the given cell count, commits and writes its guard word
// and runs the session reset of the work area; null when nothing could be reserved.
inline WorkArea* StartWorkArea(INT4 cells) {
  mInstallProgramServices();  // as the program starts: the layers' answers to each other
  mSetWorksheetSizePreference(cells);
  if (!mSetupWorkArea()) {
    std::fprintf(stderr, "cannot set up the work area\n");
    return nullptr;
  }
  WorkArea& work = mWorkArea();
  if (!mVirtualAllocWithRetry(work.size, 1)) return nullptr;
  work.SetWord(work.size + 1, mWorkGuardValue());
  WRKINI(work);
  return &work;
}

// Opens a worksheet for a new hidden window; it becomes current. Null without a display.
inline Worksheet* OpenWorksheetWindow() {
  HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr, GetModuleHandleA(nullptr),
                                nullptr);
  if (!window || !mCAddWorksheet(window)) {
    std::fprintf(stderr, "cannot open a worksheet (is there a display?)\n");
    return nullptr;
  }
  return mCFindWorksheet(window);
}

}  // namespace bench
