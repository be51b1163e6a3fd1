// The general full factorial dialogs on screen: Stat > DOE > Create Factorial
// Design with the general kind, "Designs..." with its levels table (a refused
// count keeping the dialog open, the replicates and blocking), "Factors..." with
// the level values, and OK queueing the FDesign text, which runs as typed.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "dialogs/CommandTextSlots.h"
#include "dialogs/DialogWindows.h"
#include "doe/design/DesignState.h"
#include "doe/dialogs/DesignMenu.h"
#include "doe/dialogs/FactorialDialog.h"
#include "doe/dialogs/GeneralFactorialDialog.h"
#include "doe/dialogs/tests/design_dialog_test_support.h"
#include "resources/tests/window_steps.h"
#include "test_support.h"

namespace {

using dialogtest::Steps;
using namespace designtest;

// The steps find a dialog by its window title, so these must match the captions exactly.
constexpr char kDesign[] = "Factorial Design - Design";
constexpr char kFactors[] = "Factorial Design - Factors";

std::string GetCell(HWND dialog, int column, int row) { return TableCell(dialog, column, row); }
std::string Label(HWND dialog, int column) { return TableLabel(dialog, column); }

class GeneralFactorialWindows : public DesignSessionTest {};

// Goes through the three dialogs in one session. The steps only press and collect; most checks
// wait until the modal call has returned, when the collected values and the stored record can be
// compared together.
TEST_F(GeneralFactorialWindows, DesignsAndFactorsFromTheMenu) {
  qvxtest::PromptRecorder prompts;
  std::vector<std::string> designCells, labels, factorCells;
  bool blockBefore = true, blockEnabledBefore = true, factorsEnabled = false;
  std::vector<UINT4> levelsAfterDesign;
  size_t promptsAfterRefusal = 0;
  bool designStillOpen = false;
  // The starting values here and above differ from the expected ones, so a step that never ran
  // shows up as a failure.
  std::pair<INT4, INT4> refusedCell{-1, -1};
  INT4 result = -2;
  {
    // The block ends the life of the steps right after the modal call. Each step returns false,
    // before touching anything, while its dialog is not up.
    Steps steps({[&] {
                   const HWND d = Dialog(kFactorial);
                   if (!d) return false;
                   CheckRadioButton(d, kDOEKindTwoLevel, kDOEKindGeneral, kDOEKindGeneral);
                   // CheckRadioButton only moves the mark and sends no click, so the command is
                   // sent as well for the dialog to react to the new kind.
                   Command(d, kDOEKindGeneral);
                   Choose(d, kDOEFactorCombo, 1);  // 3 factors
                   Press(d, kDOEDesignsButton);
                   return true;
                 },
                 [&] {
                   const HWND s = Dialog(kDesign);
                   if (!s) return false;
                   // Cells are given as column, then row: the letter, name and count of the first
                   // factor, then the letter of the third, which shows that the table has three
                   // rows.
                   designCells = {GetCell(s, 0, 0), GetCell(s, 1, 0), GetCell(s, 2, 0), GetCell(s, 0, 2)};
                   labels = {Label(s, 0), Label(s, 1), Label(s, 2)};
                   blockBefore = IsDlgButtonChecked(s, kDOEBlockOnReplicates) == BST_CHECKED;
                   blockEnabledBefore = Enabled(s, kDOEBlockOnReplicates);
                   SetTableCell(s, 2, 0, "2");
                   // Only the middle row is wrong, so the refusal has to point at row 1 and not
                   // simply at the first or last one.
                   SetTableCell(s, 2, 1, "11");
                   SetTableCell(s, 2, 2, "2");
                   Command(s, IDOK);  // refused: 11 levels
                   // Read straight after the command, while the dialog is still open, so that this
                   // refusal is told apart from later prompts.
                   promptsAfterRefusal = prompts.count();
                   designStillOpen = Dialog(kDesign) != nullptr;
                   refusedCell = TableActiveCell(s);
                   SetTableCell(s, 1, 1, "Temp");
                   // Only row 1 is corrected. The counts of 2 in the other rows must have survived
                   // the refusal for the second OK to pass.
                   SetTableCell(s, 2, 1, "3");
                   Choose(s, kDOEReplicateCombo, 1);  // 2 replicates: blocking may be chosen
                   CheckDlgButton(s, kDOEBlockOnReplicates, BST_CHECKED);
                   Press(s, IDOK);
                   return true;
                 },
                 [&] {
                   const HWND d = Dialog(kFactorial);
                   // The main dialog also exists while a sub-dialog is open, so finding it is not
                   // enough: the sub-dialog must be gone too.
                   if (!d || Dialog(kDesign)) return false;
                   factorsEnabled = Enabled(d, kDOEFactorsButton);
                   // The main dialog has not been confirmed yet; the counts must already be in the
                   // record from the OK of the sub-dialog.
                   const DOEDesign& r = mDOECurrentDesign();
                   levelsAfterDesign = {r.aFactor[0].u4Levels, r.aFactor[1].u4Levels, r.aFactor[2].u4Levels};
                   Press(d, kDOEFactorsButton);
                   return true;
                 },
                 [&] {
                   const HWND f = Dialog(kFactors);
                   if (!f) return false;
                   // The table of factors mode has one column more: name, level values and number
                   // of levels. Row 1 shows the new name and the default values made for its count
                   // of 3.
                   factorCells = {GetCell(f, 1, 1), GetCell(f, 2, 1), GetCell(f, 3, 1), Label(f, 2), Label(f, 3)};
                   // Three values again, to match the count. Since they are texts, the factor's
                   // type becomes 1.
                   SetTableCell(f, 2, 1, "Lo \"Mid\" Hi");
                   Press(f, IDOK);
                   return true;
                 },
                 [&] {
                   const HWND d = Dialog(kFactorial);
                   if (!d || Dialog(kFactors)) return false;
                   Press(d, IDOK);
                   return true;
                 }});
    result = mDOECreateDesign(kDOECreateFactorial, nullptr);
  }
  ASSERT_EQ(result, 1);
  EXPECT_EQ(designCells, (std::vector<std::string>{"A", "A", "", "C"}));
  EXPECT_EQ(labels, (std::vector<std::string>{"Factor", "Name", "Number of Levels"}));
  EXPECT_FALSE(blockBefore);
  EXPECT_FALSE(blockEnabledBefore);  // one replicate
  // Stops the test here if nothing was prompted, because the next line reads the first prompt.
  ASSERT_GE(promptsAfterRefusal, 1u);
  EXPECT_EQ(prompts.prompts()[0].text, "The number of levels must be an integer between 2 and 10.");
  EXPECT_TRUE(designStillOpen);
  // The row of the count of 11 levels is active again (the table reports the
  // active row through its first column).
  EXPECT_EQ(refusedCell.second, 1);
  EXPECT_TRUE(factorsEnabled);
  EXPECT_EQ(levelsAfterDesign, (std::vector<UINT4>{2, 3, 2}));
  EXPECT_EQ(factorCells, (std::vector<std::string>{"Temp", "1 2 3", "3", "Level Values", "Levels"}));
  // The refused count is the only prompt of the whole session.
  EXPECT_EQ(prompts.count(), 1u);
  const DOEDesign& d = mDOECurrentDesign();
  EXPECT_EQ(d.u2Replicates, 2);
  EXPECT_EQ(d.u2Blocks, 2);
  EXPECT_EQ(d.aFactor[1].u4LevelType, 1u);
  EXPECT_EQ(d.bLevelsGiven, 1u);
  // Two replicates of 2 x 3 x 2 = 24 runs, in two blocks.
  const std::string text = mClgCommandText(2);
  // The level counts stand in the command in factor order: A 2, Temp 3, C 2.
  EXPECT_NE(text.find("FDesign 2 3 2"), std::string::npos) << text;
  EXPECT_NE(text.find("\"Mid\""), std::string::npos) << text;
  EXPECT_TRUE(RunPrints(text, "General Factorial Design")) << text;
}

// Reset Defaults in design mode: the first replicate, blocking cleared and
// disabled, the names back to their letters and the counts empty.
TEST_F(GeneralFactorialWindows, ResetDefaultsOfDesignMode) {
  // The record is filled directly instead of through the menu. The dialog works on this same
  // record, so the reference still shows its state after the dialog closes.
  DOEDesign& d = mDOECurrentDesign();
  mDOEResetDesign(d);
  d.u4DesignKind = kDOEGeneralFactorial;
  d.u2Factors = 2;
  mDOEResetFactorEntries(d, 2);
  std::strcpy(d.aFactor[0].szName, "Temp");
  d.aFactor[0].u4Levels = 4;
  d.u2Replicates = 3;
  d.u2Blocks = 2;
  d.bDesignValid = 1;
  std::vector<std::string> before, after;
  bool checkedBefore = false, enabledAfter = true;
  LRESULT replicateBefore = -1, replicateAfter = -1;
  {
    Steps steps({[&] {
      const HWND s = Dialog(kDesign);
      if (!s) return false;
      before = {GetCell(s, 1, 0), GetCell(s, 2, 0)};
      checkedBefore = IsDlgButtonChecked(s, kDOEBlockOnReplicates) == BST_CHECKED;
      // The list starts at one replicate and its index at 0, so three replicates are index 2.
      replicateBefore = SendDlgItemMessageA(s, kDOEReplicateCombo, CB_GETCURSEL, 0, 0);
      // SendMessage returns only when the dialog has handled the reset, so the cells can be read
      // on the next line.
      SendMessageA(s, WM_SYSCOMMAND, kDOEResetDefaultsCommand, 0);
      after = {GetCell(s, 1, 0), GetCell(s, 2, 0)};
      enabledAfter = Enabled(s, kDOEBlockOnReplicates);
      replicateAfter = SendDlgItemMessageA(s, kDOEReplicateCombo, CB_GETCURSEL, 0, 0);
      Press(s, IDCANCEL);
      return true;
    }});
    // The first false selects design mode. The call returns 0 because the step cancels.
    EXPECT_EQ(mDOERunGeneralFactorialDialog(nullptr, false, false, false, 0), 0);
  }
  EXPECT_EQ(before, (std::vector<std::string>{"Temp", "4"}));
  EXPECT_TRUE(checkedBefore);
  EXPECT_EQ(replicateBefore, 2);
  EXPECT_EQ(after, (std::vector<std::string>{"A", ""}));
  EXPECT_FALSE(enabledAfter);
  EXPECT_EQ(replicateAfter, 0);
  EXPECT_STREQ(d.aFactor[0].szName, "Temp");  // Cancel leaves the record
}

// Stands in for the help display and keeps the context numbers in the order they were asked for,
// so no help window opens during the test.
class ContextRecorder : public DialogHelp {
 public:
  void showHelp(const char*, INT4 context) override { contexts.push_back(context); }
  std::vector<INT4> contexts;
};

// F1 in each mode shows its own help context; the modify entry its own.
TEST_F(GeneralFactorialWindows, HelpContextsOfTheTwoModes) {
  ContextRecorder help;
  mSetDialogHelp(&help);
  DOEDesign& d = mDOECurrentDesign();
  mDOEResetDesign(d);
  d.u4DesignKind = kDOEGeneralFactorial;
  d.u2Factors = 2;
  mDOEResetFactorEntries(d, 2);
  d.bDesignValid = 1;
  // A help id of 0 leaves the choice to the mode, giving 1617 for design and 1619 for factors; any
  // other id, here 1643, takes its place.
  for (const auto& [factorsMode, title, helpId] :
       {std::tuple{false, kDesign, 0u}, std::tuple{true, kFactors, 0u}, std::tuple{true, kFactors, 1643u}}) {
    // The title is copied by name because a structured binding cannot be captured by a plain [&]
    // before C++20.
    Steps steps({[&, title = title] {
      const HWND s = Dialog(title);
      if (!s) return false;
      SendMessageA(s, WM_HELP, 0, 0);
      Press(s, IDCANCEL);
      return true;
    }});
    EXPECT_EQ(mDOERunGeneralFactorialDialog(nullptr, factorsMode, false, false, helpId), 0);
  }
  // The recorder is local to this test, so it must be taken out again before it goes; otherwise
  // later tests would call a dead object.
  mSetDialogHelp(nullptr);
  EXPECT_EQ(help.contexts, (std::vector<INT4>{1617, 1619, 1643}));
}

}  // namespace
