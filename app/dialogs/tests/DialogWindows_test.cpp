// The dialog windows on screen (under the test display): the controls made from a
// record's boxes, their tab stops and enabling, a sub-dialog's Cancel and OK, a
// refused box of a sub-dialog reopening both dialogs at the fault, Reset Defaults
// reaching a sub-dialog not yet opened, and the stack of open sub-dialogs. The
// dialogs are driven by messages from a timer that runs inside their modal loops.
#include <windows.h>

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "dialogs/DialogWindows.h"
#include "dialogs/TableBook.h"
#include "dialogs/TableCells.h"
#include "dialogs/TableWindow.h"
#include "dialogs/tests/dialog_test_support.h"
#include "dialogs/tests/dialog_window_support.h"
#include "resources/tests/window_steps.h"
#include "qvxservice.h"

namespace dialogwindows_test {

// The record's boxes by number.
enum Box : int {
  kOk = 1, kCancel = 2, kVars = 3, kLabel = 4, kTitle = 5, kUse = 6, kWeights = 7, kMore = 8, kHint = 9,
  kMany = 10, kFew = 11, kA = 13, kB = 14, kD = 15, kC = 16, kSubCancel = 18,
};

HWND Dialog(const char* title) { return FindWindowA("#32770", title); }
HWND Item(HWND dialog, int box) { return GetDlgItem(dialog, box == kOk ? IDOK : box); }
void Click(HWND dialog, int box) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(box == kOk ? IDOK : box, BN_CLICKED),
               reinterpret_cast<LPARAM>(Item(dialog, box)));
}
// Replaces a box's text as typing does (the edit control reports the change).
void SetText(HWND dialog, int box, const char* text) {
  SendMessageA(Item(dialog, box), EM_SETSEL, 0, -1);
  SendMessageA(Item(dialog, box), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
}
std::string Text(HWND dialog, int box) {
  char text[256] = {};
  GetWindowTextA(Item(dialog, box), text, sizeof text);
  return text;
}
LONG_PTR Style(HWND dialog, int box) { return GetWindowLongPtrA(Item(dialog, box), GWL_STYLE); }
void Key(HWND window, WPARAM key) { PostMessageA(window, WM_KEYDOWN, key, 1); }
void Press(HWND window) { PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2)); }
std::pair<DWORD, DWORD> Selection(HWND dialog, int box) {
  DWORD start = 99, end = 99;
  SendMessageA(Item(dialog, box), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}
bool Checked(HWND dialog, int box) { return SendMessageA(Item(dialog, box), BM_GETCHECK, 0, 0) == BST_CHECKED; }

// The rows a drop-down list shows when dropped.
int DroppedRows(HWND combo) {
  SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  GetComboBoxInfo(combo, &info);
  RECT client{};
  GetClientRect(info.hwndList, &client);
  const LRESULT row = SendMessageA(info.hwndList, LB_GETITEMHEIGHT, 0, 0);
  SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
  return row > 0 ? static_cast<int>(client.bottom / row) : 0;
}

class DialogWindowsTest : public dialogtest::DialogTest {
 protected:
  void SetUp() override {
    dialogtest::DialogTest::SetUp();
    mClgDefinitionFiles() = ClgDefinitionFiles{"dialogs_windows.INX", "dialogs_windows.DLG"};
    Frame() = CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    mInstallDialogWindows([]() -> MHWND { return Frame(); });
  }
  void TearDown() override {
    mSetDialogShow(nullptr);
    DestroyWindow(Frame());
    dialogtest::DialogTest::TearDown();
  }
  // Runs the dialog with the steps; its result.
  static INT4 Run(std::vector<std::function<bool()>> steps, INT2 id = 1) {
    dialogtest::Steps driver(std::move(steps));
    const INT4 result = mLoadDialogDefinition(id);
    EXPECT_TRUE(driver.done());
    return result;
  }
  // The main dialog with its variables and title filled, the Options sub-dialog
  // opened from it.
  static bool FillMainAndOpenOptions() {
    const HWND main = Dialog("Boxes");
    if (!main || Dialog("Options")) return false;
    SetText(main, kVars, "C1");
    SetText(main, kTitle, "T");
    Click(main, kMore);
    return true;
  }
  static HWND& Frame() {
    static HWND frame = nullptr;
    return frame;
  }
  static bool PressOk(const char* title) {
    const HWND dialog = Dialog(title);
    if (!dialog || (std::string(title) == "Boxes" && Dialog("Options"))) return false;
    Click(dialog, kOk);
    return true;
  }
};

TEST_F(DialogWindowsTest, TheControlsTakeTheirStylesAndFollowTheirControllingBoxes) {
  HWND main = nullptr;
  const INT4 result = Run({
      [&] {
        if (!(main = Dialog("Boxes"))) return false;
        // 20 design units high: one line of the fixed font; 26: two lines, so multi-line
        // (the units scale with the font, whatever its pixel height).
        EXPECT_FALSE(Style(main, kVars) & ES_MULTILINE);
        EXPECT_TRUE(Style(main, kTitle) & ES_MULTILINE);
        // A label-led group: the label starts the group, the edit box takes the tab stop.
        EXPECT_TRUE(Style(main, kLabel) & WS_GROUP);
        EXPECT_FALSE(Style(main, kLabel) & WS_TABSTOP);
        EXPECT_TRUE(Style(main, kTitle) & WS_TABSTOP);
        EXPECT_EQ(Style(main, kVars) & (WS_GROUP | WS_TABSTOP), WS_GROUP | WS_TABSTOP);
        // An edit box inside a check box's group starts no group but is a stop of its
        // own: the arrow keys that move through a group never leave an edit box.
        EXPECT_EQ(Style(main, kWeights) & (WS_GROUP | WS_TABSTOP), WS_TABSTOP);
        EXPECT_EQ(GetNextDlgTabItem(main, Item(main, kVars), FALSE), Item(main, kTitle));
        EXPECT_EQ(GetFocus(), Item(main, kVars));
        // Use weights is off: the weights box is greyed, its label hidden (not greyed),
        // and Options waits for a title.
        EXPECT_FALSE(IsWindowEnabled(Item(main, kWeights)));
        EXPECT_FALSE(IsWindowVisible(Item(main, kHint)));
        EXPECT_FALSE(IsWindowEnabled(Item(main, kMore)));
        // A drop-down list of 12 items shows 9 rows; one of 3 shows 3.
        EXPECT_EQ(DroppedRows(Item(main, kMany)), 9);
        EXPECT_EQ(DroppedRows(Item(main, kFew)), 3);
        char item[64] = {};
        GetMenuStringA(GetSystemMenu(main, FALSE), kClgResetDefaultsCommand, item, sizeof item, MF_BYCOMMAND);
        EXPECT_STREQ(item, "&Reset Defaults\tF3");
        Click(main, kUse);
        return true;
      },
      [&] {
        EXPECT_TRUE(IsWindowEnabled(Item(main, kWeights)));
        EXPECT_TRUE(IsWindowVisible(Item(main, kHint)));
        EXPECT_EQ(mClgDialogRun().values[kUse], 1);
        SetText(main, kTitle, "T");
        EXPECT_TRUE(IsWindowEnabled(Item(main, kMore)));
        SetText(main, kTitle, "");
        EXPECT_FALSE(IsWindowEnabled(Item(main, kMore)));
        SetText(main, kTitle, "T");
        SetText(main, kVars, "C1");
        Click(main, kUse);  // the second click restores the check box
        return true;
      },
      [&] {
        EXPECT_FALSE(Checked(main, kUse));
        EXPECT_EQ(mClgDialogRun().values[kUse], 0);
        EXPECT_FALSE(IsWindowEnabled(Item(main, kWeights)));
        Click(main, kOk);
        return true;
      },
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Slots(), "W C1;\n  Title \"T\" b\"x\" p.\n");
}

TEST_F(DialogWindowsTest, ASubDialogsCancelRestoresTheValuesItChangedAndItsOkKeepsThem) {
  const struct {
    const char* name;
    int button;  // 0: Esc on the dialog window itself
    const char* expected;
  } cases[] = {
      {"Cancel", kSubCancel, "W C1;\n  Title \"T\" b\"x\" p.\n"},
      {"the cancel command", kCancel, "W C1;\n  Title \"T\" b\"x\" p.\n"},  // Esc in a box
      {"Esc on the window", 0, "W C1;\n  Title \"T\" b\"x\" p.\n"},
      {"OK", kOk, "W C1;\n  Title \"T\" a b\"y\" q.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const INT4 result = Run({
        FillMainAndOpenOptions,
        [&] {
          const HWND options = Dialog("Options");
          if (!options) return false;
          EXPECT_EQ(Text(options, kB), "x");
          Click(options, kA);
          SetText(options, kB, "y");
          SendMessageA(Item(options, kC), CB_SETCURSEL, 1, 0);
          PostMessageA(options, WM_COMMAND, MAKEWPARAM(kC, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(options, kC)));
          if (c.button) Click(options, c.button);
          else Key(options, VK_ESCAPE);
          return true;
        },
        [] {
          // The parent stays open.
          const HWND main = Dialog("Boxes");
          if (!main || Dialog("Options")) return false;
          EXPECT_EQ(mClgDialogWindows().current, 0);
          Click(main, kOk);
          return true;
        },
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Slots(), c.expected);
    if (!mClgSettingsFile().path.empty()) std::remove(mClgSettingsFile().path.c_str());
    mClgSettingsFile().path.clear();
  }
}

TEST_F(DialogWindowsTest, ARefusedBoxOfASubDialogReopensTheMainDialogAndThenTheSubDialogAtTheFault) {
  const INT4 result = Run({
      FillMainAndOpenOptions,
      [] {
        const HWND options = Dialog("Options");
        if (!options) return false;
        SetText(options, kD, "C4");  // a text column where numbers are asked for
        Click(options, kOk);
        return true;
      },
      [] { return PressOk("Boxes"); },
      [] {
        // The sub-dialog opens again by itself, its refused item selected.
        const HWND options = Dialog("Options");
        if (!options) return false;
        // One warning, naming the box and the item.
        EXPECT_EQ(dialogtest::Boxes().size(), 1u);
        EXPECT_EQ(dialogtest::Boxes()[0].rfind("Quorvex: Invalid D.", 0), 0u);
        EXPECT_NE(dialogtest::Boxes()[0].find("\"C4\""), std::string::npos);
        EXPECT_EQ(Text(options, kD), "C4");
        EXPECT_EQ(GetFocus(), Item(options, kD));
        DWORD start = 9, end = 9;
        SendMessageA(Item(options, kD), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, 2u);
        EXPECT_TRUE(IsWindow(Dialog("Boxes")));
        SetText(options, kD, "C2");
        Click(options, kOk);
        return true;
      },
      [] { return PressOk("Boxes"); },
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Slots(), "W C1;\n  Title \"T\" b\"x\" dC2 p.\n");
}

TEST_F(DialogWindowsTest, ResetDefaultsReachesASubDialogNotYetOpened) {
  // A first run leaves the sub-dialog's values changed.
  ASSERT_EQ(Run({FillMainAndOpenOptions,
                 [] {
                   const HWND options = Dialog("Options");
                   if (!options) return false;
                   Click(options, kA);
                   SetText(options, kB, "y");
                   Click(options, kOk);
                   return true;
                 },
                 [] { return PressOk("Boxes"); }}),
            1);
  ASSERT_EQ(Slots(), "W C1;\n  Title \"T\" a b\"y\" p.\n");
  const INT4 result = Run({
      [] {
        const HWND main = Dialog("Boxes");
        if (!main) return false;
        EXPECT_EQ(Text(main, kVars), "C1");  // the values of the last run
        SendMessageA(main, WM_SYSCOMMAND, kClgResetDefaultsCommand, 0);
        EXPECT_EQ(Text(main, kVars), "");
        EXPECT_EQ(Text(main, kTitle), "");
        return true;
      },
      FillMainAndOpenOptions,
      [] {
        const HWND options = Dialog("Options");
        if (!options) return false;
        EXPECT_FALSE(Checked(options, kA));
        EXPECT_EQ(Text(options, kB), "x");
        Click(options, kOk);
        return true;
      },
      [] { return PressOk("Boxes"); },
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Slots(), "W C1;\n  Title \"T\" b\"x\" p.\n");
}

TEST_F(DialogWindowsTest, TabOutOfARefusedItemKeepsTheFocusThereWithTheItemSelected) {
  const INT4 result = Run({
      [] {
        const HWND main = Dialog("Boxes");
        if (!main) return false;
        SetFocus(Item(main, kVars));
        SetText(main, kVars, "C1 C4");  // a text column where numbers are asked for
        Key(Item(main, kVars), VK_TAB);
        return true;
      },
      [] {
        const HWND main = Dialog("Boxes");
        EXPECT_EQ(dialogtest::Boxes().size(), 1u);
        EXPECT_EQ(GetFocus(), Item(main, kVars));
        EXPECT_EQ(Selection(main, kVars), std::make_pair(DWORD{3}, DWORD{5}));
        SetText(main, kVars, "C1 C2");
        Key(Item(main, kVars), VK_TAB);
        return true;
      },
      [] {
        const HWND main = Dialog("Boxes");
        EXPECT_EQ(dialogtest::Boxes().size(), 1u);
        EXPECT_EQ(GetFocus(), Item(main, kTitle));  // the next group's tab stop
        Key(Item(main, kTitle), VK_F2);             // no variable list: nothing happens
        return true;
      },
      [] {
        const HWND main = Dialog("Boxes");
        EXPECT_EQ(GetFocus(), Item(main, kTitle));
        Key(Item(main, kTitle), VK_F3);  // Reset Defaults
        return true;
      },
      [] {
        const HWND main = Dialog("Boxes");
        EXPECT_EQ(Text(main, kVars), "");
        Key(main, VK_ESCAPE);
        return true;
      },
  });
  EXPECT_EQ(result, 0);
}

// Records the help asked for, as "FILE CONTEXT" ("main" for the program's file).
class HelpRequests : public DialogHelp {
 public:
  std::vector<std::string> asked;
  void showHelp(const char* file, INT4 context) override {
    asked.push_back(std::string(file ? file : "main") + " " + std::to_string(context));
  }
};

TEST_F(DialogWindowsTest, ClicksAndKeysThatNeedNoCheckPassAndHelpOpensTheDialogsContext) {
  enum { kValue = 3, kHelp = 4, kList = 0 };
  HelpRequests help;
  const ServiceOverride<DialogHelp> installed{mDialogHelp, mSetDialogHelp, help};
  HWND dialog = nullptr;
  auto focusValue = [&] {
    SetFocus(Item(dialog, kValue));
    EXPECT_EQ(GetFocus(), Item(dialog, kValue));
  };
  const INT4 result = Run(
      {
          [&] {
            if (!(dialog = Dialog("Helped"))) return false;
            SetText(dialog, kValue, "C4");
            focusValue();
            Key(Item(dialog, kValue), VK_TAB);  // onto Cancel: no check
            return true;
          },
          [&] {
            EXPECT_TRUE(dialogtest::Boxes().empty());
            EXPECT_EQ(GetFocus(), Item(dialog, kCancel));
            focusValue();
            Press(Item(dialog, kList));  // choosing variables
            return true;
          },
          [&] {
            EXPECT_TRUE(dialogtest::Boxes().empty());
            focusValue();
            Press(Item(dialog, kCancel));
            return true;
          },
          [&] {
            EXPECT_TRUE(dialogtest::Boxes().empty());
            focusValue();
            SetText(dialog, kValue, "");
            Key(Item(dialog, kValue), VK_F2);  // to the list, which holds the columns
            return true;
          },
          [&] {
            EXPECT_EQ(GetFocus(), Item(dialog, kList));
            Key(Item(dialog, kList), VK_F2);  // the item clicked above is inserted, as by Select
            return true;
          },
          [&] {
            EXPECT_EQ(Text(dialog, kValue), "Height");
            EXPECT_EQ(GetFocus(), Item(dialog, kCancel));  // on to the next group
            focusValue();                                  // the list is filled again, nothing chosen
            Key(Item(dialog, kValue), VK_F2);
            return true;
          },
          [&] {
            EXPECT_EQ(GetFocus(), Item(dialog, kList));
            Key(Item(dialog, kList), VK_F2);  // nothing chosen: back to the box
            return true;
          },
          [&] {
            EXPECT_EQ(GetFocus(), Item(dialog, kValue));
            SetText(dialog, kValue, "C4");
            return true;
          },
          [&] {
            EXPECT_TRUE(dialogtest::Boxes().empty());
            // The focus moved as the dialog manager moves it (the button becomes the default).
            SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(dialog, kHelp)), TRUE);
            Key(Item(dialog, kHelp), VK_RETURN);  // Enter on a push button that is not OK
            Key(Item(dialog, kHelp), VK_F1);
            return true;
          },
          [&] {
            EXPECT_EQ(help.asked, (std::vector<std::string>{"QXS12SS.HLP 24881", "main 24881"}));
            EXPECT_TRUE(dialogtest::Boxes().empty());
            focusValue();
            Press(Item(dialog, kOk));  // any other click checks the box first
            return true;
          },
          [&] {
            EXPECT_EQ(dialogtest::Boxes().size(), 1u);
            EXPECT_EQ(GetFocus(), Item(dialog, kValue));
            EXPECT_EQ(Selection(dialog, kValue), std::make_pair(DWORD{0}, DWORD{2}));
            Click(dialog, kCancel);
            return true;
          },
      },
      248);
  EXPECT_EQ(result, 0);
}

std::vector<std::string> ListItems(HWND list) {
  std::vector<std::string> items;
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[64] = {};
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

// Chooses the items with these texts in the shared list (nothing else chosen).
void Choose(HWND list, const std::vector<std::string>& texts) {
  SendMessageA(list, LB_SETSEL, FALSE, -1);
  for (const std::string& t : texts) {
    const LRESULT at = SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(t.c_str()));
    EXPECT_NE(at, LB_ERR) << t;
    SendMessageA(list, LB_SETSEL, TRUE, at);
  }
}

TEST_F(DialogWindowsTest, TheVariableListShowsWhatTheFocusedBoxTakesAndSelectInsertsIt) {
  enum { kList = 0, kMany = 3, kOne = 4, kSplit = 5, kConsts = 6, kSelect = 7 };
  for (INT4 c : {11, 12, 13, 14, 15, 17}) MakeColumn(c, {1, 2, 3});
  mSetConstValue(999, 5.0);  // no longer e; K998 and K1000 keep their missing value and pi
  HWND d = nullptr;
  const std::vector<std::string> numeric = {"C1    Height", "C2    Weight", "C3", "C11", "C12", "C13", "C14", "C15", "C17"};
  const INT4 result = Run(
      {
          [&] {
            if (!(d = Dialog("Lists"))) return false;
            // The first box takes many columns: the shared list, text columns too.
            const HWND shared = GetDlgItem(d, kList + 1000);
            EXPECT_TRUE(shared && !GetDlgItem(d, kList));
            EXPECT_TRUE(GetWindowLongPtrA(shared, GWL_STYLE) & LBS_EXTENDEDSEL);
            EXPECT_EQ(ListItems(shared), (std::vector<std::string>{"C1    Height", "C2    Weight", "C3", "C4", "C11",
                                                                   "C12", "C13", "C14", "C15", "C17"}));
            EXPECT_FALSE(IsWindowEnabled(Item(d, kSelect)));
            Choose(shared, {"C11", "C12", "C13", "C14", "C15", "C17"});
            PostMessageA(d, WM_COMMAND, MAKEWPARAM(kList + 1000, LBN_SELCHANGE), reinterpret_cast<LPARAM>(shared));
            return true;
          },
          [&] {
            EXPECT_TRUE(IsWindowEnabled(Item(d, kSelect)));
            Click(d, kSelect);
            return true;
          },
          [&] {
            EXPECT_EQ(Text(d, kMany), "C11-C15 C17");
            SetText(d, kMany, "C3");  // the caret after a text: a blank first
            Choose(GetDlgItem(d, kList + 1000), {"C11", "C12"});
            Click(d, kSelect);
            return true;
          },
          [&] {
            EXPECT_EQ(Text(d, kMany), "C3 C11 C12");
            SetFocus(Item(d, kSplit));  // one by one
            Choose(GetDlgItem(d, kList + 1000), {"C11", "C12", "C13", "C14", "C15", "C17"});
            Click(d, kSelect);
            return true;
          },
          [&] {
            EXPECT_EQ(Text(d, kSplit), "C11 C12 C13 C14 C15 C17");
            SetFocus(Item(d, kOne));  // one column: single selection, numeric columns only
            const HWND single = GetDlgItem(d, kList);
            EXPECT_TRUE(single && !GetDlgItem(d, kList + 1000));
            EXPECT_FALSE(GetWindowLongPtrA(single, GWL_STYLE) & LBS_EXTENDEDSEL);
            EXPECT_EQ(ListItems(single), numeric);
            SendMessageA(single, LB_SETCURSEL, 1, 0);  // C2, named Weight
            Click(d, kSelect);
            return true;
          },
          [&] {
            EXPECT_EQ(Text(d, kOne), "Weight");
            EXPECT_EQ(GetFocus(), Item(d, kSplit));  // on to the next group, its text selected
            EXPECT_EQ(Selection(d, kSplit), std::make_pair(DWORD{0}, DWORD{23}));
            SetFocus(Item(d, kConsts));
            std::vector<std::string> both = numeric;
            both.insert(both.end(), {"K1", "K999"});
            EXPECT_EQ(ListItems(GetDlgItem(d, kList + 1000)), both);
            Choose(GetDlgItem(d, kList + 1000), {"K1", "C11"});
            Click(d, kSelect);
            return true;
          },
          [&] {
            EXPECT_EQ(Text(d, kConsts), "C11 K1");  // columns first
            Click(d, kCancel);
            return true;
          },
      },
      2);
  EXPECT_EQ(result, 0);
}

TEST_F(DialogWindowsTest, ADropListButtonsMenuOpensTheSubDialogOfTheItemChosen) {
  constexpr int kGraphs = 3;
  HWND d = nullptr;
  auto pixel = [&](int x, int y) {
    // (x, y) from the top left of the button's picture, at the button's top right.
    RECT r{};
    GetClientRect(Item(d, kGraphs), &r);
    const HDC dc = GetDC(Item(d, kGraphs));
    const COLORREF c = GetPixel(dc, r.right - 17 + x, y);
    ReleaseDC(Item(d, kGraphs), dc);
    return c;
  };
  const INT4 result = Run(
      {
          [&] {
            if (!(d = Dialog("Drops"))) return false;
            const HMENU menu = static_cast<HMENU>(mClgDropListMenuOf(kGraphs));
            EXPECT_EQ(GetMenuItemCount(menu), 3);
            EXPECT_TRUE(GetMenuState(menu, 1, MF_BYPOSITION) & MF_SEPARATOR);
            EXPECT_EQ(GetMenuItemID(menu, 2), 15002u);
            char text[32] = {};
            GetMenuStringA(menu, 2, text, sizeof text, MF_BYPOSITION);
            EXPECT_STREQ(text, "Labels...");
            DestroyMenu(menu);
            // The picture: the arrow's middle black, the white around it the button face;
            // the focused picture adds a dotted frame.
            EXPECT_EQ(GetFocus(), Item(d, kGraphs));
            EXPECT_EQ(pixel(8, 9), RGB(0, 0, 0));
            EXPECT_EQ(pixel(4, 14), GetSysColor(COLOR_BTNFACE));
            EXPECT_EQ(pixel(3, 4), RGB(0, 0, 0));
            Click(d, kGraphs);  // the menu shows
            return true;
          },
          [&] {
            EndMenu();  // the menu closed without a choice
            return true;
          },
          [&] {
            // The separator and commands past the open menu's items open nothing.
            for (int command : {15001, 15003, 15049}) PostMessageA(d, WM_COMMAND, command, 0);
            return true;
          },
          [&] {
            EXPECT_FALSE(Dialog("Scale") || Dialog("Labels"));
            EXPECT_EQ(mClgDialogWindows().current, 0);
            PostMessageA(d, WM_COMMAND, 15002, 0);
            return true;
          },
          [] { return PressOk("Labels"); },
          [&] {
            if (Dialog("Labels")) return false;
            Click(d, kCancel);
            return true;
          },
      },
      3);
  EXPECT_EQ(result, 0);
}

// The visible controls of a dialog window, with their rectangles in its client area.
std::vector<std::pair<HWND, RECT>> Controls(HWND dialog) {
  std::vector<std::pair<HWND, RECT>> found;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!IsWindowVisible(c)) continue;
    RECT r{};
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    found.emplace_back(c, r);
  }
  return found;
}

