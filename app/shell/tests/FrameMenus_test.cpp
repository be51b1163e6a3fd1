// The frame's menus as they open (a real WM_INITMENUPOPUP on the frame): the dialog
// items and Exit wait for the interpreter to wait for a command line, the item
// texts follow the active window; the Info window's worksheet box and its refresh
// around a command; Ctrl+D.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <iterator>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/CommandTextSlots.h"
#include "interp/CommandCycle.h"
#include "interp/ReaderState.h"
#include "interp/SessionHost.h"
#include "interp/SessionServices.h"
#include "session/SessionGenerated.h"
#include "session/SessionSwitches.h"
#include "session/editor/TerEditor.h"
#include "session/editor/TerInterface.h"
#include "shell/InfoWindow.h"
#include "shell/Menus.h"
#include "shell/tests/box_opens_test_support.h"
#include "shell/tests/frame_test_support.h"
#include "dataedit/CellEditServices.h"
#include "worksheet/DataEditorAccess.h"
#include "dialogs/ClgRecord.h"
#include "dialogs/DialogRun.h"
#include "doe/dialogs/DesignEntryPoints.h"
#include "doe/dialogs/DesignMenu.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

std::function<void()>* g_inWait = nullptr;

void CALLBACK RunInWait(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (g_inWait) (*g_inWait)();
  mSessionInputReady(1);  // the wait ends
}

class FrameMenusTest : public frametest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    const INT4 on = 1;
    mSessionCommandsEnabled(on);
  }

  // Runs the action inside the wait for the next command line, as menus open while
  // the program waits.
  static void WhileWaiting(std::function<void()> action) {
    g_inWait = &action;
    SetTimer(nullptr, 0, 1, &RunInWait);
    mWaitForInputPump();
    g_inWait = nullptr;
    mSessionInputReady(0);
  }

  // A new prompt line in the Session window, as the reader shows it, and text typed
  // after it.
  static void Prompt(INT4 kind, const char* prompt, const std::string& typed) {
    SessionHost& host = mSessionWindowHost();
    const std::string line = std::string("\n") + prompt;
    host.AppendText(line.data(), line.size());
    host.MarkLine(kSessionMarkPrompt);
    ASSERT_TRUE(mSessionSelectEditor());
    TerSetInputStart(-1);
    if (!typed.empty()) {
      host.AppendText(typed.data(), typed.size());
      mSessionFlushOutput();
    }
    mReaderState().PromptKind = kind;
  }

  // Where the interpreter and the Session window's input line stand.
  struct InputState {
    const char* state;
    bool waiting;  // the wait for the next line runs
    INT4 kind;
    const char* prompt;
    const char* typed;
  };
  // Runs the action with the interpreter and the input line in that state.
  static void In(const InputState& input, std::function<void()> action) {
    Prompt(input.kind, input.prompt, input.typed);
    if (input.waiting) {
      WhileWaiting(std::move(action));
    } else {
      action();
    }
  }

};

TEST_F(FrameMenusTest, DialogItemsAndExitWaitForTheInterpreterToWaitForACommand) {
  struct Case {
    InputState input;
    bool dialogs, exit;
  };
  const Case cases[] = {
      {{"a command runs", false, 1, "QVX > ", ""}, false, false},
      {{"at the command prompt", true, 1, "QVX > ", ""}, true, true},
      {{"at the command prompt, blanks typed", true, 1, "QVX > ", "   "}, true, true},
      {{"a line typed but not submitted", true, 1, "QVX > ", "LET C1 = 2"}, false, true},
      {{"at the data prompt", true, 4, "DATA> ", ""}, false, false},
      {{"at the subcommand prompt", true, 3, "SUBC> ", ""}, false, false},
      {{"at the continuation prompt", true, 2, "CONT> ", ""}, false, false},
  };
  for (const Case& c : cases) {
    In(c.input, [&] {
      // Every item of the dialog popups, the submenus' own items among them, by position.
      for (const char* popup : {"&Manip", "&Calc", "&Stat", "&Graph"}) {
        const HMENU menu = Open(popup);
        int items = 0;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
          const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
          if (state & MF_SEPARATOR) continue;
          EXPECT_EQ((state & MF_GRAYED) != 0, !c.dialogs) << c.input.state << " " << popup << " item " << i;
          ++items;
        }
        EXPECT_GT(items, 0) << popup;
      }
      const HMENU file = Open("&File");
      EXPECT_EQ(Grayed(file, 1069), !c.dialogs) << c.input.state;
      for (const UINT other : {91u, 92u, 94u})
        EXPECT_EQ(Grayed(file, other), !c.dialogs) << c.input.state << " " << other;
      EXPECT_EQ(Grayed(file, 145), !c.exit) << c.input.state;
      const HMENU system = GetSystemMenu(frame_, FALSE);
      SendMessageA(frame_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(system), MAKELPARAM(0, TRUE));
      EXPECT_EQ(Grayed(system, SC_CLOSE), !c.exit) << c.input.state;
    });
  }
}

