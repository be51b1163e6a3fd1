// qvxapp: the program's entry.
#include <windows.h>

#include "shell/CommandLineFiles.h"
#include "shell/ShellFrame.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR /*commandLine*/, int show) {
  // The names are taken from the wide command line, by the platform's own rules.
  return mQvxAppMain(instance, previous, mSplitProcessCommandLine(), show);
}
