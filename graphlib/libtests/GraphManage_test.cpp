// The Manage Graphs dialog: the tiling grid, and the dialog driven from inside its
// own loop: the list of titles, the buttons a selection allows, closing and tiling
// the selected graphs.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GraphManage.h"
#include "GraphTestHost.h"

// The host's dialog help, as the program exports it: every setting and clearing.
std::vector<std::string> g_dialogHelp;
// Both exports append to the one vector, a clearing as "(cleared)", so a test can compare the
// order of setting and clearing as well as the titles.
extern "C" __declspec(dllexport) INT4 SetDialogHelp(const char* title) {
  g_dialogHelp.emplace_back(title);
  return 1;
}
extern "C" __declspec(dllexport) void ClearDialogHelp() { g_dialogHelp.emplace_back("(cleared)"); }

namespace {
using graphtest::GraphHost;

// The table fits columns as the square root of n rounded up, and rows as n / columns rounded up.
// Ten graphs give 3.16, so 4 columns, and 10 / 4 = 2.5, so 3 rows; thirteen need a fourth row.
TEST(GraphTileGrid, RowsAndColumnsFromTheSquareRoot) {
  struct Case {
    INT4 n, rows, columns;
  } cases[] = {{1, 1, 1}, {2, 1, 2}, {3, 2, 2}, {4, 2, 2}, {5, 2, 3}, {6, 2, 3}, {7, 3, 3}, {10, 3, 4}, {12, 3, 4}, {13, 4, 4}};
  for (const Case& c : cases) {
    const MdiTileGrid g = mGraphTileGrid(c.n);
    EXPECT_EQ(g.rows, c.rows) << c.n;
    EXPECT_EQ(g.columns, c.columns) << c.n;
    // Cells may stay empty (7 graphs in 3 x 3), but no graph may be left without one.
    EXPECT_GE(g.rows * g.columns, c.n);
  }
}

// The dialog's steps, run by a thread timer while the dialog's loop runs.
std::vector<void (*)(HWND)> g_steps;
size_t g_next = 0;
// Runs one step per tick. A tick that finds no dialog, or finds it disabled under a further modal
// box, does nothing, and the step waits for a later tick.
void CALLBACK Step(HWND, UINT, UINT_PTR id, DWORD) {
  HWND dialog = FindWindowA(nullptr, "Manage Graphs");
  if (!dialog || !IsWindowEnabled(dialog)) return;
  if (g_next >= g_steps.size()) {
    KillTimer(nullptr, id);
    return;
  }
  // The index moves on before the step is called. A step may open a box with its own message loop,
  // and a tick arriving there must not start the same step again.
  g_steps[g_next++](dialog);
}

// mManageGraphs returns once the dialog has ended, so the last step has to send IDOK or the test
// hangs. The steps are plain function pointers: their lambdas can't capture, and results leave
// through globals such as g_titles and g_states.
void RunManage(std::vector<void (*)(HWND)> steps) {
  g_steps = std::move(steps);
  g_next = 0;
  // Without a window SetTimer ignores the id passed in and returns a new one, which KillTimer
  // needs.
  const UINT_PTR timer = SetTimer(nullptr, 0, 30, &Step);
  EXPECT_EQ(mManageGraphs(), 1);
  KillTimer(nullptr, timer);
}

void Select(HWND dialog, std::initializer_list<int> items) {
  HWND list = GetDlgItem(dialog, 8087);
  // Index -1 with FALSE clears the whole selection, so each call selects exactly the given items,
  // counted from 0.
  SendMessageA(list, LB_SETSEL, FALSE, -1);
  for (int i : items) SendMessageA(list, LB_SETSEL, TRUE, i);
  // A list box sends no LBN_SELCHANGE for a selection made by message, so the dialog is told by
  // hand; otherwise its buttons would keep their former state.
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(8087, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}
// The titles the dialog's list shows.
std::vector<std::string> Titles(HWND dialog) {
  HWND list = GetDlgItem(dialog, 8087);
  std::vector<std::string> titles;
  const int n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    // LB_GETTEXT takes no buffer size, so a test's titles must be shorter than 256 characters.
    char text[256] = {};
    SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    titles.emplace_back(text);
  }
  return titles;
}
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

class ManageGraphs : public GraphHost {
 protected:
  void SetUp() override {
    GraphHost::SetUp();
    saved_ = mGraphLibraryState().promptBeforeClose;
    mGraphLibraryState().promptBeforeClose = 2;
  }
  // The setting belongs to the library's shared state and would carry over to later tests. This
  // also undoes the 0 that the F1 help test sets.
  void TearDown() override {
    mGraphLibraryState().promptBeforeClose = saved_;
    GraphHost::TearDown();
  }
  INT4 saved_ = 1;
};

std::vector<std::string> g_titles;
std::vector<bool> g_states;

TEST_F(ManageGraphs, ListsTheGraphsAndEnablesWhatTheSelectionAllows) {
  for (const char* title : {"First", "Second", "Third"}) SetWindowTextA(Graph(0.75), title);
  g_titles.clear();
  g_states.clear();
  RunManage({
      [](HWND d) {
        g_titles = Titles(d);
        // Nothing selected: only Open (and the list).
        g_states = {Enabled(d, 8088), Enabled(d, 8090), Enabled(d, 8094)};
        Select(d, {1});
      },
      [](HWND d) {
        // One graph: Copy, Bring to Front, Maximize and the many-graph buttons.
        for (int id : {8090, 8095, 8097, 8088, 8089, 8091, 8098}) g_states.push_back(Enabled(d, id));
        Select(d, {0, 2});
      },
      [](HWND d) {
        // Two graphs: not Copy, Bring to Front, Maximize; Close, Print, Tile yes.
        for (int id : {8090, 8095, 8097, 8088, 8089, 8098}) g_states.push_back(Enabled(d, id));
        g_states.push_back(IsWindowVisible(GetDlgItem(d, 8107)) != FALSE);
        SendMessageA(d, WM_COMMAND, IDOK, 0);
      },
  });
  EXPECT_EQ(g_titles, (std::vector<std::string>{"First", "Second", "Third"}));
  // In order of pushing: three values with no selection (Close and Copy off, Open on), seven on
  // for one graph, then for two graphs three off and three on, and last control 8107 still hidden.
  EXPECT_EQ(g_states, (std::vector<bool>{false, false, true, true, true, true, true, true, true, true, false, false,
                                         false, true, true, true, false}));
}

TEST_F(ManageGraphs, ClosesTheSelectedGraphsAndListsTheRest) {
  std::vector<HWND> g;
  for (const char* title : {"A", "B", "C", "D"}) {
    g.push_back(Graph(0.75));
    SetWindowTextA(g.back(), title);
  }
  g_titles.clear();
  RunManage({
      [](HWND d) {
        // Items 1 and 3 are B and D. Once B has left the list D would stand at 2, so the choice
        // also covers indexes that shift during closing.
        Select(d, {1, 3});
        SendMessageA(d, WM_COMMAND, 8088, 0);
      },
      [](HWND d) {
        g_titles = Titles(d);
        SendMessageA(d, WM_COMMAND, IDOK, 0);
      },
  });
  EXPECT_EQ(g_titles, (std::vector<std::string>{"A", "C"}));
  EXPECT_TRUE(IsWindow(g[0]) && IsWindow(g[2]));
  EXPECT_FALSE(IsWindow(g[1]) || IsWindow(g[3]));
}

TEST_F(ManageGraphs, TilesFiveGraphsInTwoRowsOfThree) {
  std::vector<HWND> g;
  for (int i = 0; i < 5; ++i) g.push_back(Graph(0.75));
  RunManage({
      [](HWND d) {
        Select(d, {0, 1, 2, 3, 4});
        SendMessageA(d, WM_COMMAND, 8098, 0);
      },
      [](HWND d) { SendMessageA(d, WM_COMMAND, IDOK, 0); },
  });
  RECT area{};
  GetClientRect(client_, &area);
  // Whole-number division, so leftover pixels stay unused: a width of 800 gives cells of 266 and a
  // strip of 2.
  const int w = area.right / 3, h = area.bottom / 2;
  for (int i = 0; i < 5; ++i) {
    RECT r{};
    GetWindowRect(g[static_cast<size_t>(i)], &r);
    // GetWindowRect answers in screen coordinates; the two corners are converted to the client
    // window's, in which the cells are counted.
    MapWindowPoints(nullptr, client_, reinterpret_cast<POINT*>(&r), 2);
    // Graph 4 belongs in column 4 % 3 = 1 and row 4 / 3 = 1, so at (w, h); the sixth cell stays
    // empty.
    EXPECT_EQ(r.left, (i % 3) * w) << i;
    EXPECT_EQ(r.top, (i / 3) * h) << i;
    EXPECT_EQ(r.right - r.left, w) << i;
    EXPECT_EQ(r.bottom - r.top, h) << i;
  }
  // The last selected graph is the active one.
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(client_, WM_MDIGETACTIVE, 0, 0)), g[4]);
}