using dialogtest::ClassOf;
using dialogtest::OwnedDialog;

// Every dialog of the delivered definitions opens on screen with each control inside
// its window and no two controls on top of each other (a drop-down list's rectangle
// holds its list, so it is only kept inside).
TEST_F(DialogWindowsTest, EveryDeliveredDialogKeepsItsControlsInsideItsWindowAndApart) {
  mClgDefinitionFiles() = ClgDefinitionFiles{"", ""};
  int opened = 0;
  for (INT4 id = 1; id < clg::kMaxDialogIds; ++id) {
    if (id == 153 || !mClgHasDialogRecord(id)) continue;
    SCOPED_TRACE(id);
    Run({[&] {
          const HWND dialog = OwnedDialog(Frame());
          if (!dialog) return false;
          RECT client{};
          GetClientRect(dialog, &client);
          const auto controls = Controls(dialog);
          EXPECT_GT(controls.size(), 3u);
          for (size_t i = 0; i < controls.size(); ++i) {
            const auto& [a, ra] = controls[i];
            EXPECT_TRUE(ra.left >= 0 && ra.top >= 0 && ra.right <= client.right && (ClassOf(a) == "ComboBox" || ra.bottom <= client.bottom))
                << "control " << GetDlgCtrlID(a) << " leaves the window";
            for (size_t j = i + 1; j < controls.size(); ++j) {
              const auto& [b, rb] = controls[j];
              if (ClassOf(a) == "ComboBox" || ClassOf(b) == "ComboBox") continue;
              RECT both{};
              EXPECT_FALSE(IntersectRect(&both, &ra, &rb)) << "controls " << GetDlgCtrlID(a) << " and " << GetDlgCtrlID(b) << " overlap";
            }
          }
          ++opened;
          PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
          return true;
        }},
        static_cast<INT2>(id));
  }
  EXPECT_GE(opened, 28);
}

