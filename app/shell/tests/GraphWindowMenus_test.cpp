// A graph window in the program's frame, as a user meets it: HISTOGRAM typed at the
// prompt builds the graph through qvxgraf.dll in the frame's MDI client, and then
// the caption, the menu bar's popups as the frame opens them (real
// WM_INITMENUPOPUP), the toolbar's buttons, the graph's context menu opened by a
// real right-button message, Window > Close All Graphs and Manage Graphs and File >
// Open Graph are read from the windows themselves; the pixels on the screen show the
// drawing after Window > Cascade and the y axis's label clear of the tick labels; the
// Too Many Graphs box stays above the frame after mouse clicks into the program.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "screen_pixels.h"
#include "graph/elements/HostExports.h"
#include "graph/engine/layout/GraphPause.h"
#include "graphlib/GraphLibraryServices.h"
#include "interp/MainLoop.h"
#include "interp/TranscriptHost.h"
#include "qvxbase.h"
#include "qvxdraw.h"
#include "resources/tests/window_steps.h"
#include "session/SessionWindow.h"
#include "session/testhost/GraphHost.h"
#include "shell/ProgramServices.h"
#include "shell/Toolbar.h"
#include "shell/tests/frame_test_support.h"

namespace {

class NoPause final : public GraphPauseWait {
 public:
  void waitForKey() override {}
  void waitFor(INT4) override {}
};

// The boxes shown, each answered as a user who closes without saving does.
std::string g_boxes;
INT4 AnswerBox(MHWND, const char* text, const char* caption, UINT4 style) {
  g_boxes += std::string(caption ? caption : "") + ": " + (text ? text : "") + "\n";
  return (style & 0xF) == MB_YESNOCANCEL || (style & 0xF) == MB_YESNO ? IDNO : IDOK;
}

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// An item of a popup as the user reads it.
struct Item {
  UINT id;
  std::string text;
  bool grey, checked;
};

std::vector<Item> Items(HMENU menu) {
  std::vector<Item> items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    if (state & MF_SEPARATOR) {
      items.push_back({0, "-", false, false});
      continue;
    }
    char text[128] = {};
    GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    items.push_back({GetMenuItemID(menu, i), text, (state & MF_GRAYED) != 0, (state & MF_CHECKED) != 0});
  }
  return items;
}

// The context menu that a right-button message opens: the frame owns it and gets
// its WM_INITMENUPOPUP, where its items are read; a timer then ends the menu.
WNDPROC g_frameProc = nullptr;
std::vector<Item>* g_contextItems = nullptr;
LRESULT CALLBACK ReadingFrameProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_INITMENUPOPUP && g_contextItems && HIWORD(lp) == 0) {
    *g_contextItems = Items(reinterpret_cast<HMENU>(wp));
    SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR timer, DWORD) {
      KillTimer(nullptr, timer);
      EndMenu();
    });
  }
  return CallWindowProcA(g_frameProc, w, m, wp, lp);
}

