// Entry point of qvximg.dll: nothing to set up; COM is started per call.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
