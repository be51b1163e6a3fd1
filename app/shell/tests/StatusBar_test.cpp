// The status bar: the help of the menu bar's popups, the graph editor's mode in its
// pane, the menu help the frame shows while a menu is open, and the panes that
// follow the active window and the current worksheet.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dataedit/DataWindowServices.h"
#include "resources/ProgramStrings.h"
#include "shell/ProgramServices.h"
#include "shell/StatusBar.h"
#include "shell/StatusBarText.h"
#include "shell/Toolbar.h"
#include "shell/tests/frame_test_support.h"
#include "worksheet/Worksheet.h"

namespace {

// The help a popup's text finds, and the copied length.
std::pair<std::string, INT4> PopupHelp(const char* menuText, INT4 size = 128) {
  char text[65] = {};
  std::strncpy(text, menuText, 64);
  char buffer[128];
  std::memset(buffer, 'x', sizeof buffer);
  const INT4 n = mGetMenuHelpText(text, buffer, size);
  return {n > 0 ? std::string(buffer) : std::string(), n};
}

TEST(PopupHelp, TheReducedTextFindsTheFirstEqualKeyIgnoringCase) {
  const std::string fonts = " Change the default fonts used in the current Data window ";
  struct Case {
    const char* menuText;
    std::string help;
  };
  const Case cases[] = {
      // Ampersands go, trailing dots end the text.
      {"Stac&k/Unstack...", "Stack columns or unstack columns using subscripts"},
      {"&Stack/Unstack", "Stack columns or unstack columns using subscripts"},
      // Both "Select Fonts" popups, the Data window's and the Session window's, find
      // the first row.
      {"&Select Fonts", fonts},
      {"Select &Fonts...", fonts},
      {"&File", "Create, open, save, print, or exit Quorvex"},
      {"Other &Files", "Import and export text data, and run an Exec"},
      {"anova", "Perform analysis of variance"},
      {"&Reliability/Survival", "Perform reliability/survival analysis on life data"},
      {"Ma&trices(2)", "Read, calculate, transpose, copy, or erase a matrix"},
      {"E&ditor\tAlt+D", "Navigate and edit the contents of the Session, Data, and Graph windows"},
      // Nothing equal once reduced.
      {"D.O.E", ""},
      {"Ma&trices (new)", ""},  // the blank before the parenthesis stays
      {"Stack", ""},
      {"Stack/Unstack columns", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    const auto [help, n] = PopupHelp(c.menuText);
    EXPECT_EQ(help, c.help) << c.menuText;
    EXPECT_EQ(n, static_cast<INT4>(c.help.size())) << c.menuText;
  }
}

TEST(PopupHelp, AShortBufferTakesWhatFitsAndStaysTerminated) {
  const auto [help, n] = PopupHelp("&Edit", 5);
  EXPECT_EQ(help, "Copy");
  EXPECT_EQ(n, 4);
}

TEST(PopupHelp, TheTableKeepsItsRowsWithinTheirFields) {
  ASSERT_EQ(mMenuHelpTable().size(), 43u);
  for (const MenuHelpRow& row : mMenuHelpTable()) {
    EXPECT_LE(std::strlen(row.key), 31u);
    EXPECT_LE(std::strlen(row.help), 127u);
  }
}

class StatusBarTest : public frametest::FrameTest {
 protected:
  static std::string Pane(int pane) {
    char text[600] = {};
    SendMessageA(mStatusBarWindow(), SB_GETTEXTA, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(text));
    return text;
  }
  static bool Simple() { return SendMessageA(mStatusBarWindow(), SB_ISSIMPLE, 0, 0) != FALSE; }
  // The text of simple mode (read as the simple part or, where the control answers
  // only by index, as part 0 while simple).
  static std::string SimpleText() {
    const std::string text = Pane(255);
    return text.empty() && Simple() ? Pane(0) : text;
  }
  void MenuSelect(UINT item, UINT flags, HMENU menu) {
    SendMessageA(frame_, WM_MENUSELECT, MAKEWPARAM(item, flags), reinterpret_cast<LPARAM>(menu));
  }
};

TEST_F(StatusBarTest, TheFirstHelpBlanksTheFirstPaneAndLaterHelpLeavesIt) {
  ASSERT_TRUE(mStatusBarWindow());
  // The Session window took the focus and redrew the bar over the welcome.
  EXPECT_EQ(Pane(0), "Current Worksheet: " + std::string(mGetCurrentWorksheet()->title));
  mStatusBarSetText(1, "help");
  EXPECT_TRUE(Simple());
  SendMessageA(mStatusBarWindow(), SB_SIMPLE, FALSE, 0);
  EXPECT_EQ(Pane(0), " ");
  mStatusBarSetText(0, "message");
  mStatusBarSetText(1, "more help");
  SendMessageA(mStatusBarWindow(), SB_SIMPLE, FALSE, 0);
  EXPECT_EQ(Pane(0), "message");
  mStatusBarSetText(1, "help again");
  mRedrawStatusBar();
  EXPECT_FALSE(Simple());
  EXPECT_EQ(Pane(0), "Current Worksheet: " + std::string(mGetCurrentWorksheet()->title));
}

TEST_F(StatusBarTest, AnUnknownGraphModeIsRememberedButNeverShown) {
  struct Step {
    INT4 mode;
    const char* pane;  // pane 2 after the mode and after a redraw
  };
  const Step steps[] = {{1, "Edit"}, {7, "Edit"}, {3, "Layout"}, {0, "View"}, {2, "Brush"}, {-1, "     "}};
  for (const Step& s : steps) {
    mStatusBarSetGraphMode(s.mode);
    EXPECT_EQ(Pane(2), s.pane) << s.mode;
    mRedrawStatusBar();
    EXPECT_EQ(Pane(2), s.pane) << s.mode;
  }
  // A known mode is shown again by the redraw; mode 7 leaves whatever stands there.
  mStatusBarSetGraphMode(3);
  SendMessageA(mStatusBarWindow(), SB_SETTEXTA, 2, reinterpret_cast<LPARAM>("x"));
  mRedrawStatusBar();
  EXPECT_EQ(Pane(2), "Layout");
  mStatusBarSetGraphMode(7);
  SendMessageA(mStatusBarWindow(), SB_SETTEXTA, 2, reinterpret_cast<LPARAM>("x"));
  mRedrawStatusBar();
  EXPECT_EQ(Pane(2), "x");
}

TEST_F(StatusBarTest, MenuHelpFollowsTheSelectedItemAndGoesWhenTheMenuCloses) {
  const HMENU bar = GetMenu(frame_);
  const HMENU edit = Popup("&Edit");
  MenuSelect(4045, MF_STRING, edit);
  EXPECT_TRUE(Simple());
  EXPECT_EQ(SimpleText(), "Edit a command line and run it");
  // A popup of the bar by its position.
  int window = -1;
  for (int i = 0; i < GetMenuItemCount(bar); ++i)
    if (GetSubMenu(bar, i) == Popup("&Window")) window = i;
  MenuSelect(static_cast<UINT>(window), MF_POPUP, bar);
  EXPECT_EQ(SimpleText(), "Rearrange Quorvex windows or activate specified window");
  MenuSelect(0, MF_SEPARATOR, edit);
  EXPECT_EQ(SimpleText(), " ");
  MenuSelect(0, 0xFFFF, nullptr);
  EXPECT_FALSE(Simple());
}

TEST_F(StatusBarTest, EveryItemOfTheMenusHasItsHelp) {
  const auto walk = [](HMENU menu, auto& self) -> void {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      if (const HMENU sub = GetSubMenu(menu, i)) {
        self(sub, self);
        continue;
      }
      const UINT id = GetMenuItemID(menu, static_cast<UINT>(i));
      if (id == 0 || id == static_cast<UINT>(-1)) continue;  // a separator
      EXPECT_STRNE(mProgramString(20000 + id), "") << "item " << id;
    }
  };
  walk(GetMenu(frame_), walk);
  for (const HMENU editor : mShell().editorMenus) walk(editor, walk);
}

// The popups of the menu bar, the submenus among them, have their help in the
// popup-help table.
TEST_F(StatusBarTest, EveryPopupOfTheMenuBarHasItsHelp) {
  int popups = 0;
  const auto walk = [&popups](HMENU menu, auto& self) -> void {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      const HMENU sub = GetSubMenu(menu, i);
      if (!sub) continue;
      char text[65] = {}, help[128] = {};
      GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
      const std::string shown = text;
      EXPECT_GT(mGetMenuHelpText(text, help, sizeof help), 0) << "popup " << shown;
      ++popups;
      self(sub, self);
    }
  };
  walk(GetMenu(frame_), walk);
  EXPECT_GE(popups, 15);  // the nine of the bar and the File, Manip and Calc submenus
}