// The current worksheet's Edit menu names the Data window's last operation and
// offers Copy while a cell is active.
TEST_F(FrameMenusTest, TheWorksheetEditMenuFollowsTheDataEditor) {
  const HWND data = mCreateDataWindowNow();
  ASSERT_TRUE(data);
  Activate(data);
  struct Case {
    INT4 kind;
    const char* undo;
  };
  const Case cases[] = {{3, "&Undo Paste\tCtrl+Z"}, {13, "Red&o Paste\tCtrl+Z"}, {6, "&Undo Delete\tCtrl+Z"},
                        {0, "Can't &Undo"}};
  for (const Case& c : cases) {
    mCurrentDE()->i4UndoKind = c.kind;
    mCurrentDE()->bIsCellActive = MTRUE;
    const HMENU edit = Open("&Edit");
    EXPECT_EQ(Text(edit, 4005), c.undo) << c.kind;
    EXPECT_FALSE(Grayed(edit, 4020)) << c.kind;  // Copy Cells
  }
  mCurrentDE()->i4UndoKind = 0;
}

TEST_F(FrameMenusTest, ItemTextsFollowTheActiveWindow) {
  const HWND data = mCreateDataWindowNow();
  ASSERT_TRUE(data);
  struct Case {
    HWND window;
    const char* save;
    const char* print;
    const char* undo;
  };
  const Case cases[] = {
      {session_, "Sa&ve Session Window As...", "&Print Session Window...\tCtrl+P", "&Undo\tCtrl+Z"},
      {history_, "Sa&ve History Window As...", "&Print History Window...\tCtrl+P", "Can't &Undo"},
      {info_, "Sa&ve Info Window As...", "&Print Info Window...\tCtrl+P", "Can't &Undo"},
      {data, "Sa&ve Worksheet As...", "&Print Worksheet...\tCtrl+P", "Can't &Undo"},
  };
  for (const Case& c : cases) {
    Activate(c.window);
    const HMENU file = Open("&File");
    EXPECT_EQ(Text(file, 1015), c.save);
    EXPECT_EQ(Text(file, 1020), c.print);
    const HMENU edit = Open("&Edit");
    EXPECT_EQ(Text(edit, 4005), c.undo);
    const HMENU window = Open("&Window");
    EXPECT_EQ(GetMenuState(window, 5065, MF_BYCOMMAND) & MF_CHECKED, c.window == session_ ? MF_CHECKED : 0u);
    EXPECT_EQ(GetMenuState(window, 5066, MF_BYCOMMAND) & MF_CHECKED, c.window == history_ ? MF_CHECKED : 0u);
  }
  // The worksheet's own words, and no saving it while a command runs.
  const HMENU edit = Open("&Edit");
  EXPECT_EQ(Text(edit, 4010), "Cl&ear Cells\tBackspace");
  EXPECT_EQ(Text(edit, 4020), "&Copy Cells\tCtrl+C");
  EXPECT_TRUE(Grayed(Open("&File"), 1015));
  // The History window cannot take a cut or a paste.
  Activate(history_);
  const HMENU historyEdit = Open("&Edit");
  EXPECT_TRUE(Grayed(historyEdit, 4025));
  EXPECT_TRUE(Grayed(historyEdit, 4030));
  // The Session window's Editor popup says what its switches do next.
  Activate(session_);
  EXPECT_EQ(Text(Open("E&ditor"), 6110), "Dis&able Command Language");
  const INT4 readOnly = mSessionOutputReadOnly(2);
  mSessionOutputReadOnly(0);
  EXPECT_EQ(Text(Open("E&ditor"), 6115), "Make &Output Read-Only");
  mSessionOutputReadOnly(1);
  EXPECT_EQ(Text(Open("E&ditor"), 6115), "Make &Output Editable");
  mSessionOutputReadOnly(readOnly);
  // File's Close Worksheet serves a worksheet's window only.
  EXPECT_TRUE(Grayed(Open("&File"), 1003));
}

