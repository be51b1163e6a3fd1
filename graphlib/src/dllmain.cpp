// Entry point of qvxgraf.dll: nothing to do on load; a host starts the library with
// mGEThunkInit.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