class GraphWindowMenusTest : public frametest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    if (HasFatalFailure()) return;
    SetEnvironmentVariableA("QVXDRAW_TEST_MODE", "1");
    qvxSetPromptHook(&AnswerBox);
    mInstallProgramServices();
    mKeepGraphHostExports();
    mSetGraphPauseWait(&noPause_);
    graphs_ = graphhost::Start(frame_, mShell().client);
    ASSERT_TRUE(graphs_.started) << g_boxes;
  }
  void TearDown() override {
    if (graphs_.started) graphhost::Stop(graphs_);
    mSetGraphPauseWait(nullptr);
    qvxSetPromptHook(nullptr);
    FrameTest::TearDown();
    // The graph library registers its window classes at each start.
    for (const char* name : {"GraphContainer", "GraphChild", "ProGrf"})
      UnregisterClassA(name, GetModuleHandleA(nullptr));
  }

  // The lines run as typed at the prompt (the Session window's text is not needed).
  void Run(std::vector<const char*> lines) {
    TranscriptHost& session = mTranscriptHost();
    session.Clear();
    for (const char* line : lines) session.QueueLine(line);
    session.SetFinalLine("STOP");
    mSetSessionHost(nullptr);
    MAINLOOP(mWorkArea());
    mSetSessionHost(&mSessionWindowHost());
    Pump();
    for (const std::string& line : session.Lines()) transcript_ += line + "\n";
  }

  // The newest graph window (graph windows come in front of the others).
  HWND Graph() {
    for (HWND child = GetWindow(mShell().client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      if (mIsGraphWindow(child)) return child;
    return nullptr;
  }

  // A histogram drawn and saved to the graph file `name` in the temporary folder:
  // the file's path, empty when the graph or the file was not made.
  std::string SavedHistogram(const char* name) {
    Run({"SET C1", "1 2 2 3 3 3", "END", "HISTOGRAM C1"});
    const HWND histogram = Graph();
    auto* save = mGraphLibraryExportAs<INT4 (*)(MHWND, const char*)>("mSaveGraphFile");
    if (!histogram || !save) return "";
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    const std::string file = std::string(folder) + name;
    DeleteFileA(file.c_str());
    return save(histogram, file.c_str()) == 1 ? file : "";
  }

  static std::string Caption(HWND window) {
    char text[300] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
  }

  NoPause noPause_;
  graphhost::GraphHost graphs_;
  std::string transcript_;
};

// The worksheet's title (without the current worksheet's mark), ": " and the
// command line as typed.
TEST_F(GraphWindowMenusTest, TheCaptionNamesTheWorksheetAndTheCommandLine) {
  Run({"SET C1", "1 2 2 3 3 3", "END", "HISTOGRAM C1", "PLOT C1*C1 # the identity"});
  const HWND plot = Graph();
  ASSERT_NE(plot, nullptr) << transcript_ << g_boxes;
  const HWND histogram = GetWindow(plot, GW_HWNDNEXT);
  ASSERT_TRUE(histogram && mIsGraphWindow(histogram)) << transcript_;
  EXPECT_EQ(Caption(histogram), "Worksheet 1: HISTOGRAM C1");
  // A comment after "#" is the graph's title.
  EXPECT_EQ(Caption(plot), "Worksheet 1: the identity");
}

TEST_F(GraphWindowMenusTest, AnActiveGraphSetsTheEditorEditFileAndWindowPopups) {
  // A worksheet active while a command ran leaves Save Window As grey.
  const HMENU file = Popup("&File");
  EnableMenuItem(file, 1015, MF_BYCOMMAND | MF_GRAYED);
  Run({"SET C1", "1 2 2 3 3 3", "END", "HISTOGRAM C1"});
  const HWND graph = Graph();
  ASSERT_NE(graph, nullptr) << transcript_ << g_boxes;
  Activate(graph);
  Pump();

  const HMENU editor = Open("E&ditor");
  EXPECT_EQ(Text(editor, 8000), "Vie&w");
  EXPECT_EQ(Text(editor, 8005), "&Edit");
  EXPECT_EQ(Text(editor, 8010), "Br&ush");
  EXPECT_FALSE(Grayed(editor, 8000));
  EXPECT_FALSE(Grayed(editor, 8005));
  EXPECT_EQ(GetMenuState(editor, 6100, MF_BYCOMMAND), static_cast<UINT>(-1)) << "the Session's items are gone";
  // View mode: the selection items and the brushing items are grey.
  for (const UINT id : {8020u, 8095u, 8100u, 8105u, 8140u, 8145u, 8150u}) EXPECT_TRUE(Grayed(editor, id)) << id;

  const HMENU edit = Open("&Edit");
  EXPECT_EQ(Text(edit, 4020), "&Copy Graph\tCtrl+C");
  EXPECT_FALSE(Grayed(edit, 4020));
  EXPECT_EQ(Text(edit, 4005), "Can't &Undo");
  for (const UINT id : {4005u, 4010u, 4015u, 4025u, 4030u, 4040u}) EXPECT_TRUE(Grayed(edit, id)) << id;
  EXPECT_EQ(Text(edit, 4015), "&Delete\tDel") << "not the worksheet's Cells items";

  Open("&File");
  EXPECT_EQ(Text(file, 1015), "Sa&ve Graph As...");
  EXPECT_FALSE(Grayed(file, 1015));
  EXPECT_EQ(Text(file, 140), "Open &Graph...");

  const HMENU window = Open("&Window");
  EXPECT_EQ(Text(window, 5050), "Manage &Graphs...");
  EXPECT_EQ(Text(window, 5055), "Close A&ll Graphs");
  EXPECT_EQ(Text(window, 5060), "&Set Graph Size/Location");
  EXPECT_FALSE(Grayed(window, 5055));
  EXPECT_FALSE(Grayed(window, 5060));

  // The Session window back in front: its own Editor popup again.
  Activate(session_);
  EXPECT_EQ(Text(Popup("E&ditor"), 6100), "&Next Command\tF2");
}

TEST_F(GraphWindowMenusTest, TheToolbarAndTheContextMenuOfferTheModes) {
  Run({"SET C1", "1 2 2 3 3 3", "END", "HISTOGRAM C1"});
  const HWND graph = Graph();
  ASSERT_NE(graph, nullptr) << transcript_ << g_boxes;
  Activate(graph);
  Pump();
  mUpdateToolbarButtons();
  const HWND toolbar = mToolbarWindow();
  ASSERT_NE(toolbar, nullptr);
  // The graph group is there (a missing button reads as enabled and unchecked).
  for (const UINT id : {8000u, 8005u, 8010u})
    EXPECT_GE(SendMessageA(toolbar, TB_COMMANDTOINDEX, id, 0), 0) << id;
  for (const UINT id : {8000u, 8005u, 5055u})
    EXPECT_TRUE(SendMessageA(toolbar, TB_ISBUTTONENABLED, id, 0)) << id;
  // A histogram has no points to brush: Brush is grey in the Editor menu, and so
  // is its button.
  EXPECT_FALSE(SendMessageA(toolbar, TB_ISBUTTONENABLED, 8010, 0));
  EXPECT_TRUE(SendMessageA(toolbar, TB_ISBUTTONCHECKED, 8000, 0));

  std::vector<Item> items;
  g_contextItems = &items;
  g_frameProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(frame_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ReadingFrameProc)));
  const HWND container = GetDlgItem(graph, 101);
  ASSERT_NE(container, nullptr);
  SendMessageA(container, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 20));
  SendMessageA(container, WM_RBUTTONUP, 0, MAKELPARAM(20, 20));
  SetWindowLongPtrA(frame_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_frameProc));
  g_contextItems = nullptr;
  Pump();

  std::string shown;
  for (const Item& item : items) shown += item.text + (item.grey ? " (grey)" : "") + (item.checked ? " (checked)" : "") + "\n";
  // The worksheet the graph was made from, then, in view mode with brushing not yet
  // started, the two modes and Copy Graph.
  EXPECT_EQ(shown, "Switch to: Worksheet 1\n-\nView (checked)\nEdit\n-\nCopy Graph\n");
}

