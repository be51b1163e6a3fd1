// The editor's tool and attribute palettes driven by real mouse messages at
// computed points, through a message loop that gives the palettes their messages
// first (as the hosts' loops do): buttons choose tools, presses on cells open
// popups whose items are chosen from inside the menu's own loop by keys.
#include <windows.h>
#include <commdlg.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "GraphCommands.h"
#include "GraphLibraryState.h"
#include "GraphPalette.h"
#include "GraphPreferences.h"
#include "GraphTestHost.h"
#include "editor/EditorAttributes.h"
#include "editor/EditorBook.h"
#include "editor/EditorPalettes.h"
#include "editor/EditorSelection.h"
#include "editor/EditorTools.h"
#include "qvxdraw.h"
#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"

namespace editor_palettes_test {

using namespace graphtest;

// The hosts' loop: the palettes first, then translation and dispatch.
void PalettePump() {
  MSG msg;
  for (int round = 0; round < 3; ++round) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (mGEIsPaletteMessage(&msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(10);
  }
}

// Answers the popup menu that opens next from inside its loop: `downs` presses of
// the down arrow (the first selects the first item) and Enter, or Escape when
// `downs` is negative. `seen` tells whether a menu opened at all.
class MenuScript {
 public:
  explicit MenuScript(int downs) : downs_(downs) {
    current() = this;
    timer_ = SetTimer(nullptr, 0, 20, &Tick);
  }
  ~MenuScript() {
    KillTimer(nullptr, timer_);
    current() = nullptr;
  }
  MenuScript(const MenuScript&) = delete;
  MenuScript& operator=(const MenuScript&) = delete;
  bool seen = false;
  // A dialog the chosen item opens, answered once from inside its loop.
  std::string dialogTitle;
  std::function<void(HWND)> answer;
  bool answered = false;

 private:
  static MenuScript*& current() {
    static MenuScript* script = nullptr;
    return script;
  }
  static BOOL CALLBACK FindMenu(HWND window, LPARAM found) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::string(name) == "#32768" && IsWindowVisible(window)) {
      *reinterpret_cast<HWND*>(found) = window;
      return FALSE;
    }
    return TRUE;
  }
  static BOOL CALLBACK FindDialog(HWND window, LPARAM script) {
    MenuScript* s = reinterpret_cast<MenuScript*>(script);
    char caption[64] = {};
    GetWindowTextA(window, caption, sizeof caption);
    if (IsWindowVisible(window) && IsWindowEnabled(window) && s->dialogTitle == caption) {
      s->answered = true;
      s->answer(window);
      return FALSE;
    }
    return TRUE;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    MenuScript* s = current();
    if (s && s->seen && s->answer && !s->answered)
      EnumThreadWindows(GetCurrentThreadId(), &FindDialog, reinterpret_cast<LPARAM>(s));
    HWND menu = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindMenu, reinterpret_cast<LPARAM>(&menu));
    if (!s || !menu || s->seen) return;
    s->seen = true;
    if (s->downs_ < 0) {
      PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
      return;
    }
    for (int i = 0; i < s->downs_; ++i) PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
  }
  int downs_;
  UINT_PTR timer_ = 0;
};

// The colour chooser answered by the test: it may change the custom colours and
// confirm a colour, or cancel.
struct ColorPrompts : ScriptedPrompts {
  bool confirm = true;
  COLORREF result = 0;
  int changeSlot = -1;
  COLORREF changeTo = 0;
  int asked = 0;
  bool chooseColor(tagCHOOSECOLORA& record) override {
    ++asked;
    if (changeSlot >= 0) record.lpCustColors[changeSlot] = changeTo;
    record.rgbResult = result;
    return confirm;
  }
};