// The cells' words are a worksheet's alone: after a worksheet's window served the
// Edit popup, the Session, History and Info windows show the items as the menu bar
// has them again.
TEST_F(FrameMenusTest, OnlyAWorksheetsWindowNamesTheEditItemsAfterCells) {
  const HWND data = mCreateDataWindowNow();
  ASSERT_TRUE(data);
  struct Texts {
    const char *clear, *remove, *copy, *cut, *paste, *selectAll;
  };
  const Texts cells{"Cl&ear Cells\tBackspace", "&Delete Cells\tDel",  "&Copy Cells\tCtrl+C",
                    "Cu&t Cells\tCtrl+X",      "&Paste Cells\tCtrl+V", "Select &All Cells\tCtrl+A"};
  const Texts plain{"Cl&ear", "&Delete\tDel", "&Copy\tCtrl+C", "Cu&t\tCtrl+X", "&Paste\tCtrl+V", "Select &All\tCtrl+A"};
  const auto expect = [&](const Texts& t, const char* window) {
    const HMENU edit = Open("&Edit");
    EXPECT_EQ(Text(edit, 4010), t.clear) << window;
    EXPECT_EQ(Text(edit, 4015), t.remove) << window;
    EXPECT_EQ(Text(edit, 4020), t.copy) << window;
    EXPECT_EQ(Text(edit, 4025), t.cut) << window;
    EXPECT_EQ(Text(edit, 4030), t.paste) << window;
    EXPECT_EQ(Text(edit, 4040), t.selectAll) << window;
  };
  const struct {
    HWND window;
    const char* name;
  } others[] = {{session_, "Session"}, {history_, "History"}, {info_, "Info"}};
  for (const auto& other : others) {
    Activate(data);
    expect(cells, "worksheet");
    Activate(other.window);
    expect(plain, other.name);
  }
}

