// The workbook's windows (see WorkBookWindows.h).
#include "worksheet/WorkBookWindows.h"

namespace {

WorkBookWindows g_default;
WorkBookWindows* g_installed = &g_default;

}  // namespace

void WorkBookWindows::setCaption(MHWND, const char*) {}
void WorkBookWindows::focus(MHWND) {}
void WorkBookWindows::repaint(MHWND) {}

WorkBookWindows& mWorkBookWindows() { return *g_installed; }

WorkBookWindows* mSetWorkBookWindows(WorkBookWindows* windows) {
  WorkBookWindows* before = g_installed == &g_default ? nullptr : g_installed;
  g_installed = windows ? windows : &g_default;
  return before;
}
