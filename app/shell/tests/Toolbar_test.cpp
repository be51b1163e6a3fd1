// The toolbar: the group of the focused window's kind after Undo, the button states
// the menus and the graph editor give, and the tooltips and button help the frame
// passes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphlib/GraphLibraryServices.h"
#include "qvxservice.h"
#include "shell/StatusBar.h"
#include "shell/Toolbar.h"
#include "shell/ToolbarTable.h"
#include "shell/tests/frame_test_support.h"

namespace {

TEST(ToolbarTable, TooltipsFromMenuTextsLoseTheirMarkersAndTrailingDots) {
  const std::pair<const char*, const char*> cases[] = {
      {"&Move Columns...", "Move Columns"},
      {"&Open Project...\tCtrl+O", "Open Project"},
      {"Ed&it Last Dialog\tCtrl+E", "Edit Last Dialog"},
      {"Cl&ear", "Clear"},
      {"", ""},
  };
  for (const auto& [menu, tip] : cases) EXPECT_EQ(mToolbarTipFromMenuText(menu), tip) << menu;
}

TEST(ToolbarTable, ButtonHelpIsTheMenuHelpOrTheLongerHelpOfTheButtonsOwnTip) {
  const std::pair<UINT4, UINT4> cases[] = {
      {1069, 21069}, {2020, 22020}, {5065, 11024}, {5555, 11025}, {11031, 11026}, {3005, 11027}, {6073, 11028},
      {9999, 0},  // no button
  };
  for (const auto& [command, help] : cases) EXPECT_EQ(mToolbarButtonHelpString(command), help) << command;
}

// The graph windows of the test: one window counts as a graph in a given mode.
class OneGraph : public GraphWindows {
 public:
  INT4 isGraphWindow(MHWND window) override { return window == graph ? 1 : 0; }
  INT4 editorMode() override { return mode; }
  MHWND graph = nullptr;
  INT4 mode = -1;
};

// Counts the buttons deleted from and inserted into the toolbar.
struct Changes {
  int deleted = 0;
  int inserted = 0;
};
Changes g_changes;
WNDPROC g_toolbarProc = nullptr;
LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == TB_DELETEBUTTON) ++g_changes.deleted;
  if (message == TB_INSERTBUTTONA || message == TB_INSERTBUTTONW) ++g_changes.inserted;
  return CallWindowProcA(g_toolbarProc, window, message, wParam, lParam);
}

