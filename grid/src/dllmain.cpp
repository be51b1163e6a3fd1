// Entry point of qvxgrid.dll: records the module, whose instance every child
// window of the library (in-place editors, scroll bars) is created with.
#include <windows.h>

#include "TableObjects.h"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) mTableRecordModule(instance);
  return TRUE;
}
