// The Factorial Designs dialog and its sub-dialogs on screen, driven by the messages
// a user's clicks and keys send, with the design record and the controls read back:
// initialise from the record, the enabling rules, the OK refusals, a cancelled
// "Designs...", Reset Defaults and F3, the deferred message of a field, help, and
// the whole road from Stat > DOE to the design command's output.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/CommandTextSlots.h"
#include "dialogs/DialogWindows.h"
#include "doe/design/DesignState.h"
#include "doe/dialogs/DOEDialog.h"
#include "doe/dialogs/DesignMenu.h"
#include "doe/dialogs/FactorialDialog.h"
#include "doe/dialogs/FactorsDialog.h"
#include "doe/dialogs/tests/design_dialog_test_support.h"
#include "resources/tests/window_steps.h"
#include "test_support.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkBookNotices.h"

namespace {

using dialogtest::Steps;

constexpr char kDesigns[] = "Factorial Design - Design";
constexpr char kGenerators[] = "Factorial Design - Generators";

using namespace designtest;

void Click(HWND dialog, int radio) {
  CheckRadioButton(dialog, kDOEKindTwoLevel, kDOEKindGeneral, radio);
  Command(dialog, radio);
}
void ChooseFactors(HWND dialog, int k) { Choose(dialog, kDOEFactorCombo, k - 2); }
std::vector<bool> SubButtons(HWND d) {
  return {Enabled(d, kDOEOptionsButton), Enabled(d, kDOEResultsButton), Enabled(d, kDOEFactorsButton)};
}
std::string Text(HWND dialog, int id) {
  char text[512] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}
LRESULT Count(HWND dialog, int id, UINT message) { return SendDlgItemMessageA(dialog, id, message, 0, 0); }

// Stat > DOE > Create Factorial Design with its defaults: "Designs...", OK, OK.
INT4 CreateDefaultFactorial() {
  Steps steps({[&] {
                 const HWND d = Dialog(kFactorial);
                 if (!d) return false;
                 Press(d, kDOEDesignsButton);
                 return true;
               },
               [&] {
                 const HWND s = Dialog(kDesigns);
                 if (!s) return false;
                 Press(s, IDOK);
                 return true;
               },
               [&] {
                 const HWND d = Dialog(kFactorial);
                 if (!d || Dialog(kDesigns)) return false;
                 Press(d, IDOK);
                 return true;
               }});
  return mDOECreateDesign(kDOECreateFactorial, nullptr);
}

class HelpRecorder : public DialogHelp {
 public:
  void showHelp(const char*, INT4 context) override { contexts.push_back(context); }
  std::vector<INT4> contexts;
};

constexpr char kTooMany[] =
    ".  To lower this value, reduce the number of runs, blocks, replicates, center points, text levels, or "
    "eliminate folding.";

class DesignDialogWindows : public designtest::DesignSessionTest {
 protected:
  void SetUp() override {
    designtest::DesignSessionTest::SetUp();
    mSetDialogHelp(&help);
  }
  void TearDown() override {
    mSetDialogHelp(nullptr);
    designtest::DesignSessionTest::TearDown();
  }
  // A valid design of the kind in the current record.
  static DOEDesign& Valid(UINT4 kind, UINT2 k, UINT2 runs, UINT2 replicates) {
    DOEDesign& d = mDOECurrentDesign();
    mDOEResetDesign(d);
    d.u4DesignKind = kind;
    d.u2Factors = k;
    d.u2Runs = runs;
    d.u2Replicates = replicates;
    mDOEResetFactorEntries(d, k);
    d.bDesignValid = 1;
    return d;
  }
  HelpRecorder help;
};

// Initialise from a fresh record, OK refused until "Designs..." made the design,
// the sub-dialog buttons enabled after it, and a changed factor count disabling
// them again.
TEST_F(DesignDialogWindows, DesignsMakesTheDesignAndEnablesTheOtherButtons) {
  qvxtest::PromptRecorder prompts;
  LRESULT factorEntries = 0, rows = 0, blocks = 0, centres = 0;
  bool twoLevelChecked = false;
  std::vector<bool> before, after, afterCount;
  std::string firstRow;
  INT4 result = -2;
  {
    Steps steps({[&] {
                   const HWND d = Dialog(kFactorial);
                   if (!d) return false;
                   twoLevelChecked = IsDlgButtonChecked(d, kDOEKindTwoLevel) == BST_CHECKED;
                   factorEntries = Count(d, kDOEFactorCombo, CB_GETCOUNT);
                   before = SubButtons(d);
                   ChooseFactors(d, 4);
                   Command(d, IDOK);  // no design yet: refused, stays open
                   Press(d, kDOEDesignsButton);
                   return true;
                 },
                 [&] {
                   const HWND s = Dialog(kDesigns);
                   if (!s) return false;
                   rows = Count(s, kDOEDesignList, LB_GETCOUNT);
                   char text[128] = {};
                   SendDlgItemMessageA(s, kDOEDesignList, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
                   firstRow = text;
                   // The full factorial in 16 runs: its blocks (8 most) are offered.
                   SendDlgItemMessageA(s, kDOEDesignList, LB_SETCURSEL, 1, 0);
                   Command(s, kDOEDesignList, LBN_SELCHANGE);
                   blocks = Count(s, kDOEBlockCombo, CB_GETCOUNT);
                   centres = Count(s, kDOECenterCombo, CB_GETCOUNT);
                   SendDlgItemMessageA(s, kDOECenterCombo, CB_SETCURSEL, 2, 0);
                   Press(s, IDOK);
                   return true;
                 },
                 [&] {
                   const HWND d = Dialog(kFactorial);
                   if (!d || Dialog(kDesigns)) return false;
                   after = SubButtons(d);
                   ChooseFactors(d, 5);
                   afterCount = SubButtons(d);
                   ChooseFactors(d, 4);
                   Press(d, IDOK);
                   return true;
                 }});
    DOEFactorialDialog dialog;
    result = mDOEDialogRun(&dialog, nullptr);
  }
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(twoLevelChecked);
  EXPECT_EQ(factorEntries, 14);  // 2 to 15
  EXPECT_EQ(before, (std::vector<bool>{false, false, false}));
  ASSERT_GE(prompts.count(), 1u);
  EXPECT_EQ(prompts.prompts()[0].text, "Please specify a design.");
  EXPECT_EQ(prompts.prompts()[0].caption, "Quorvex");
  EXPECT_EQ(rows, 2);  // half fraction in 8 runs, full factorial in 16
  EXPECT_EQ(firstRow, "1/2 fraction  \t  8\t  IV\t2**(4-1)");
  EXPECT_EQ(blocks, 4);  // 1, 2, 4, 8
  EXPECT_EQ(centres, 26);  // 0 to 25
  EXPECT_EQ(after, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(afterCount, (std::vector<bool>{false, false, false}));
  const DOEDesign& d = mDOECurrentDesign();
  EXPECT_EQ(d.bDesignValid, 1u);
  EXPECT_EQ(d.u2Factors, 4);
  EXPECT_EQ(d.u2Runs, 16);
  EXPECT_EQ(d.u4CenterPts, 2u);
  EXPECT_EQ(d.u2TotalRuns, 18);  // 16 corner runs and 2 centre points
  EXPECT_STREQ(d.aFactor[3].szName, "D");
}

// Kind 0 is refused above 1000 runs; a general full factorial of 2000 runs is not.
TEST_F(DesignDialogWindows, TheRunLimitHoldsForTwoLevelDesignsOnly) {
  struct Case {
    UINT4 kind;
    INT4 expectedResult;
    size_t prompts;
  };
  for (const Case& c : {Case{kDOEFullFactorial, 0, 1}, Case{kDOEGeneralFactorial, 1, 0}}) {
    qvxtest::PromptRecorder prompts;
    DOEDesign& design = Valid(c.kind, 4, 128, 10);
    if (c.kind == kDOEGeneralFactorial) {
      design.u2Replicates = 1;
      for (INT4 i = 0; i < 4; ++i) design.aFactor[i].u4Levels = i < 3 ? 10 : 2;  // 10 x 10 x 10 x 2
    } else {
      design.u2Factors = 7;
    }
    const int k = c.kind == kDOEGeneralFactorial ? 4 : 7;
    INT4 result = -2;
    {
      Steps steps({[&] {
                     const HWND d = Dialog(kFactorial);
                     if (!d) return false;
                     ChooseFactors(d, k);
                     Command(d, IDOK);
                     if (IsWindow(d) && IsWindowVisible(d)) Press(d, IDCANCEL);
                     return true;
                   }});
      DOEFactorialDialog dialog;
      result = mDOEDialogRun(&dialog, nullptr);
    }
    EXPECT_EQ(result, c.expectedResult) << c.kind;
    ASSERT_EQ(prompts.count(), c.prompts) << c.kind;
    if (c.prompts) {
      EXPECT_EQ(prompts.last().text, std::string("Total number of runs (1280) exceeds 1000") + kTooMany);
    } else {
      EXPECT_EQ(mDOECurrentDesign().u2TotalRuns, 2000);
    }
  }
}

// The two two-level kinds share the factor count; the others start again from 2.
TEST_F(DesignDialogWindows, SwitchingKindsKeepsOrResetsTheFactorCount) {
  LRESULT afterGenerators = -1, afterPB = -1, pbEntries = 0, generalEntries = 0, afterReset = -1;
  bool resetChecked = false;
  {
    Steps steps({[&] {
      const HWND d = Dialog(kFactorial);
      if (!d) return false;
      ChooseFactors(d, 6);
      Click(d, kDOEKindGenerators);
      afterGenerators = SendDlgItemMessageA(d, kDOEFactorCombo, CB_GETCURSEL, 0, 0);
      ChooseFactors(d, 9);
      Click(d, kDOEKindPlackettBurman);
      afterPB = SendDlgItemMessageA(d, kDOEFactorCombo, CB_GETCURSEL, 0, 0);
      pbEntries = Count(d, kDOEFactorCombo, CB_GETCOUNT);
      Click(d, kDOEKindGeneral);
      generalEntries = Count(d, kDOEFactorCombo, CB_GETCOUNT);
      ChooseFactors(d, 5);
      SendMessageA(d, WM_SYSCOMMAND, kDOEResetDefaultsCommand, 0);
      afterReset = SendDlgItemMessageA(d, kDOEFactorCombo, CB_GETCURSEL, 0, 0);
      resetChecked = IsDlgButtonChecked(d, kDOEKindTwoLevel) == BST_CHECKED;
      Press(d, IDCANCEL);
      return true;
    }});
    DOEFactorialDialog dialog;
    EXPECT_EQ(mDOEDialogRun(&dialog, nullptr), 0);
  }
  EXPECT_EQ(afterGenerators, 4);  // still 6 factors
  EXPECT_EQ(afterPB, 0);          // 2 factors
  EXPECT_EQ(pbEntries, 46);       // 2 to 47
  EXPECT_EQ(generalEntries, 8);   // 2 to 9
  EXPECT_EQ(afterReset, 0);
  EXPECT_TRUE(resetChecked);
}

// A cancelled "Designs..." after a change of the factor count leaves the record as
// it was: its design, its factor count and its factor names.
TEST_F(DesignDialogWindows, CancellingDesignsRestoresTheRecord) {
  DOEDesign& d = Valid(kDOEFullFactorial, 3, 8, 1);
  std::strcpy(d.aFactor[0].szName, "Temp");
  d.u4CenterPts = 4;
  const DOEDesign before = d;
  std::vector<bool> buttons;
  {
    Steps steps({[&] {
                   const HWND w = Dialog(kFactorial);
                   if (!w) return false;
                   ChooseFactors(w, 6);
                   Press(w, kDOEDesignsButton);
                   return true;
                 },
                 [&] {
                   const HWND s = Dialog(kDesigns);
                   if (!s) return false;
                   Press(s, IDCANCEL);
                   return true;
                 },
                 [&] {
                   const HWND w = Dialog(kFactorial);
                   if (!w || Dialog(kDesigns)) return false;
                   buttons = SubButtons(w);
                   Press(w, IDCANCEL);
                   return true;
                 }});
    DOEFactorialDialog dialog;
    mDOEDialogRun(&dialog, nullptr);
  }
  EXPECT_EQ(std::memcmp(&before, &mDOECurrentDesign(), sizeof before), 0);
  // The record's design is not the shown one (6 factors): the buttons stay off.
  EXPECT_EQ(buttons, (std::vector<bool>{false, false, false}));
}

// A refused field shows its message after it lost the focus and keeps its text
// selected; Cancel and F3 validate nothing; help opens the dialog's context.
TEST_F(DesignDialogWindows, FieldChecksAndHelp) {
  Valid(kDOEFractional, 4, 8, 1);
  qvxtest::PromptRecorder prompts;
  std::vector<std::string> afterLeaving;
  DWORD start = 9, end = 9;
  int focus = 0;
  std::string replicatesAfterF3;
  size_t promptsBeforeCancel = 0;
  {
    Steps steps({[&] {
                   const HWND s = Dialog(kDesigns);
                   if (!s) return false;
                   SetDlgItemTextA(s, kDOEReplicateEdit, "0");
                   Command(s, kDOEReplicateEdit, EN_KILLFOCUS);
                   for (const auto& p : prompts.prompts()) afterLeaving.push_back(p.text);
                   focus = GetDlgCtrlID(GetFocus());
                   SendDlgItemMessageA(s, kDOEReplicateEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                       reinterpret_cast<LPARAM>(&end));
                   SendMessageA(s, WM_HELP, 0, 0);
                   Command(s, kDOEHelpButton);
                   // F3 typed in the dialog: the hook resets it without validating.
                   SetDlgItemTextA(s, kDOECenterEdit, "x");
                   SetActiveWindow(s);
                   PostMessageA(GetDlgItem(s, kDOEReplicateEdit), WM_KEYDOWN, VK_F3, 0);
                   return true;
                 },
                 [&] {
                   const HWND s = Dialog(kDesigns);
                   if (!s || Text(s, kDOEReplicateEdit) != "1") return false;
                   replicatesAfterF3 = Text(s, kDOEReplicateEdit);
                   promptsBeforeCancel = prompts.count();
                   SetDlgItemTextA(s, kDOEReplicateEdit, "0");
                   SetFocus(GetDlgItem(s, kDOEReplicateEdit));
                   // A click on Cancel, as the mouse sends it.
                   const HWND cancel = GetDlgItem(s, IDCANCEL);
                   PostMessageA(cancel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
                   PostMessageA(cancel, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
                   return true;
                 }});
    DOEFactDesignDialog designs(true, false);
    EXPECT_EQ(mDOEDialogRunHooked(&designs, nullptr), 0);
  }
  // Esc in a field with an invalid entry closes the dialog without its message too.
  {
    Steps steps({[&] {
      const HWND s = Dialog(kDesigns);
      if (!s) return false;
      SetDlgItemTextA(s, kDOECenterEdit, "x");
      SetFocus(GetDlgItem(s, kDOECenterEdit));
      PostMessageA(GetDlgItem(s, kDOECenterEdit), WM_KEYDOWN, VK_ESCAPE, 0);
      return true;
    }});
    DOEFactDesignDialog designs(true, false);
    EXPECT_EQ(mDOEDialogRunHooked(&designs, nullptr), 0);
  }
  EXPECT_EQ(afterLeaving, (std::vector<std::string>{"Please enter an integer greater than or equal to 1."}));
  EXPECT_EQ(focus, kDOEReplicateEdit);
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 1u);
  EXPECT_EQ(help.contexts, (std::vector<INT4>{1614, 1614}));
  EXPECT_EQ(replicatesAfterF3, "1");
  EXPECT_EQ(prompts.count(), promptsBeforeCancel);
  EXPECT_EQ(prompts.count(), 1u);  // after Esc too
}

// A replicate count the record cannot hold is refused, not cut to 16 bits.
TEST_F(DesignDialogWindows, ReplicatesBeyondSixteenBitsAreRefused) {
  Valid(kDOEFractional, 4, 8, 1);
  qvxtest::PromptRecorder prompts;
  {
    Steps steps({[&] {
      const HWND s = Dialog(kDesigns);
      if (!s) return false;
      SetDlgItemTextA(s, kDOEReplicateEdit, "65536");  // would be stored as 0
      Command(s, IDOK);
      SetDlgItemTextA(s, kDOEReplicateEdit, "65535");
      Press(s, IDOK);
      return true;
    }});
    DOEFactDesignDialog designs(true, false);
    EXPECT_EQ(mDOEDialogRun(&designs, nullptr), 1);
  }
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, "Please enter an integer less than or equal to 65535.");
  EXPECT_EQ(mDOECurrentDesign().u2Replicates, 65535);
}

// "Generators..." accepts the design first, then reads the generators; a refused
// entry keeps the generators dialog open with the message of its rule.
TEST_F(DesignDialogWindows, GeneratorsOfASpecifiedDesign) {
  DOEDesign& d = Valid(kDOEFractional, 4, 8, 1);
  d.bDesignValid = 0;
  qvxtest::PromptRecorder prompts;
  bool generatorsOn = false;
  {
    Steps steps({[&] {
                   const HWND s = Dialog(kDesigns);
                   if (!s) return false;
                   generatorsOn = Enabled(s, kDOEGeneratorsButton);  // 4 factors in 8 runs: 3 can be added
                   Press(s, kDOEGeneratorsButton);
                   return true;
                 },
                 [&] {
                   const HWND g = Dialog(kGenerators);
                   if (!g) return false;
                   SetDlgItemTextA(g, 7184, "F=ABD");
                   Command(g, IDOK);  // refused: E must come first
                   SetDlgItemTextA(g, 7184, "E=ABC, F = ABD");
                   Press(g, IDOK);
                   return true;
                 },
                 [&] {
                   const HWND s = Dialog(kDesigns);
                   if (!s || Dialog(kGenerators)) return false;
                   Press(s, IDOK);
                   return true;
                 }});
    DOEFactDesignDialog designs(true, false);
    EXPECT_EQ(mDOEDialogRun(&designs, nullptr), 1);
  }
  EXPECT_TRUE(generatorsOn);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, "Factors must be specified in consecutive order from E through G.");
  const DOEDesign& after = mDOECurrentDesign();
  EXPECT_EQ(after.u2AddFactors, 2);
  EXPECT_STREQ(after.aFactor[4].szGenerator, "ABC");
  EXPECT_STREQ(after.aFactor[5].szGenerator, "ABD");
  EXPECT_EQ(after.bDesignValid, 1u);
}

// Stat > DOE > Create Factorial Design: 2 factors, "Designs...", OK, OK queues the
// Name and FFDesign text, which runs as typed and prints the design's summary.
TEST_F(DesignDialogWindows, CreateFactorialDesignFromTheMenuRunsItsCommand) {
  ASSERT_EQ(CreateDefaultFactorial(), 1);
  const std::string text = mClgCommandText(2);
  EXPECT_NE(text.find("Name C1 'StdOrder'"), std::string::npos) << text;
  EXPECT_NE(text.find("FFDesign 2 4"), std::string::npos) << text;
  EXPECT_STREQ(mDOECurrentDesign().szVersion, "DOE_VERSION_2");
  EXPECT_TRUE(RunPrints(text, "Full Factorial Design"));
  // The holder keeps the created design.
  EXPECT_TRUE(mGetCurrentWorksheet()->designHolder.HasDesign());
}

// The cell moves a table control (7222) of a design dialog receives.
std::vector<WPARAM>& TableMoves() {
  static std::vector<WPARAM> moves;
  return moves;
}
LRESULT CALLBACK RecordingTable(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kDOETableMoveCell) TableMoves().push_back(wParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

// Tab in a cell editor of the table moves to the next cell and Shift+Tab to the
// previous one; the dialog does not see the key. Tab elsewhere moves the focus as
// usual.
TEST_F(DesignDialogWindows, TabInsideTheTableMovesBetweenCells) {
  WNDCLASSA table{};
  table.lpfnWndProc = RecordingTable;
  table.hInstance = GetModuleHandleA(nullptr);
  table.lpszClassName = "DOETestTable";
  RegisterClassA(&table);
  TableMoves().clear();
  HWND cell = nullptr;
  int focusAfterOutsideTab = 0;
  {
    Steps steps({[&] {
                   const HWND d = Dialog(kFactorial);
                   if (!d) return false;
                   const HWND grid = CreateWindowA("DOETestTable", "", WS_CHILD | WS_VISIBLE, 0, 0, 60, 20, d,
                                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kDOETableControl)),
                                                   GetModuleHandleA(nullptr), nullptr);
                   cell = CreateWindowA("EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 16, grid, nullptr,
                                        GetModuleHandleA(nullptr), nullptr);
                   SetActiveWindow(d);
                   SetFocus(cell);
                   PostMessageA(cell, WM_KEYDOWN, VK_TAB, 0);
                   return true;
                 },
                 [&] {
                   const HWND d = Dialog(kFactorial);
                   if (TableMoves().size() < 1) return false;
                   BYTE keys[256] = {};
                   GetKeyboardState(keys);
                   keys[VK_SHIFT] = 0x80;
                   SetKeyboardState(keys);
                   SetFocus(cell);
                   PostMessageA(cell, WM_KEYDOWN, VK_TAB, 0);
                   (void)d;
                   return true;
                 },
                 [&] {
                   const HWND d = Dialog(kFactorial);
                   if (TableMoves().size() < 2) return false;
                   BYTE keys[256] = {};
                   GetKeyboardState(keys);
                   keys[VK_SHIFT] = 0;
                   SetKeyboardState(keys);
                   SetFocus(GetDlgItem(d, kDOEFactorCombo));
                   PostMessageA(GetDlgItem(d, kDOEFactorCombo), WM_KEYDOWN, VK_TAB, 0);
                   return true;
                 },
                 [&] {
                   const HWND d = Dialog(kFactorial);
                   focusAfterOutsideTab = GetDlgCtrlID(GetFocus());
                   Press(d, IDCANCEL);
                   return true;
                 }});
    DOEFactorialDialog dialog;
    mDOEDialogRunHooked(&dialog, nullptr);
  }
  EXPECT_EQ(TableMoves(), (std::vector<WPARAM>{kDOETableNextCell, kDOETablePreviousCell}));
  EXPECT_NE(focusAfterOutsideTab, kDOEFactorCombo);  // the dialog moved on as usual
  UnregisterClassA("DOETestTable", GetModuleHandleA(nullptr));
}

// A stored design goes into a new worksheet unless the current one is still new.
class RecordingNotices : public WorkBookNotices {
 public:
  MHWND createDataWindow() override {
    ++created;
    return nullptr;
  }
  void bringMainWindowToTop(MHWND) override { ++raised; }
  int created = 0, raised = 0;
};

TEST_F(DesignDialogWindows, AStoredDesignGetsANewWorksheetBesideOtherData) {
  RecordingNotices notices;
  mSetWorkBookNotices(&notices);
  EXPECT_EQ(CreateDefaultFactorial(), 1);  // the fresh worksheet takes it
  EXPECT_EQ(notices.created, 0);
  EXPECT_EQ(notices.raised, 1);
  Run({"LET C1(1) = 5"});
  EXPECT_EQ(CreateDefaultFactorial(), 1);  // beside data: a new worksheet is asked for
  EXPECT_EQ(notices.created, 1);
  mSetWorkBookNotices(nullptr);
}

// Another command, or no dialog for it, leaves everything alone.
TEST_F(DesignDialogWindows, OtherCommandsRunNoDialog) {
  EXPECT_EQ(mDOECreateDesign(103, nullptr), 0);
  EXPECT_EQ(mClgCommandText(2), "");
}

}  // namespace

