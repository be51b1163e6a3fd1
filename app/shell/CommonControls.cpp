// The common-controls library (see CommonControls.h).
#include "shell/CommonControls.h"

#include <windows.h>

INT4 mInitCommonControls() {
  HMODULE library = LoadLibraryA("COMCTL32.DLL");
  if (library == nullptr) return 0;
  using InitFunction = void(WINAPI*)();
  auto init = reinterpret_cast<InitFunction>(reinterpret_cast<void*>(GetProcAddress(library, "InitCommonControls")));
  if (init) init();
  FreeLibrary(library);
  return init ? 1 : 0;
}
