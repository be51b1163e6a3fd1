// The Window Layout page: each kind's placement from an initialisation file over
// its defaults, the cascade of later Data windows, print mode, the toolbar and
// status-bar switches, and, on the program's frame, the placement at creation and
// the layout written back with its z-order keys.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "frame_test_support.h"
#include "shell/ShellFrame.h"
#include "shell/ShellWindowServices.h"
#include "shell/WindowLayout.h"
#include "worksheet/tests/session_state_test_support.h"

namespace {

std::string TempIni(const char* name) {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + name;
}

// The initialisation file of a test: written with the text, named as the
// program's, and put back afterwards.
class LayoutFile {
 public:
  LayoutFile(const char* name, const std::string& text) : path_(TempIni(name)), was_(mGetIniFileName()) {
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path_.c_str());
    std::ofstream(path_, std::ios::binary) << text;
    mSetIniFileName(path_.c_str());
  }
  ~LayoutFile() {
    mSetIniFileName(was_.c_str());
    std::remove(path_.c_str());
  }
  std::string Key(const char* section, const char* key) const {
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path_.c_str());
    char text[128] = {};
    GetPrivateProfileStringA(section, key, "(absent)", text, sizeof text, path_.c_str());
    return text;
  }

 private:
  std::string path_, was_;
};

PlacementContext Context(INT4 kind) {
  PlacementContext c;
  c.kind = kind;
  c.clientWidth = 800;
  c.clientHeight = 400;
  return c;
}

struct Expected {
  UINT show;
  RECT normal;
  POINT minimised, maximised;
};

void ExpectPlan(const PlannedPlacement& p, const Expected& e, const std::string& name) {
  EXPECT_EQ(p.showCommand, e.show) << name;
  EXPECT_EQ(p.normal.left, e.normal.left) << name;
  EXPECT_EQ(p.normal.top, e.normal.top) << name;
  EXPECT_EQ(p.normal.right, e.normal.right) << name;
  EXPECT_EQ(p.normal.bottom, e.normal.bottom) << name;
  EXPECT_EQ(p.minimised.x, e.minimised.x) << name;
  EXPECT_EQ(p.minimised.y, e.minimised.y) << name;
  EXPECT_EQ(p.maximised.x, e.maximised.x) << name;
  EXPECT_EQ(p.maximised.y, e.maximised.y) << name;
}

TEST(WindowLayout, AnEmptyFileGivesEachKindItsDefaultInAClientOf800By400) {
  LayoutFile file("qvx_layout_empty.ini", "");
  // W = 800, H = 400, H/2 = 200: the table's positions and sizes worked out by hand.
  const struct {
    INT4 kind;
    Expected e;
  } cases[] = {
      {kLayoutFrame, {SW_SHOWMAXIMIZED, {0, 0, 630, 420}, {-1, -1}, {-4, -4}}},
      {kLayoutSession, {SW_SHOWNORMAL, {-1, -1, 801, 199}, {-1, -1}, {-2, -21}}},
      {kLayoutHistory, {SW_SHOWMINNOACTIVE, {596, -1, 801, 199}, {-1, -1}, {0, 0}}},
      {kLayoutInfo, {SW_SHOWMINNOACTIVE, {457, 198, 801, 401}, {-1, -1}, {0, 0}}},
      {kLayoutData, {SW_SHOWNORMAL, {-1, 198, 801, 401}, {-1, -1}, {0, 0}}},
  };
  for (const auto& c : cases) ExpectPlan(mPlanWindowPlacement(Context(c.kind)), c.e, std::to_string(c.kind));
  // An odd height rounds its half down: H = 401 gives the Data window 203 rows.
  PlacementContext odd = Context(kLayoutData);
  odd.clientHeight = 401;
  ExpectPlan(mPlanWindowPlacement(odd), {SW_SHOWNORMAL, {-1, 198, 801, 402}, {-1, -1}, {0, 0}}, "odd height");
}

