// The Manage Graphs dialog of the host's resources: the open graphs listed by
// title, and the commands that act on the graphs selected in the list.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GraphCommands.h"
#include "GraphLibraryState.h"
#include "GraphManage.h"
#include "GraphPrint.h"
#include "GraphWindowTable.h"
#include "GraphAddNotice.h"
#include "HostCalls.h"
#include "shared/graph/DrawWrappers.h"
#include "qvxgraf.h"

namespace {
// Runs a modal dialog over the open graphs, whose list rows have the same numbers as the entries
// of the graph window table. A selection change goes from ManageProc through ReadSelection into
// g_manage, and from there to UpdateButtons, which greys the commands that do not fit. A button
// goes to Command, which first turns the selected rows into window handles and then acts on those.
// Commands that change the list refill it before they tell the frame with kGraphsChanged. The
// single g_manage serves one dialog at a time and is reset when the dialog opens and closes.
GraphLibraryState& S() { return mGraphLibraryState(); }
GraphWindowState& W() { return mGraphWindowState(); }

enum : int {
  kList = 8087, kClose = 8088, kPrint = 8089, kCopy = 8090, kRename = 8091, kMinimize = 8092, kRestore = 8093,
  kOpen = 8094, kToFront = 8095, kSaveAs = 8096, kMaximize = 8097, kTile = 8098, kHelp = 8060,
  kSheet = 8106, kSheetLabel = 8107,
};
constexpr UINT kGraphsChanged = WM_USER + 1115;  // to the frame: graph windows were closed, opened or renamed
constexpr INT4 kHelpTopic = 55426;

struct ManageState {
  // Valid only as long as the table keeps its order, so a command that closes or opens graphs
  // clears it through Refill.
  std::vector<INT4> selected;  // table indices, in list order
  // Set while Fill rebuilds the list, so that ManageProc does not take a notice arriving then for
  // a choice of the user.
  bool refilling = false;
};
ManageState g_manage;

// Does no range check: callers keep the index at or above 0 and below Listed().
MHWND Graph(INT4 index) { return (*W().table)[static_cast<size_t>(index)].hWnd; }
HWND Frame() { return static_cast<HWND>(S().host.hWndFrame); }
HWND Client() { return static_cast<HWND>(S().host.hWndClient); }

// The graphs a user may act on: every open one but one being built.
INT4 Listed() { return mGraphCount() - (W().builtNotShown && W().building ? 1 : 0); }

// Adds the titles in table order, because ReadSelection uses a row number directly as a table
// index. The list box must therefore not sort its rows.
void Fill(HWND dialog) {
  HWND list = GetDlgItem(dialog, kList);
  g_manage.refilling = true;
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  // With drawing off the rows do not flicker in one by one; the list has to be invalidated
  // afterwards to show them.
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  for (INT4 i = 0; i < Listed(); ++i) {
    char title[255] = {};
    GetWindowTextA(static_cast<HWND>(Graph(i)), title, sizeof title);
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title));
  }
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  g_manage.refilling = false;
}

// Replaces the stored selection with what the list box shows now.
void ReadSelection(HWND dialog) {
  HWND list = GetDlgItem(dialog, kList);
  const LRESULT count = SendMessageA(list, LB_GETSELCOUNT, 0, 0);
  // A failed count is LB_ERR, which is -1; taken as 0 it gives an empty selection instead of a
  // huge vector size.
  std::vector<int> items(static_cast<size_t>(std::max<LRESULT>(count, 0)));
  if (count > 0) SendMessageA(list, LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(items.data()));
  g_manage.selected.assign(items.begin(), items.end());
  // Rows past the listed graphs are dropped here, since Graph() would index the table with them
  // unchecked.
  g_manage.selected.erase(std::remove_if(g_manage.selected.begin(), g_manage.selected.end(),
                                         [](INT4 i) { return i < 0 || i >= Listed(); }),
                          g_manage.selected.end());
}

// Sets the controls by the number of selected graphs. With two selected, Tile and Close are on,
// while Copy and Maximize are grey and the worksheet line is empty.
void UpdateButtons(HWND dialog) {
  const size_t n = g_manage.selected.size();
  std::string sheet;
  if (n == 1) {
    char title[256] = {};
    // The title stays empty when the graph has no worksheet, and that selects the "closed" text
    // below.
    if (MHWND worksheet = mGetAssociate(Graph(g_manage.selected[0])))
      mHostCGetSpecWorksheetTitle(worksheet, title, sizeof title);
    sheet = title[0] ? title : "The worksheet has been closed.";
  }
  SetDlgItemTextA(dialog, kSheet, sheet.c_str());
  ShowWindow(GetDlgItem(dialog, kSheetLabel), n == 1 ? SW_SHOW : SW_HIDE);
  for (int id : {kCopy, kToFront, kMaximize}) EnableWindow(GetDlgItem(dialog, id), n == 1);
  for (int id : {kClose, kPrint, kRename, kMinimize, kRestore, kSaveAs, kTile}) EnableWindow(GetDlgItem(dialog, id), n >= 1);
  EnableWindow(GetDlgItem(dialog, kList), Listed() > 0);
  // Open needs no selection, only a free place in the table and no graph being made or paused.
  EnableWindow(GetDlgItem(dialog, kOpen),
               mGraphCount() < kGraphTableSize && !W().graphInProgress && !W().pauseMode);
}

