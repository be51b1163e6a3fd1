// The commands of graph windows sent as the menus send them, with the windows,
// their order and titles read back after each; the dirty flags; the host's Edit
// and Editor menus and the graph context menu built from them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "GraphCommands.h"
#include "GraphLibraryState.h"
#include "GraphMemoryReport.h"
#include "GraphStreams.h"
#include "GraphTestHost.h"
#include "editor/EditorBook.h"

namespace graph_commands_test {

using namespace graphtest;

// The buffer holds 255 characters, one more than the 254 that the rename test expects of a
// 300-character name, so the cut seen there is not made here.
std::string Caption(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// The graph windows of the MDI client from the top of the order down.
std::vector<HWND> Order(HWND client) {
  std::vector<HWND> windows;
  // GW_CHILD gives the child at the top of the Z order and GW_HWNDNEXT the one below it, so the
  // walk itself yields the order. The filter drops children of the client that are not graph
  // windows.
  for (HWND w = GetWindow(client, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
    if (mIsGraphWindow(w)) windows.push_back(w);
  return windows;
}

// Runs the graph commands with scripted prompts in place of dialogs: a test fills prompts_ with
// the answers it wants, sends a command and reads back the windows, the books and the messages
// that prompts_ recorded.
class GraphCommands : public GraphHost {
 protected:
  void SetUp() override {
    GraphHost::SetUp();
    mSetGraphPrompts(&prompts_);
  }
  void TearDown() override {
    // The library was given the address of a member of this fixture, so it is taken back before
    // the host goes down and the fixture is destroyed.
    mSetGraphPrompts(nullptr);
    GraphHost::TearDown();
  }
  static void Command(HWND graph, UINT id) {
    // SendMessage returns after the command has been handled; the Pump then works off what the
    // command posted, so a test can read the result at once.
    SendMessageA(graph, WM_COMMAND, id, 0);
    Pump();
  }
  // A field of the window's book read with the book switched in.
  template <typename T>
  static T Read(HWND graph, T GEBOOK::*field) {
    // The editor's state shows one book at a time through pgeb, so the book of another graph has
    // to be switched in to be read. A book that is already active is read as it is and left
    // active; switching it out afterwards would change the state under test.
    MHANDLE book = mGraphEntryOf(graph)->hGEBook;
    const bool active = mGetActiveBook() == book;
    if (!active) mGEUseBook(book, 1);
    // Copied while the book is still in, because pgeb goes with the active book.
    T value = mEditorState().pgeb->*field;
    if (!active) mGEUseBook(book, 0);
    return value;
  }
  ScriptedPrompts prompts_;
};

// The cases are one running sequence, not independent ones: each starts from the windows, titles
// and modes the case before it left. The new title given by "rename", for example, is expected in
// every case until "close" removes that window. A case put in the middle must therefore fit what
// follows it.
TEST_F(GraphCommands, EachCommandInTurnWithTheWindowsAfterIt) {
  HWND first = Graph(0.75), second = Graph(1), third = Graph(0.75);
  SetWindowTextA(first, "first");
  SetWindowTextA(second, "second");
  SetWindowTextA(third, "third");
  // A new graph goes on top, so the order is the reverse of creation.
  ASSERT_EQ(Order(client_), (std::vector<HWND>{third, second, first}));
  char folder[MAX_PATH] = {};
  GetTempPathA(sizeof folder, folder);
  const std::string saved = std::string(folder) + "commands_test.qxg";
  // A file left by an earlier run would satisfy the existence check after "save graph as" even if
  // nothing had been written.
  DeleteFileA(saved.c_str());
  prompts_.renameTo = "Renamed graph";
  prompts_.saveName = saved;
  prompts_.saveType = 1;
  // Set by hand so that the 0 expected after "save graph as" is a change made by the save.
  mGraphEntryOf(third)->bDirty = 1;

  struct Case {
    const char* what;
    HWND target;
    UINT command;
    std::vector<HWND> order;              // graph windows afterwards, top first
    std::vector<std::string> titles;      // their captions
    std::function<void()> check;
  } cases[] = {
      {"edit mode", third, kCmdEditMode, {third, second, first}, {"third", "second", "first"},
       [&] { EXPECT_EQ(Read(third, &GEBOOK::nMode), 1); }},
      {"unlock data display", third, kCmdDataLock, {third, second, first}, {"third", "second", "first"},
       [&] { EXPECT_EQ(Read(third, &GEBOOK::bDataUnlocked), 1); }},
      {"lock it again", third, kCmdDataLock, {third, second, first}, {"third", "second", "first"},
       [&] { EXPECT_EQ(Read(third, &GEBOOK::bDataUnlocked), 0); }},
      {"hide the tool palette", third, kCmdToolPalette, {third, second, first}, {"third", "second", "first"},
       [&] { EXPECT_EQ(Read(third, &GEBOOK::bToolPalette), 0); }},
      {"view mode", third, kCmdViewMode, {third, second, first}, {"third", "second", "first"},
       [&] { EXPECT_EQ(Read(third, &GEBOOK::nMode), 0); }},
      {"brush mode of a graph in the back", first, kCmdBrushMode, {third, second, first},
       {"third", "second", "first"}, [&] {
         // The mode belongs to the graph's own book: the command sets 2 in the book of the window
         // at the back, while the front graph keeps the 0 that "view mode" gave it. The expected
         // order shows that the command does not raise its window either.
         EXPECT_EQ(Read(first, &GEBOOK::nMode), 2);
         EXPECT_EQ(Read(third, &GEBOOK::nMode), 0);
       }},
      {"rename", second, kCmdRename, {third, second, first}, {"third", "Renamed graph", "first"}, nullptr},
      {"copy graph", third, kCmdCopyGraph, {third, second, first}, {"third", "Renamed graph", "first"},
       [&] { EXPECT_TRUE(IsClipboardFormatAvailable(mGraphNativeClipFormat())); }},
      {"save graph as", third, kCmdSaveAs, {third, second, first}, {"third", "Renamed graph", "first"}, [&] {
         EXPECT_NE(GetFileAttributesA(saved.c_str()), INVALID_FILE_ATTRIBUTES);
         EXPECT_EQ(mGraphEntryOf(third)->bDirty, 0);
       }},
      {"close", second, kCmdClose, {third, first}, {"third", "first"}, nullptr},
  };
  for (const Case& c : cases) {
    Command(c.target, c.command);
    const std::vector<HWND> order = Order(client_);
    EXPECT_EQ(order, c.order) << c.what;
    std::vector<std::string> titles;
    for (HWND w : order) titles.push_back(Caption(w));
    EXPECT_EQ(titles, c.titles) << c.what;
    // "rename" and "close" have no check of their own, and calling an empty std::function would
    // throw.
    if (c.check) c.check();
  }
  // The whole sequence, the close included, ran without a message to the user.
  EXPECT_TRUE(prompts_.messages.empty());
  EXPECT_EQ(mGraphCommand(third, 9999), 0) << "not a command of graph windows";
}

TEST_F(GraphCommands, RenameKeepsTheCaptionWhenCancelledOrEmpty) {
  HWND graph = Graph(1);
  SetWindowTextA(graph, "kept");
  struct Case {
    bool cancel;
    std::string answer, caption;
  } cases[] = {{true, "x", "kept"}, {false, "", "kept"}, {false, std::string(300, 'n'), std::string(254, 'n')}};
  for (const Case& c : cases) {
    prompts_.cancel = c.cancel;
    prompts_.renameTo = c.answer;
    Command(graph, kCmdRename);
    EXPECT_EQ(Caption(graph), c.caption);
  }
}

TEST(GraphMemoryReport, WritesEveryFigureWhole) {
  // Figures past 32 bits (16 GiB and more) are written whole.
  GraphMemoryFigures f;
  // Cut to 32 bits, 17179869184 (2^34) would be written as 0 and 5000000000 as 705032704, so a
  // figure narrowed on the way to the text fails the comparison.
  f.physicalFree = 17179869184ULL;
  f.physicalTotal = 34359738368ULL;
  f.pageFileFree = 5000000000ULL;
  f.pageFileTotal = 6442450944ULL;
  f.hostFree = 4294967296ULL;
  f.drawAllocated = 123456789;
  f.drawInUse = 98765432;
  f.required = 2097152;
  EXPECT_EQ(mGraphMemoryReportText(f),
            "Physical = 17179869184 / 34359738368\n\nPage file = 5000000000 / 6442450944\n\n"
            "mGetFreeSpace = 4294967296\n\nHoops allocated = 123456789\n\nHoops in use = 98765432\n\n"
            "Required = 2097152");
}

TEST(GraphMemoryReport, RequiredIsTheMegabytesShiftedBy20Bits) {
  GraphLibraryState& state = mGraphLibraryState();
  // The setting is shared by the whole test program, and the placement test with Ctrl expects the
  // default of 2 MB in its report, so the value is put back at the end.
  const float kept = state.minRealMemoryRequired;
  const struct {
    float megabytes;
    uint64_t bytes;
  } cases[] = {{2.0F, 2097152}, {0.5F, 524288}, {64.0F, 67108864}, {0.0F, 0}, {-1.0F, 0}};
  for (const auto& c : cases) {
    state.minRealMemoryRequired = c.megabytes;
    EXPECT_EQ(mGraphMemoryRequiredBytes(), c.bytes) << c.megabytes;
  }
  state.minRealMemoryRequired = kept;
}

TEST_F(GraphCommands, RememberPlacementWithCtrlShowsTheMemoryReportInstead) {
  HWND graph = Graph(0.75);
  INT4 before[4] = {};
  mGetGraphWindowPlacement(&before[0], &before[1], &before[2], &before[3]);
  // Moved to a place of its own first, so that a placement remembered by mistake would differ from
  // the one in `before`.
  MoveWindow(graph, 70, 80, 300, 250, TRUE);
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  const BYTE control = keys[VK_CONTROL];
  // The high bit marks a key as down. SetKeyboardState changes the calling thread's key table, the
  // one GetKeyState reads, so no real key press is needed. The old byte goes back right after the
  // command, or later commands in this thread would still see Ctrl held.
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  Command(graph, kCmdPlacement);
  keys[VK_CONTROL] = control;
  SetKeyboardState(keys);
  INT4 after[4] = {};
  mGetGraphWindowPlacement(&after[0], &after[1], &after[2], &after[3]);
  EXPECT_EQ(std::vector<INT4>(after, after + 4), std::vector<INT4>(before, before + 4));
  ASSERT_EQ(prompts_.messages.size(), 1u);
  const std::string& text = prompts_.messages[0];
  // Searching backwards from position 0 can match nowhere but at the start, so this tests the
  // prefix.
  EXPECT_EQ(text.rfind("Physical = ", 0), 0u) << text;
  // The graph's tree is in the drawing library; the default 2 MB is required.
  int64_t allocated = -1, used = -1;
  // sscanf returns how many numbers it read; 2 means that the second label followed the first
  // figure as well.
  EXPECT_EQ(std::sscanf(text.c_str() + text.find("Hoops allocated = "), "Hoops allocated = %lld\n\nHoops in use = %lld",
                        &allocated, &used),
            2);
  EXPECT_GT(used, 0);
  EXPECT_GE(allocated, used);
  EXPECT_NE(text.find("\n\nRequired = 2097152"), std::string::npos) << text;
}

TEST_F(GraphCommands, RememberedPlacementAndTileAndCascade) {
  HWND first = Graph(0.75), second = Graph(0.75);
  // The frame on both sides and the caption are added so that the client area comes out at 500 x
  // 350. That is the size expected below: the placement keeps the window's outer corner but the
  // size of its client area.
  MoveWindow(first, 30, 40, 500 + 2 * GetSystemMetrics(SM_CXFRAME),
             350 + 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION), TRUE);
  Command(first, kCmdPlacement);
  INT4 x = 0, y = 0, width = 0, height = 0;
  mGetGraphWindowPlacement(&x, &y, &width, &height);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
  EXPECT_EQ(width, 500);
  EXPECT_EQ(height, 350);

  // Tiled and cascaded by the frame: every container keeps the graph's aspect
  // inside its window's client area and shows the graph at its new size.
  for (UINT arrange : {static_cast<UINT>(WM_MDITILE), static_cast<UINT>(WM_MDICASCADE)}) {
    SendMessageA(client_, arrange, 0, 0);
    // The pixels are read from the screen further down, so the redraw has to be finished first.
    mDLUpdateDisplay();
    Pump();
    for (HWND graph : {first, second}) {
      // Cascaded, only the window on top is uncovered.
      if (arrange == WM_MDICASCADE && graph != Order(client_).front()) continue;
      const SIZE outer = ClientSize(graph), inner = ClientSize(Container(graph));
      EXPECT_LE(inner.cx, outer.cx);
      EXPECT_LE(inner.cy, outer.cy);
      EXPECT_TRUE(inner.cx == outer.cx || inner.cy == outer.cy) << "fitted to one side";
      // The allowance is one pixel of rounding plus 0.01: for a container 400 wide it is 0.0025 +
      // 0.01 = 0.0125, which accepts heights from about 295 to 305.
      EXPECT_NEAR(static_cast<double>(inner.cy) / inner.cx, 0.75, 1.0 / inner.cx + 0.01);
      // The reference is the same graph rendered to a buffer at the container's size, so an image
      // merely stretched from the old size would show differing pixels.
      EXPECT_EQ(ScreenPixels(Container(graph)).Differing(BufferRender(Driver(graph).c_str(), inner.cx, inner.cy)), 0);
    }
  }
}

TEST_F(GraphCommands, ClosingAGraphStillBeingBuiltDoesNothing) {
  HWND shown = Graph(1);
  const double width = 1, height = 1;
  INT4 flag = 0;
  HM_CREATE_GRAPH_WINDOW(&width, &height, &flag);
  ASSERT_EQ(flag, 1);
  HWND building = static_cast<HWND>(mGraphWindowState().building);
  // An open build blocks the close of a finished graph too. The same message closes this window at
  // the end of the test, once the build has been cancelled, so it was the build that held it back.
  SendMessageA(shown, WM_CLOSE, 0, 0);
  SendMessageA(building, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(shown));
  EXPECT_TRUE(IsWindow(building));
  HM_CANCEL_GRAPH();
  EXPECT_FALSE(IsWindow(building));
  SendMessageA(shown, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(shown));
}

TEST_F(GraphCommands, AGraphServedToAContainerIsClosedByTheServer) {
  HWND graph = Graph(1);
  // Its address stands in for the sink; the test compares the pointer and never uses what it
  // points to.
  int served = 0;
  EXPECT_EQ(mGraphSetAdviseSink(graph, &served), 1);
  // The sink is kept in the window's own extra bytes at offset 0, so other uses of those bytes
  // must leave that slot alone.
  EXPECT_EQ(GetWindowLongPtrA(graph, 0), reinterpret_cast<LONG_PTR>(&served));
  EXPECT_EQ(mGraphSetAdviseSink(nullptr, &served), 0);
  // Its close goes to the server's frame as command 145; the window stays.
  SendMessageA(graph, WM_SYSCOMMAND, SC_CLOSE, 0);
  MSG posted{};
  // The command is posted, not sent, so it waits in the queue. It is removed here so that the
  // frame does not get to handle it later.
  EXPECT_TRUE(PeekMessageA(&posted, frame_, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(posted.wParam, 145u);
  EXPECT_TRUE(IsWindow(graph));
  // Without a sink the window is an ordinary graph again, and the same system command destroys it.
  mGraphSetAdviseSink(graph, nullptr);
  SendMessageA(graph, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(graph));
}

TEST_F(GraphCommands, DirtyFlagsByPositionAndByWindow) {
  HWND first = Graph(1), second = Graph(1);
  // A new graph starts out dirty, so both flags are cleared to give a known start.
  mGraphEntryOf(first)->bDirty = 0;
  mGraphEntryOf(second)->bDirty = 0;
  EXPECT_EQ(mIsGraphDirty(-1), 0);
  EXPECT_EQ(mSetGraphDirtyHandle(second, 1), 1);
  EXPECT_EQ(mGetCurrentGraphHandle(), second);
  struct Case {
    INT4 position, dirty;
  } cases[] = {{-1, 1}, {0, 0}, {1, 1}, {2, 0}};
  for (const Case& c : cases) EXPECT_EQ(mIsGraphDirty(c.position), c.dirty) << c.position;
  // A project saved with its graphs leaves them all clean.
  EXPECT_EQ(mSetGraphDirtyPos(-1, 0), 1);
  EXPECT_EQ(mIsGraphDirty(-1), 0);
  EXPECT_EQ(mSetGraphDirtyPos(5, 0), 0) << "no graph there";
  EXPECT_EQ(mSetGraphDirtyHandle(frame_, 1), 0);

  // Both bDirty flags are 0 from here on, so the 1 expected below comes from the edit alone.
  EXPECT_EQ(mGraphIsDirty(first), 0);
  MHANDLE book = mGraphEntryOf(first)->hGEBook;
  mGEUseBook(book, 1);
  // Marks the active book, hence the switch in and out around it; the second graph has to stay
  // clean.
  mGESetEdited(1);
  mGEUseBook(book, 0);
  EXPECT_EQ(mGraphIsDirty(first), 1);
  EXPECT_EQ(mGraphIsDirty(second), 0);
  // A window that is not a graph counts as clean.
  EXPECT_EQ(mGraphIsDirty(frame_), 0);
}

// The host's menu bar: an "E&ditor" and an "&Edit" popup with the graph items.
HMENU HostMenuBar() {
  HMENU bar = CreateMenu(), editor = CreatePopupMenu(), edit = CreatePopupMenu();
  // Several texts are deliberately unlike what the context menu test expects: "&Duplicate\tF3"
  // here against "Duplicate" there, "lock" against "Unlock Data Display", and "item" in the Edit
  // popup against "Delete" or "Cut". The menu has to drop the mnemonic and the shortcut and word
  // the rest itself.
  const std::pair<UINT, const char*> editorItems[] = {
      {kCmdViewMode, "Vie&w"},          {kCmdEditMode, "&Edit"},           {kCmdBrushMode, "Br&ush"},
      {kCmdDuplicate, "&Duplicate\tF3"}, {kCmdToFront, "&Bring to Front"},  {kCmdToBack, "Send to Ba&ck"},
      {kCmdAlign, "Alig&n..."},         {kCmdToolPalette, "palette"},      {kCmdAttrPalette, "palette"},
      {kCmdRetainTool, "retain"},       {kCmdDataLock, "lock"},            {kCmdBrushPalette, "palette"},
      {kCmdBrushIDVars, "ids"},         {kCmdBrushColor, "colour"},        {kCmdIndicator, "indicator"}};
  for (const auto& [id, text] : editorItems) AppendMenuA(editor, MF_STRING, id, text);
  for (UINT id : {kCmdUndo, kCmdClear, kCmdDelete, kCmdCopy, kCmdCut, kCmdPaste, kCmdPasteReplace, kCmdSelectAll})
    AppendMenuA(edit, MF_STRING, id, "item");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "&Edit");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(editor), "E&ditor");
  return bar;
}

// Writes a menu as one string per item so that a whole menu can be compared at once. GetMenuString
// returns "&" and tabs as they are stored, so a mnemonic left in an item would show up in the
// comparison.
std::vector<std::string> Items(HMENU menu) {
  std::vector<std::string> items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[128] = {};
    GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    // A separator has no text or state worth noting, so it becomes "-" before the suffixes are
    // considered. Items are addressed by position because separators have no command id to find
    // them by.
    if (state & MF_SEPARATOR) {
      items.push_back("-");
      continue;
    }
    std::string item = text;
    if (state & MF_GRAYED) item += " (grey)";
    if (state & MF_CHECKED) item += " (checked)";
    items.push_back(item);
  }
  return items;
}

TEST_F(GraphCommands, TheContextMenuFollowsTheMode) {
  HMENU bar = HostMenuBar();
  SetMenu(frame_, bar);
  HWND graph = Graph(1);
  SendMessageA(client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(graph), 0);
  Pump();
  // The lines below write through pgeb and mGESetMode, which act on the active book, so the test
  // stops here if that is not this graph's.
  ASSERT_EQ(mGetActiveBook(), mGraphEntryOf(graph)->hGEBook);
  mEditorState().pgeb->bEditable = 1;
  // Nothing on the clipboard to paste.
  ASSERT_TRUE(OpenClipboard(nullptr));
  // The clipboard outlives a test, and the "copy graph" case above puts a graph on it; Paste is
  // expected grey below.
  EmptyClipboard();
  CloseClipboard();

  HMENU view = mGraphBuildContextMenu(graph);
  EXPECT_EQ(Items(view), (std::vector<std::string>{"View (checked)", "Edit", "-", "Copy Graph"}));
  DestroyMenu(view);

  mGESetMode(1);
  HMENU edit = mGraphBuildContextMenu(graph);
  // With nothing selected, nothing to undo and an empty clipboard the editing items are still
  // listed, but grey. The data display is locked, so the last item offers to unlock it.
  EXPECT_EQ(Items(edit), (std::vector<std::string>{"View", "Edit (checked)", "-", "Copy Graph", "-",
                                                   "Can't Undo (grey)", "-", "Delete (grey)", "Copy (grey)",
                                                   "Cut (grey)", "Paste (grey)", "Duplicate (grey)", "-",
                                                   "Bring to Front (grey)", "Send to Back (grey)", "Align... (grey)",
                                                   "-", "Unlock Data Display"}));
  DestroyMenu(edit);
  // The bar is taken off the frame before it is destroyed, since a window destroys the menu it
  // still carries. Destroying the bar takes its two popups with it.
  SetMenu(frame_, nullptr);
  DestroyMenu(bar);
}

TEST_F(GraphCommands, TheSystemMenuBoxOffersTheGraphsFileCommands) {
  HMENU popup = mGraphBuildSystemBoxMenu();
  EXPECT_EQ(Items(popup), (std::vector<std::string>{"Save Graph As...", "-", "Print Graph...", "-", "Close Graph",
                                                    "Rename Graph..."}));
  // Zeros stand at the places of the separators and are skipped, which keeps the index equal to
  // the position in the menu.
  const UINT ids[] = {kCmdSaveAs, 0, kCmdPrint, 0, kCmdClose, kCmdRename};
  for (int i = 0; i < 6; ++i) {
    if (ids[i] != 0) {
      EXPECT_EQ(GetMenuItemID(popup, i), ids[i]) << i;
    }
  }
  DestroyMenu(popup);
  // Elsewhere in the frame, or on a window in the back, the press is consumed.
  HWND back = Graph(1), front = Graph(1);
  SendMessageA(client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(front), 0);
  Pump();
  // The two presses each miss one condition: the first is on the front window but on its border,
  // the second on the system menu box but of the window at the back. The result 1 tells that the
  // message was handled.
  EXPECT_EQ(SendMessageA(front, WM_NCRBUTTONUP, HTBORDER, 0), 1);
  EXPECT_EQ(SendMessageA(back, WM_NCRBUTTONUP, HTSYSMENU, 0), 1);
}

}  // namespace graph_commands_test
