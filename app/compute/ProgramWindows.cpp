// What the statistical side asks of the program's windows (see ProgramWindows.h).
#include "compute/ProgramWindows.h"

#include "qvxservice.h"

namespace {
constinit ServiceSlot<ProgramWindows> g_windows;
}  // namespace

ProgramWindows& mProgramWindows() { return g_windows.get(); }
void mSetProgramWindows(ProgramWindows* windows) { g_windows.install(windows); }
