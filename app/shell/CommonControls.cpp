// The common-controls library (see CommonControls.h).
#include "shell/CommonControls.h"

#include <windows.h>

INT4 mInitCommonControls() {
  // The library stays loaded for the program's life: the status bar, the toolbar
  // and their tooltips are windows of its classes.
  static HMODULE library = LoadLibraryA("COMCTL32.DLL");
  if (library == nullptr) return 0;
  using InitFunction = void(WINAPI*)();
  auto init = reinterpret_cast<InitFunction>(reinterpret_cast<void*>(GetProcAddress(library, "InitCommonControls")));
  if (init) init();
  return init ? 1 : 0;
}

void* mFindCommonControlsFunction(const char* name) {
  // Start-up's reference normally keeps the library loaded. Without it the library
  // is loaded here and kept: the windows made by the function found belong to the
  // library's classes and must not outlive it.
  HMODULE library = GetModuleHandleA("COMCTL32.DLL");
  if (library == nullptr) library = LoadLibraryA("COMCTL32.DLL");
  return library ? reinterpret_cast<void*>(GetProcAddress(library, name)) : nullptr;
}