class EditorPalettes : public BlankGraph {
 protected:
  void SetUp() override {
    BlankGraph::SetUp();
    PalettePump();
    tools_ = mGEToolPaletteWindow();
    attributes_ = mGEAttributePaletteWindow();
    ASSERT_NE(tools_, nullptr);
    ASSERT_NE(attributes_, nullptr);
  }
  // A press and release on the palette's child under the client point.
  void ClickChild(HWND palette, int x, int y) {
    HWND child = ChildWindowFromPointEx(palette, POINT{x, y}, CWP_SKIPINVISIBLE);
    ASSERT_NE(child, nullptr) << x << "," << y << " is outside the palette";
    ASSERT_NE(child, palette) << "no button at " << x << "," << y;
    POINT local{x, y};
    MapWindowPoints(palette, child, &local, 1);
    PostMessageA(child, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(local.x, local.y));
    PostMessageA(child, WM_LBUTTONUP, 0, MAKELPARAM(local.x, local.y));
    PalettePump();
  }
  // A press on the attribute palette's body at a client point, answered by the menu script.
  bool PressCell(int x, int y, int downs, const char* dialog = nullptr, std::function<void(HWND)> answer = {}) {
    MenuScript menu(downs);
    if (dialog) {
      menu.dialogTitle = dialog;
      menu.answer = std::move(answer);
    }
    PostMessageA(attributes_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PalettePump();
    PostMessageA(attributes_, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    PalettePump();
    return menu.seen;
  }
  // The attributes of the first selected object.
  LINEATTR SelectedLine() {
    LINEATTR line{};
    mDLOpenSegmentByKey(Book().pSel[0].kOwner);
    mGEReadLineAttr(0, &line);
    mDLCloseSegment();
    return line;
  }
  FILLATTR SelectedFill() {
    FILLATTR fill{};
    mDLOpenSegmentByKey(Book().pSel[0].kOwner);
    mGEReadFillAttr(&fill);
    mDLCloseSegment();
    return fill;
  }
  static std::vector<bool> Groups() {
    std::vector<bool> g;
    for (INT2 group = 0; group < 5; ++group) g.push_back(mGEAttributeGroupEnabled(group));
    return g;
  }
  HWND tools_ = nullptr, attributes_ = nullptr;
};

TEST_F(EditorPalettes, BothPalettesShowInEditModeAtTheirPlacesAndSizes) {
  EXPECT_TRUE(IsWindowVisible(tools_));
  EXPECT_TRUE(IsWindowVisible(attributes_));
  const int bx = GetSystemMetrics(SM_CXBORDER), by = GetSystemMetrics(SM_CYBORDER);
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  RECT r{};
  GetWindowRect(tools_, &r);
  EXPECT_EQ(r.right - r.left, 2 * bx + 59);
  EXPECT_EQ(r.bottom - r.top, caption / 3 + by + 116);
  EXPECT_EQ(r.left, mGraphPreferenceState().live.XToolPalette);
  EXPECT_EQ(r.top, mGraphPreferenceState().live.YToolPalette);
  GetWindowRect(attributes_, &r);
  EXPECT_EQ(r.right - r.left, 2 * bx + 54);
  EXPECT_EQ(r.bottom - r.top, caption / 3 + 3 * by + 281);
  EXPECT_EQ(r.left, mGraphPreferenceState().live.XAttributePalette);
  EXPECT_EQ(r.top, mGraphPreferenceState().live.YAttributePalette);
  char title[64] = {};
  GetWindowTextA(tools_, title, sizeof title);
  EXPECT_STREQ(title, "Tool Palette");
  GetWindowTextA(attributes_, title, sizeof title);
  EXPECT_STREQ(title, "Attribute Palette");
  EXPECT_TRUE(mGEPaletteHookInstalled());
  EXPECT_EQ(mGEIsToolPaletteVisible(), 1);
  EXPECT_EQ(mGEIsAttributePaletteVisible(), 1);

  // View mode hides both; edit mode shows them again.
  SendMessageA(graph_, WM_COMMAND, kCmdViewMode, 0);
  EXPECT_FALSE(IsWindowVisible(tools_));
  EXPECT_FALSE(IsWindowVisible(attributes_));
  SendMessageA(graph_, WM_COMMAND, kCmdEditMode, 0);
  EXPECT_TRUE(IsWindowVisible(tools_));
  EXPECT_TRUE(IsWindowVisible(attributes_));
}

TEST_F(EditorPalettes, EachButtonChoosesItsToolAndEnablesTheToolsAttributeGroups) {
  const int top = mGEStripHeight() + 5;
  struct Case {
    INT2 tool;
    int x, y;                 // the button's centre (client pixels): column x + 13, row top + 13
    std::vector<bool> groups;  // text, marker, line, fill, edge
  } cases[] = {
      {kToolText, 30 + 13, top + 13, {true, false, false, false, false}},
      {kToolRectangle, 3 + 13, top + 27 + 13, {false, false, false, true, true}},
      {kToolEllipse, 30 + 13, top + 27 + 13, {false, false, false, true, true}},
      {kToolLine, 3 + 13, top + 54 + 13, {false, false, true, false, false}},
      {kToolMarker, 30 + 13, top + 54 + 13, {false, true, false, false, false}},
      {kToolPolyline, 3 + 13, top + 81 + 13, {false, false, true, false, false}},
      {kToolPolygon, 30 + 13, top + 81 + 13, {false, false, false, true, true}},
      {kToolArrow, 3 + 13, top + 13, {false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    ClickChild(tools_, c.x, c.y);
    EXPECT_EQ(GetDlgCtrlID(ChildWindowFromPoint(tools_, POINT{c.x, c.y})), c.tool) << "the button id is the tool";
    EXPECT_EQ(Book().nTool, c.tool);
    EXPECT_EQ(mGEGetMode(), 1);
    EXPECT_EQ(mGECurrentPaletteTool(), c.tool) << "the button stays down after the release";
    EXPECT_EQ(Groups(), c.groups);
  }
}

TEST_F(EditorPalettes, SettingTheToolRedrawsTheButtonsWithoutChoosingForTheGraph) {
  mGEChooseTool(kToolArrow);
  mSetTool(kToolEllipse);
  PalettePump();
  EXPECT_EQ(mGECurrentPaletteTool(), kToolEllipse);
  EXPECT_EQ(Book().nTool, kToolArrow) << "the callers set the book's tool";
  // Drawing with a tool goes back to the arrow on the palette too.
  ClickChild(tools_, 3 + 13, mGEStripHeight() + 5 + 54 + 13);  // the line tool
  ASSERT_EQ(Book().nTool, kToolLine);
  Drag(100, 150, 300, 75);
  EXPECT_EQ(Book().nTool, kToolArrow);
  EXPECT_EQ(mGECurrentPaletteTool(), kToolArrow);
  EXPECT_EQ(Groups(), (std::vector<bool>{false, false, true, false, false})) << "the new line is selected";
}

TEST_F(EditorPalettes, TheCloseBoxHidesAPaletteAndTheMenuCommandBringsItBack) {
  for (HWND palette : {tools_, attributes_}) {
    const bool tool = palette == tools_;
    SCOPED_TRACE(tool ? "tool palette" : "attribute palette");
    ClickChild(palette, 5, 1);  // the close box: 12 pixels wide at the strip's left
    EXPECT_FALSE(IsWindowVisible(palette));
    EXPECT_EQ(tool ? Book().bToolPalette : Book().bAttrPalette, 0);
    SendMessageA(graph_, WM_COMMAND, tool ? kCmdToolPalette : kCmdAttrPalette, 0);
    EXPECT_TRUE(IsWindowVisible(palette));
    EXPECT_EQ(tool ? Book().bToolPalette : Book().bAttrPalette, 1);
    SendMessageA(graph_, WM_COMMAND, tool ? kCmdToolPalette : kCmdAttrPalette, 0);
    EXPECT_FALSE(IsWindowVisible(palette));
    SendMessageA(graph_, WM_COMMAND, tool ? kCmdToolPalette : kCmdAttrPalette, 0);
  }
}

TEST_F(EditorPalettes, TheHookTurnsStripPressesIntoCaptionDragsAndCellPressesIntoPopupRequests) {
  const int strip = mGEStripHeight();
  mGEChooseTool(kToolLine);  // the line group only
  mGENotePopupClosed(-1, 0);
  struct Case {
    const char* what;
    bool attributePalette;
    int x, y;
    UINT want;  // 0: passes unchanged
    WPARAM wparam;
  } cases[] = {
      {"strip right of the close box", false, 30, 1, WM_NCLBUTTONDOWN, HTCAPTION},
      {"last row of the strip", true, 12, strip - 1, WM_NCLBUTTONDOWN, HTCAPTION},
      {"below the strip, between buttons", false, 30, strip, 0, 0},
      {"line type cell", true, 33, 83, WM_USER + 4, 3},
      {"arrow cell's last pixel", true, 51, 161, WM_USER + 3, 6},
      {"right of the cells", true, 52, 90, 0, 0},
      {"gap between the line cells and the fill cells", true, 40, 163, 0, 0},
      {"grayed text cell", true, 40, 20, 0, 0},
      {"grayed marker size cell", true, 40, 270, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MSG in{c.attributePalette ? attributes_ : tools_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y),
           GetTickCount(), {}};
    MSG out{};
    const bool rewritten = mGERewritePaletteMessage(in, out);
    EXPECT_EQ(rewritten, c.want != 0);
    if (!rewritten) continue;
    EXPECT_EQ(out.message, c.want);
    EXPECT_EQ(out.wParam, c.wparam);
    if (c.want == WM_NCLBUTTONDOWN) {
      POINT screen{c.x, c.y};
      ClientToScreen(in.hwnd, &screen);
      EXPECT_EQ(out.lParam, MAKELPARAM(screen.x, screen.y)) << "the caption press is in screen coordinates";
    }
  }
  // Presses on other windows, and other messages, pass.
  MSG other{graph_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 1), GetTickCount(), {}}, out{};
  EXPECT_FALSE(mGERewritePaletteMessage(other, out));
  MSG move{tools_, WM_MOUSEMOVE, 0, MAKELPARAM(30, 1), GetTickCount(), {}};
  EXPECT_FALSE(mGERewritePaletteMessage(move, out));
}

TEST_F(EditorPalettes, ThePressThatDismissedACellsPopupDoesNotReopenIt) {
  mGEChooseTool(kToolLine);
  const DWORD closed = 100000;
  mGENotePopupClosed(4, closed);  // the line colour cell's popup closed at that tick
  struct Case {
    int cell_y;
    DWORD time;
    bool opens;
  } cases[] = {
      {105, closed - 5, false},  // the press came before the close: it closed the popup
      {105, closed, false},      // at the same tick
      {105, closed + 1, true},   // a later press opens it again
      {85, closed - 5, true},    // another cell is not affected
  };
  for (const Case& c : cases) {
    MSG in{attributes_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, c.cell_y), c.time, {}}, out{};
    EXPECT_EQ(mGERewritePaletteMessage(in, out), c.opens) << c.cell_y << " at " << c.time;
  }
  mGENotePopupClosed(-1, 0);
}

TEST_F(EditorPalettes, ALineTypeChosenInThePopupChangesTheSelectedLine) {
  mGEChooseTool(kToolLine);
  Drag(100, 150, 300, 75);
  ASSERT_EQ(Book().nSelCt, 1);
  ASSERT_EQ(SelectedLine().nPattern, 1) << "the line tool draws \"---\"";
  // Cell 3 (line type), items 80..87: three downs reach id 82, pattern 2 "- -".
  EXPECT_TRUE(PressCell(42, 92, 3));
  EXPECT_EQ(mGEPaletteAttributeClass(), kClassLine);
  EXPECT_EQ(SelectedLine().nPattern, 2);
  EXPECT_EQ(Book().lineDefaults.nPattern, 1) << "the tool's default is not touched";
  // Line size, items 60..65: two downs reach id 61, weight 2.
  EXPECT_TRUE(PressCell(42, 130, 2));
  EXPECT_FLOAT_EQ(SelectedLine().fWeight, 2.0F);
  // Arrows, items 76, 70, 71, 72, 73, 74, 75: three downs reach 71, backward (2).
  EXPECT_TRUE(PressCell(42, 150, 3));
  EXPECT_EQ(SelectedLine().nArrowDir, 2);
  // Escape closes a popup without a change.
  EXPECT_TRUE(PressCell(42, 92, -1));
  EXPECT_EQ(SelectedLine().nPattern, 2);
}

TEST_F(EditorPalettes, WithOnlyFillsSelectedTheLineCellsActOnTheEdgesAndTheArrowCellIsGray) {
  mGEChooseTool(kToolRectangle);
  Drag(100, 75, 300, 225);
  ASSERT_EQ(Book().nSelCt, 1);
  EXPECT_EQ(Groups(), (std::vector<bool>{false, false, false, true, true}));
  EXPECT_FALSE(PressCell(42, 150, 2)) << "the arrow cell is gray: no popup";
  // Line colour (cell 4): the colour popup's first column holds 20..23 then
  // 36..39; two downs reach id 21, black (1).
  EXPECT_TRUE(PressCell(42, 110, 2));
  EXPECT_EQ(mGEPaletteAttributeClass(), kClassFillEdge);
  FILLATTR fill = SelectedFill();
  EXPECT_EQ(fill.edge.nColor, 1);
  // Fill colour (cell 8): five downs reach id 36, custom colour 16.
  EXPECT_TRUE(PressCell(42, 200, 5));
  EXPECT_EQ(mGEPaletteAttributeClass(), kClassFace);
  fill = SelectedFill();
  EXPECT_EQ(fill.nFaceColor, 16);
}

TEST_F(EditorPalettes, WithoutASelectionALineTypeChangesOnlyTheLineToolsDefault) {
  mGEChooseTool(kToolLine);
  ASSERT_EQ(Book().nSelCt, 0);
  const FILLATTR fillBefore = Book().fillDefaults;
  EXPECT_TRUE(PressCell(42, 92, 4));  // id 83: pattern 3 "..."
  EXPECT_EQ(Book().lineDefaults.nPattern, 3);
  EXPECT_EQ(Book().fillDefaults.edge.nPattern, fillBefore.edge.nPattern);
  EXPECT_EQ(Book().nSelCt, 0);
}

TEST_F(EditorPalettes, ACustomColourEqualToACustomEntryIsAppliedAndOtherChoicesOnlyStoreTheColours) {
  ColorPrompts colours;
  mSetGraphPrompts(&colours);
  mGEChooseTool(kToolRectangle);
  Drag(100, 75, 300, 225);
  ASSERT_EQ(Book().nSelCt, 1);
  const INT2 faceBefore = SelectedFill().nFaceColor;
  GEColorTable& table = mEditorState().colors;
  const COLORREF teal = RGB(10, 128, 200);
  // The colour popup's "Custom:" entry is its 33rd item.
  struct Case {
    const char* what;
    bool confirm;
    COLORREF result;
    INT2 face;            // the fill's face colour afterwards (-1: unchanged)
    COLORREF slot5;       // custom colour 5 afterwards
  } cases[] = {
      {"cancelled: the chooser's change is undone", false, teal, -1, table.custom[5]},
      {"a colour that is no custom entry: only the colours change", true, RGB(1, 2, 3), -1, teal},
      {"the new custom entry: applied as colour 21", true, teal, 21, teal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    colours.confirm = c.confirm;
    colours.result = c.result;
    colours.changeSlot = 5;
    colours.changeTo = teal;
    const int asked = colours.asked;
    EXPECT_TRUE(PressCell(42, 200, 33));
    EXPECT_EQ(colours.asked, asked + 1);
    EXPECT_EQ(table.custom[5], c.slot5);
    EXPECT_EQ(SelectedFill().nFaceColor, c.face < 0 ? faceBefore : c.face);
    EXPECT_TRUE(IsWindowEnabled(graph_)) << "the thread's windows are enabled again";
  }
  // The table's entry 21 is the stored value as a triple (each byte / 255).
  EXPECT_NEAR(table.rgb[21][0], 10 / 255.0, 1e-6);
  EXPECT_NEAR(table.rgb[21][1], 128 / 255.0, 1e-6);
  EXPECT_NEAR(table.rgb[21][2], 200 / 255.0, 1e-6);
  mSetGraphPrompts(&prompts_);
}

TEST_F(EditorPalettes, CommittingWithTheLayoutRequestStoresThePalettesPlaces) {
  GraphPreferenceState& prefs = mGraphPreferenceState();
  const GRAPHPREFS saved = prefs.live;
  // A palette moved as a drag by its strip moves it.
  SetWindowPos(tools_, nullptr, 123, 77, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ClickChild(attributes_, 5, 1);  // closed
  prefs.paletteLayoutRequest = true;
  prefs.working = prefs.live;
  EXPECT_EQ(mDLLGraphEdDriverProc(2, 0, nullptr), 1);
  EXPECT_EQ(prefs.live.XToolPalette, 123);
  EXPECT_EQ(prefs.live.YToolPalette, 77);
  EXPECT_EQ(prefs.live.ToolPaletteVisible, 1);
  EXPECT_EQ(prefs.live.AttributePaletteVisible, 0);
  EXPECT_EQ(prefs.live.XAttributePalette, saved.XAttributePalette) << "its place did not change";
  // Without the request a commit leaves the places alone.
  prefs.paletteLayoutRequest = false;
  SetWindowPos(tools_, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  prefs.working = prefs.live;
  mDLLGraphEdDriverProc(2, 0, nullptr);
  EXPECT_EQ(prefs.live.XToolPalette, 123);
  prefs.live = saved;
  prefs.working = saved;
  mGraphApplyPreferences();
  SetWindowPos(tools_, nullptr, saved.XToolPalette, saved.YToolPalette, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageA(graph_, WM_COMMAND, kCmdAttrPalette, 0);
}

// Ends a caption drag from inside the system's move loop: the pointer goes to the
// end point, moves there and is released.
struct DragEnd {
  static POINT& end() {
    static POINT point{};
    return point;
  }
  static HWND& target() {
    static HWND window = nullptr;
    return window;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    SetCursorPos(end().x, end().y);
    POINT local = end();
    ScreenToClient(target(), &local);
    PostMessageA(target(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(local.x, local.y));
    PostMessageA(target(), WM_LBUTTONUP, 0, MAKELPARAM(local.x, local.y));
  }
};

TEST_F(EditorPalettes, DraggingAPaletteByItsStripMovesItAndTheLayoutStoresThePlace) {
  GraphPreferenceState& prefs = mGraphPreferenceState();
  const GRAPHPREFS saved = prefs.live;
  RECT before{};
  GetWindowRect(tools_, &before);
  POINT start{30, 2};
  ClientToScreen(tools_, &start);
  SetCursorPos(start.x, start.y);
  DragEnd::end() = POINT{start.x - 40, start.y + 25};
  DragEnd::target() = tools_;
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, &DragEnd::Tick);
  PostMessageA(tools_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 2));
  PalettePump();
  KillTimer(nullptr, timer);
  RECT after{};
  GetWindowRect(tools_, &after);
  EXPECT_EQ(after.left, before.left - 40);
  EXPECT_EQ(after.top, before.top + 25);
  prefs.paletteLayoutRequest = true;
  prefs.working = prefs.live;
  mDLLGraphEdDriverProc(2, 0, nullptr);
  EXPECT_EQ(prefs.live.XToolPalette, before.left - 40);
  EXPECT_EQ(prefs.live.YToolPalette, before.top + 25);
  prefs.paletteLayoutRequest = false;
  prefs.live = saved;
  prefs.working = saved;
  mGraphApplyPreferences();
  SetWindowPos(tools_, nullptr, before.left, before.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetActiveWindow(static_cast<HWND>(mGraphLibraryState().host.hWndFrame));
}

TEST_F(EditorPalettes, ActivatingAGraphInViewModeHidesThePalettesAndTheEditedGraphBringsThemBack) {
  const double width = 1, height = 0.75;
  INT4 flag = 0;
  HM_CREATE_GRAPH_WINDOW(&width, &height, &flag);
  HWND second = static_cast<HWND>(mGraphWindowState().building);
  HM_DONE_CREATING_GRAPH();
  HM_SHOW_GRAPH_WINDOW();
  Pump();
  SendMessageA(client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(second), 0);
  Pump();
  EXPECT_EQ(mGEGetMode(), 0) << "the new graph is in view mode";
  EXPECT_FALSE(IsWindowVisible(tools_));
  EXPECT_FALSE(IsWindowVisible(attributes_));
  SendMessageA(client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(graph_), 0);
  Pump();
  EXPECT_EQ(mGEGetMode(), 1);
  EXPECT_TRUE(IsWindowVisible(tools_));
  EXPECT_TRUE(IsWindowVisible(attributes_));
  // The edited graph's book remembers a closed palette.
  SendMessageA(graph_, WM_COMMAND, kCmdAttrPalette, 0);
  SendMessageA(client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(second), 0);
  SendMessageA(client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(graph_), 0);
  Pump();
  EXPECT_TRUE(IsWindowVisible(tools_));
  EXPECT_FALSE(IsWindowVisible(attributes_));
  SendMessageA(graph_, WM_COMMAND, kCmdAttrPalette, 0);
}

TEST_F(EditorPalettes, AnOtherSizeComesFromTheSizeDialogWithinItsLimits) {
  mGEChooseTool(kToolLine);
  Drag(100, 150, 300, 75);
  ASSERT_EQ(Book().nSelCt, 1);
  // Line size "Other..." is the sixth item (65); the dialog allows 1.0 to 3000.0.
  struct Case {
    const char* typed;
    float weight;  // afterwards
  } cases[] = {{"7.5", 7.5F}, {"3000", 3000.0F}, {"1", 1.0F}};
  for (const Case& c : cases) {
    EXPECT_TRUE(PressCell(42, 130, 6, "Line and Edge Size", [&](HWND d) {
      SetDlgItemTextA(d, 8061, c.typed);
      PostMessageA(d, WM_COMMAND, IDOK, 0);
    }));
    EXPECT_FLOAT_EQ(SelectedLine().fWeight, c.weight) << c.typed;
  }
  // Out of limits: the dialog says so and stays; cancelled, nothing changes.
  prompts_.messages.clear();
  EXPECT_TRUE(PressCell(42, 130, 6, "Line and Edge Size", [](HWND d) {
    SetDlgItemTextA(d, 8061, "3001");
    SendMessageA(d, WM_COMMAND, IDOK, 0);
    PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
  }));
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_EQ(prompts_.messages[0], "Invalid size -- limits are: 1.0 to 3000.0.");
  EXPECT_FLOAT_EQ(SelectedLine().fWeight, 1.0F);
}

// The pixels of a rectangle of a window as it shows, row by row.
std::vector<COLORREF> PaletteShownPixels(HWND window, const RECT& r) {
  std::vector<COLORREF> pixels;
  HDC dc = GetDC(window);
  for (LONG y = r.top; y < r.bottom; ++y)
    for (LONG x = r.left; x < r.right; ++x) pixels.push_back(GetPixel(dc, x, y));
  ReleaseDC(window, dc);
  return pixels;
}

// The pixels of the same rectangle of one of the host's pictures (this program
// carries the hosts' bitmaps).
std::vector<COLORREF> PaletteBitmapPixels(const char* name, const RECT& r) {
  std::vector<COLORREF> pixels;
  HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), name);
  EXPECT_NE(bitmap, nullptr) << name;
  if (!bitmap) return pixels;
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, bitmap);
  for (LONG y = r.top; y < r.bottom; ++y)
    for (LONG x = r.left; x < r.right; ++x) pixels.push_back(GetPixel(memory, x, y));
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
  return pixels;
}

COLORREF PaletteShownPixel(HWND window, int x, int y) {
  HDC dc = GetDC(window);
  const COLORREF pixel = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return pixel;
}

TEST_F(EditorPalettes, EnabledGroupsShowTheirCellsUpAndDisabledGroupsFromTheGrayedPicture) {
  const int strip = mGEStripHeight();
  // The rectangle tool: the fill group and the edges of fills (cells 3-5), the arrow cell gray.
  ClickChild(tools_, 3 + 13, strip + 5 + 27 + 13);
  UpdateWindow(attributes_);
  PalettePump();
  struct Case {
    int cell;
    const char* picture;
  } cases[] = {{0, "BGrayed"},    {1, "BGrayed"},    {3, "BUpPalette"}, {4, "BUpPalette"}, {5, "BUpPalette"},
               {6, "BGrayed"},    {7, "BUpPalette"}, {8, "BUpPalette"}, {9, "BGrayed"},    {11, "BGrayed"}};
  for (const Case& c : cases) {
    const RECT r = mGEAttributeCellRect(c.cell);
    EXPECT_NE(PaletteBitmapPixels("BUpPalette", r), PaletteBitmapPixels("BGrayed", r)) << "cell " << c.cell;
    EXPECT_EQ(PaletteShownPixels(attributes_, r), PaletteBitmapPixels(c.picture, r)) << "cell " << c.cell;
  }
  // The body round the cells, in the window's client coordinates like the cells.
  RECT client{};
  GetClientRect(attributes_, &client);
  const RECT body{0, strip, 33, std::min<LONG>(client.bottom, 292)};
  EXPECT_EQ(PaletteShownPixels(attributes_, body), PaletteBitmapPixels("BUpPalette", body));
  // Known pixels of the pictures: the text colour cell's red bar and the fill colour
  // cell's green square, dark grey while their groups are disabled.
  const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), grey = RGB(128, 128, 128);
  EXPECT_EQ(PaletteShownPixel(attributes_, 40, 44), grey);
  EXPECT_EQ(PaletteShownPixel(attributes_, 42, 204), green);
  ClickChild(tools_, 30 + 13, strip + 5 + 13);  // the text tool
  UpdateWindow(attributes_);
  PalettePump();
  EXPECT_EQ(PaletteShownPixel(attributes_, 40, 44), red);
  EXPECT_EQ(PaletteShownPixel(attributes_, 42, 204), grey);
}

TEST_F(EditorPalettes, TheCurrentToolsButtonShowsItsPressedPictureAndTheCloseBoxItsOwn) {
  ClickChild(tools_, 3 + 13, mGEStripHeight() + 5 + 54 + 13);  // the line tool
  ASSERT_EQ(mGECurrentPaletteTool(), kToolLine);
  struct Case {
    INT2 tool;
    const char *up, *pressed;
  } cases[] = {{kToolArrow, "BArrow", "BArrowd"},         {kToolText, "BText", "BTextd"},
               {kToolRectangle, "BRectangl", "BRectangd"}, {kToolEllipse, "BEllipse", "BEllipsed"},
               {kToolLine, "BLine", "BLined"},             {kToolPolyline, "BPolyline", "BPolylind"},
               {kToolPolygon, "BPolygon", "BPolygond"},    {kToolMarker, "BMarker", "BMarkerd"}};
  const RECT button{0, 0, 27, 27};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.up);
    HWND b = GetDlgItem(tools_, c.tool);
    EXPECT_NE(PaletteBitmapPixels(c.up, button), PaletteBitmapPixels(c.pressed, button));
    EXPECT_EQ(PaletteShownPixels(b, button), PaletteBitmapPixels(c.tool == kToolLine ? c.pressed : c.up, button));
    // Up buttons are lit at their top-left corner, the pressed one is dark there.
    EXPECT_EQ(PaletteShownPixel(b, 0, 0), c.tool == kToolLine ? RGB(0, 0, 0) : RGB(255, 255, 255));
  }
  for (HWND palette : {tools_, attributes_}) {
    HWND close = GetDlgItem(palette, 10);
    RECT r{};
    GetClientRect(close, &r);
    r.bottom = std::min<LONG>(r.bottom, 6);
    EXPECT_EQ(PaletteShownPixels(close, r), PaletteBitmapPixels("bClose", r));
    SendMessageA(close, BM_SETSTATE, TRUE, 0);
    UpdateWindow(close);
    EXPECT_EQ(PaletteShownPixels(close, r), PaletteBitmapPixels("bClosed", r));
    SendMessageA(close, BM_SETSTATE, FALSE, 0);
    UpdateWindow(close);
  }
}