// In Sort (a delivered dialog whose push buttons share one group led by the greyed
// Select), Tab from the first box goes through the boxes and then Help, OK and
// Cancel, and comes back round; every label shows its text whole on its line, and
// a long name in the variable list can be scrolled into view.
TEST_F(DialogWindowsTest, TabReachesHelpOkAndCancelAndSortsTextsShowWhole) {
  mClgDefinitionFiles() = ClgDefinitionFiles{"", ""};
  mSetRCNameChecked(3, 3, "Plant height in centimetres");
  HWND dialog = nullptr;
  std::vector<std::string> stops;  // the caption of each control Tab lands on ("" for a box)
  const auto tab = [&] {
    char text[64] = {};
    GetWindowTextA(GetFocus(), text, sizeof text);
    stops.push_back(ClassOf(GetFocus()) == "Edit" ? "" : text);
    Key(GetFocus(), VK_TAB);
    return true;
  };
  std::vector<std::function<bool()>> steps{[&] {
    if (!(dialog = OwnedDialog(Frame()))) return false;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      if (ClassOf(c) != "Static" || GetWindowTextLengthA(c) == 0) continue;
      RECT client{};
      GetClientRect(c, &client);
      char text[256] = {};
      GetWindowTextA(c, text, sizeof text);
      EXPECT_LE(dialogtest::TextWidth(c, text), client.right) << text;
    }
    const HWND list = FindWindowExA(dialog, nullptr, "ListBox", nullptr);
    EXPECT_TRUE(list && IsWindowEnabled(list));
    const LRESULT scrolls = SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0);
    const std::vector<std::string> items = ListItems(list);
    EXPECT_EQ(items.size(), 4u);
    for (const std::string& item : items) EXPECT_LE(dialogtest::TextWidth(list, item), scrolls) << item;
    return tab();
  }};
  for (int i = 0; i < 7; ++i) steps.push_back(tab);
  steps.push_back([&] {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return true;
  });
  Run(std::move(steps), 1);
  EXPECT_EQ(stops, (std::vector<std::string>{"", "", "", "", "Help", "OK", "Cancel", ""}));
}

