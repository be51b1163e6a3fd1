// qvxapp: the program's entry.
#include <windows.h>

#include "shell/CommandLineFiles.h"
#include "shell/PlatformServices.h"
#include "shell/ShellFrame.h"
#include "shell/StatisticalBridges.h"
#include "shell/TrueTypeTable.h"
#include "worksheet/SystemConstants.h"

// Exported by name for other programs; referenced here so that the linker keeps
// them in the program.
[[maybe_unused]] double (*volatile g_keepExports[])() = {&mGetConstsXMiss, &mGetConstsXBig};
[[maybe_unused]] const void* volatile g_keepShellExports[] = {
    reinterpret_cast<const void*>(&mGetFreeSpace),       reinterpret_cast<const void*>(&mGetFreeMemory),
    reinterpret_cast<const void*>(&mGetFreeResources),   reinterpret_cast<const void*>(&mGetCriticalErrorInfo),
    reinterpret_cast<const void*>(&mExecuteProgram),     reinterpret_cast<const void*>(&mGetTrueTypeName),
    reinterpret_cast<const void*>(&mGetTrueTypePosition), reinterpret_cast<const void*>(&mFindDistinctValues)};

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR /*commandLine*/, int show) {
  // The names are taken from the wide command line, by the platform's own rules.
  return mQvxAppMain(instance, previous, mSplitProcessCommandLine(), show);
}
