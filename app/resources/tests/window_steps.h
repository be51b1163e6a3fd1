// Drives modal dialogs from inside their own message loops: steps run one per
// timer tick, each posting the messages a user's action would. Kept beside the
// dialog resources so the tests of every subsystem that shows dialogs may use it.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace dialogtest {

// Runs steps one per timer tick inside whatever modal loop is running; a step that
// returns false (its window is not there yet) is tried again. When the steps stall,
// every open dialog is cancelled, so a failing test cannot hang.
class Steps {
 public:
  explicit Steps(std::vector<std::function<bool()>> steps) : steps_(std::move(steps)) {
    current() = this;
    timer_ = SetTimer(nullptr, 0, 40, Tick);
  }
  ~Steps() {
    KillTimer(nullptr, timer_);
    current() = nullptr;
  }
  Steps(const Steps&) = delete;
  Steps& operator=(const Steps&) = delete;
  bool done() const { return next_ == steps_.size(); }

 private:
  static Steps*& current() {
    static Steps* steps = nullptr;
    return steps;
  }
  static BOOL CALLBACK CancelDialog(HWND window, LPARAM) {
    char cls[16] = {};
    GetClassNameA(window, cls, sizeof cls);
    if (std::string(cls) == "#32770") EndDialog(window, 1);
    return TRUE;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    Steps* s = current();
    if (!s || s->running_ || s->next_ >= s->steps_.size()) return;
    if (++s->waited_ > 150) {
      ADD_FAILURE() << "step " << s->next_ << " never ran";
      s->next_ = s->steps_.size();
      EnumThreadWindows(GetCurrentThreadId(), CancelDialog, 0);
      return;
    }
    s->running_ = true;
    if (s->steps_[s->next_]()) ++s->next_, s->waited_ = 0;
    s->running_ = false;
  }
  std::vector<std::function<bool()>> steps_;
  size_t next_ = 0;
  int waited_ = 0;
  bool running_ = false;
  UINT_PTR timer_ = 0;
};

// The width a text takes on one line in a control's font (a mnemonic "&" not drawn;
// a control without a font of its own draws in the system font): whether a label
// shows whole.
inline int TextWidth(HWND control, const std::string& text) {
  std::string shown;
  for (const char* c = text.c_str(); *c; ++c)
    if (*c != '&' || c[1] == '&') shown += *c;
  HDC dc = GetDC(control);
  const HFONT font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
  const HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  SIZE size{};
  GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size.cx;
}

}  // namespace dialogtest