TEST(WindowLayout, StoredKeysReplaceTheDefaultsByTheirRules) {
  const struct {
    const char* name;
    const char* text;
    Expected e;
  } cases[] = {
      {"every key", "[Session]\r\nNormal Position X=10\r\nNormal Position Y=20\r\nNormal Size X=300\r\n"
                    "Normal Size Y=150\r\nMinimized Position X=5\r\nMinimized Position Y=6\r\n"
                    "Maximized Position X=-3\r\nMaximized Position Y=-4\r\n",
       {SW_SHOWNORMAL, {10, 20, 310, 170}, {5, 6}, {-3, -4}}},
      {"an icon position without its Y is not taken",
       "[Session]\r\nMinimized Position X=5\r\n", {SW_SHOWNORMAL, {-1, -1, 801, 199}, {-1, -1}, {-2, -21}}},
      {"an icon position below 0 is not taken",
       "[Session]\r\nMinimized Position X=-5\r\nMinimized Position Y=6\r\n",
       {SW_SHOWNORMAL, {-1, -1, 801, 199}, {-1, -1}, {-2, -21}}},
      {"32767 means absent", "[Session]\r\nNormal Position X=32767\r\nNormal Size X=32767\r\n",
       {SW_SHOWNORMAL, {-1, -1, 801, 199}, {-1, -1}, {-2, -21}}},
      {"minimised and maximised: maximised", "[Session]\r\nMinimized=Yes\r\nMaximized=Yes\r\n",
       {SW_SHOWMAXIMIZED, {-1, -1, 801, 199}, {-1, -1}, {-2, -21}}},
      {"minimised alone", "[Session]\r\nMinimized=Yes\r\n",
       {SW_SHOWMINNOACTIVE, {-1, -1, 801, 199}, {-1, -1}, {-2, -21}}},
      {"yes in lower case is not Yes", "[Session]\r\nMinimized=yes\r\nMaximized=yes\r\n",
       {SW_SHOWNORMAL, {-1, -1, 801, 199}, {-1, -1}, {-2, -21}}},
  };
  int n = 0;
  for (const auto& c : cases) {
    LayoutFile file(("qvx_layout_keys" + std::to_string(++n) + ".ini").c_str(), c.text);
    ExpectPlan(mPlanWindowPlacement(Context(kLayoutSession)), c.e, c.name);
  }
}

TEST(WindowLayout, TheFrameKeepsAMinimisedStartAndItsIconPositionIsAlwaysDefault) {
  LayoutFile file("qvx_layout_frame.ini", "[Frame]\r\nMinimized=Yes\r\nMinimized Position X=5\r\n"
                                          "Minimized Position Y=6\r\n");
  const struct {
    int start;
    UINT show;
  } cases[] = {{SW_SHOWNORMAL, SW_SHOWMAXIMIZED}, {SW_SHOWMINIMIZED, SW_SHOWMINIMIZED},
               {SW_SHOWMINNOACTIVE, SW_SHOWMINNOACTIVE}};
  for (const auto& c : cases) {
    PlacementContext context = Context(kLayoutFrame);
    context.startShow = c.start;
    ExpectPlan(mPlanWindowPlacement(context), {c.show, {0, 0, 630, 420}, {-1, -1}, {-4, -4}}, std::to_string(c.start));
  }
  // A start minimised keeps the other windows from opening maximised too.
  LayoutFile session("qvx_layout_frame2.ini", "[Session]\r\nMaximized=Yes\r\n");
  PlacementContext context = Context(kLayoutSession);
  context.startShow = SW_SHOWMINNOACTIVE;
  EXPECT_EQ(mPlanWindowPlacement(context).showCommand, static_cast<UINT>(SW_SHOWNORMAL));
}

TEST(WindowLayout, LaterDataWindowsCascadeFromThePreviousOneAndIgnoreTheirState) {
  LayoutFile file("qvx_layout_data.ini", "[Data]\r\nMinimized=Yes\r\nMinimized Position X=5\r\n"
                                         "Minimized Position Y=6\r\n");
  PlacementContext first = Context(kLayoutData);
  ExpectPlan(mPlanWindowPlacement(first), {SW_SHOWMINNOACTIVE, {-1, 198, 801, 401}, {5, 6}, {0, 0}}, "first");
  // The second: 20 right of and below the previous window less its border, the
  // stored size (802 by 203 by default) kept.
  PlacementContext second = Context(kLayoutData);
  second.firstData = false;
  second.worksheets = 2;
  second.hasPrevious = true;
  second.previous = {-1, 198, 801, 401};
  ExpectPlan(mPlanWindowPlacement(second), {SW_SHOWNORMAL, {18, 217, 820, 420}, {-1, -1}, {0, 0}}, "second");
  // Near the corner the edges move back until a 300 by 100 trial fits 800 by 400.
  second.previous = {600, 350, 900, 450};
  ExpectPlan(mPlanWindowPlacement(second), {SW_SHOWNORMAL, {500, 300, 1302, 503}, {-1, -1}, {0, 0}}, "corner");
  // One worksheet open: no cascade; the first-Data condition no longer holds.
  second.worksheets = 1;
  ExpectPlan(mPlanWindowPlacement(second), {SW_SHOWNORMAL, {-1, 198, 801, 401}, {5, 6}, {0, 0}}, "one open");
}

TEST(WindowLayout, InPrintModeEveryWindowStaysHidden) {
  LayoutFile file("qvx_layout_print.ini", "[Session]\r\nMaximized=Yes\r\n");
  for (INT4 kind : {kLayoutSession, kLayoutInfo, kLayoutHistory, kLayoutData, kLayoutFrame}) {
    PlacementContext c = Context(kind);
    c.printMode = true;
    EXPECT_EQ(mPlanWindowPlacement(c).showCommand, static_cast<UINT>(SW_HIDE)) << kind;
  }
}