// The Session window's Editor popup chooses each of its three fonts from a popup of
// its own, between Replace and the Apply items.
TEST_F(FrameMenusTest, TheSessionEditorPopupHoldsTheFontChoices) {
  Activate(session_);
  const HMENU editor = Open("E&ditor");
  ASSERT_TRUE(editor);
  int fonts = -1, replace = -1, apply = -1;
  for (int i = 0; i < GetMenuItemCount(editor); ++i) {
    char text[64] = {};
    GetMenuStringA(editor, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    if (std::string(text) == "&Select Fonts") fonts = i;
    const UINT id = GetMenuItemID(editor, i);
    if (id == 6125) replace = i;
    if (id == 6145) apply = i;
  }
  ASSERT_GE(fonts, 0) << "no Select Fonts popup";
  EXPECT_LT(replace, fonts);
  EXPECT_LT(fonts, apply);
  const HMENU choices = GetSubMenu(editor, fonts);
  ASSERT_TRUE(choices);
  ASSERT_EQ(GetMenuItemCount(choices), 3);
  const struct {
    UINT id;
    const char* text;
  } items[] = {{6130, "Select &I/O Font..."}, {6135, "Select &Title Font..."}, {6140, "Select &Comment Font..."}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(GetMenuItemID(choices, i), items[i].id);
    EXPECT_EQ(Text(choices, items[i].id), items[i].text);
    EXPECT_FALSE(Grayed(choices, items[i].id));
  }
}

namespace sessionedit {

// The mouse as the user moves it: to a point of the screen, the left button pressed
// there, moved to a second point (the same point for a click) and released.
void DragOnScreen(POINT from, POINT to) {
  const LONG width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  const auto at = [&](POINT p, DWORD flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = p.x * 65535 / (width - 1);
    in.mi.dy = p.y * 65535 / (height - 1);
    in.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return in;
  };
  INPUT input[] = {at(from, 0), at(from, MOUSEEVENTF_LEFTDOWN), at({(from.x + to.x) / 2, to.y}, 0), at(to, 0),
                   at(to, MOUSEEVENTF_LEFTUP)};
  SendInput(static_cast<UINT>(std::size(input)), input, sizeof(INPUT));
}

// The screen point of a character of the Session window's text.
POINT OnScreen(HWND session, INT4 line, INT4 column) {
  const TerWindowState& t = Ter();
  POINT p{t.TextRect.left + TerColumnX(column, line, 0) + 1 - t.HorzOrigin, t.TextRect.top + t.RowTop[line - t.TopLine] + 2};
  ClientToScreen(session, &p);
  return p;
}

}  // namespace sessionedit

// The Session window's Edit items follow what the mouse selected: Copy only while
// text is selected; Delete and Cut only while the selection may be changed (the
// typed input, or output made editable), never over read-only output or the prompt.
TEST_F(FrameMenusTest, TheSessionEditItemsFollowTheSelectionMadeWithTheMouse) {
  using namespace sessionedit;
  Activate(session_);
  SetForegroundWindow(frame_);
  const std::string output = "Output of the last command";
  mSessionWindowHost().AppendText(output.data(), output.size());
  Prompt(1, "QVX > ", "LET C1 = 2");
  ASSERT_TRUE(mSessionSelectEditor());
  const INT4 prompt = Ter().PromptLine, out = prompt - 1, input = Ter().InputStartColumn;
  ASSERT_GE(out, 0);
  const INT4 readOnly = mSessionOutputReadOnly(2);
  struct Case {
    const char* what;
    bool outputReadOnly;
    INT4 fromLine, fromColumn, toLine, toColumn;  // the same point: a click
    bool copy, cutAndDelete;
  };
  const Case cases[] = {
      {"a click, nothing selected", true, out, 3, out, 3, false, false},
      {"read-only output selected", true, out, 0, out, 9, true, false},
      {"typed input selected", true, prompt, input, prompt, input + 6, true, true},
      {"editable output selected", false, out, 0, out, 9, true, true},
      {"the prompt and typed input selected", true, prompt, 0, prompt, input + 3, true, false},
      {"a click into the typed input", true, prompt, input + 2, prompt, input + 2, false, false},
  };
  for (const Case& c : cases) {
    mSessionOutputReadOnly(c.outputReadOnly ? 1 : 0);
    ASSERT_TRUE(mSessionSelectEditor());
    const POINT from = OnScreen(session_, c.fromLine, c.fromColumn), to = OnScreen(session_, c.toLine, c.toColumn);
    const HWND hit = WindowFromPoint(from);
    EXPECT_TRUE(hit == session_ || IsChild(session_, hit)) << c.what << ": the Session window is not under the mouse";
    DragOnScreen(from, to);
    // The button's release reached the window: the caret stands where it was let go
    // and no drag is on; five seconds at most.
    const bool released = frametest::PumpUntil(
        [&] {
          mSessionSelectEditor();
          return Ter().CaretLine == c.toLine && Ter().CaretColumn == c.toColumn && TerGlobals().Dragging == 0 &&
                 GetCapture() != session_;
        },
        5000);
    EXPECT_TRUE(released) << c.what << ": the mouse did not reach the Session window";
    const HMENU edit = Open("&Edit");
    EXPECT_EQ(!Grayed(edit, 4020), c.copy) << c.what << ": Copy";
    EXPECT_EQ(!Grayed(edit, 4025), c.cutAndDelete) << c.what << ": Cut";
    EXPECT_EQ(!Grayed(edit, 4015), c.cutAndDelete) << c.what << ": Delete";
  }
  mSessionOutputReadOnly(readOnly);
}

TEST_F(FrameMenusTest, CtrlDBringsTheRememberedWorksheetForwardAsTheActiveChildWas) {
  const HWND data = mCreateDataWindowNow();
  ASSERT_TRUE(data);
  mSetCTRLDtoCurrentWorksheet();
  Activate(session_);
  SendMessageA(mShell().client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(session_), 0);
  SendMessageA(frame_, WM_COMMAND, 5555, 0);
  BOOL maximised = FALSE;
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(mShell().client, WM_MDIGETACTIVE, 0,
                                                reinterpret_cast<LPARAM>(&maximised))),
            data);
  EXPECT_TRUE(maximised);
  SendMessageA(mShell().client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(data), 0);
  Activate(session_);
  SendMessageA(frame_, WM_COMMAND, 5555, 0);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(mShell().client, WM_MDIGETACTIVE, 0,
                                                reinterpret_cast<LPARAM>(&maximised))),
            data);
  EXPECT_FALSE(maximised);
}

