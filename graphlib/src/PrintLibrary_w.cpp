// The window printing library qvxprnt, loaded on demand for its one export
// mPrintWindowUsingDIB, or kept loaded between a host's preload and unload.
#include <windows.h>

#include <string>

#include "qvxgraf.h"

namespace {
constexpr char kLibrary[] = "QVXPRNT.DLL";
constexpr char kFailure[] = "Due to this error, QUORVEX can not print this graph.";

using PrintWindow = UINT2 (*)(HWND, HDC, INT4, INT4, INT4, INT4, const char*);

struct PrintLibrary {
  HMODULE module = nullptr;
  PrintWindow print = nullptr;
  bool preloaded = false;
};
PrintLibrary g_print;

// The library beside the program (by its full path, so that no other folder's
// QVXPRNT.DLL is taken), with its export; false after the base library's message.
bool Load() {
  if (g_print.module) return true;
  char path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string file(path, n);
  file = file.substr(0, file.find_last_of("\\/") + 1) + kLibrary;
  g_print.module = static_cast<HMODULE>(mLoadLibrary(file.c_str(), kFailure));
  if (!g_print.module) return false;
  g_print.print = reinterpret_cast<PrintWindow>(
      reinterpret_cast<void*>(GetProcAddress(g_print.module, "mPrintWindowUsingDIB")));
  if (!g_print.print) {
    mAssert("mPrintWindowUsingDIB", "PrintLibrary", __LINE__, MFALSE, 0);
    FreeLibrary(g_print.module);
    g_print.module = nullptr;
    return false;
  }
  return true;
}

void Unload() {
  if (g_print.module) FreeLibrary(g_print.module);
  g_print = PrintLibrary{};
}
}  // namespace

UINT2 mPrintWindowUsingDIB(MHWND window, MHANDLE printer, INT4 kind, INT4 mode, INT4 x, INT4 y, const char* title) {
  if (!Load()) return 0;
  const UINT2 result = g_print.print(static_cast<HWND>(window), static_cast<HDC>(printer), kind, mode, x, y, title);
  if (!g_print.preloaded) Unload();
  return result;
}

INT4 mPreloader_Load_QVXPrint(void) {
  if (!Load()) return 0;
  g_print.preloaded = true;
  return 1;
}

void mPreloader_Unload_QVXPrint(void) { Unload(); }
