// The workbook's windows (see WorkBookWindows.h).
#include "worksheet/WorkBookWindows.h"

#include "qvxservice.h"

namespace {

// Routes window requests from the worksheet model to one installed object, or to the empty bodies
// below.
constinit ServiceSlot<WorkBookWindows> g_windows;

}  // namespace

void WorkBookWindows::setCaption(MHWND, const char*) {}
void WorkBookWindows::focus(MHWND) {}
void WorkBookWindows::repaint(MHWND) {}
void WorkBookWindows::bringToTop(MHWND) {}
// WaitCursor hands this null back to restoreCursor, whose default ignores it, so the pair
// balances.
MHANDLE WorkBookWindows::showWaitCursor() { return nullptr; }
void WorkBookWindows::restoreCursor(MHANDLE) {}
void WorkBookWindows::statusText(const char*) {}

WorkBookWindows& mWorkBookWindows() { return g_windows.get(); }
void mSetWorkBookWindows(WorkBookWindows* windows) { g_windows.install(windows); }