// A worksheet of more columns than the variable list's height holds: the list shows
// its vertical scroll bar, and a named column's item of the widest kind, "C32   Nosuch",
// still shows whole beside it, within the width the bar leaves (items are drawn one
// pixel in from the list's edge).
TEST_F(DialogWindowsTest, ANamedColumnsItemShowsWholeBesideTheListsScrollBar) {
  mClgDefinitionFiles() = ClgDefinitionFiles{"", ""};
  for (INT4 column = 5; column <= 40; ++column) MakeColumn(column, {1, 2});
  mSetRCNameChecked(3, 32, "Nosuch");
  bool barShown = false;
  int room = 0, itemWidth = 0;
  std::string item;
  Run({[&] {
        const HWND dialog = OwnedDialog(Frame());
        if (!dialog) return false;
        const HWND list = FindWindowExA(dialog, nullptr, "ListBox", nullptr);
        EXPECT_TRUE(list && IsWindowEnabled(list));
        SCROLLBARINFO bar{};
        bar.cbSize = sizeof bar;
        barShown = list && GetScrollBarInfo(list, OBJID_VSCROLL, &bar) && !(bar.rgstate[0] & STATE_SYSTEM_INVISIBLE);
        RECT client{};
        GetClientRect(list, &client);
        room = client.right - 1;
        for (const std::string& text : ListItems(list))
          if (text.rfind("C32 ", 0) == 0) item = text;
        itemWidth = dialogtest::TextWidth(list, item);
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return true;
      }},
      1);
  EXPECT_TRUE(barShown);
  EXPECT_EQ(item, "C32   Nosuch");
  EXPECT_LE(itemWidth, room) << "\"" << item << "\" is cut";
}