TEST_F(StatusBarTest, TheEditModeShowsForTheSessionWindowAlone) {
  Activate(session_);
  mStatusBarShowEditMode(1);
  EXPECT_EQ(Pane(1), "Read-Only");
  mStatusBarShowEditMode(0);
  EXPECT_EQ(Pane(1), "Editable");
  Activate(history_);
  mStatusBarShowEditMode(1);
  EXPECT_EQ(Pane(1), "");
}

TEST_F(StatusBarTest, TheCurrentWorksheetStandsInTheFirstPane) {
  mGetCurrentWorksheet()->mSetWorksheetTitle("Survey.qxw");
  mStatusBarShowCurrentWorksheet();
  EXPECT_EQ(Pane(0), "Current Worksheet: Survey.qxw");
}

// A file read into the current worksheet, or a Save As, names it through the data
// editor's services: the first pane follows at once, with no menu opened.
TEST_F(StatusBarTest, ANewNameOfTheCurrentWorksheetShowsAtOnce) {
  mInstallProgramServices();
  mStatusBarShowCurrentWorksheet();
  ASSERT_NE(Pane(0), "Current Worksheet: Survey.csv");
  mSetCurrentWorksheetName("C:\\data\\Survey.csv", "Survey.csv", MFALSE);
  EXPECT_EQ(Pane(0), "Current Worksheet: Survey.csv");
}

