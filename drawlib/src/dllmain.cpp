// Entry point of qvxdraw.dll. The tree is made on first use; nothing to set up.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