// A graph made while the Session window has the focus: the graph window is activated
// with the focus on its container, never on itself, and the toolbar still shows
// the graph group, then and on every later activation.
TEST_F(GraphWindowMenusTest, AGraphMadeFromTheSessionTakesTheToolbarsGraphGroup) {
  mShowToolbar(MTRUE);
  mToolbarCustomize(session_);
  ASSERT_EQ(mToolbarGroupShown(), ToolbarGroup::kSession);
  Run({"SET C1", "1 2 2 3 3 3", "END", "HISTOGRAM C1"});
  const HWND graph = Graph();
  ASSERT_NE(graph, nullptr) << transcript_ << g_boxes;
  ASSERT_EQ(reinterpret_cast<HWND>(SendMessageA(mShell().client, WM_MDIGETACTIVE, 0, 0)), graph);
  EXPECT_EQ(mToolbarGroupShown(), ToolbarGroup::kGraph) << "the new graph is the active window";
  Activate(session_);
  mToolbarCustomize(session_);
  Activate(graph);
  Pump();
  EXPECT_EQ(mToolbarGroupShown(), ToolbarGroup::kGraph);
}

// The toolbar's View and Edit buttons, clicked, set the graph's mode as the Editor
// menu's items do.
TEST_F(GraphWindowMenusTest, TheToolbarsModeButtonsDoWhatTheMenuItemsDo) {
  mShowToolbar(MTRUE);
  Run({"SET C1", "1 2 2 3 3 3", "END", "HISTOGRAM C1"});
  const HWND graph = Graph();
  ASSERT_NE(graph, nullptr) << transcript_ << g_boxes;
  Activate(session_);
  Activate(graph);
  Pump();
  mUpdateToolbarButtons();
  const HWND toolbar = mToolbarWindow();
  ASSERT_NE(toolbar, nullptr);
  // A click on the button as the user makes it: the toolbar sends the command to
  // the frame with its own handle.
  const auto click = [&](UINT command) {
    RECT r{};
    ASSERT_TRUE(SendMessageA(toolbar, TB_GETRECT, command, reinterpret_cast<LPARAM>(&r))) << command;
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageA(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(toolbar, WM_LBUTTONUP, 0, at);
    Pump();
  };
  const auto menu = [&](UINT command) {
    SendMessageA(frame_, WM_COMMAND, command, 0);
    Pump();
  };
  ASSERT_EQ(mGEGetMode(), 0) << "a new graph is in view mode";
  menu(8005);
  EXPECT_EQ(mGEGetMode(), 1) << "Editor > Edit";
  menu(8000);
  EXPECT_EQ(mGEGetMode(), 0) << "Editor > View";
  click(8005);
  EXPECT_EQ(mGEGetMode(), 1) << "the Edit button";
  click(8000);
  EXPECT_EQ(mGEGetMode(), 0) << "the View button";
}

TEST_F(GraphWindowMenusTest, CloseAllGraphsClosesEveryGraphWindow) {
  const HMENU window = Open("&Window");
  EXPECT_TRUE(Grayed(window, 5055)) << "no graph yet";
  Run({"SET C1", "1 2 2 3 3 3", "END", "HISTOGRAM C1", "PLOT C1*C1"});
  ASSERT_NE(Graph(), nullptr) << transcript_ << g_boxes;
  Open("&Window");
  EXPECT_FALSE(Grayed(window, 5055));
  SendMessageA(frame_, WM_COMMAND, 5055, 0);
  Pump();
  EXPECT_EQ(Graph(), nullptr) << g_boxes;
  Open("&Window");
  EXPECT_TRUE(Grayed(window, 5055));
}

using drawtest::BufferRender;
using drawtest::ClientSize;
using drawtest::Differing;
using drawtest::Pixels;
using drawtest::ScreenPixels;

// Window > Cascade resizes every child: the active graph shows its whole drawing at
// the new size at once, and the light grey beside it, with nothing left of the
// smaller drawing it showed before.
TEST_F(GraphWindowMenusTest, AfterCascadeTheActiveGraphShowsItsNewDrawingWhole) {
  Run({"SET C1", "1 2 2 3 3 3", "END", "HISTOGRAM C1"});
  const HWND graph = Graph();
  ASSERT_NE(graph, nullptr) << transcript_ << g_boxes;
  Activate(graph);
  // Smaller than the cascade will make it.
  SetWindowPos(graph, nullptr, 0, 0, 260, 200, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  UpdateWindow(graph);
  const HWND container = GetDlgItem(graph, 101);
  ASSERT_NE(container, nullptr);
  const SIZE before = ClientSize(container);
  SendMessageA(frame_, WM_COMMAND, 5010, 0);
  Pump();
  const SIZE after = ClientSize(container);
  ASSERT_GT(after.cx, before.cx) << "the cascade enlarged the graph";
  EXPECT_EQ(Differing(ScreenPixels(container, after), BufferRender("?Current", after)), 0u)
      << after.cx << " x " << after.cy;
  // Beside the container the window shows light grey only.
  const SIZE client = ClientSize(graph);
  const Pixels window = ScreenPixels(graph, client);
  size_t other = 0;
  for (int y = 0; y < client.cy; ++y)
    for (int x = 0; x < client.cx; ++x)
      if ((x >= after.cx || y >= after.cy) && window[static_cast<size_t>(y) * client.cx + x] != 0xC0C0C0) ++other;
  EXPECT_EQ(other, 0u);
}

// The ink bands left of a graph's frame, from the frame outwards: the columns
// between the frame's top and bottom that hold any drawn pixel, cut where a
// column holds none.
int BandsLeftOfTheFrame(const Pixels& p, SIZE size) {
  const auto ink = [&](int x, int y) { return p[static_cast<size_t>(y) * size.cx + x] != 0xFFFFFF; };
  // The frame's left side: the first column inked over half the height.
  int frame = -1, top = size.cy, bottom = -1;
  for (int x = 0; x < size.cx && frame < 0; ++x) {
    int n = 0;
    for (int y = 0; y < size.cy; ++y) n += ink(x, y);
    if (n > size.cy / 2) frame = x;
  }
  if (frame < 0) return -1;
  for (int y = 0; y < size.cy; ++y)
    if (ink(frame, y)) top = std::min(top, y), bottom = std::max(bottom, y);
  int bands = 0;
  bool inBand = false;
  for (int x = frame - 1; x >= 0; --x) {
    bool inked = false;
    for (int y = top; y <= bottom && !inked; ++y) inked = ink(x, y);
    if (inked && !inBand) ++bands;
    inBand = inked;
  }
  return bands;
}

// The y axis's label stands clear of its tick labels: left of the frame come the
// tick marks, the tick labels and the label, each with blank columns between.
TEST_F(GraphWindowMenusTest, TheYLabelStandsBeyondTheTickLabels) {
  Run({"SET C1", "1 2 2 3 3 3", "END", "HISTOGRAM C1", "SET C12", "1 2 3 4 5", "END", "SET C13", "3 1 2 5 4",
       "END", "PLOT C12*C13"});
  std::vector<HWND> graphs;
  for (HWND child = GetWindow(mShell().client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (mIsGraphWindow(child)) graphs.push_back(child);
  ASSERT_EQ(graphs.size(), 2u) << transcript_ << g_boxes;
  for (HWND graph : graphs) {
    Activate(graph);
    SetWindowPos(graph, nullptr, 0, 0, 600, 450, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    const HWND container = GetDlgItem(graph, 101);
    ASSERT_NE(container, nullptr);
    UpdateWindow(container);
    const SIZE size = ClientSize(container);
    EXPECT_EQ(BandsLeftOfTheFrame(ScreenPixels(container, size), size), 3) << Caption(graph);
  }
}

// File > Open Graph: the graph file chosen in the Open Graph dialog opens in a new
// graph window captioned with the file's name.
TEST_F(GraphWindowMenusTest, OpenGraphOpensTheChosenGraphFile) {
  const std::string file = SavedHistogram("OPENED.QXG");
  ASSERT_FALSE(file.empty()) << transcript_ << g_boxes;
  SendMessageA(frame_, WM_COMMAND, 5055, 0);
  Pump();
  ASSERT_EQ(Graph(), nullptr);

  std::string title;
  dialogtest::Steps driver({[&] {
    HWND open = nullptr;
    for (HWND w = GetTopWindow(nullptr); w && !open; w = GetWindow(w, GW_HWNDNEXT)) {
      char cls[16] = {};
      GetClassNameA(w, cls, sizeof cls);
      DWORD thread = GetWindowThreadProcessId(w, nullptr);
      if (std::string(cls) == "#32770" && IsWindowVisible(w) && thread == GetCurrentThreadId()) open = w;
    }
    if (!open) return false;
    title = Caption(open);
    SendMessageA(open, CDM_SETCONTROLTEXT, GetDlgItem(open, 1152) ? 1152 : 1148,
                 reinterpret_cast<LPARAM>(file.c_str()));
    PostMessageA(open, WM_COMMAND, IDOK, 0);
    return true;
  }});
  SendMessageA(frame_, WM_COMMAND, 140, 0);
  Pump();
  EXPECT_TRUE(driver.done());
  EXPECT_EQ(title, "Open Graph");
  const HWND opened = Graph();
  ASSERT_NE(opened, nullptr) << g_boxes;
  EXPECT_NE(Caption(opened).find("OPENED.QXG"), std::string::npos) << Caption(opened);
  DeleteFileA(file.c_str());
}

// A graph file opened (File > Open Graph ends in the library's mOpenGraphFile)
// shows its drawing at once, as the drawing library renders the graph read, and
// again after Window > Refresh; nothing of the window that lay beneath stays.
TEST_F(GraphWindowMenusTest, AnOpenedGraphIsDrawnAtOnce) {
  const std::string file = SavedHistogram("DRAWN.QXG");
  ASSERT_FALSE(file.empty()) << transcript_ << g_boxes;
  auto* open = mGraphLibraryExportAs<INT4 (*)(MHWND*, const char*)>("mOpenGraphFile");
  ASSERT_NE(open, nullptr);
  // The histogram's window stays open beneath the graph opened.
  MHWND opened = nullptr;
  ASSERT_EQ(open(&opened, file.c_str()), 1) << g_boxes;
  DeleteFileA(file.c_str());
  const HWND graph = static_cast<HWND>(opened);
  ASSERT_TRUE(graph && mIsGraphWindow(graph));
  Pump();
  UpdateWindow(graph);
  const HWND container = GetDlgItem(graph, 101);
  ASSERT_NE(container, nullptr);
  const SIZE size = ClientSize(container);
  ASSERT_GT(size.cx, 0);
  EXPECT_EQ(Differing(ScreenPixels(container, size), BufferRender("?Current", size)), 0u)
      << size.cx << " x " << size.cy;
  Activate(graph);
  SendMessageA(frame_, WM_COMMAND, 5035, 0);  // Window > Refresh
  Pump();
  EXPECT_EQ(Differing(ScreenPixels(container, size), BufferRender("?Current", size)), 0u) << "after Refresh";
}

// A left click posted to a control at a point of its client area, as the mouse gives it.
void Click(HWND control, int x, int y) {
  PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// The visible dialog of this thread that holds control `id` (nullptr when none).
HWND DialogWith(int id) {
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT))
    if (IsWindowVisible(w) && GetDlgItem(w, id) && GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId())
      return w;
  return nullptr;
}

// Window > Manage Graphs opens the library's Manage Graphs dialog, listing the open
// graphs by their captions.
TEST_F(GraphWindowMenusTest, ManageGraphsListsTheOpenGraphs) {
  Run({"SET C1", "1 2 2 3 3 3", "END", "HISTOGRAM C1"});
  ASSERT_NE(Graph(), nullptr) << transcript_ << g_boxes;
  std::string title, listed;
  dialogtest::Steps driver({[&] {
    const HWND manage = DialogWith(8087);
    if (!manage) return false;
    title = Caption(manage);
    char item[300] = {};
    if (SendDlgItemMessageA(manage, 8087, LB_GETCOUNT, 0, 0) == 1)
      SendDlgItemMessageA(manage, 8087, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(item));
    listed = item;
    PostMessageA(manage, WM_COMMAND, IDOK, 0);
    return true;
  }});
  SendMessageA(frame_, WM_COMMAND, 5050, 0);
  Pump();
  EXPECT_TRUE(driver.done());
  EXPECT_EQ(title, "Manage Graphs");
  EXPECT_EQ(listed, "Worksheet 1: HISTOGRAM C1");
}

// Manage Graphs > Rename...: a click on the graph's line and on Rename opens the
// Rename Graph box with the graph's title selected; a new title typed there and
// Enter rename the graph window, and the list shows the new title.
TEST_F(GraphWindowMenusTest, ManageGraphsRenamesTheSelectedGraph) {
  Run({"SET C1", "1 2 2 3 3 3", "END", "HISTOGRAM C1"});
  const HWND graph = Graph();
  ASSERT_NE(graph, nullptr) << transcript_ << g_boxes;
  std::string renameCaption, shownTitle, selection, listed;
  HWND manage = nullptr;
  dialogtest::Steps driver({
      [&] {
        manage = DialogWith(8087);
        if (!manage || !IsWindowEnabled(manage)) return false;
        HWND list = GetDlgItem(manage, 8087);
        RECT item{};
        SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
        Click(list, item.left + 4, (item.top + item.bottom) / 2);
        return true;
      },
      [&] {
        HWND rename = GetDlgItem(manage, 8091);
        if (SendDlgItemMessageA(manage, 8087, LB_GETSELCOUNT, 0, 0) != 1 || !IsWindowEnabled(rename)) return false;
        Click(rename, 5, 5);
        return true;
      },
      [&] {
        HWND box = DialogWith(8061);
        if (!box || box == manage) return false;
        renameCaption = Caption(box);
        HWND edit = GetDlgItem(box, 8061);
        shownTitle = Caption(edit);
        DWORD from = 0, to = 0;
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        selection = std::to_string(from) + ".." + std::to_string(to);
        // Typed over the selected title, then Enter for the default button.
        for (const char c : std::string("Heights")) PostMessageA(edit, WM_CHAR, static_cast<WPARAM>(c), 1);
        PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
        PostMessageA(edit, WM_KEYUP, VK_RETURN, 0xC0000001);
        return true;
      },
      [&] {
        if (DialogWith(8061) || !IsWindowEnabled(manage)) return false;
        char item[300] = {};
        SendDlgItemMessageA(manage, 8087, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(item));
        listed = item;
        PostMessageA(manage, WM_COMMAND, IDOK, 0);
        return true;
      },
  });
  SendMessageA(frame_, WM_COMMAND, 5050, 0);
  Pump();
  EXPECT_TRUE(driver.done());
  EXPECT_EQ(renameCaption, "Rename Graph");
  const std::string before = "Worksheet 1: HISTOGRAM C1";
  EXPECT_EQ(shownTitle, before);
  EXPECT_EQ(selection, "0.." + std::to_string(before.size()));  // the whole title selected
  EXPECT_EQ(Caption(graph), "Heights");
  EXPECT_EQ(listed, "Heights");
}

namespace toomany {

// Whether `upper` stands above `lower` among the top-level windows.
bool Above(HWND upper, HWND lower) {
  for (HWND w = GetWindow(upper, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
    if (w == lower) return true;
  return false;
}

// A left click of the mouse at a point of the screen, as the user makes it.
void ClickOnScreen(POINT at) {
  const LONG width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  INPUT input[3] = {};
  for (INPUT& in : input) {
    in.type = INPUT_MOUSE;
    in.mi.dx = at.x * 65535 / (width - 1);
    in.mi.dy = at.y * 65535 / (height - 1);
  }
  input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  input[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
  input[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
  SendInput(3, input, sizeof(INPUT));
}

// A point of the screen where the window (or a child of it) is what a click
// reaches; false when the window shows nowhere.
bool PointOnWindow(HWND window, POINT& at) {
  RECT r{};
  GetWindowRect(window, &r);
  for (LONG y = r.top + 12; y < r.bottom - 4; y += 16)
    for (LONG x = r.left + 12; x < r.right - 4; x += 16) {
      const HWND hit = WindowFromPoint({x, y});
      if (hit == window || IsChild(window, hit)) {
        at = {x, y};
        return true;
      }
    }
  return false;
}

int GraphWindows(HWND client) {
  int count = 0;
  for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    count += mIsGraphWindow(child) != 0;
  return count;
}

}  // namespace toomany

// With the graph table full (fifteen graphs, the most by default) the next graph
// waits behind the Too Many Graphs box, which the frame owns: a click into any
// window of the program (a graph, the Session window, the toolbar, the toolbar's
// Data window button) activates the frame and leaves the box above it and above the
// window the click brought forward, where the user can still reach it, and so does a
// palette of the frame's that comes up over it; the user closes a graph from the
// box's system menu, and its OK, clicked, lets the waiting graph come.
TEST_F(GraphWindowMenusTest, TheTooManyGraphsBoxStaysAboveTheFrameAfterAClickIntoTheProgram) {
  using namespace toomany;
  mShowToolbar(MTRUE);
  const HWND data = mCreateDataWindowNow();
  ASSERT_TRUE(data);
  std::vector<const char*> lines = {"SET C1", "1 2 2 3 3 3", "END"};
  for (int i = 0; i < 15; ++i) lines.push_back("HISTOGRAM C1");
  Run(lines);
  ASSERT_EQ(GraphWindows(mShell().client), 15) << transcript_ << g_boxes;
  const HWND graph = Graph();
  ASSERT_NE(graph, nullptr);
  // Where each click goes: a point of the window that the click reaches.
  const auto anywhere = [](HWND window) { return [window](POINT& at) { return PointOnWindow(window, at); }; };
  const auto dataButton = [](POINT& at) {
    const HWND toolbar = mToolbarWindow();
    RECT r{};
    if (!SendMessageA(toolbar, TB_GETRECT, 5555, reinterpret_cast<LPARAM>(&r))) return false;
    at = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(toolbar, &at);
    const HWND hit = WindowFromPoint(at);
    return hit == toolbar || IsChild(toolbar, hit);
  };
  // A palette the frame owns, shown over the box once the box is up.
  WNDCLASSA paletteClass{};
  paletteClass.lpfnWndProc = DefWindowProcA;
  paletteClass.hInstance = GetModuleHandleA(nullptr);
  paletteClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  paletteClass.lpszClassName = "QvxTestPalette";
  RegisterClassA(&paletteClass);
  HWND palette = nullptr;
  const struct {
    const char* name;
    std::function<bool(POINT&)> locate;
  } targets[] = {{"the newest graph", anywhere(GetDlgItem(graph, 101))},
                 {"the Session window", anywhere(session_)},
                 {"the toolbar", anywhere(mToolbarWindow())},
                 {"the toolbar's Data window button", dataButton}};
  HWND box = nullptr, owner = nullptr;
  bool aboveBefore = false;
  std::string failures;
  // The box above the frame and on the screen: its middle and its OK button reach it.
  const auto reachable = [&] {
    RECT r{}, ok{};
    GetWindowRect(box, &r);
    GetWindowRect(GetDlgItem(box, IDOK), &ok);
    for (const POINT p : {POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2},
                          POINT{(ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2}}) {
      const HWND shown = WindowFromPoint(p);
      if (shown != box && !IsChild(box, shown)) return false;
    }
    return Above(box, frame_);
  };
  const auto waitReachable = [&](std::string after) {
    return [&, after, waited = 0]() mutable {
      if (!reachable() && ++waited < 125) return false;
      if (!reachable()) failures += "the box is out of reach after " + after + "\n";
      return true;
    };
  };
  std::vector<std::function<bool()>> steps = {[&, waited = 0]() mutable {
    box = FindWindowA("#32770", "Too Many Graphs");
    if ((!box || !IsWindowVisible(box)) && ++waited < 125) return false;
    if (!box) {
      // Whatever dialog the wait shows is still closed by the last step, so that
      // the test ends.
      failures += "no box \"Too Many Graphs\"\n";
      box = GetWindow(frame_, GW_ENABLEDPOPUP);
    }
    owner = GetWindow(box, GW_OWNER);
    aboveBefore = Above(box, frame_);
    return true;
  }};
  // A click into a window of the program: the box active, as the wait shows it,
  // then the click, which activates the frame and leaves the box within reach.
  const auto clickInto = [&](const char* name, std::function<bool(POINT&)> locate) {
    steps.push_back([&, name, locate] {
      SetActiveWindow(box);
      POINT at{};
      if (!locate(at)) {
        failures += std::string(name) + " shows nowhere\n";
        return true;
      }
      ClickOnScreen(at);
      return true;
    });
    steps.push_back([&, name, waited = 0]() mutable {
      // Five seconds at most.
      if (GetActiveWindow() != frame_ && ++waited < 125) return false;
      if (GetActiveWindow() != frame_) {
        char cls[64] = {}, title[64] = {};
        GetClassNameA(GetActiveWindow(), cls, sizeof cls);
        GetWindowTextA(GetActiveWindow(), title, sizeof title);
        failures += std::string("a click into ") + name + " left " + cls + " \"" + title + "\" active\n";
      }
      return true;
    });
    steps.push_back(waitReachable(std::string("a click into ") + name));
  };
  for (const auto& target : targets) clickInto(target.name, target.locate);
  steps.push_back([&] {
    // A palette of the frame's comes up over the box, as the graph editor's do.
    RECT r{};
    GetWindowRect(box, &r);
    palette = CreateWindowExA(WS_EX_TOOLWINDOW, "QvxTestPalette", "Palette", WS_POPUP | WS_CAPTION, r.left - 20,
                              r.top + 10, r.right - r.left + 40, r.bottom - r.top - 20, frame_, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    SetWindowPos(palette, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return true;
  });
  steps.push_back(waitReachable("a palette the frame owns came up over it"));
  clickInto("the newest graph again", anywhere(GetDlgItem(graph, 101)));
  steps.push_back([&] {
    // The user closes the oldest graph from the box's system menu.
    SendMessageA(box, WM_SYSCOMMAND, 8085, 0);
    if (GraphWindows(mShell().client) != 14) failures += "no graph was closed\n";
    return true;
  });
  steps.push_back(waitReachable("a graph was closed"));
  steps.push_back([&] {
    // OK, clicked where the box shows it, lets the waiting graph come.
    RECT ok{};
    GetWindowRect(GetDlgItem(box, IDOK), &ok);
    ClickOnScreen({(ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2});
    return true;
  });
  steps.push_back([&, waited = 0]() mutable {
    if (IsWindow(box) && ++waited < 125) return false;
    if (IsWindow(box)) {
      failures += "a click on OK did not end the wait\n";
      PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
    return true;
  });
  dialogtest::Steps driver(steps);
  transcript_.clear();
  Run({"SET C1", "1 2 2 3 3 3", "END", "HISTOGRAM C1"});
  EXPECT_TRUE(driver.done()) << transcript_ << g_boxes;
  EXPECT_EQ(owner, frame_);
  EXPECT_TRUE(aboveBefore);
  EXPECT_EQ(failures, "");
  EXPECT_FALSE(IsWindow(box));
  EXPECT_EQ(GraphWindows(mShell().client), 15) << transcript_;
  if (palette) DestroyWindow(palette);
  UnregisterClassA("QvxTestPalette", GetModuleHandleA(nullptr));
}

}  // namespace
