// Entry point of qvxbase.dll: remembers the library's own module handle.
#include <windows.h>

#include "baseint.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) qvxbase::SetLibraryModule(instance);
  return TRUE;
}
