// Manage Graphs is modal over the host's frame: the frame stays disabled while the
// dialog runs, also after a Close whose save question gave the frame back, and is
// enabled after Done.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "GraphManage.h"
#include "GraphTestHost.h"
#include "resources/tests/window_steps.h"

namespace manage_frame_test {
using graphtest::GraphHost;

// The host's save question: a box owned by the window the library names (the
// frame) which, as a dialog owned by a window may, gives its owner back enabled
// when it ends; answered No.
struct FrameOwnedBoxes : graphtest::ScriptedPrompts {
  INT4 message(MHWND owner, const char* text, const char*, UINT4) override {
    messages.emplace_back(text);
    EnableWindow(static_cast<HWND>(owner), TRUE);
    return IDNO;
  }
};

// The visible window of this thread of the class and caption (nullptr when none).
HWND Shown(const char* windowClass, const char* caption) {
  const HWND w = FindWindowA(windowClass, caption);
  return w && IsWindowVisible(w) ? w : nullptr;
}

class ManageGraphsFrame : public GraphHost {
 protected:
  void SetUp() override {
    GraphHost::SetUp();
    saved_ = mGraphLibraryState().promptBeforeClose;
    mGraphLibraryState().promptBeforeClose = 0;  // a graph never saved is asked about
    mSetGraphPrompts(&boxes_);
  }
  void TearDown() override {
    mSetGraphPrompts(nullptr);
    mGraphLibraryState().promptBeforeClose = saved_;
    EnableWindow(frame_, TRUE);
    GraphHost::TearDown();
  }
  FrameOwnedBoxes boxes_;
  INT4 saved_ = 1;
};

TEST_F(ManageGraphsFrame, CloseKeepsTheFrameDisabledUntilDone) {
  const HWND kept = Graph(0.75), closed = Graph(0.75);
  SetWindowTextA(kept, "Kept");
  SetWindowTextA(closed, "Closed");
  mGraphEntryOf(closed)->bDirty = 1;
  HWND manage = nullptr;
  bool frameWhileOpen = true, frameAfterClose = true;
  std::string listed;
  dialogtest::Steps driver({
      [&] {
        manage = Shown("#32770", "Manage Graphs");
        if (!manage || !IsWindowEnabled(manage)) return false;
        frameWhileOpen = IsWindowEnabled(frame_) != FALSE;
        HWND list = GetDlgItem(manage, 8087);
        SendMessageA(list, LB_SETSEL, TRUE, 1);
        SendMessageA(manage, WM_COMMAND, MAKEWPARAM(8087, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        PostMessageA(manage, WM_COMMAND, 8088, 0);  // Close
        return true;
      },
      [&] {
        if (!IsWindowEnabled(manage) || IsWindow(closed)) return false;
        frameAfterClose = IsWindowEnabled(frame_) != FALSE;
        char item[64] = {};
        if (SendDlgItemMessageA(manage, 8087, LB_GETCOUNT, 0, 0) == 1)
          SendDlgItemMessageA(manage, 8087, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(item));
        listed = item;
        PostMessageA(manage, WM_COMMAND, IDOK, 0);  // Done
        return true;
      },
  });
  EXPECT_EQ(mManageGraphs(), 1);
  EXPECT_TRUE(driver.done());
  ASSERT_EQ(boxes_.messages.size(), 1u);
  EXPECT_EQ(boxes_.messages[0].rfind("The graph \"Closed\" will be removed from the project.", 0), 0u);
  EXPECT_FALSE(frameWhileOpen);
  EXPECT_FALSE(frameAfterClose) << "the frame was given back by the question box";
  EXPECT_EQ(listed, "Kept");
  EXPECT_TRUE(IsWindow(kept));
  EXPECT_TRUE(IsWindowEnabled(frame_));
}

}  // namespace manage_frame_test
