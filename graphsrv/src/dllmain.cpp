// qvxobj.dll's entry point: nothing to set up per process or thread.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
