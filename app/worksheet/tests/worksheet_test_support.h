// Shared by the worksheet model's tests: a fixture that opens listed worksheets on
// real (hidden popup) windows, as the data editor does, and closes everything again
// afterwards; the test runs on a fresh session's state (qvxtest::FreshSessionTest),
// undo on as the program starts.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "worksheet/tests/session_state_test_support.h"
#include "test_support.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorksheetPreferences.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/Worksheet.h"

namespace wstest {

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
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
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
