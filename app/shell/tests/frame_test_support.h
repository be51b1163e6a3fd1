// The program's frame under the test display, for the tests of its menus, status
// bar, toolbar and standing windows: the window classes, the menus, the frame with
// its MDI client, toolbar and status bar, the Session, History and Info windows, on
// a small real work area with one current worksheet.
#pragma once
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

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

namespace frametest {

class FrameTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    WorkAreaTest::SetUp();
    ShellState& shell = mShell();
    shell.instance = GetModuleHandleA(nullptr);
    shell.show = SW_SHOWNORMAL;
    shell.firstLayout = true;
    mInstallShellPumps();  // the Session window's calls on the frame, as the program has them
    UnregisterClasses();  // another test of the program may have left them
    ASSERT_EQ(mRegisterWindowClasses(), 0);
    shell.mainMenu = LoadMenuA(shell.instance, "QuorvexMenu");
    const char* editors[] = {"SessionEditor", "DataEditor", "GraphEditor", "HistoryEditor", "InfoEditor"};
    for (int i = 0; i < 5; ++i) shell.editorMenus[i] = LoadMenuA(shell.instance, editors[i]);
    mInitCommonControls();
    frame_ = mCreateFrameWindow("QUORVEX");
    ASSERT_TRUE(frame_);
    session_ = mCreateSessionWindow("Session");
    history_ = mCreateHistoryWindow("History");
    info_ = mCreateInfoWindow("Info");
    ASSERT_TRUE(session_ && history_ && info_);
    Activate(session_);
  }

  void TearDown() override {
    mSessionTakeDownEditor();
    mSwapEditorMenu(nullptr);
    if (frame_) DestroyWindow(frame_);
    ShellState& shell = mShell();
    for (HMENU& menu : shell.editorMenus) {
      if (menu && IsMenu(menu)) DestroyMenu(menu);
      menu = nullptr;
    }
    mSetMDIClient(nullptr);
    mSetInfoWindow(nullptr);
    mSetSessionWindow(nullptr);
    UnregisterClasses();
    mSetSessionShellCalls(nullptr);
    mSetFrameRequestCalls(nullptr);
    mSetMessagePump(nullptr);
    mSetShellWindowNotices(nullptr);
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
};

}  // namespace frametest