// Handles are taken before a command acts, so a change of the table during the command does not
// change which windows it works on.
std::vector<MHWND> SelectedWindows() {
  std::vector<MHWND> windows;
  for (INT4 i : g_manage.selected) windows.push_back(Graph(i));
  return windows;
}

// A box the command showed (a save question, the rename box) may have given the
// frame back when it ended; this dialog is still modal over it.
void KeepFrameDisabled() { EnableWindow(Frame(), FALSE); }

// The old row numbers may name other graphs once the list has changed, so the selection is emptied
// and the buttons fall back to the state for none.
void Refill(HWND dialog) {
  Fill(dialog);
  g_manage.selected.clear();
  UpdateButtons(dialog);
}

// Fills the grid row by row in list order. Five windows in a client area of 1000 by 600 get 2 rows
// of 3 columns, cells of 333 by 300, and the last one, i = 4, goes to column 1, row 1, at (333,
// 300).
void Tile(const std::vector<MHWND>& windows) {
  const INT4 n = static_cast<INT4>(windows.size());
  if (n == 0 || !Client()) return;
  const MdiTileGrid grid = mGraphTileGrid(n);
  RECT area{};
  GetClientRect(Client(), &area);
  const int cellWidth = area.right / grid.columns, cellHeight = area.bottom / grid.rows;
  // A maximized child covers the whole client area and would hide the tiling, so it is restored
  // first.
  BOOL maximized = FALSE;
  SendMessageA(Client(), WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized));
  if (maximized) SendMessageA(Client(), WM_MDIRESTORE, SendMessageA(Client(), WM_MDIGETACTIVE, 0, 0), 0);
  for (INT4 i = 0; i < n; ++i) {
    HWND w = static_cast<HWND>(windows[static_cast<size_t>(i)]);
    // A minimized window would keep its icon form and not fill its cell.
    if (IsIconic(w)) ShowWindow(w, SW_RESTORE);
    SetWindowPos(w, nullptr, (i % grid.columns) * cellWidth, (i / grid.columns) * cellHeight, cellWidth, cellHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The last selected graph ends up active; the status bar is redrawn only when that changes the
  // active window.
  HWND last = static_cast<HWND>(windows.back());
  if (reinterpret_cast<HWND>(SendMessageA(Client(), WM_MDIGETACTIVE, 0, 0)) != last) {
    SendMessageA(Client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(last), 0);
    mHostRedrawStatusBar();
  }
}

void Command(HWND dialog, int id) {
  const std::vector<MHWND> windows = SelectedWindows();
  switch (id) {
    case kClose:
      // Goes from the last row to the first, with no table index looked up after the first close.
      for (auto it = windows.rbegin(); it != windows.rend(); ++it) mGraphCloseOne(*it, 1);
      Refill(dialog);
      KeepFrameDisabled();
      SendMessageA(Frame(), kGraphsChanged, 0, 0);
      break;
    case kPrint:
      mHostSetDialogHelp("Print Graph");
      mGraphPrint(windows, true);
      mHostClearDialogHelp();
      break;
    case kCopy:
      if (!windows.empty()) mGraphCommand(windows[0], kCmdCopyGraph);
      break;
    case kRename: {
      // Fill empties the list box and its highlighting with it, so the rows are noted here and
      // selected again afterwards. ReadSelection then takes the state from the list and drops rows
      // that are gone.
      const std::vector<INT4> keep = g_manage.selected;
      for (MHWND w : windows) mGraphCommand(w, kCmdRename);
      KeepFrameDisabled();
      Fill(dialog);
      for (INT4 i : keep) SendMessageA(GetDlgItem(dialog, kList), LB_SETSEL, TRUE, i);
      ReadSelection(dialog);
      UpdateButtons(dialog);
      SendMessageA(Frame(), kGraphsChanged, 0, 0);
      break;
    }
    case kMinimize:
      for (auto it = windows.rbegin(); it != windows.rend(); ++it) ShowWindow(static_cast<HWND>(*it), SW_MINIMIZE);
      break;
    case kRestore: {
      BOOL maximized = FALSE;
      HWND active = Client() ? reinterpret_cast<HWND>(SendMessageA(Client(), WM_MDIGETACTIVE, 0,
                                                                   reinterpret_cast<LPARAM>(&maximized)))
                             : nullptr;
      // Leaving the maximized state comes first, because MDI would otherwise carry it over to the
      // next child activated.
      if (active && maximized) SendMessageA(Client(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(active), 0);
      // Backwards, so the first selected graph is restored last; it is then made active as well.
      for (auto it = windows.rbegin(); it != windows.rend(); ++it) ShowWindow(static_cast<HWND>(*it), SW_RESTORE);
      if (!windows.empty() && Client())
        SendMessageA(Client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(windows[0]), 0);
      break;
    }
    case kOpen: {
      // The graph joins the project as an untitled copy of the file's content.
      char name[MAX_PATH] = {};
      MHWND opened = nullptr;
      // Each step runs only when the one before succeeded: no notice without a chosen name, no
      // opening after a declined notice, and no refill when nothing was opened.
      if (mGetOpenGraphFileName(Frame(), name, sizeof name, "Open Graph") == 1 && mGraphAddGraphNotice(Frame()) &&
          mOpenGraphFile(&opened, name) == 1) {
        // Must come before Refill, which reads the window titles for the list.
        if (opened) SetWindowTextA(static_cast<HWND>(opened), "Untitled");
        Refill(dialog);
        SendMessageA(Frame(), kGraphsChanged, 0, 0);
      }
      break;
    }
    case kToFront:
      if (!windows.empty() && Client()) {
        if (IsIconic(static_cast<HWND>(windows[0]))) ShowWindow(static_cast<HWND>(windows[0]), SW_RESTORE);
        SendMessageA(Client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(windows[0]), 0);
      }
      break;
    case kSaveAs:
      mHostSetDialogHelp("Save Window As");
      S().fileDialogWarmUp = false;
      for (MHWND w : windows) mGraphSaveWindowAs(w);
      mHostClearDialogHelp();
      break;
    case kMaximize:
      if (!windows.empty() && Client()) SendMessageA(Client(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(windows[0]), 0);
      break;
    case kTile:
      Tile(windows);
      break;
    case kHelp:
      mHostWHelp(1, kHelpTopic);
      break;
    default:
      break;
  }
}

INT_PTR CALLBACK ManageProc(HWND dialog, UINT message, WPARAM w, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      // g_manage outlives the dialog, so nothing of an earlier run may remain.
      g_manage = ManageState{};
      Fill(dialog);
      UpdateButtons(dialog);
      return TRUE;
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of this value itself, so they are masked off. The close box
      // then takes the same way out as the Close button's IDOK.
      if ((w & 0xFFF0) == SC_CLOSE) {
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
      }
      return FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(w);
      if (id == IDOK || id == IDCANCEL) {
        g_manage = ManageState{};
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (id == kList) {
        // Other notices of the list, such as focus changes, are accepted and do nothing.
        if (HIWORD(w) == LBN_SELCHANGE && !g_manage.refilling) {
          ReadSelection(dialog);
          UpdateButtons(dialog);
        }
        return TRUE;
      }
      // Commands can show boxes of their own, which dispatch messages; a disabled dialog cannot
      // start a second command meanwhile. Disabling loses the focus, so it is set again
      // afterwards.
      EnableWindow(dialog, FALSE);
      Command(dialog, id);
      EnableWindow(dialog, TRUE);
      SetFocus(dialog);
      return TRUE;
    }
    default:
      return FALSE;
  }
}
}  // namespace

// For n = 7 the roots give 2 rows and 3 columns, only 6 cells, so a third row is added; n = 5 fits
// in 2 by 3. One added row is enough, since (floor + 1) * ceil is never below n. For n of 0 or
// less the answer is 1 by 1, so a caller can divide by both.
MdiTileGrid mGraphTileGrid(INT4 n) {
  if (n <= 0) return {1, 1};
  MdiTileGrid g{static_cast<INT4>(std::floor(std::sqrt(static_cast<double>(n)))),
                static_cast<INT4>(std::ceil(std::sqrt(static_cast<double>(n))))};
  if (g.rows * g.columns < n) ++g.rows;
  return g;
}

// ------------------------------------------------------------------ exports
INT4 mManageGraphs(void) {
  // Without a started drawing library no dialog is shown and the answer is 0. The 1 below does not
  // tell what the user did in the dialog.
  INT4 started = 0;
  HM_INITIALIZE_HOOPS(&started);
  if (!started) return 0;
  DialogBoxParamA(static_cast<HINSTANCE>(S().host.hResources), "ManageGraphs", Frame(), ManageProc, 0);
  return 1;
}
