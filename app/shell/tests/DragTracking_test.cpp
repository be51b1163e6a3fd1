// Drag tracking: which messages end the drag, which are reported, and the state.
#include <gtest/gtest.h>
#include <windows.h>

#include "shell/DragTracking.h"

namespace {

class DragTrackingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, GetModuleHandleA(nullptr),
                              nullptr);
    ASSERT_NE(window_, nullptr);
    MSG msg;
    while (PeekMessageA(&msg, window_, 0, 0, PM_REMOVE)) {
    }
  }
  void TearDown() override { DestroyWindow(window_); }
  void Post(UINT message, WPARAM wParam, LPARAM lParam = 0) { PostMessageA(window_, message, wParam, lParam); }
  HWND window_ = nullptr;
};

TEST_F(DragTrackingTest, EachMessageEndsOrReportsByTheMasks) {
  const struct {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    INT4 report, end;
    INT4 result, state;
  } cases[] = {
      {WM_KEYDOWN, VK_ESCAPE, 0, 0, 1, 0, kDragEscape},   // Escape with end mask 1 ends
      {WM_KEYDOWN, VK_ESCAPE, 0, 1, 0, 1, kDragEscape},   // or is reported with report mask 1
      {WM_KEYDOWN, VK_SHIFT, 0, 0, 2, 0, kDragShift},
      {WM_KEYDOWN, VK_CONTROL, 0, 4, 0, 1, kDragCtrl},
      {WM_KEYUP, VK_CONTROL, 0, 0, 4, 0, 0},
      {WM_LBUTTONDBLCLK, 0, 0, 0, 0, 0, kDragDoubleClick},
      {WM_MOUSEMOVE, 0, 0, 0, 0, 1, 0},
  };
  for (const auto& c : cases) {
    Post(c.message, c.wParam, c.lParam);
    INT4 state = -1;
    POINT point{};
    EXPECT_EQ(mDragTrackWindow(window_, c.report, c.end, state, point, nullptr), c.result) << c.message << " "
                                                                                          << c.wParam;
    EXPECT_EQ(state, c.state) << c.message << " " << c.wParam;
  }
}

TEST_F(DragTrackingTest, IgnoredKeysAreSkippedAndTheButtonUpGivesItsPoint) {
  Post(WM_KEYDOWN, 'A');
  Post(WM_KEYDOWN, VK_SHIFT, 1 << 30);  // a repeated Shift is no first press
  Post(WM_KEYDOWN, VK_ESCAPE);          // neither mask has Escape: only the state changes
  Post(WM_LBUTTONUP, 0, MAKELPARAM(5, 7));
  INT4 state = 0;
  POINT point{};
  EXPECT_EQ(mDragTrackWindow(window_, 0, 0, state, point, nullptr), 0);
  EXPECT_EQ(state, kDragEscape);
  EXPECT_EQ(point.x, 5);
  EXPECT_EQ(point.y, 7);
}

TEST_F(DragTrackingTest, AHeldButtonIsReportedOnceAfterTheHoldTime) {
  INT4 state = 0;
  POINT point{};
  EXPECT_EQ(mDragTrackCapture(0, 0, state, point), 1);
  Sleep(320);
  EXPECT_EQ(mDragTrackWindow(window_, 8, 0, state, point, nullptr), 1);
  EXPECT_EQ(state, kDragHeld);
  // Once only: the next poll waits for a message.
  Post(WM_MOUSEMOVE, 0);
  EXPECT_EQ(mDragTrackWindow(window_, 8, 0, state, point, nullptr), 1);
  EXPECT_EQ(state, 0);
}

TEST_F(DragTrackingTest, LeavingTheHotRectangleIsReported) {
  RECT hot{0, 0, 0, 0};  // the cursor is never inside an empty rectangle
  INT4 state = 0;
  POINT point{};
  EXPECT_EQ(mDragTrackWindow(window_, 0, 0, state, point, &hot), 1);
}

}  // namespace