// A popup item drawn as a menu gives it room, wider than the item asked for, into a
// bitmap: the number of black pixels in a column of it, and one pixel.
struct PopupItemPicture {
  std::vector<COLORREF> pixels;
  LONG width = 0, height = 0;
  COLORREF at(LONG x, LONG y) const { return pixels[static_cast<size_t>(y * width + x)]; }
  int blackInColumn(LONG x) const {
    int n = 0;
    for (LONG y = 0; y < height; ++y) n += at(x, y) == RGB(0, 0, 0) ? 1 : 0;
    return n;
  }
};
PopupItemPicture PopupItemDrawn(UINT id, bool selected) {
  MEASUREITEMSTRUCT measure{};
  measure.CtlType = ODT_MENU;
  measure.itemID = id;
  mGEMeasurePopupItem(measure);
  PopupItemPicture picture;
  picture.width = static_cast<LONG>(measure.itemWidth) + 24;
  picture.height = static_cast<LONG>(measure.itemHeight);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, picture.width, picture.height);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(memory, bitmap);
  DRAWITEMSTRUCT draw{};
  draw.CtlType = ODT_MENU;
  draw.itemID = id;
  draw.itemAction = ODA_DRAWENTIRE;
  draw.itemState = selected ? ODS_SELECTED : 0;
  draw.hDC = memory;
  draw.rcItem = RECT{0, 0, picture.width, picture.height};
  mGEDrawPopupItem(draw);
  for (LONG y = 0; y < picture.height; ++y)
    for (LONG x = 0; x < picture.width; ++x) picture.pixels.push_back(GetPixel(memory, x, y));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return picture;
}

