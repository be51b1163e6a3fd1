// The cursor stack (with real cursors) and centring a dialog over its owner
// (with real windows; needs an X display under Wine).
#include <windows.h>

#include <gtest/gtest.h>

#include "qvxbase.h"
#include "test_support.h"

namespace {

HCURSOR System(LPCSTR id) { return LoadCursorA(nullptr, id); }

TEST(CursorStack, PushPopRestoresWhatWasShown) {
  MHANDLE stack = mCursorInit(GetModuleHandleA(nullptr));
  ASSERT_NE(stack, nullptr);
  HCURSOR before = System(IDC_CROSS);
  SetCursor(before);

  EXPECT_TRUE(mCursorPush(stack, 32514));  // the program has no such cursor: the system hourglass
  EXPECT_EQ(GetCursor(), System(IDC_WAIT));
  EXPECT_TRUE(mCursorPush(stack, 4242));  // unknown to both: the arrow
  EXPECT_EQ(GetCursor(), System(IDC_ARROW));
  EXPECT_TRUE(mCursorSet(stack, 32514));
  EXPECT_EQ(GetCursor(), System(IDC_WAIT));

  EXPECT_TRUE(mCursorPop(stack));  // back to what the second push replaced
  EXPECT_EQ(GetCursor(), System(IDC_WAIT));
  EXPECT_TRUE(mCursorPop(stack));
  EXPECT_EQ(GetCursor(), before);
  EXPECT_FALSE(mCursorPop(stack));
  EXPECT_EQ(GetCursor(), before);
  mCursorTerminate(stack);
}

TEST(CursorStack, PopOfANewStackAndTerminateWithEntriesLeft) {
  MHANDLE stack = mCursorInit(GetModuleHandleA(nullptr));
  EXPECT_FALSE(mCursorPop(stack));
  EXPECT_TRUE(mCursorPush(stack, 32514));
  mCursorTerminate(stack);  // releases the saved cursors with the record
}

class Centring : public ::testing::Test {
 protected:
  static HWND Popup(int x, int y, int w, int h, HWND owner) {
    return CreateWindowExA(0, "STATIC", "", WS_POPUP, x, y, w, h, owner, nullptr, nullptr, nullptr);
  }
  static RECT Rect(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return r;
  }
  void SetUp() override {
    // A borderless owner: its client area is its whole window, 400 by 300 at (100, 100).
    owner_ = Popup(100, 100, 400, 300, nullptr);
    ASSERT_NE(owner_, nullptr);
  }
  void TearDown() override { DestroyWindow(owner_); }
  HWND owner_;
};

TEST_F(Centring, OverTheOwnersClientArea) {
  struct Case {
    int w, h;
    INT2 offset;
    LONG x, y;
  } cases[] = {
      {200, 100, 0, 200, 200},   // centre (300, 250) less half the size
      {200, 100, 10, 200, 210},  // moved down by the offset
      {201, 101, 0, 200, 200},   // halves rounded toward zero
  };
  for (const Case& c : cases) {
    HWND dialog = Popup(0, 0, c.w, c.h, owner_);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(mWinCenterWindow(dialog, c.offset), 0);
    RECT r = Rect(dialog);
    EXPECT_EQ(r.left, c.x);
    EXPECT_EQ(r.top, c.y);
    EXPECT_EQ(r.right - r.left, c.w);
    EXPECT_EQ(r.bottom - r.top, c.h);
    DestroyWindow(dialog);
  }
}

TEST_F(Centring, KeptInsideTheScreen) {
  int screenW = GetSystemMetrics(SM_CXSCREEN);
  int screenH = GetSystemMetrics(SM_CYSCREEN);
  HWND huge = Popup(0, 0, screenW + 500, screenH + 500, owner_);
  mWinCenterWindow(huge, 0);
  RECT r = Rect(huge);
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.top, 1);
  DestroyWindow(huge);

  // Pushed off the bottom by a large offset: pulled back to screen height - h - 1.
  HWND dialog = Popup(0, 0, 100, 100, owner_);
  mWinCenterWindow(dialog, 30000);
  EXPECT_EQ(Rect(dialog).top, screenH - 100 - 1);
  DestroyWindow(dialog);
}

TEST(CentringWithoutOwner, CentredOnTheScreen) {
  int screenW = GetSystemMetrics(SM_CXSCREEN);
  int screenH = GetSystemMetrics(SM_CYSCREEN);
  HWND lone = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  mWinCenterWindow(lone, 0);
  RECT r;
  GetWindowRect(lone, &r);
  EXPECT_EQ(r.left, screenW / 2 - 100);
  EXPECT_EQ(r.top, screenH / 2 - 50);
  DestroyWindow(lone);
}

}  // namespace
