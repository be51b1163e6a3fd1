// The program's frame under the test display, for the tests of its menus, status
// bar, toolbar and standing windows: the window classes, the menus, the frame with
// its MDI client, toolbar and status bar, the Session, History and Info windows, on
// a small real work area with one current worksheet.
//
// Building the frame costs far more than most tests, so a test program builds it once
// (its first frame test) and keeps it until the end of its run; each test starts on
// it as on a new frame: the other MDI children closed, fresh menus, the standing
// windows empty and placed as built, the Session window active, and the records
// that name the frame's windows given back after the session-state guard set them
// back. A fixture whose tests are about the frame's making (its first layout, what a
// window takes at its creation) passes kOwnFrame and builds one for each test.
#pragma once
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "interp/FrameRequests.h"
#include "session/SessionShell.h"
#include "session/SessionWindow.h"
#include "shell/CommonControls.h"
#include "shell/ShellFrame.h"
#include "shell/ShellWindowServices.h"
#include "shell/WaitPump.h"
#include "shell/WindowRestart.h"
#include "worksheet/WorkBook.h"
#include "shell/ShellServices.h"
#include "shell/InfoWindow.h"
#include "shell/StatusBar.h"
#include "shell/Toolbar.h"
#include "session/SessionWindowServices.h"

namespace frametest {

// Takes and dispatches the thread's messages, as the program's own loop does, until
// `done` says so or the milliseconds have passed; what `done` said last.
inline bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds) {
  const ULONGLONG deadline = GetTickCount64() + milliseconds;
  bool finished = done();
  while (!finished && GetTickCount64() < deadline) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    finished = done();
  }
  return finished;
}

// The frame's windows and what the records held when it was built.
struct StandingFrame {
  HWND frame = nullptr, session = nullptr, history = nullptr, info = nullptr;
  ShellState shell;  // the shell's record as the build left it
  ShellWindows windows;
  InfoState infoState;
  ToolbarState toolbar;
  HWND statusBar = nullptr;
  bool statusBarShown = false;
  int statusBarHeight = 0;
  std::array<WINDOWPLACEMENT, 4> placed{};  // frame, Session, History, Info
  std::string title;

  std::array<HWND, 4> Windows() const { return {frame, session, history, info}; }
};

class FrameTest : public worktest::WorkAreaTest {
 public:
  // Takes down the program's shared frame, for a test of the program that registers
  // the window classes itself; the next frame test builds it again.
  static void TakeDownSharedFrame() { TakeDown(Shared()); }

 protected:
  enum FrameKind { kSharedFrame, kOwnFrame };
  explicit FrameTest(FrameKind kind = kSharedFrame) : kind_(kind) {}

  void SetUp() override {
    WorkAreaTest::SetUp();
    mInstallShellPumps();  // the Session window's calls on the frame, as the program has them
    StandingFrame& standing = kind_ == kOwnFrame ? own_ : Shared();
    if (!standing.frame) {
      ASSERT_NO_FATAL_FAILURE(Build(standing));
    } else {
      Reuse(standing);
    }
    frame_ = standing.frame;
    session_ = standing.session;
    history_ = standing.history;
    info_ = standing.info;
    Activate(session_);
  }

  void TearDown() override {
    if (frame_) CloseOtherChildren();
    Detach();
    if (kind_ == kOwnFrame) TakeDown(own_);
    WorkAreaTest::TearDown();
  }

  static void UnregisterClasses() {
    mUnregisterWindowClasses();
    UnregisterClassA("TerClass", GetModuleHandleA(nullptr));
  }

  // Makes an MDI child the active one.
  void Activate(HWND child) { SendMessageA(mShell().client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0); }