// The add-to-project notice answered from its own loop: OK (with the box checked
// when asked) or Cancel; whether it came up.
struct NoticeAnswer {
  bool check = false, cancel = false, seen = false;
};
NoticeAnswer g_notice;
// Needs a timer of its own, because Step waits while the notice keeps the Manage Graphs dialog
// disabled. The seen flag keeps a later tick from answering twice.
void CALLBACK AnswerNotice(HWND, UINT, UINT_PTR, DWORD) {
  HWND notice = FindWindowA("#32770", "QUORVEX");
  if (!notice || !IsWindowVisible(notice) || g_notice.seen) return;
  g_notice.seen = true;
  // The box is clicked before the answer is posted, so that OK finds it already checked.
  if (g_notice.check) SendDlgItemMessageA(notice, 10038, BM_CLICK, 0, 0);
  PostMessageA(notice, WM_COMMAND, g_notice.cancel ? IDCANCEL : IDOK, 0);
}

std::string ProfileValue(const std::string& file) {
  char value[16] = {};
  // The default "(none)" tells a missing key from a stored "0" or "1".
  GetPrivateProfileStringA("General", "ShowAddGraphMsg", "(none)", value, sizeof value, file.c_str());
  return value;
}

TEST_F(ManageGraphs, OpenAddsAnUntitledCopyAfterTheNoticeUnlessItIsSwitchedOff) {
  char temp[MAX_PATH] = {};
  GetTempPathA(sizeof temp, temp);
  const std::string profile = std::string(temp) + "qvxgraf_manage_notice.ini";
  const std::string file = std::string(temp) + "qvxgraf_manage_open.qxg";
  // A profile left by an earlier run could hold "0" and suppress the first notice.
  DeleteFileA(profile.c_str());
  ASSERT_EQ(mSaveGraphFile(Graph(0.75), file.c_str()), 1);
  mGraphLibraryState().hostProfile = profile;
  graphtest::ScriptedPrompts prompts;
  prompts.openName = file;
  mSetGraphPrompts(&prompts);
  struct Case {
    const char* what;
    bool check, cancel;
    bool shown, opened;
    const char* after;  // "ShowAddGraphMsg" afterwards
  } cases[] = {
      {"first time: the notice, kept on", false, false, true, true, "1"},
      {"switched off with the box", true, false, true, true, "0"},
      {"switched off: no notice", false, false, false, true, "0"},
  };
  // The cases share one profile and depend on their order: the third sees no notice because the
  // second stored "0".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_notice = {c.check, c.cancel, false};
    // Counted anew for each case, since the copies opened by earlier cases stay in the project.
    const INT4 before = mGraphCount();
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, &AnswerNotice);
    g_titles.clear();
    RunManage({
        [](HWND d) { SendMessageA(d, WM_COMMAND, 8094, 0); },
        [](HWND d) {
          g_titles = Titles(d);
          SendMessageA(d, WM_COMMAND, IDOK, 0);
        },
    });
    KillTimer(nullptr, timer);
    EXPECT_EQ(g_notice.seen, c.shown);
    EXPECT_EQ(mGraphCount(), before + (c.opened ? 1 : 0));
    ASSERT_FALSE(g_titles.empty());
    EXPECT_EQ(g_titles.back(), "Untitled") << "a copy in the project, not the file";
    EXPECT_EQ(ProfileValue(profile), c.after);
  }
  // Switched on again, Cancel opens nothing and keeps the setting.
  WritePrivateProfileStringA("General", "ShowAddGraphMsg", "1", profile.c_str());
  g_notice = {false, true, false};
  const INT4 before = mGraphCount();
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, &AnswerNotice);
  RunManage({
      [](HWND d) { SendMessageA(d, WM_COMMAND, 8094, 0); },
      [](HWND d) { SendMessageA(d, WM_COMMAND, IDOK, 0); },
  });
  KillTimer(nullptr, timer);
  EXPECT_TRUE(g_notice.seen);
  EXPECT_EQ(mGraphCount(), before);
  EXPECT_EQ(ProfileValue(profile), "1");
  // The prompts are a local object, so the library must let go of the pointer before the test
  // returns.
  mSetGraphPrompts(nullptr);
  mGraphLibraryState().hostProfile.clear();
  DeleteFileA(profile.c_str());
  DeleteFileA(file.c_str());
}

