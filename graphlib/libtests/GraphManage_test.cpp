// The Manage Graphs dialog: the tiling grid, and the dialog driven from inside its
// own loop: the list of titles, the buttons a selection allows, closing and tiling
// the selected graphs.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GraphManage.h"
#include "GraphTestHost.h"

namespace {
using graphtest::GraphHost;

TEST(GraphTileGrid, RowsAndColumnsFromTheSquareRoot) {
  struct Case {
    INT4 n, rows, columns;
  } cases[] = {{1, 1, 1}, {2, 1, 2}, {3, 2, 2}, {4, 2, 2}, {5, 2, 3}, {6, 2, 3}, {7, 3, 3}, {10, 3, 4}, {12, 3, 4}, {13, 4, 4}};
  for (const Case& c : cases) {
    const MdiTileGrid g = mGraphTileGrid(c.n);
    EXPECT_EQ(g.rows, c.rows) << c.n;
    EXPECT_EQ(g.columns, c.columns) << c.n;
    EXPECT_GE(g.rows * g.columns, c.n);
  }
}

// The dialog's steps, run by a thread timer while the dialog's loop runs.
std::vector<void (*)(HWND)> g_steps;
size_t g_next = 0;
void CALLBACK Step(HWND, UINT, UINT_PTR id, DWORD) {
  HWND dialog = FindWindowA(nullptr, "Manage Graphs");
  if (!dialog || !IsWindowEnabled(dialog)) return;
  if (g_next >= g_steps.size()) {
    KillTimer(nullptr, id);
    return;
  }
  g_steps[g_next++](dialog);
}

void RunManage(std::vector<void (*)(HWND)> steps) {
  g_steps = std::move(steps);
  g_next = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, 30, &Step);
  EXPECT_EQ(mManageGraphs(), 1);
  KillTimer(nullptr, timer);
}

void Select(HWND dialog, std::initializer_list<int> items) {
  HWND list = GetDlgItem(dialog, 8087);
  SendMessageA(list, LB_SETSEL, FALSE, -1);
  for (int i : items) SendMessageA(list, LB_SETSEL, TRUE, i);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(8087, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}
// The titles the dialog's list shows.
std::vector<std::string> Titles(HWND dialog) {
  HWND list = GetDlgItem(dialog, 8087);
  std::vector<std::string> titles;
  const int n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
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
  const int w = area.right / 3, h = area.bottom / 2;
  for (int i = 0; i < 5; ++i) {
    RECT r{};
    GetWindowRect(g[static_cast<size_t>(i)], &r);
    MapWindowPoints(nullptr, client_, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, (i % 3) * w) << i;
    EXPECT_EQ(r.top, (i / 3) * h) << i;
    EXPECT_EQ(r.right - r.left, w) << i;
    EXPECT_EQ(r.bottom - r.top, h) << i;
  }
  // The last selected graph is the active one.
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(client_, WM_MDIGETACTIVE, 0, 0)), g[4]);
}

}  // namespace
