// The windows of a project save and open without a frame (see ProjectWindows.h).
#include "files/ui/ProjectWindows.h"

#include "files/ui/TextFileWindows.h"
#include "qvxservice.h"
#include "worksheet/WorkBook.h"

namespace {
// constinit makes the slot ready at compile time, so no static initializer of another file can
// find it unconstructed.
constinit ServiceSlot<ProjectWindows> g_windows;
}  // namespace

ProjectWindows& mProjectWindows() { return g_windows.get(); }
void mSetProjectWindows(ProjectWindows* windows) { g_windows.install(windows); }

std::vector<ProjectChild> ProjectWindows::children() {
  std::vector<ProjectChild> list;
  WorkBook* book = mGetWorkBook();
  // The current worksheet goes first because the list runs from top to bottom; the loop then skips
  // it so that it is not listed twice.
  if (book->currentHandle) list.push_back({book->currentHandle, "Dedit"});
  for (const Worksheet& worksheet : book->worksheets)
    if (worksheet.handle && worksheet.handle != book->currentHandle) list.push_back({worksheet.handle, "Dedit"});
  return list;
}

MHWND ProjectWindows::createDataWindow() {
  if (!mTextFileWindows().openNewWorksheet()) return nullptr;
  const Worksheet* worksheet = mGetCurrentWorksheet();
  return worksheet ? worksheet->handle : nullptr;
}

void ProjectWindows::activate(MHWND window) {
  // A handle that belongs to no worksheet is ignored and the current worksheet stays.
  if (window && mCFindWorksheet(window)) mCMakeWorksheetCurrent(window);
}