class InfoWindowTest : public FrameMenusTest {
 protected:
  HWND Combo() { return GetDlgItem(info_, 300); }
  std::string Entry(int i) {
    char text[128] = {};
    SendMessageA(Combo(), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    return text;
  }
  std::string Listing() {
    char text[4096] = {};
    GetWindowTextA(static_cast<HWND>(mGetInfoTextControl()), text, sizeof text);
    return text;
  }
  void Choose(int i) {
    SendMessageA(Combo(), CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    SendMessageA(info_, WM_COMMAND, MAKEWPARAM(300, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Combo()));
  }
};

TEST_F(InfoWindowTest, AnotherWorksheetChosenInTheBoxLeavesTheCurrentOnesMark) {
  const std::string first = mGetCurrentWorksheet()->title;
  Numbers(1, {4.0, 5.0, 6.0});  // the first worksheet has a column
  ASSERT_TRUE(mCreateDataWindowNow());
  const std::string second = mGetCurrentWorksheet()->title;
  ASSERT_NE(first, second);
  mInfoSelectWorksheet(second.c_str());
  mInfoRefreshText();
  ASSERT_EQ(SendMessageA(Combo(), CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(Entry(0), first);
  EXPECT_EQ(Entry(1), second + " ***");
  EXPECT_NE(Listing().find("No Columns Used"), std::string::npos);

  Choose(0);
  mInfoRefreshText();
  EXPECT_EQ(Listing().find("No Columns Used"), std::string::npos);  // the first worksheet's column
  EXPECT_EQ(mGetCurrentWorksheet()->title, second);                 // still current
  // A notice refills the list: the chosen entry stays chosen, the mark stays on the
  // current worksheet.
  mInfoRefreshWorksheetList();
  EXPECT_EQ(SendMessageA(Combo(), CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(Entry(0), first);
  EXPECT_EQ(Entry(1), second + " ***");
  EXPECT_EQ(mInfoSelectionDiffers(second.c_str()), MTRUE);
}

TEST_F(InfoWindowTest, WhileACommandRunsTheListingWaitsForTheNextCommandLine) {
  const std::string current = mGetCurrentWorksheet()->title;
  mInfoSelectWorksheet(current.c_str());
  Numbers(2, {1.0, 2.0});
  mSetInYieldLoop(MTRUE);
  mInfoSelectWorksheet(current.c_str());
  mInfoRefreshText();
  EXPECT_EQ(Listing(), "Information on the worksheet is not available at this time");
  mSetInYieldLoop(MFALSE);
  // The wait for the next command line brings the listing up to date first.
  Prompt(1, "QVX > ", "");
  g_inWait = nullptr;
  SetTimer(nullptr, 0, 1, &RunInWait);
  mSessionShellCalls().waitForInputLine();
  mSessionInputReady(0);
  EXPECT_NE(Listing().find("C2"), std::string::npos);
  EXPECT_EQ(Listing().find("not available"), std::string::npos);
}

}  // namespace

namespace {

// The dialog items of the menu bar, by command, with the popups that lead to them.
void DialogItems(HMENU menu, const std::string& path, std::map<UINT, std::string>& items) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[128] = {};
    GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    const std::string place = path.empty() ? text : path + " > " + text;
    if (const HMENU sub = GetSubMenu(menu, i)) {
      DialogItems(sub, place, items);
      continue;
    }
    // The design menu's commands open the program's own design dialogs, never a
    // record of the definitions (ids.table lists them as never records).
    const UINT id = GetMenuItemID(menu, static_cast<UINT>(i));
    if (id == kDOECreateFactorial || id == kDOECreateSurface || id == kDOECreateMixture || id == kDOEAnalyzeFactorial ||
        id == kDOEAnalyzeSurface || id == kDOEAnalyzeMixture || id == kDOEDisplayDesignCommand || id == kDOEFitCustomArrayCommand ||
        id == kDOEOptimizeCommand || id == kDOEModifyDesignCommand || id == kDOEFactorialPlots || id == kDOESurfacePlots ||
        id == kDOEOverlaidContour)
      continue;
    if (id < 1 || id >= static_cast<UINT>(clg::kMaxDialogIds)) continue;
    EXPECT_FALSE(items.count(id)) << place << " reuses the id " << id << " of " << items[id];
    items[id] = place;
  }
}

// The mnemonic letters of one menu's items ("&" before a letter; "&&" is a plain
// "&"), each with the items that use it; recursing into every popup.
void MnemonicClashes(HMENU menu, const std::string& path, std::vector<std::string>& clashes) {
  std::map<char, std::string> taken;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[128] = {};
    GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    const std::string item = text;
    if (const HMENU sub = GetSubMenu(menu, i)) MnemonicClashes(sub, path + " > " + item, clashes);
    for (size_t k = 0; k + 1 < item.size(); ++k) {
      if (item[k] != '&') continue;
      if (item[k + 1] == '&') {
        ++k;
        continue;
      }
      // Subset Worksheet and Calculator keep the texts the program states for them
      // in every menu that offers them.
      const UINT id = GetMenuItemID(menu, static_cast<UINT>(i));
      if (id == 7000 || id == 7501) break;
      const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(item[k + 1])));
      if (taken.count(key)) clashes.push_back(path + ": " + taken[key] + " and " + item);
      else taken[key] = item;
      break;
    }
  }
}

// A menu's items are reached by their letters: no two items of one menu share one.
TEST_F(FrameMenusTest, NoTwoItemsOfAMenuShareAMnemonic) {
  std::vector<std::string> clashes;
  MnemonicClashes(GetMenu(frame_), "menu bar", clashes);
  for (const std::string& clash : clashes) ADD_FAILURE() << clash;
}

// Each dialog item of the menus opens a record of the delivered definitions, each
// record is reached from the menus, at the place the table of dialog ids gives, and
// no two items share an id.
TEST_F(FrameMenusTest, TheMenusAndTheDialogRecordsMatch) {
  // The dialog popups, and File's Other Files (its other items are the program's own).
  std::map<UINT, std::string> items;
  for (const char* popup : {"&Manip", "&Calc", "&Stat", "&Graph"}) DialogItems(Popup(popup), popup, items);
  const HMENU file = Popup("&File");
  for (int i = 0; i < GetMenuItemCount(file); ++i) {
    char text[64] = {};
    GetMenuStringA(file, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    if (const HMENU sub = GetSubMenu(file, i)) DialogItems(sub, std::string("&File > ") + text, items);
  }
  for (const auto& [id, place] : items) EXPECT_TRUE(mClgHasDialogRecord(static_cast<INT4>(id))) << place << " (" << id << ") has no dialog";
  for (INT4 id = 1; id < clg::kMaxDialogIds; ++id) {  // 153 is Edit's reopening of the last dialog
    if (id != 153 && mClgHasDialogRecord(id)) {
      EXPECT_TRUE(items.count(static_cast<UINT>(id))) << "dialog " << id << " is in no menu";
    }
  }
  // "ID  Popup > ... > Item" lines; the menu texts without their "&".
  std::ifstream table(QVX_DIALOG_IDS);
  ASSERT_TRUE(table) << QVX_DIALOG_IDS;
  std::string line;
  int rows = 0;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    UINT id = 0;
    std::string place;
    in >> id >> std::ws;
    std::getline(in, place);
    std::string shown = items.count(id) ? items[id] : "(none)";
    std::erase(shown, '&');
    EXPECT_EQ(shown, place) << "dialog " << id;
    ++rows;
  }
  EXPECT_EQ(rows, static_cast<int>(items.size()));
}

}  // namespace

