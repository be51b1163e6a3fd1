// printwindow PRINTER [KIND MODE X Y]: shows a window whose client area (200 x 100
// pixels) is pure red in its left half and pure blue in its right half, prints it
// through qvxprnt.dll's mPrintWindowUsingDIB on a device context of PRINTER
// (defaults: the client area, scaling mode 1), prints the code on its last line and
// exits with it. A test tool.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "../print_test_support.h"
#include "qvxprnt.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 6) {
    std::printf("usage: printwindow PRINTER [KIND MODE X Y]\n");
    return 2;
  }
  const int kind = argc == 6 ? std::atoi(argv[2]) : 2, mode = argc == 6 ? std::atoi(argv[3]) : 1;
  const int x = argc == 6 ? std::atoi(argv[4]) : 0, y = argc == 6 ? std::atoi(argv[5]) : 0;
  // The library beside this program, by full path.
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  folder.erase(folder.find_last_of('\\') + 1);
  HMODULE library = LoadLibraryExA((folder + "qvxprnt.dll").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  using PrintWindowFunction = UINT2 (*)(HWND, HDC, INT4, INT4, INT4, INT4, const char*);
  // Through a plain function-pointer type: the export's own type is not FARPROC's.
  auto print = library ? reinterpret_cast<PrintWindowFunction>(
                             reinterpret_cast<void (*)()>(GetProcAddress(library, "mPrintWindowUsingDIB")))
                       : nullptr;
  if (print == nullptr) {
    std::printf("cannot load qvxprnt.dll\n");
    return 1;
  }
  HWND window = print_test_support::ShowTwoColourWindow(40, 40);
  HDC printer = CreateDCA(nullptr, argv[1], nullptr, nullptr);
  const UINT2 code = print(window, printer, kind, mode, x, y, "Quorvex print test");
  DestroyWindow(window);
  FreeLibrary(library);
  std::printf("%u\n", static_cast<unsigned>(code));
  return code;
}