class ToolbarTest : public frametest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    toolbar_ = mToolbarWindow();
    ASSERT_TRUE(toolbar_);
    mShowToolbar(MTRUE);
    g_toolbarProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(toolbar_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProc)));
    graph_ = CreateWindowExA(0, "STATIC", "graph", WS_CHILD, 0, 0, 10, 10, frame_, nullptr, nullptr, nullptr);
    graphs_.graph = graph_;
    installed_.emplace(mGraphWindows, mSetGraphWindows, graphs_);
    data_ = mCreateDataWindowNow();
    ASSERT_TRUE(data_);
    Activate(session_);
  }
  void TearDown() override {
    installed_.reset();
    // The frame outlives the test: the toolbar gets its own procedure back.
    if (toolbar_ && g_toolbarProc) SetWindowLongPtrA(toolbar_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_toolbarProc));
    if (graph_) DestroyWindow(graph_);
    FrameTest::TearDown();
  }

  // The commands of the buttons, separators as 0.
  std::vector<int> Commands() {
    std::vector<int> commands;
    const int count = static_cast<int>(SendMessageA(toolbar_, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      TBBUTTON b{};
      SendMessageA(toolbar_, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
      commands.push_back(b.idCommand);
    }
    return commands;
  }
  // The buttons from position 11 on, where the groups stand.
  std::vector<int> Group() {
    const std::vector<int> all = Commands();
    return std::vector<int>(all.begin() + 11, all.end() - 13);
  }
  Changes Customize(HWND window) {
    g_changes = {};
    mToolbarCustomize(window);
    return g_changes;
  }
  // The toolbar's top edge in the frame's client area.
  int Top() {
    RECT rc{};
    GetWindowRect(toolbar_, &rc);
    MapWindowPoints(nullptr, frame_, reinterpret_cast<POINT*>(&rc), 2);
    return rc.top;
  }
  bool Checked(UINT command) { return SendMessageA(toolbar_, TB_ISBUTTONCHECKED, command, 0) != 0; }
  bool Enabled(UINT command) { return SendMessageA(toolbar_, TB_ISBUTTONENABLED, command, 0) != 0; }

  HWND toolbar_ = nullptr, graph_ = nullptr, data_ = nullptr;
  OneGraph graphs_;
  std::optional<ServiceOverride<GraphWindows>> installed_;
};

TEST_F(ToolbarTest, TheGroupFollowsTheKindOfTheFocusedWindow) {
  const std::vector<int> session{0, 6105, 6100, 6120, 6073};
  const std::vector<int> data{0, 2060, 2065, 2070, 2075, 4010, 0, 2025, 2020};
  const std::vector<int> graph{0, 8000, 8005, 8010};
  const std::vector<int> none{};
  struct Step {
    HWND window;
    int deleted, inserted;
    const std::vector<int>& group;
  };
  Customize(history_);  // from no group
  const Step steps[] = {
      {session_, 0, 5, session},
      {session_, 0, 0, session},  // already shown
      {data_, 5, 9, data},
      {graph_, 9, 4, graph},
      {session_, 4, 5, session},
      {history_, 5, 0, none},
      {info_, 0, 0, none},  // the History window's change stands for the Info window too
      {frame_, 0, 0, none},  // a window of no listed kind changes nothing
      {graph_, 0, 4, graph},
      {frame_, 0, 0, graph},
  };
  for (const Step& s : steps) {
    const Changes c = Customize(s.window);
    EXPECT_EQ(c.deleted, s.deleted);
    EXPECT_EQ(c.inserted, s.inserted);
    EXPECT_EQ(Group(), s.group);
    // The bar keeps its place under the menu while its buttons change.
    mLayoutFrame();
    EXPECT_EQ(Top(), -1);
  }
  // The fixed buttons stand around the group unchanged.
  const std::vector<int> all = Commands();
  ASSERT_EQ(all.size(), 24u + graph.size());
  EXPECT_EQ(std::vector<int>(all.begin(), all.begin() + 11),
            (std::vector<int>{0, 1069, 1070, 0, 1020, 0, 4025, 4020, 4030, 0, 4005}));
  EXPECT_EQ(std::vector<int>(all.end() - 13, all.end()),
            (std::vector<int>{0, 153, 0, 5065, 5555, 0, 5062, 5050, 5055, 0, 11031, 0, 3005}));
}

TEST_F(ToolbarTest, TheGraphEditorsModeChecksExactlyOneButton) {
  Customize(graph_);
  struct Case {
    INT4 mode;
    bool view, edit, brush;
  };
  const Case cases[] = {{1, false, true, false}, {0, true, false, false}, {2, false, false, true},
                        {-1, false, false, false}, {3, false, false, false}};
  for (const Case& c : cases) {
    graphs_.mode = c.mode;
    mUpdateToolbarButtons();
    EXPECT_EQ(Checked(8000), c.view) << c.mode;
    EXPECT_EQ(Checked(8005), c.edit) << c.mode;
    EXPECT_EQ(Checked(8010), c.brush) << c.mode;
  }
}

TEST_F(ToolbarTest, ButtonsFollowTheirMenuItems) {
  Activate(session_);
  Customize(session_);
  // No command can start outside the wait for input: the menu grays Open Project,
  // and its button follows; Print Window, the window buttons, Cancel and Help stay.
  mUpdateToolbarButtons();
  EXPECT_FALSE(Enabled(1069));
  EXPECT_FALSE(Enabled(153));
  for (const UINT command : {1020u, 5065u, 5555u, 11031u, 3005u}) EXPECT_TRUE(Enabled(command)) << command;
  // Find Next needs a search text; no graph window, no graph buttons to close.
  EXPECT_FALSE(Enabled(6073));
  EXPECT_FALSE(Enabled(5055));
  // While a menu is open the buttons are left alone.
  SendMessageA(toolbar_, TB_ENABLEBUTTON, 1069, TRUE);
  SendMessageA(frame_, WM_ENTERMENULOOP, FALSE, 0);
  mUpdateToolbarButtons();
  EXPECT_TRUE(Enabled(1069));
  SendMessageA(frame_, WM_EXITMENULOOP, FALSE, 0);
  mUpdateToolbarButtons();
  EXPECT_FALSE(Enabled(1069));
}

TEST_F(ToolbarTest, TooltipsAndButtonHelpReachTheFrame) {
  Activate(session_);
  const auto tip = [&](UINT command) {
    NMTTDISPINFOA request{};
    request.hdr.hwndFrom = reinterpret_cast<HWND>(SendMessageA(toolbar_, TB_GETTOOLTIPS, 0, 0));
    request.hdr.idFrom = command;
    request.hdr.code = TTN_GETDISPINFOA;
    SendMessageA(frame_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
    return std::string(request.lpszText ? request.lpszText : request.szText);
  };
  // The Print Window item reads the active window's kind.
  SendMessageA(frame_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(Popup("&File")), 0);
  EXPECT_EQ(tip(1020), "Print Session Window");
  EXPECT_EQ(tip(1069), "Open Project");
  EXPECT_EQ(tip(153), "Edit Last Dialog");
  EXPECT_EQ(tip(5065), "Session Window");
  EXPECT_EQ(tip(11031), "Cancel");

  const auto help = [&](UINT command) {
    NMHDR shown{reinterpret_cast<HWND>(SendMessageA(toolbar_, TB_GETTOOLTIPS, 0, 0)), command, TTN_SHOW};
    SendMessageA(frame_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&shown));
    char text[600] = {};
    EXPECT_NE(SendMessageA(mStatusBarWindow(), SB_ISSIMPLE, 0, 0), FALSE);
    SendMessageA(mStatusBarWindow(), SB_GETTEXTA, 255, reinterpret_cast<LPARAM>(text));
    if (!text[0]) SendMessageA(mStatusBarWindow(), SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
    return std::string(text);
  };
  EXPECT_EQ(help(1069), "Open a saved project");
  EXPECT_EQ(help(11031), "Interrupt the display of data from a command or the execution of a macro");
  EXPECT_EQ(help(6073), "Find the next occurrance of the search string in the Session Window");
  NMHDR popped{nullptr, 1069, TTN_POP};
  SendMessageA(frame_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&popped));
  EXPECT_EQ(SendMessageA(mStatusBarWindow(), SB_ISSIMPLE, 0, 0), FALSE);
}

TEST_F(ToolbarTest, ShowToolbarTogglesTheBarAndItsMenuItem) {
  const HMENU window = Popup("&Window");
  SendMessageA(frame_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(window), 0);
  EXPECT_EQ(Text(window, 5040), "Hide Tool&bar");
  SendMessageA(frame_, WM_COMMAND, 5040, 0);
  EXPECT_EQ(mIsToolbarVisible(), MFALSE);
  EXPECT_FALSE(IsWindowVisible(toolbar_));
  SendMessageA(frame_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(window), 0);
  EXPECT_EQ(Text(window, 5040), "Show Tool&bar");
  EXPECT_EQ(Text(window, 5045), "Hide Stat&us Bar");
  SendMessageA(frame_, WM_COMMAND, 5045, 0);
  SendMessageA(frame_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(window), 0);
  EXPECT_EQ(Text(window, 5045), "Show Stat&us Bar");
}

}  // namespace
