// Entry point of qvxlink.dll: records the module, whose string table and file path
// (for its initialisation file) the library uses.
#include <windows.h>

#include "LinkManager.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) qvxlink::RecordModule(instance);
  return TRUE;
}