TEST(VariableNames, ANameIsQuotedWhenItCouldNotBeReadAsOne) {
  const struct {
    const char* name;
    bool many, always;
    const char* inserted;
  } cases[] = {
      {"Yield", false, false, "Yield"},      {"Total Cost", false, false, "'Total Cost'"},
      {"C12", false, false, "'C12'"},        {"C12", true, false, "'C12'"},
      {"k3", false, false, "'k3'"},          {"C", false, false, "'C'"},
      {"C", true, false, "C"},               {"2nd", true, false, "'2nd'"},
      {"Cost_1", false, false, "'Cost_1'"},  {"C1x", false, false, "C1x"},
      {"Yield", true, true, "'Yield'"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(mClgQuotedName(c.name, c.many, c.always), c.inserted) << c.name << " many " << c.many;
}

TEST(DialogStackTest, FourSubDialogsNestAndClosingTheFourthReturnsToTheThird) {
  mClgAllocButtonTables();
  ClgDialogWindows& w = mClgDialogWindows();
  // Main dialog 0 opens 5, which opens 6, 7 and 8.
  for (INT4 opened : {5, 6, 7, 8}) {
    EXPECT_TRUE(mClgPushDialog());
    w.current = opened;
  }
  EXPECT_FALSE(mClgPushDialog());  // a fifth has no room
  EXPECT_EQ(mClgPopDialog(), 7);
  EXPECT_EQ(mClgPopDialog(), 6);
  EXPECT_EQ(mClgPopDialog(), 5);
  EXPECT_EQ(mClgPopDialog(), 0);
  EXPECT_EQ(mClgPopDialog(), 0);  // empty
  EXPECT_EQ(w.stack[0], kClgNoDialog);
  EXPECT_EQ(make_dialog(clg::kMaxDialogs), 1);
  mClgFreeButtonTables();
}

}  // namespace dialogwindows_test

namespace dialogwindows_test {

// A table box on screen: its caption and grid window, text typed into its cells,
// its reset button, and the command OK generates from it.
TEST_F(DialogWindowsTest, ATableBoxShowsItsGridAndItsCellsGiveTheCommand) {
  constexpr int kPlots = 3, kReset = 4;
  auto editor = [](HWND dialog) {
    ClgTableWidget* w = mClgLockTableWidget(GetDlgItem(dialog, kPlots));
    return w ? static_cast<HWND>(w->editor) : nullptr;
  };
  auto type = [](HWND edit, const char* text) {
    SetWindowTextA(edit, text);
    SendMessageA(edit, EM_SETMODIFY, TRUE, 0);
  };
  std::string cell;
  const INT4 result = Run(
      {[&] {
         const HWND main = Dialog("Tables");
         if (!main || !editor(main)) return false;
         EXPECT_EQ(Text(main, kPlots + 1000), "&Graph variables");
         type(editor(main), "C1");
         SendMessageA(editor(main), WM_KEYDOWN, VK_DOWN, 1);  // stored, on to row 2
         EXPECT_EQ(mClgLockTableWidget(GetDlgItem(main, kPlots))->activeRow, 2);
         mClgSelectTable(mClgFindTable(kPlots), 1);
         mClgGetCellText(1, 1, cell);
         mClgSelectTable(mClgFindTable(kPlots), 0);
         EXPECT_EQ(cell, "C1");
         Click(main, kReset);
         return true;
       },
       [&] {
         const HWND main = Dialog("Tables");
         mClgSelectTable(mClgFindTable(kPlots), 1);
         mClgGetCellText(1, 1, cell);
         mClgSelectTable(mClgFindTable(kPlots), 0);
         EXPECT_EQ(cell, "");
         type(editor(main), "C2");  // typed, not yet stored: OK stores it
         Click(main, kOk);
         return true;
       }},
      4);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Slots(), "Plot C2.\n");
}

// A variable column of an attribute table: its editor gaining the focus fills the
// shared list with what the column takes; a double click types the chosen variables
// into the active cell and stores them; Tab checks the typed cell first, and a
// refused item keeps the focus in the cell with the item selected; a stored one
// moves the editor to the next cell of the row, and Tab from the row's last cell
// leaves the table.
TEST_F(DialogWindowsTest, AVariableColumnFillsTheListAndTabChecksItsCell) {
  constexpr int kPlots = 3;
  auto editor = [](HWND dialog) {
    ClgTableWidget* w = mClgLockTableWidget(GetDlgItem(dialog, kPlots));
    return w ? static_cast<HWND>(w->editor) : nullptr;
  };
  auto cell = [](INT4 column, INT4 row) {
    std::string text;
    mClgSelectTable(mClgFindTable(kPlots), 1);
    mClgGetCellText(column, row, text);
    mClgSelectTable(mClgFindTable(kPlots), 0);
    return text;
  };
  HWND main = nullptr;
  const INT4 result = Run(
      {[&] {
         main = Dialog("Tables");
         if (!main || !editor(main)) return false;
         SetFocus(editor(main));
         // Columns Y and X take numeric columns that exist, any number of them.
         const HWND shared = GetDlgItem(main, 1000);
         EXPECT_TRUE(shared && !GetDlgItem(main, 0));
         EXPECT_EQ(ListItems(shared), (std::vector<std::string>{"C1    Height", "C2    Weight", "C3"}));
         Choose(shared, {"C1    Height", "C2    Weight"});
         PostMessageA(main, WM_COMMAND, MAKEWPARAM(1000, LBN_DBLCLK), reinterpret_cast<LPARAM>(shared));
         return true;
       },
       [&] {
         EXPECT_EQ(cell(1, 1), "Height Weight");
         EXPECT_EQ(GetFocus(), editor(main));
         EXPECT_TRUE(dialogtest::Boxes().empty());
         // A column that is not there, typed into the next row and not yet stored.
         SendMessageA(editor(main), WM_KEYDOWN, VK_DOWN, 1);
         SetWindowTextA(editor(main), "C2 C9");
         SendMessageA(editor(main), EM_SETMODIFY, TRUE, 0);
         Key(editor(main), VK_TAB);
         return true;
       },
       [&] {
         EXPECT_EQ(dialogtest::Boxes().size(), 1u);
         EXPECT_EQ(GetFocus(), editor(main));
         DWORD a = 0, b = 0;
         SendMessageA(editor(main), EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
         EXPECT_EQ(std::make_pair(a, b), std::make_pair(DWORD{3}, DWORD{5}));
         // Corrected, Tab stores it and goes on to X of the same row.
         SetWindowTextA(editor(main), "C2");
         SendMessageA(editor(main), EM_SETMODIFY, TRUE, 0);
         Key(editor(main), VK_TAB);
         return true;
       },
       [&] {
         EXPECT_EQ(dialogtest::Boxes().size(), 1u);
         EXPECT_EQ(cell(1, 2), "C2");
         EXPECT_EQ(GetFocus(), editor(main));
         EXPECT_EQ(mClgLockTableWidget(GetDlgItem(main, kPlots))->activeColumn, 2);
         // X is the row's last cell: Tab leaves the table.
         Key(editor(main), VK_TAB);
         return true;
       },
       [&] {
         EXPECT_EQ(dialogtest::Boxes().size(), 1u);
         EXPECT_NE(GetFocus(), editor(main));
         Click(main, kCancel);
         return true;
       }},
      4);
  EXPECT_EQ(result, 0);
}

// A cell the generator refuses at OK (a text column where numbers are asked for,
// stored without the editor's check): the dialog opens again with that cell active.
TEST_F(DialogWindowsTest, ACellRefusedAtOkIsTheActiveCellWhenTheDialogOpensAgain) {
  constexpr int kPlots = 3;
  INT4 column = -1, row = -1;
  HWND first = nullptr;
  const INT4 result = Run(
      {[&] {
         first = Dialog("Tables");
         if (!first || !mClgLockTableWidget(GetDlgItem(first, kPlots))) return false;
         mClgSelectTable(mClgFindTable(kPlots), 1);
         INT4 start = 0, length = 0;
         mClgSetCell(1, "C1", true, 1, start, length);
         mClgSetCell(1, "C2", true, 2, start, length);
         mClgSetCell(2, "C4", true, 2, start, length);
         mClgSelectTable(mClgFindTable(kPlots), 0);
         Click(first, kOk);
         return true;
       },
       [&] {
         const HWND again = Dialog("Tables");
         if (!again || dialogtest::Boxes().empty()) return false;
         const ClgTableWidget* w = mClgLockTableWidget(GetDlgItem(again, kPlots));
         if (!w) return false;
         column = w->activeColumn;
         row = w->activeRow;
         Click(again, kCancel);
         return true;
       }},
      4);
  EXPECT_EQ(result, 0);
  ASSERT_EQ(dialogtest::Boxes().size(), 1u);
  EXPECT_NE(dialogtest::Boxes()[0].find("Invalid X."), std::string::npos) << dialogtest::Boxes()[0];
  EXPECT_EQ(column, 2);
  EXPECT_EQ(row, 2);
}

// "&More..." in a value column's drop list, chosen as the table's menu command: the
// pick-list sub-dialog runs modally over the dialog with the column's other items;
// its OK stores the item picked in the active cell, and its Cancel stores nothing.
TEST_F(DialogWindowsTest, MoreInAValueColumnPicksFromTheOtherItemsInASubDialog) {
  constexpr int kLines = 3, kPicks = 5, kMore = 3;
  auto cell = [] {
    std::string text;
    mClgSelectTable(mClgFindTable(kLines), 1);
    mClgGetCellText(1, 1, text);
    mClgSelectTable(mClgFindTable(kLines), 0);
    return text;
  };
  std::vector<std::string> offered, cells;
  auto more = [&] {
    const HWND main = Dialog("Picks");
    const ClgTableWidget* w = main ? mClgLockTableWidget(GetDlgItem(main, kLines)) : nullptr;
    if (!w || Dialog("Pick") || w->activeColumn != 1) return false;
    PostMessageA(GetDlgItem(main, kLines), WM_COMMAND, kMore, 0);
    return true;
  };
  auto pick = [&](int item, int button) {
    return [&, item, button] {
      const HWND sub = Dialog("Pick");
      if (!sub) return false;
      offered = ListItems(GetDlgItem(sub, kPicks));
      SendMessageA(GetDlgItem(sub, kPicks), LB_SETCURSEL, static_cast<WPARAM>(item), 0);
      Click(sub, button);
      return true;
    };
  };
  auto noteCell = [&] {
    if (Dialog("Pick") || !Dialog("Picks")) return false;
    cells.push_back(cell());
    return true;
  };
  const INT4 result = Run({more, pick(1, kOk), noteCell, more, pick(0, kCancel), noteCell,
                           [] {
                             Click(Dialog("Picks"), kCancel);
                             return true;
                           }},
                          5);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(offered, (std::vector<std::string>{"2", "4"}));
  EXPECT_EQ(cells, (std::vector<std::string>{"4", "4"}));
}


// "&Use ..." in a value column's drop list: the column-value sub-dialog runs modally
// over the dialog. Each time it opens, the worksheet-column choice is offered and
// selected (the column takes columns and constants, the table grows), its edit box
// enabled and the values box greyed; choosing values swaps them. OK stores the text
// of the first enabled edit box in the active cell; Cancel stores nothing.
TEST_F(DialogWindowsTest, UseInAValueColumnFillsTheCellFromTheColumnValueSubDialog) {
  constexpr int kSizes = 3, kUse = 3, kValueCancel = 7, kColumn = 11, kValues = 12, kColumnEdit = 13, kValuesEdit = 14;
  auto cell = [] {
    std::string text;
    mClgSelectTable(mClgFindTable(kSizes), 1);
    mClgGetCellText(1, 1, text);
    mClgSelectTable(mClgFindTable(kSizes), 0);
    return text;
  };
  struct Shown {
    bool columnChecked, valuesChecked, columnEditOn, valuesEditOn;
    bool operator==(const Shown&) const = default;
  };
  auto shown = [](HWND sub) {
    return Shown{Checked(sub, kColumn), Checked(sub, kValues), IsWindowEnabled(Item(sub, kColumnEdit)) != FALSE,
                 IsWindowEnabled(Item(sub, kValuesEdit)) != FALSE};
  };
  std::vector<Shown> opened, chosen;
  std::vector<std::string> cells;
  auto use = [&] {
    const HWND main = Dialog("Values");
    const ClgTableWidget* w = main ? mClgLockTableWidget(GetDlgItem(main, kSizes)) : nullptr;
    if (!w || Dialog("Value") || w->activeColumn != 1) return false;
    PostMessageA(GetDlgItem(main, kSizes), WM_COMMAND, kUse, 0);
    return true;
  };
  // In the sub-dialog: notes what it shows, picks the values choice when asked to.
  auto open = [&](bool values) {
    return [&, values] {
      const HWND sub = Dialog("Value");
      if (!sub) return false;
      opened.push_back(shown(sub));
      if (values) Click(sub, kValues);
      return true;
    };
  };
  auto end = [&](int box, const char* text, int button) {
    return [&, box, text, button] {
      const HWND sub = Dialog("Value");
      if (!sub) return false;
      chosen.push_back(shown(sub));
      SetText(sub, box, text);
      Click(sub, button);
      return true;
    };
  };
  auto noteCell = [&] {
    if (Dialog("Value") || !Dialog("Values")) return false;
    cells.push_back(cell());
    return true;
  };
  const INT4 result = Run({use, open(false), end(kColumnEdit, "C2", kOk), noteCell,
                           use, open(true), end(kValuesEdit, "2.5", kOk), noteCell,
                           use, open(false), end(kColumnEdit, "C1", kValueCancel), noteCell,
                           [] {
                             Click(Dialog("Values"), kCancel);
                             return true;
                           }},
                          6);
  EXPECT_EQ(result, 0);
  const Shown columnChoice{true, false, true, false}, valuesChoice{false, true, false, true};
  EXPECT_EQ(opened, (std::vector<Shown>{columnChoice, columnChoice, columnChoice}));
  EXPECT_EQ(chosen, (std::vector<Shown>{columnChoice, valuesChoice, columnChoice}));
  EXPECT_EQ(cells, (std::vector<std::string>{"C2", "2.5", "2.5"}));
}

}  // namespace dialogwindows_test