// Each popup item shows its own slot of the host's strip even when the menu makes
// the item wider: the line weights 1 to 5 as lines that many pixels thick, and the
// marker sizes 0.3 to 1.4 as squares of ten pixels a unit; a selected item is
// framed black outside and white inside, the others light grey.
TEST_F(EditorPalettes, PopupItemsShowTheirOwnSlotOfTheHostsStrips) {
  for (UINT weight = 1; weight <= 5; ++weight)
    EXPECT_EQ(PopupItemDrawn(59 + weight, false).blackInColumn(25), static_cast<int>(weight)) << "weight " << weight;
  const struct {
    UINT id;
    int side;
  } markers[] = {{240, 3}, {241, 4}, {242, 5}, {243, 6}, {244, 8}, {245, 10}, {246, 12}, {247, 14}};
  for (const auto& m : markers) EXPECT_EQ(PopupItemDrawn(m.id, false).blackInColumn(28), m.side) << m.id;
  // Every slot of the strips differs from its neighbour: none is cut from the wrong place.
  for (UINT id : {81u, 91u, 201u, 229u, 71u, 261u}) {
    const PopupItemPicture picture = PopupItemDrawn(id, false), before = PopupItemDrawn(id - 1, false);
    EXPECT_NE(picture.pixels, before.pixels) << id;
  }
  const PopupItemPicture selected = PopupItemDrawn(83, true), plain = PopupItemDrawn(83, false);
  EXPECT_EQ(selected.at(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(selected.at(1, 1), RGB(255, 255, 255));
  EXPECT_EQ(plain.at(0, 0), RGB(192, 192, 192));
}

TEST_F(EditorPalettes, OnPaletteDevicesTheGraphsDrawThroughOneSharedPalette) {
  HDC dc = GetDC(container_);
  const bool paletteDevice = (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0;
  const int size = GetDeviceCaps(dc, SIZEPALETTE), half = GetDeviceCaps(dc, NUMCOLORS) / 2;
  ReleaseDC(container_, dc);
  char colormap[64] = {};
  mDLOpenSegment("?Picture");
  qd_show_one_driver_option("use colormap id", colormap, sizeof colormap);
  char fixed[64] = {};
  qd_show_one_driver_option("fixed colors", fixed, sizeof fixed);
  mDLCloseSegment();
  HWND frame = static_cast<HWND>(mGraphLibraryState().host.hWndFrame);
  // The run on an 8-bit display must reach the palette device's path.
  if (const char* expected = std::getenv("QVX_EXPECT_PALETTE_DEVICE"); expected && *expected == '1') {
    ASSERT_TRUE(paletteDevice);
  }
  if (!paletteDevice) {
    // A true-colour display: no palette, and the frame's palette messages find nothing to do.
    EXPECT_EQ(mGraphSharedPalette(), nullptr);
    EXPECT_STREQ(colormap, "");
    EXPECT_EQ(mDoQueryNewPalette(frame), 0);
    return;
  }
  HPALETTE palette = mGraphSharedPalette();
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(std::string(colormap), std::to_string(reinterpret_cast<uintptr_t>(palette)));
  EXPECT_EQ(std::string(fixed), "125");
  ASSERT_EQ(static_cast<int>(GetPaletteEntries(palette, 0, 0, nullptr)), size);
  std::vector<PALETTEENTRY> entries(static_cast<size_t>(size));
  GetPaletteEntries(palette, 0, static_cast<UINT>(size), entries.data());
  for (int i = 0; i < size; ++i) {
    const PALETTEENTRY& e = entries[static_cast<size_t>(i)];
    if (i < half || i >= size - half) {
      EXPECT_EQ(e.peFlags, PC_EXPLICIT) << i;
      EXPECT_EQ(e.peRed | e.peGreen << 8, i) << "the device's own colour " << i;
    } else {
      EXPECT_EQ(e.peFlags, PC_NOCOLLAPSE) << i;
    }
  }
  EXPECT_EQ(mDoQueryNewPalette(container_), 0) << "the container itself";
  EXPECT_EQ(mDoQueryNewPalette(frame), 1);
  // Custom colours go in between the static colours, without flags.
  const float triples[2][3] = {{1, 0, 0}, {0, 0.5F, 1}};
  mGraphSetPaletteEntries(16, 2, triples);
  GetPaletteEntries(palette, static_cast<UINT>(half + 16), 2, entries.data());
  EXPECT_EQ(entries[0].peRed | entries[0].peGreen << 8 | entries[0].peBlue << 16 | entries[0].peFlags << 24, 0xFF);
  EXPECT_EQ(entries[1].peRed | entries[1].peGreen << 8 | entries[1].peBlue << 16 | entries[1].peFlags << 24,
            0xFF8000);
}

}  // namespace editor_palettes_test