// Every dialog is cancelled: no file is written and nothing printed.
struct CancelEverything : graphtest::ScriptedPrompts {
  CancelEverything() { cancel = true; }
  bool printDialog(tagPDA&) override { return false; }
};

TEST_F(ManageGraphs, F1HelpOfTheSaveAndPrintDialogsIsSetBeforeThemAndClearedAfter) {
  HWND graph = Graph(0.75);
  CancelEverything prompts;
  mSetGraphPrompts(&prompts);
  const std::vector<std::string> save = {"Save Window As", "(cleared)"};
  struct Case {
    const char* what;
    // A std::function lets the first two cases capture the graph's window, which a plain function
    // pointer could not.
    std::function<void()> run;
    std::vector<std::string> want;
  } cases[] = {
      {"Save Graph As of the window", [&] { SendMessageA(graph, WM_COMMAND, 1015, 0); }, save},
      {"Print of the window", [&] { SendMessageA(graph, WM_COMMAND, 1020, 0); }, {"Print Window", "(cleared)"}},
      {"Print from Manage Graphs",
       [] {
         RunManage({[](HWND d) {
                      Select(d, {0});
                      SendMessageA(d, WM_COMMAND, 8089, 0);
                    },
                    [](HWND d) { SendMessageA(d, WM_COMMAND, IDOK, 0); }});
       },
       {"Print Graph", "(cleared)"}},
      {"Save As from Manage Graphs",
       [] {
         RunManage({[](HWND d) {
                      Select(d, {0});
                      SendMessageA(d, WM_COMMAND, 8096, 0);
                    },
                    [](HWND d) { SendMessageA(d, WM_COMMAND, IDOK, 0); }});
       },
       save},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_dialogHelp.clear();
    c.run();
    // Comparing the whole vector also catches a clearing that is missing, doubled or skipped
    // because the dialog was cancelled.
    EXPECT_EQ(g_dialogHelp, c.want);
  }
  // The save question of a closing graph: Yes, a cancelled save, then No.
  mGraphLibraryState().promptBeforeClose = 0;
  struct YesThenNo : CancelEverything {
    int asked = 0;
    // The first Yes leads to the save dialog, which is cancelled; the No to the next question lets
    // the graph close unsaved. The save dialog therefore comes up once, and one setting and one
    // clearing are expected.
    INT4 message(MHWND, const char*, const char*, UINT4) override { return ++asked == 1 ? IDYES : IDNO; }
  } closing;
  mSetGraphPrompts(&closing);
  mGraphEntryOf(graph)->bDirty = 1;
  g_dialogHelp.clear();
  EXPECT_EQ(mGraphCloseOne(graph, 1), 1);
  EXPECT_EQ(g_dialogHelp, save);
  mSetGraphPrompts(nullptr);
}

}  // namespace