TEST(WindowLayout, TheBarSwitchesReadYesExactly) {
  qvxtest::SessionStateGuard guard;
  LayoutFile file("qvx_layout_bars.ini", "[CommCtrl]\r\nToolbar=yes\r\n");
  mWindowLayoutApplied().toolbarShown = mWindowLayoutEdited().toolbarShown = 1;
  mWindowLayoutApplied().statusBarShown = mWindowLayoutEdited().statusBarShown = 0;
  EXPECT_EQ(mPrefGetCommCtrl("Toolbar"), 0);
  EXPECT_EQ(mWindowLayoutApplied().toolbarShown, 0);  // both copies cleared
  EXPECT_EQ(mWindowLayoutEdited().toolbarShown, 0);
  EXPECT_EQ(mPrefGetCommCtrl("Statusbar"), 1);  // absent: "Yes"
  EXPECT_EQ(mWindowLayoutEdited().statusBarShown, 1);
  EXPECT_EQ(mWindowLayoutApplied().statusBarShown, 0);  // until committed
  mWindowLayoutPrefDriverProc(2, nullptr, nullptr);
  EXPECT_EQ(mWindowLayoutApplied().statusBarShown, 1);
}

// ------------------------------------------------------------ on the frame

// The frame placed from its settings file as it is made: each test makes a frame of its own.
class WindowLayoutFrameTest : public frametest::FrameTest {
 protected:
  WindowLayoutFrameTest() : FrameTest(kOwnFrame) {}
  void SetUp() override {
    file_ = std::make_unique<LayoutFile>("qvx_layout_frame_test.ini", "");
    FrameTest::SetUp();
  }
  void TearDown() override {
    FrameTest::TearDown();
    // The frame's end asks the message loop to quit; no later dialog of the
    // program's tests is to take that as its own end.
    MSG message;
    while (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    file_.reset();
  }
  std::unique_ptr<LayoutFile> file_;
};

TEST_F(WindowLayoutFrameTest, AnEmptyFileOpensTheFrameMaximisedAndHistoryAndInfoMinimised) {
  EXPECT_TRUE(IsZoomed(frame_));
  EXPECT_TRUE(IsIconic(history_));
  EXPECT_TRUE(IsIconic(info_));
  EXPECT_FALSE(IsIconic(session_));
  EXPECT_FALSE(IsZoomed(session_));
}

TEST_F(WindowLayoutFrameTest, SavingWritesTheTickedWindowsAndTheZOrderKeys) {
  const HWND first = mCreateDataWindowNow();
  const HWND second = mCreateDataWindowNow();
  ASSERT_TRUE(first && second);
  SendMessageA(mShell().client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(history_), 0);
  SendMessageA(mShell().client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(info_), 0);
  // From the top: Info, Session, History, then the two Data windows newest first.
  for (HWND w : {history_, session_, info_}) Activate(w);
  WindowLayoutPrefs& p = mWindowLayoutApplied();
  p = WindowLayoutPrefs{};
  p.saveSession = 1;
  p.toolbarShown = 1;
  mSaveWindowLayout();
  const char* order[] = {"Info", "TerClass", "History", "Dedit", "Dedit"};
  for (int n = 1; n <= 5; ++n)
    EXPECT_EQ(file_->Key("General", ("WindowZOrder_" + std::to_string(n)).c_str()), order[n - 1]) << n;
  EXPECT_EQ(file_->Key("General", "ActiveWindow"), "Info");
  EXPECT_EQ(file_->Key("CommCtrl", "Toolbar"), "Yes");
  EXPECT_EQ(file_->Key("CommCtrl", "Statusbar"), "No");
  // Only the Session window's section: its restored rectangle as placed.
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  GetWindowPlacement(session_, &wp);
  EXPECT_EQ(file_->Key("Session", "Normal Position X"), std::to_string(wp.rcNormalPosition.left));
  EXPECT_EQ(file_->Key("Session", "Normal Size Y"),
            std::to_string(wp.rcNormalPosition.bottom - wp.rcNormalPosition.top));
  EXPECT_EQ(file_->Key("Session", "Minimized"), "No");
  EXPECT_EQ(file_->Key("Session", "Maximized"), "No");
  EXPECT_EQ(file_->Key("Frame", "Normal Position X"), "(absent)");
  EXPECT_EQ(file_->Key("Info", "Minimized"), "(absent)");

  // Minimised windows take no key; keys 1 to 4 go first, so key 5 stays.
  SendMessageA(history_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  SendMessageA(info_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  p = WindowLayoutPrefs{};
  mSaveWindowLayout();
  EXPECT_EQ(file_->Key("General", "WindowZOrder_1"), "TerClass");
  EXPECT_EQ(file_->Key("General", "WindowZOrder_2"), "Dedit");
  EXPECT_EQ(file_->Key("General", "WindowZOrder_3"), "Dedit");
  EXPECT_EQ(file_->Key("General", "WindowZOrder_4"), "(absent)");
  EXPECT_EQ(file_->Key("General", "WindowZOrder_5"), "Dedit");
  EXPECT_EQ(file_->Key("CommCtrl", "Toolbar"), "No");  // written every time
}

}  // namespace
