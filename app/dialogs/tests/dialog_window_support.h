// What the tests of the dialogs on screen share: a window's class name, and the
// dialog window the test's frame owns.
#pragma once
#include <windows.h>

#include <string>

namespace dialogtest {

inline std::string ClassOf(HWND window) {
  char name[32] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

// The dialog window the frame owns, when one is shown.
inline HWND OwnedDialog(HWND frame) {
  for (HWND w = FindWindowExA(nullptr, nullptr, "#32770", nullptr); w; w = FindWindowExA(nullptr, w, "#32770", nullptr))
    if (IsWindowVisible(w) && GetWindow(w, GW_OWNER) == frame) return w;
  return nullptr;
}

}  // namespace dialogtest
