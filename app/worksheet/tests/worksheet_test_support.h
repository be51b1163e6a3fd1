// Shared by the worksheet model's tests: a fixture that opens listed worksheets on
// real windows, as the data editor does, and closes everything again afterwards;
// the test runs on a fresh session's state (qvxtest::FreshSessionTest), undo on as
// the program starts. The windows are message-only windows: real to every window
// call but never shown, so that the tests need no display and pass however the
// test program is started (by the test run, or by hand without one).
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "worksheet/tests/session_state_test_support.h"
#include "test_support.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorksheetPreferences.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/Worksheet.h"

namespace wstest {

// A window for a worksheet (see above); a test that gets none stops with the reason
// instead of going on with a null handle.
inline HWND MakeWindow() {
  const HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 40, 20, HWND_MESSAGE, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
  if (window == nullptr)
    throw std::runtime_error("no window for a worksheet could be made (error " + std::to_string(GetLastError()) + ")");
  return window;
}

class WorksheetTest : public qvxtest::FreshSessionTest {
 protected:
  void SetUp() override {
    qvxtest::InstallLayersForTest();  // the worksheets tell and ask the program's windows
    mCDestroyWorkBook();
  }

  void TearDown() override {
    mCSetWorkBookClosing();
    mCDestroyWorkBook();
    for (MHWND window : windows_) DestroyWindow(static_cast<HWND>(window));
    windows_.clear();
  }

  // Opens a worksheet for a new window; it becomes current.
  Worksheet* Open() {
    const HWND window = MakeWindow();
    windows_.push_back(window);
    EXPECT_EQ(mCAddWorksheet(window), MTRUE);
    Worksheet* worksheet = mCFindWorksheet(window);
    EXPECT_NE(worksheet, nullptr);
    return worksheet;
  }

 private:
  std::vector<MHWND> windows_;
};

}  // namespace wstest
