// The fixture of the tests that run delivered dialogs on screen: a frame window of
// the test's own owns each dialog, and the test's steps, run by a timer inside the
// dialog's modal loop, each get the dialog window once it is shown.
#pragma once
#include <windows.h>

#include <functional>
#include <utility>
#include <vector>

#include "dialogs/DialogRun.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/tests/dialog_test_support.h"
#include "dialogs/tests/dialog_window_support.h"
#include "resources/tests/window_steps.h"

namespace dialogtest {

class FramedDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    mClgDefinitionFiles() = ClgDefinitionFiles{"", ""};
    Frame() = CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    mInstallDialogWindows([]() -> MHWND { return Frame(); });
  }
  void TearDown() override {
    DestroyWindow(Frame());
    DialogTest::TearDown();
  }
  static HWND& Frame() {
    static HWND frame = nullptr;
    return frame;
  }
  // Runs dialog id with the steps, each given the dialog window once it is shown.
  static void Run(INT2 id, std::vector<std::function<bool(HWND)>> steps) {
    std::vector<std::function<bool()>> driven;
    for (auto& step : steps)
      driven.push_back([step] {
        const HWND dialog = OwnedDialog(Frame());
        return dialog && step(dialog);
      });
    Steps driver(std::move(driven));
    mLoadDialogDefinition(id);
    EXPECT_TRUE(driver.done());
  }
};

}  // namespace dialogtest
