// Drives a dialog box of the program from inside its own message loop: a timer
// finds the first visible dialog box of this thread and runs an action on it.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <utility>

namespace boxtest {

// Runs an action on the first dialog box of this thread once it is open; the timer
// fires inside the box's own message loop.
class WhenBoxOpens {
 public:
  explicit WhenBoxOpens(std::function<void(HWND)> action) {
    action_ = std::move(action);
    timer_ = SetTimer(nullptr, 0, 50, Tick);
  }
  ~WhenBoxOpens() {
    KillTimer(nullptr, timer_);
    action_ = nullptr;
  }

 private:
  static BOOL CALLBACK Find(HWND window, LPARAM found) {
    char cls[16] = {0};
    GetClassNameA(window, cls, sizeof cls);
    if (std::string(cls) != "#32770" || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), Find, reinterpret_cast<LPARAM>(&box));
    if (!box || !action_) return;
    auto action = std::move(action_);
    action_ = nullptr;
    action(box);
  }
  static inline std::function<void(HWND)> action_;
  UINT_PTR timer_;
};

}  // namespace boxtest
