// Entry point of qvxfile.dll: the message-box caption starts as the library's own
// file name, and the dialogs come from the library's own resources.
#include <windows.h>

#include "FileLibrary.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    qvxfile::SetLibraryModule(instance);
    char name[MAX_PATH] = {};
    if (GetModuleFileNameA(instance, name, MAX_PATH)) qvxfile::SetBoxCaption(name);
  }
  return TRUE;
}