namespace {

// The design menu's items by the worksheet's design: analyse and plot items for a
// stored design of their family, display for any design, nothing without one.
class DesignMenuStates : public designtest::DesignSessionTest {
 protected:
  static std::vector<UINT> EnabledItems(HMENU menu) {
    std::vector<UINT> on;
    for (const UINT id : {103u, 104u, 178u, 180u, 182u, 235u, 239u, 245u, 271u})
      if (!(GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED)) on.push_back(id);
    return on;
  }
  static void Store(UINT4 kind, UINT4 stored) {
    DOEDesign d{};
    mDOEResetDesign(d);
    d.u4DesignKind = kind;
    d.u2Factors = 3;
    d.bStoreDesign = stored;
    mGetCurrentWorksheet()->designHolder.design = mDOEDesignBytes(d);
  }
};

TEST_F(DesignMenuStates, ItemsFollowTheDesign) {
  const HMENU menu = CreatePopupMenu();
  for (const UINT id : {102u, 103u, 104u, 178u, 179u, 180u, 182u, 235u, 239u, 240u, 245u, 271u})
    AppendMenuA(menu, MF_STRING, id, "item");
  struct Case {
    int kind;  // -1: no design
    UINT4 stored;
    std::vector<UINT> enabled;
  };
  // A three-factor two-level design can be analysed as a response surface too.
  const Case cases[] = {{-1, 1, {}},
                        {kDOEFullFactorial, 1, {103, 104, 178, 239, 245}},
                        {kDOEFullFactorial, 0, {239}},
                        {kDOECentralComposite, 1, {178, 239, 245}},
                        {kDOESimplexCentroid, 1, {235, 239, 245}},
                        {kDOEGeneralFactorial, 1, {103, 104, 239, 245}}};
  for (const Case& c : cases) {
    DOEHolder& holder = mGetCurrentWorksheet()->designHolder;
    mDOEHolderFree(&holder);
    mDOEHolderInit(&holder);
    if (c.kind >= 0) Store(static_cast<UINT4>(c.kind), c.stored);
    mDOEUpdateMenu(menu, 0);
    EXPECT_EQ(EnabledItems(menu), c.enabled) << c.kind << " stored " << c.stored;
  }
  // The state 1 (not ready) leaves the items alone.
  EnableMenuItem(menu, 103, MF_BYCOMMAND | MF_ENABLED);
  mDOEUpdateMenu(menu, 1);
  EXPECT_FALSE(GetMenuState(menu, 103, MF_BYCOMMAND) & MF_GRAYED);
  DestroyMenu(menu);
}

}  // namespace

