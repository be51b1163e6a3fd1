// The frame's menus as they open (a real WM_INITMENUPOPUP on the frame): the dialog
// items and Exit wait for the interpreter to wait for a command line, the item
// texts follow the active window; the Info window's worksheet box and its refresh
// around a command; Ctrl+D.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "interp/ReaderState.h"
#include "interp/SessionHost.h"
#include "interp/SessionServices.h"
#include "session/SessionSwitches.h"
#include "session/editor/TerInterface.h"
#include "shell/InfoWindow.h"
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

};

TEST_F(FrameMenusTest, DialogItemsAndExitWaitForTheInterpreterToWaitForACommand) {
  struct Case {
    const char* state;
    bool waiting;  // the wait for the next line runs
    INT4 kind;
    const char* prompt;
    const char* typed;
    bool dialogs, exit;
  };
  const Case cases[] = {
      {"a command runs", false, 1, "QVX > ", "", false, false},
      {"at the command prompt", true, 1, "QVX > ", "", true, true},
      {"at the command prompt, blanks typed", true, 1, "QVX > ", "   ", true, true},
      {"a line typed but not submitted", true, 1, "QVX > ", "LET C1 = 2", false, true},
      {"at the data prompt", true, 4, "DATA> ", "", false, false},
      {"at the subcommand prompt", true, 3, "SUBC> ", "", false, false},
      {"at the continuation prompt", true, 2, "CONT> ", "", false, false},
  };
  for (const Case& c : cases) {
    Prompt(c.kind, c.prompt, c.typed);
    const auto check = [&] {
      // Every item of the dialog popups, the submenus' own items among them, by position.
      for (const char* popup : {"&Manip", "&Calc", "&Stat", "&Graph"}) {
        const HMENU menu = Open(popup);
        int items = 0;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
          const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
          if (state & MF_SEPARATOR) continue;
          EXPECT_EQ((state & MF_GRAYED) != 0, !c.dialogs) << c.state << " " << popup << " item " << i;
          ++items;
        }
        EXPECT_GT(items, 0) << popup;
      }
      const HMENU file = Open("&File");
      EXPECT_EQ(Grayed(file, 1069), !c.dialogs) << c.state;
      for (const UINT other : {91u, 92u, 94u}) EXPECT_EQ(Grayed(file, other), !c.dialogs) << c.state << " " << other;
      EXPECT_EQ(Grayed(file, 145), !c.exit) << c.state;
      const HMENU system = GetSystemMenu(frame_, FALSE);
      SendMessageA(frame_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(system), MAKELPARAM(0, TRUE));
      EXPECT_EQ(Grayed(system, SC_CLOSE), !c.exit) << c.state;
    };
    if (c.waiting) {
      WhileWaiting(check);
    } else {
      check();
    }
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
