// The quasi-modal window: its button, how it is cancelled and its owner.
#include <gtest/gtest.h>
#include <windows.h>

#include "shell/QuasiModal.h"

namespace {

class QuasiModalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner_ = CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(owner_, nullptr);
    SetFocus(owner_);
  }
  void TearDown() override { DestroyWindow(owner_); }
  static HWND Button(HWND window) { return FindWindowExA(window, nullptr, "Button", nullptr); }
  HWND owner_ = nullptr;
};

TEST_F(QuasiModalTest, WithoutAButtonAKeyOnlyBeepsAndARightClickCancels) {
  const HWND window = mCreateQuasiModal(owner_, "Yielding.", "QUORVEX", 0);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Button(window), nullptr);
  EXPECT_NE(FindWindowExA(window, nullptr, "Static", "Yielding."), nullptr);
  EXPECT_FALSE(IsWindowEnabled(owner_));
  SendMessageA(window, WM_KEYDOWN, VK_SPACE, 0);
  SendMessageA(window, WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(mIsQuasiModalCancelled(window), 0);
  SendMessageA(window, WM_RBUTTONDOWN, 0, 0);
  EXPECT_EQ(mIsQuasiModalCancelled(window), 1);
  mDestroyQuasiModal(window);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(IsWindowEnabled(owner_));
}

TEST_F(QuasiModalTest, EscapeOrEnterOnCancelActAsAClick) {
  for (WPARAM key : {VK_ESCAPE, VK_RETURN}) {
    const HWND window = mCreateQuasiModal(owner_, "", "Printing", kQuasiModalCancel);
    ASSERT_NE(window, nullptr);
    const HWND button = Button(window);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(FindWindowExA(window, nullptr, "Static", nullptr), nullptr);  // no text, no static
    SendMessageA(window, WM_RBUTTONDOWN, 0, 0);  // a right click is no Cancel while there is a button
    EXPECT_EQ(mIsQuasiModalCancelled(window), 0);
    SendMessageA(button, WM_KEYDOWN, key, 0);
    EXPECT_EQ(mIsQuasiModalCancelled(window), 1) << key;
    mDestroyQuasiModal(window);
  }
}

TEST_F(QuasiModalTest, AClickCancelsAndTheEndGivesTheFocusBack) {
  const HWND window = mCreateQuasiModal(owner_, "Printing page 1", "QUORVEX", kQuasiModalCancel);
  ASSERT_NE(window, nullptr);
  SendMessageA(Button(window), BM_CLICK, 0, 0);
  EXPECT_EQ(mIsQuasiModalCancelled(window), 1);
  mDestroyQuasiModal(window);
  EXPECT_TRUE(IsWindowEnabled(owner_));
  EXPECT_EQ(GetFocus(), owner_);
  // The class goes with the last window, so another can be made, and two can be
  // up together (the "Yielding." notice while a printing box is up).
  const HWND first = mCreateQuasiModal(owner_, "Yielding.", "QUORVEX", 0);
  const HWND second = mCreateQuasiModal(owner_, "Printing", "QUORVEX", kQuasiModalCancel);
  EXPECT_NE(first, nullptr);
  EXPECT_NE(second, nullptr);
  mDestroyQuasiModal(second);
  mDestroyQuasiModal(first);
  const HWND again = mCreateQuasiModal(owner_, "again", "QUORVEX", 0);
  EXPECT_NE(again, nullptr);
  mDestroyQuasiModal(again);
}

}  // namespace