namespace {

// Every command item of a menu and its popups, with the place that leads to it.
void CommandItems(HMENU menu, const std::string& path, std::map<UINT, std::string>& items) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[128] = {};
    GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    const std::string place = path + " > " + text;
    if (const HMENU sub = GetSubMenu(menu, i)) {
      CommandItems(sub, place, items);
      continue;
    }
    const UINT id = GetMenuItemID(menu, static_cast<UINT>(i));
    if (id != 0 && id != static_cast<UINT>(-1)) items[id] = place;
  }
}

// Records the dialog of the definitions that the frame shows, and cancels it.
class DialogsShown final : public DialogShow {
 public:
  INT4 showMainDialog(ClgDialogRun& run) override {
    shown.push_back(run.id);
    return 1;
  }
  std::vector<INT4> shown;
};

class FrameCommandTest : public FrameMenusTest {
 protected:
  void SetUp() override {
    FrameMenusTest::SetUp();
    mSetDialogShow(&dialogs_);
  }
  void TearDown() override {
    mSetDialogShow(nullptr);
    for (INT4 slot = 0; slot < kCommandTextSlots; ++slot) mClgFreeCommandText(slot);
    mSessionSetGeneratedTextPending(false);
    mCommandCycle().layout = 0;
    FrameMenusTest::TearDown();
  }
  void Command(UINT id) { SendMessageA(frame_, WM_COMMAND, id, 0); }

  DialogsShown dialogs_;
};