  // A popup of the menu bar by its text, opened as the frame opens it.
  HMENU Popup(const char* text) {
    const HMENU bar = GetMenu(frame_);
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
      char item[64] = {};
      GetMenuStringA(bar, static_cast<UINT>(i), item, sizeof item, MF_BYPOSITION);
      if (std::string(item) == text) return GetSubMenu(bar, i);
    }
    ADD_FAILURE() << "no popup " << text;
    return nullptr;
  }
  HMENU Open(const char* text) {
    const HMENU popup = Popup(text);
    SendMessageA(frame_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
    return popup;
  }
  static bool Grayed(HMENU menu, UINT id) {
    const UINT state = GetMenuState(menu, id, MF_BYCOMMAND);
    EXPECT_NE(state, static_cast<UINT>(-1)) << "no item " << id;
    return (state & MF_GRAYED) != 0;
  }
  static std::string Text(HMENU menu, UINT id) {
    char text[128] = {};
    GetMenuStringA(menu, id, text, sizeof text, MF_BYCOMMAND);
    return text;
  }

  HWND frame_ = nullptr, session_ = nullptr, history_ = nullptr, info_ = nullptr;

 private:
  // The program's frame, taken down when its tests have run.
  class SharedFrameEnvironment : public ::testing::Environment {
   public:
    void TearDown() override { TakeDown(Shared()); }
  };
  static StandingFrame& Shared() {
    static StandingFrame standing;
    static const bool registered = (::testing::AddGlobalTestEnvironment(new SharedFrameEnvironment), true);
    (void)registered;
    return standing;
  }

  // The classes, the menus, the frame and its standing windows, as the program
  // makes them at its start.
  static void Build(StandingFrame& standing) {
    ShellState& shell = mShell();
    shell.instance = GetModuleHandleA(nullptr);
    shell.show = SW_SHOWNORMAL;
    shell.firstLayout = true;
    UnregisterClasses();  // another test of the program may have left them
    ASSERT_EQ(mRegisterWindowClasses(), 0);
    LoadMenus();
    mInitCommonControls();
    standing.frame = mCreateFrameWindow("QUORVEX");
    ASSERT_TRUE(standing.frame);
    standing.session = mCreateSessionWindow("Session");
    standing.history = mCreateHistoryWindow("History");
    standing.info = mCreateInfoWindow("Info");
    ASSERT_TRUE(standing.session && standing.history && standing.info);
    standing.shell = shell;
    standing.windows = mShellWindows();
    standing.infoState = mInfoState();
    standing.toolbar = mToolbar();
    standing.statusBar = mStatusBar().window;
    standing.statusBarShown = mStatusBar().visible;
    standing.statusBarHeight = mStatusBar().height;
    const auto windows = standing.Windows();
    for (size_t i = 0; i < windows.size(); ++i) {
      standing.placed[i].length = sizeof(WINDOWPLACEMENT);
      GetWindowPlacement(windows[i], &standing.placed[i]);
    }
    char title[256] = {};
    GetWindowTextA(standing.frame, title, sizeof title);
    standing.title = title;
  }

  // The main menu and the editor menus from the resources.
  static void LoadMenus() {
    ShellState& shell = mShell();
    shell.mainMenu = LoadMenuA(shell.instance, "QuorvexMenu");
    const char* editors[] = {"SessionEditor", "DataEditor", "GraphEditor", "HistoryEditor", "InfoEditor"};
    for (int i = 0; i < 5; ++i) shell.editorMenus[i] = LoadMenuA(shell.instance, editors[i]);
  }
  static void DestroyEditorMenus() {
    for (HMENU& menu : mShell().editorMenus) {
      if (menu && IsMenu(menu)) DestroyMenu(menu);
      menu = nullptr;
    }
  }

  // The built frame for a new test: the records that name its windows back as the
  // build left them, the Session window's links installed again, fresh menus, the
  // windows empty and placed as built.
  static void Reuse(StandingFrame& standing) {
    GiveBackRecords(standing);
    mSessionConnectEditor(standing.session);
    mApplySessionWindowSettings();

    const HMENU oldBar = GetMenu(standing.frame);
    DestroyEditorMenus();
    LoadMenus();
    SendMessageA(standing.shell.client, WM_MDISETMENU, reinterpret_cast<WPARAM>(mShell().mainMenu),
                 reinterpret_cast<LPARAM>(GetSubMenu(mShell().mainMenu, 7)));
    DrawMenuBar(standing.frame);
    if (oldBar && oldBar != mShell().mainMenu) DestroyMenu(oldBar);
    standing.shell.mainMenu = mShell().mainMenu;
    std::copy(std::begin(mShell().editorMenus), std::end(mShell().editorMenus), standing.shell.editorMenus);

    mSessionClearText(1);
    mSessionResetLines();
    SetWindowTextA(static_cast<HWND>(mGetHistoryTextControl()), "");
    SetWindowTextA(static_cast<HWND>(mGetInfoTextControl()), "");
    mInfoRefreshWorksheetList();
    SetWindowTextA(standing.frame, standing.title.c_str());
    // Tests change the toolbar's groups and buttons: it is made again, as the frame
    // made it.
    DestroyWindow(standing.toolbar.window);
    mCreateToolbar(standing.frame);
    mShowToolbar(standing.toolbar.visible ? MTRUE : MFALSE);
    standing.toolbar.window = mToolbar().window;
    ShowWindow(standing.statusBar, standing.statusBarShown ? SW_SHOWNA : SW_HIDE);
    const auto windows = standing.Windows();
    for (size_t i = 0; i < windows.size(); ++i) SetWindowPlacement(windows[i], &standing.placed[i]);
    mLayoutFrame();
    // The Session window is made active again below; its menu and toolbar group
    // follow even when it already was.
    mSwapEditorMenu(standing.session);
    mToolbarCustomize(standing.session);
  }

  // The records that name the frame's windows, as the build left them.
  static void GiveBackRecords(const StandingFrame& standing) {
    mShell() = standing.shell;
    mShellWindows() = standing.windows;
    mInfoState() = standing.infoState;
    mToolbar() = standing.toolbar;
    mStatusBar().window = standing.statusBar;
    mStatusBar().visible = standing.statusBarShown;
    mStatusBar().height = standing.statusBarHeight;
    mSetMDIClient(standing.shell.client);
    mSetInfoWindow(standing.info);
  }

  // Closes what a test opened in the frame: every MDI child but the standing windows.
  // The workbook is closing, as at the end of the test, so that the last worksheet's
  // window closes without a new one in its place.
  void CloseOtherChildren() {
    mCSetWorkBookClosing();
    std::vector<HWND> others;
    for (HWND child = GetWindow(mShell().client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      if (child != session_ && child != history_ && child != info_) others.push_back(child);
    for (HWND child : others)
      if (IsWindow(child)) SendMessageA(mShell().client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
  }

  // The frame's links taken out, as the tests of the program that are not about the
  // frame expect them.
  static void Detach() {
    mSessionTakeDownEditor();
    mSwapEditorMenu(nullptr);
    mSetMDIClient(nullptr);
    mSetInfoWindow(nullptr);
    mSetSessionShellCalls(nullptr);
    mSetFrameRequestCalls(nullptr);
    mSetMessagePump(nullptr);
    mSetShellWindowNotices(nullptr);
  }

  // The frame and its windows destroyed, the menus and classes with them.
  static void TakeDown(StandingFrame& standing) {
    if (!standing.frame) return;
    GiveBackRecords(standing);
    Detach();
    DestroyWindow(standing.frame);
    DestroyEditorMenus();
    mShell() = ShellState{};
    mShellWindows() = ShellWindows{};
    mSetMDIClient(nullptr);
    mSetInfoWindow(nullptr);
    UnregisterClasses();
    // The frame's end asks the message loop to quit; no later dialog of the
    // program's tests is to take that as its own end.
    MSG quit;
    while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    standing = StandingFrame{};
  }

  FrameKind kind_;
  StandingFrame own_;
};

}  // namespace frametest
