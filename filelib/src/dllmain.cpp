// Entry point of qvxfile.dll: the message-box caption starts as the library's own
// file name.
#include <windows.h>

#include "FileLibrary.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    char name[MAX_PATH] = {};
    if (GetModuleFileNameA(instance, name, MAX_PATH)) qvxfile::SetBoxCaption(name);
  }
  return TRUE;
}