// The frame keeps some commands for itself (Restart among them): no item of the
// menu bar or of the windows' editor menus may carry one, or choosing it would do
// the frame's deed instead of its own.
TEST_F(FrameCommandTest, NoMenuItemCarriesACommandTheFrameKeepsForItself) {
  std::map<UINT, std::string> items;
  CommandItems(GetMenu(frame_), "menu bar", items);
  for (const HMENU editor : mShell().editorMenus) CommandItems(editor, "editor menu", items);
  ASSERT_GT(items.size(), 100u);
  for (const UINT own : kFrameCommandsWithoutItem)
    EXPECT_FALSE(items.count(own)) << items[own] << " carries the frame's own command " << own;
}

// Each item of the dialog popups that names a dialog of the definitions opens that
// dialog and nothing else: Character Graphs > Multiple Scatter Plot among them,
// which once restarted the session.
TEST_F(FrameCommandTest, EveryDialogItemOpensItsDialogAndNothingElse) {
  std::map<UINT, std::string> items;
  for (const char* popup : {"&Manip", "&Calc", "&Stat", "&Graph"}) CommandItems(Popup(popup), popup, items);
  int dialogs = 0;
  for (const auto& [id, place] : items) {
    if (id >= static_cast<UINT>(clg::kMaxDialogIds) || !mClgHasDialogRecord(static_cast<INT4>(id))) continue;
    dialogs_.shown.clear();
    Command(id);
    EXPECT_EQ(dialogs_.shown, std::vector<INT4>{static_cast<INT4>(id)}) << place;
    EXPECT_EQ(mClgCommandText(0), "") << place;
    mClgFreeCommandText(0);
    ++dialogs;
  }
  EXPECT_GT(dialogs, 100);
  std::map<UINT, std::string> graph;
  CommandItems(Popup("&Graph"), "&Graph", graph);
  UINT mplot = 0;
  for (const auto& [id, place] : graph)
    if (place == "&Graph > &Character Graphs > &Multiple Scatter Plot...") mplot = id;
  ASSERT_NE(mplot, 0u);
  dialogs_.shown.clear();
  Command(mplot);
  EXPECT_EQ(dialogs_.shown, std::vector<INT4>{static_cast<INT4>(mplot)});
  EXPECT_FALSE(mSessionGeneratedTextPending());  // no Restart queued
}

// The hidden Restart stays the frame's command 148.
TEST_F(FrameCommandTest, TheFramesRestartCommandQueuesRestart) {
  Command(kFrameRestartCommand);
  EXPECT_EQ(mClgCommandText(0), "Restart.\n");
  EXPECT_TRUE(mSessionGeneratedTextPending());
  EXPECT_TRUE(dialogs_.shown.empty());
}

// Graph > Layout reads End Layout while a layout page is open and then ends it;
// otherwise it opens the Layout dialog.
TEST_F(FrameCommandTest, TheLayoutItemEndsAnOpenLayout) {
  struct Case {
    INT4 layout;
    const char* text;
    std::vector<INT4> dialogs;
    const char* queued;
  };
  const Case cases[] = {{1, "End &Layout", {}, "EndLayout.\n"},
                        {0, "La&yout...", {static_cast<INT4>(kGraphLayoutCommand)}, ""}};
  for (const Case& c : cases) {
    mCommandCycle().layout = c.layout;
    EXPECT_EQ(Text(Open("&Graph"), kGraphLayoutCommand), c.text) << c.layout;
    dialogs_.shown.clear();
    Command(kGraphLayoutCommand);
    EXPECT_EQ(dialogs_.shown, c.dialogs) << c.layout;
    EXPECT_EQ(mClgCommandText(0), c.queued) << c.layout;
    mClgFreeCommandText(0);
  }
}

