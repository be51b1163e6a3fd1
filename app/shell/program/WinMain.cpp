// qvxapp: the program's entry.
#include <windows.h>

#include "shell/CommandLineFiles.h"
#include "shell/ShellFrame.h"
#include "worksheet/SystemConstants.h"

// Exported by name for other programs; referenced here so that the linker keeps
// them in the program.
[[maybe_unused]] double (*volatile g_keepExports[])() = {&mGetConstsXMiss, &mGetConstsXBig};

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR /*commandLine*/, int show) {
  // The names are taken from the wide command line, by the platform's own rules.
  return mQvxAppMain(instance, previous, mSplitProcessCommandLine(), show);
}