namespace {

using namespace designtest;

// The factor table on screen with the table control library: the record's rows
// shown, a repeated name refused with the focus kept, the names and levels stored.
class FactorTableWindow : public designtest::DesignSessionTest {};

TEST_F(FactorTableWindow, NamesAndLevelsThroughTheTable) {
  DOEDesign& d = mDOECurrentDesign();
  mDOEResetDesign(d);
  d.u2Factors = 2;
  mDOEResetFactorEntries(d, 2);
  d.bDesignValid = 1;
  qvxtest::PromptRecorder prompts;
  DOEFactorsDialog factors("FactorialDesignFactors", 1618);
  ASSERT_TRUE(factors.table.Register(GetModuleHandleA(nullptr))) << "the table control library did not load";
  const auto Cell = [&](INT4 column, INT4 row) {
    char text[64] = {};
    factors.table.GetColumnString(column, row, reinterpret_cast<TableControlBinding::Arg>(text), sizeof text - 1);
    return std::string(text);
  };
  const auto Set = [&](INT4 column, INT4 row, const char* text) {
    factors.table.SetColumnString(column, row, reinterpret_cast<TableControlBinding::Arg>(text));
  };
  std::vector<std::string> shown;
  INT4 result = -2;
  {
    Steps steps({[&] {
      const HWND w = Dialog("Factorial Design - Factors");
      if (!w) return false;
      shown = {Cell(0, 0), Cell(1, 0), Cell(2, 0), Cell(3, 0), Cell(0, 1)};
      Set(1, 0, "Temp");
      Set(1, 1, "TEMP");
      Command(w, IDOK);  // refused: the name repeats
      Set(1, 1, "Time");
      Set(2, 1, "10");
      Set(3, 1, "20");
      Press(w, IDOK);
      return true;
    }});
    result = mDOEDialogRun(&factors, nullptr);
  }
  factors.table.Unregister();
  EXPECT_EQ(result, 1);
  EXPECT_EQ(shown, (std::vector<std::string>{"A", "A", "-1", "1", "B"}));
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, "'TEMP' is already used for Factor A.");
  EXPECT_STREQ(d.aFactor[0].szName, "Temp");
  EXPECT_STREQ(d.aFactor[1].szName, "Time");
  EXPECT_DOUBLE_EQ(d.aFactor[1].dHigh, 20);
  EXPECT_EQ(d.bLevelsGiven, 1u);
}