TEST_F(StatusBarTest, AHiddenBarTakesNoTextAndTheClientTakesItsRoom) {
  const int s = mStatusBarHeight();
  ASSERT_GT(s, 0);
  mStatusBarSetText(0, "before");
  EXPECT_EQ(mShowStatusBar(MFALSE), MTRUE);
  EXPECT_FALSE(IsWindowVisible(mStatusBarWindow()));
  mStatusBarSetText(0, "while hidden");
  EXPECT_EQ(Pane(0), "before");
  RECT frame{}, client{};
  GetClientRect(frame_, &frame);
  GetWindowRect(mShell().client, &client);
  MapWindowPoints(nullptr, frame_, reinterpret_cast<POINT*>(&client), 2);
  EXPECT_EQ(client.top, -1);
  EXPECT_EQ(client.bottom, frame.bottom + 1);
  EXPECT_EQ(mShowStatusBar(MTRUE), MFALSE);
  mStatusBarSetText(0, "after");
  EXPECT_EQ(Pane(0), "after");
  GetWindowRect(mShell().client, &client);
  MapWindowPoints(nullptr, frame_, reinterpret_cast<POINT*>(&client), 2);
  // With the status bar alone the client starts one pixel above the frame's client
  // area and leaves the bar's height at the bottom.
  EXPECT_EQ(client.top, -1);
  EXPECT_EQ(client.bottom, frame.bottom - s);
}

}  // namespace

namespace {

TEST_F(StatusBarTest, TheTimerShowsTheClockAndOnceTheWindowsStandTheButtonStates) {
  const HWND toolbar = mToolbarWindow();
  ASSERT_TRUE(toolbar);
  mToolbarCustomize(session_);
  // Find Next follows the Session window's search text, which is empty.
  SendMessageA(toolbar, TB_ENABLEBUTTON, 6073, TRUE);
  mSetUpdateUIRequest(MFALSE);
  mStatusBarTimerProc(frame_, WM_TIMER, kStatusBarTimer, GetTickCount());
  EXPECT_NE(SendMessageA(toolbar, TB_ISBUTTONENABLED, 6073, 0), 0);
  EXPECT_NE(Pane(3).find(':'), std::string::npos) << Pane(3);
  mSetUpdateUIRequest(MTRUE);
  mStatusBarTimerProc(frame_, WM_TIMER, kStatusBarTimer, GetTickCount());
  EXPECT_EQ(SendMessageA(toolbar, TB_ISBUTTONENABLED, 6073, 0), 0);
}

}  // namespace
