// Entry point of qvxprnt.dll: records the module, whose dialog template and texts
// the library uses.
#include <windows.h>

#include "PrintLibrary.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) qvxprnt::RecordModule(instance);
  return TRUE;
}