namespace threerows {

// A child window's rectangle in its parent's client coordinates.
RECT InParent(HWND child, HWND parent) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The dark pixels (text) of a rectangle of the control's client area, as the window shows it.
int DarkPixels(HWND control, int left, int top, int right, int bottom) {
  HDC dc = GetDC(control);
  int dark = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      if (c != CLR_INVALID && GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 96) ++dark;
    }
  ReleaseDC(control, dc);
  return dark;
}

// A click of the left button at a point of the control's client area, as posted input.
void Click(HWND control, int x, int y) {
  PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void Type(HWND editor, const char* text) {
  for (const char* c = text; *c; ++c) PostMessageA(editor, WM_CHAR, static_cast<WPARAM>(*c), 1);
}

}  // namespace threerows

// Three factors: four rows shown (the label row and the factors), the control fitted
// to four eighths of its template height and each row a quarter of it, so that
// factor C's row is drawn inside the control and a click finds each row where it is
// drawn; a name typed into factor A's Name cell and four Tabs bring the editor to
// factor B's Low cell, inside the control, where the typed level lands.
TEST_F(FactorTableWindow, ThreeFactorsShowEveryRowAndTheEditorStaysInView) {
  using namespace threerows;
  DOEDesign& d = mDOECurrentDesign();
  mDOEResetDesign(d);
  d.u2Factors = 3;
  mDOEResetFactorEntries(d, 3);
  d.bDesignValid = 1;
  DOEFactorsDialog factors("FactorialDesignFactors", 1618);
  ASSERT_TRUE(factors.table.Register(GetModuleHandleA(nullptr))) << "the table control library did not load";
  constexpr char kTitle[] = "Factorial Design - Factors";
  HWND grid = nullptr;
  RECT client{};
  int templateHeight = 0, fittedHeight = 0, band = 0;
  std::vector<int> darkInRow;
  // Where the editor stands: "row R" for the band of factor row R, "outside" when it
  // leaves the control's client area.
  const auto editor = [&] { return GetDlgItem(grid, 1); };
  const auto editorPlace = [&] {
    if (!editor() || !IsWindowVisible(editor())) return std::string("none");
    const RECT r = InParent(editor(), grid);
    if (r.left < 0 || r.top < 0 || r.right > client.right || r.bottom > client.bottom) return std::string("outside");
    return "row " + std::to_string((r.top + r.bottom) / 2 / band - 1);
  };
  // The column's quarter of the width: each of the four columns takes a quarter.
  const auto columnX = [&](int column) { return client.right * (2 * column + 1) / 8; };
  std::vector<std::string> clicked;
  std::vector<std::function<bool()>> steps = {DialogStep(kTitle, [&](HWND w) {
    grid = GetDlgItem(w, kDOETableControl);
    RECT unit{0, 0, 226, 136};  // the control in the template
    MapDialogRect(w, &unit);
    templateHeight = unit.bottom;
    RECT r{};
    GetWindowRect(grid, &r);
    GetClientRect(grid, &client);
    fittedHeight = r.bottom - r.top;
    band = client.bottom / 4;
    UpdateWindow(grid);
    // The factor's letter, drawn a few pixels in from its cell's top left corner:
    // within the first column, clear of the cell's lines.
    for (int row = 0; row < 3; ++row)
      darkInRow.push_back(DarkPixels(grid, 4, band * (row + 1) + 5, 12, band * (row + 1) + 14));
  })};
  for (int row : {2, 1, 0}) {
    steps.push_back([&, row] {
      Click(grid, columnX(1), band * (row + 1) + band / 2);
      return true;
    });
    steps.push_back([&, row, waited = 0]() mutable {
      const std::string place = editorPlace();
      if (place != "row " + std::to_string(row) && ++waited < 50) return false;
      clicked.push_back(place);
      return true;
    });
  }
  steps.push_back([&] {
    Type(editor(), "Speed");
    return true;
  });
  std::vector<std::string> afterTabs;
  for (int tab = 0; tab < 4; ++tab) {
    auto before = std::make_shared<RECT>();
    steps.push_back([&, before] {
      *before = InParent(editor(), grid);
      PostMessageA(editor(), WM_KEYDOWN, VK_TAB, 1);
      return true;
    });
    steps.push_back([&, before, waited = 0]() mutable {
      const RECT now = InParent(editor(), grid);
      if (EqualRect(&now, before.get()) && ++waited < 50) return false;
      afterTabs.push_back(editorPlace() + " x " + std::to_string(now.left / (client.right / 4)));
      return true;
    });
  }
  std::string typedLevel, name;
  steps.push_back([&] {
    Type(editor(), "-5");
    return true;
  });
  steps.push_back([&, waited = 0]() mutable {
    char text[32] = {};
    GetWindowTextA(editor(), text, sizeof text);
    if (std::string(text) != "-5" && ++waited < 50) return false;
    const HWND w = GetParent(grid);
    typedLevel = TableCell(w, 2, 1);
    name = TableCell(w, 1, 0);
    Press(w, IDOK);
    return true;
  });
  INT4 result = -2;
  {
    Steps driver(steps);
    result = mDOEDialogRunHooked(&factors, nullptr);
    EXPECT_TRUE(driver.done());
  }
  factors.table.Unregister();
  EXPECT_EQ(fittedHeight, templateHeight * 4 / 8);
  ASSERT_EQ(darkInRow.size(), 3u);
  for (int row = 0; row < 3; ++row) EXPECT_GT(darkInRow[static_cast<size_t>(row)], 0) << "factor row " << row << " not drawn";
  EXPECT_EQ(clicked, (std::vector<std::string>{"row 2", "row 1", "row 0"}));
  // Low and High of A, then Name and Low of B (the letters' column takes no focus).
  EXPECT_EQ(afterTabs, (std::vector<std::string>{"row 0 x 2", "row 0 x 3", "row 1 x 1", "row 1 x 2"}));
  EXPECT_EQ(name, "Speed");
  EXPECT_EQ(typedLevel, "-5");
  EXPECT_EQ(result, 1);
  EXPECT_STREQ(d.aFactor[0].szName, "Speed");
  EXPECT_DOUBLE_EQ(d.aFactor[1].dLow, -5);
  EXPECT_DOUBLE_EQ(d.aFactor[1].dHigh, 1);
}
}  // namespace

