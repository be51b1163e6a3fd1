// A Session window in an MDI frame under the test display, with the window host
// installed, for the Session window's tests.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "session/SessionGenerated.h"
#include "session/SessionSwitches.h"
#include "session/SessionWindow.h"
#include "session/editor/TerEditor.h"
#include "session/editor/TerInterface.h"
#include "session/testhost/SessionTestFrame.h"
#include "worksheet/tests/session_state_test_support.h"

namespace sessiontest {

// Runs an action once a window with a given title is activated on this thread (a
// dialog opening), from that window's own message loop once it is set up. One
// watch at a time.
class WindowWatch {
 public:
  explicit WindowWatch(std::string title) : title_(std::move(title)) {
    current() = this;
    hook_ = SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId());
  }
  ~WindowWatch() {
    UnhookWindowsHookEx(hook_);
    current() = nullptr;
  }
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;
  std::function<void(HWND)> onOpen;

 private:
  static WindowWatch*& current() {
    static WindowWatch* watch = nullptr;
    return watch;
  }
  static void CALLBACK Run(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    WindowWatch* watch = current();
    if (!watch) return;
    auto action = std::move(watch->onOpen);
    watch->onOpen = nullptr;
    if (action) action(watch->opened_);
  }
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    WindowWatch* watch = current();
    if (code == HCBT_ACTIVATE && watch && watch->onOpen) {
      const HWND window = reinterpret_cast<HWND>(wParam);
      char title[128] = {};
      GetWindowTextA(window, title, sizeof title);
      if (watch->title_ == title) {
        watch->opened_ = window;
        SetTimer(nullptr, 0, 1, Run);
      }
    }
    return CallNextHookEx(watch ? watch->hook_ : nullptr, code, wParam, lParam);
  }
  std::string title_;
  HHOOK hook_ = nullptr;
  HWND opened_ = nullptr;
};

// A Session window in an MDI frame, with the window host installed, in a fresh
// session.
class SessionWindowTest : public qvxtest::FreshSessionTest {
 protected:
  void SetUp() override {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    sessionframe::RegisterTerClass();
    frame_ = CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 700, 500, nullptr, nullptr, instance,
                             nullptr);
    CLIENTCREATESTRUCT ccs{};
    ccs.idFirstChild = 1000;
    client_ = CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 680, 480, frame_, nullptr,
                              instance, &ccs);
    MDICREATESTRUCTA mcs{};
    mcs.szClass = "TerClass";
    mcs.szTitle = "Session";
    mcs.hOwner = instance;
    mcs.x = mcs.y = mcs.cx = mcs.cy = CW_USEDEFAULT;
    session_ = reinterpret_cast<HWND>(SendMessageA(client_, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    ASSERT_TRUE(session_);
    ASSERT_EQ(mSessionSetupEditor(session_, frame_, client_, 1000), 1);
  }
  void TearDown() override {
    mSessionTakeDownEditor();
    DestroyWindow(frame_);
  }
  std::string Line(INT4 i) {
    char buffer[512];
    const INT4 n = TerGetLineText(i, 0, 0, buffer, sizeof buffer);
    return std::string(buffer, static_cast<size_t>(n));
  }
  // Selects the characters from (first line, start column) to (last line, end column).
  static void SelectCharacters(INT4 first, INT4 start, INT4 last, INT4 end) {
    TerWindowState& t = Ter();
    t.BlockKind = BLOCK_CHARS;
    std::tie(t.BlockFirstLine, t.BlockStartColumn, t.BlockLastLine, t.BlockEndColumn) = std::tie(first, start, last, end);
  }
  void Type(const std::string& text) {
    for (unsigned char c : text) SendMessageA(session_, WM_CHAR, c, 1);
  }
  HWND frame_ = nullptr, client_ = nullptr, session_ = nullptr;
};

}  // namespace sessiontest