// Edit > Links holds the link dialogs' commands, at the place whose enabling
// follows the interpreter; File holds the database query.
TEST_F(FrameCommandTest, TheLinkCommandsAndTheDatabaseQueryHaveTheirItems) {
  const HMENU edit = Open("&Edit");
  char text[32] = {};
  GetMenuStringA(edit, 10, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "&Links");
  const HMENU links = GetSubMenu(edit, 10);
  ASSERT_TRUE(links);
  const UINT expected[] = {4101, 4102, 4103, 4107, 4109};
  ASSERT_EQ(GetMenuItemCount(links), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(GetMenuItemID(links, i), expected[i]);
  EXPECT_TRUE(GetMenuState(edit, 10, MF_BYPOSITION) & MF_GRAYED);  // no command awaited here
  Prompt(1, "QVX > ", "");
  WhileWaiting([&] {
    const HMENU ready = Open("&Edit");
    EXPECT_FALSE(GetMenuState(ready, 10, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_FALSE(Grayed(ready, 4101));
    EXPECT_FALSE(Grayed(Open("&File"), 181));
  });
  EXPECT_NE(GetMenuState(Popup("&File"), 181, MF_BYCOMMAND), static_cast<UINT>(-1));
}

}  // namespace

namespace {

// The frame's keys as the program's message loop translates them: the "MDI"
// accelerators of the resource, with Ctrl held down in the thread's key state.
class FrameKeyTest : public FrameCommandTest {
 protected:
  void SetUp() override {
    FrameCommandTest::SetUp();
    // A frame of an earlier test posted the quit of its destruction: a box shown
    // now would end at once on it.
    MSG quit;
    while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    accelerators_ = LoadAcceleratorsA(GetModuleHandleA(nullptr), "MDI");
  }
  void TearDown() override {
    BYTE state[256] = {};
    SetKeyboardState(state);
    FrameCommandTest::TearDown();
  }
  // Ctrl+key pressed in the window: true when the accelerators made a command of it.
  bool CtrlKey(HWND window, char key) {
    BYTE state[256] = {};
    state[VK_CONTROL] = 0x80;
    SetKeyboardState(state);
    MSG msg{window, WM_KEYDOWN, static_cast<WPARAM>(key), 1, 0, {}};
    const bool translated = TranslateAcceleratorA(frame_, accelerators_, &msg) != 0;
    BYTE up[256] = {};
    SetKeyboardState(up);
    return translated;
  }
  // The caption of the first dialog box the frame shows (closed with Cancel).
  static std::string CaptionOfBoxDuring(const std::function<void()>& action) {
    std::string caption;
    boxtest::WhenBoxOpens cancel([&](HWND box) {
      char text[128] = {};
      GetWindowTextA(box, text, sizeof text);
      caption = text;
      PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
    });
    action();
    return caption;
  }

  HACCEL accelerators_ = nullptr;
};

// Ctrl+L and Edit > Command Line Editor open the Command Line Editor, from the
// Session and from a Data window.
TEST_F(FrameKeyTest, CtrlLAndTheEditItemOpenTheCommandLineEditor) {
  ASSERT_TRUE(accelerators_);
  const HWND data = mCreateDataWindowNow();
  ASSERT_TRUE(data);
  for (const HWND window : {session_, data}) {
    Activate(window);
    EXPECT_EQ(CaptionOfBoxDuring([&] { EXPECT_TRUE(CtrlKey(window, 'L')); }), "Command Line Editor");
    EXPECT_EQ(CaptionOfBoxDuring([&] { Command(4045); }), "Command Line Editor");
  }
  EXPECT_FALSE(mSessionGeneratedTextPending());  // cancelled: nothing submitted
}

// Ctrl+N makes a new worksheet at once, without the New dialog of File > New, but
// only while File > New could be chosen: with a line typed and not sent, at a data
// prompt or while a command runs the key does nothing, and the Session window's
// line stays as typed.
TEST_F(FrameKeyTest, CtrlNMakesANewWorksheetAtOnceOnlyWhileACommandMayStart) {
  ASSERT_TRUE(accelerators_);
  struct Case {
    InputState input;
    bool acts;
  };
  const Case cases[] = {
      {{"at the command prompt", true, 1, "QVX > ", ""}, true},
      {{"a line typed but not sent", true, 1, "QVX > ", "PRI"}, false},
      {{"at the data prompt", true, 4, "DATA> ", ""}, false},
      {{"a command runs", false, 1, "QVX > ", ""}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input.state);
    In(c.input, [&] {
      EXPECT_EQ(Grayed(Open("&File"), 1068), !c.acts);  // File > New
      EXPECT_EQ(CaptionOfBoxDuring([&] { EXPECT_TRUE(CtrlKey(session_, 'N')); }), "");
      std::string prompt, input;
      mSessionPeekPromptAndInput(prompt, input);
      EXPECT_EQ(input, c.input.typed);
    });
    EXPECT_EQ(mClgCommandText(0), c.acts ? "New.\n" : "");
    EXPECT_EQ(mSessionGeneratedTextPending(), c.acts);
    mClgFreeCommandText(0);
    mSessionSetGeneratedTextPending(false);
  }
}

}  // namespace