namespace {

INT_PTR CALLBACK ForeignProc(HWND window, UINT message, WPARAM, LPARAM) {
  // A dialog of another kind keeps its own value in its window word.
  if (message == WM_INITDIALOG) SetWindowLongPtrA(window, DWLP_USER, 1);
  return message == WM_INITDIALOG;
}

// While a design dialog runs, keys in another active dialog (a message box, say)
// are left to that dialog: the hook touches only the design dialogs' windows.
TEST(DesignDialogHook, OtherDialogsAreLeftAlone) {
  HWND foreign = nullptr;
  bool stillOpen = false;
  {
    Steps steps({[&] {
                   const HWND d = Dialog("Factorial Designs");
                   if (!d) return false;
                   foreign = CreateDialogParamA(GetModuleHandleA(nullptr), "FactorialDesignPBResults", d, ForeignProc, 0);
                   SetActiveWindow(foreign);
                   PostMessageA(GetDlgItem(foreign, 7096), WM_KEYDOWN, VK_F3, 0);
                   return true;
                 },
                 [&] {
                   const HWND d = Dialog("Factorial Designs");
                   stillOpen = d != nullptr;
                   DestroyWindow(foreign);
                   Press(d, IDCANCEL);
                   return true;
                 }});
    DOEFactorialDialog dialog;
    mDOEDialogRunHooked(&dialog, nullptr);
  }
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(mDOEDialogState().openDialogs.empty());
}

}  // namespace
