// The calculator and the Subset Worksheet dialogs on screen, driven by the messages a
// user's clicks and keys send: the keypad, the function catalogue, the variable list,
// the refusals, F3, the memory between uses and the command text queued on OK.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "dialogs/CommandTextSlots.h"
#include "resources/tests/window_steps.h"
#include "interp/ParsedCommand.h"
#include "qvxbase.h"
#include "resources/CalcDialogIds.h"
#include "datacmd/dialogs/LetCalcDialog.h"
#include "datacmd/dialogs/SubsetDialogs.h"
#include "datacmd/dialogs/tests/calc_test_support.h"
#include "test_support.h"

namespace calc_windows_test {

using dialogtest::Steps;

// "#32770" is the window class Windows gives dialogs. FindWindowA compares the whole title, so
// "Subset Worksheet" does not find "Subset Worksheet - Condition". Null means not there or not yet
// visible, and most steps then return false.
HWND Dialog(const char* title) {
  const HWND window = FindWindowA("#32770", title);
  return window && IsWindowVisible(window) ? window : nullptr;
}
constexpr char kCalculator[] = "Calculator";
constexpr char kSubset[] = "Subset Worksheet";
constexpr char kCondition[] = "Subset Worksheet - Condition";
constexpr char kPicker[] = "Subset Worksheet - Columns";

// Builds the message a control sends its parent: id in the low word, notification in the high
// word, control handle in lParam. SendMessageA returns only after the dialog has handled it, so
// the next line can read the effect. A command that opens another modal dialog is therefore posted
// instead.
void Command(HWND dialog, int id, WORD note = BN_CLICKED) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, note), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
// Returns at most 2047 characters, and an empty string for an empty control.
std::string Text(HWND dialog, int id) {
  char text[2048] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}
// Text set this way is not held to an edit box's typing limit, so the test of the 126 characters
// presses keypad buttons instead.
void SetText(HWND dialog, int id, const std::string& text) { SetDlgItemTextA(dialog, id, text.c_str()); }
// Focus to the box (its notification tells the calculator where variables go).
void Focus(HWND dialog, int id) {
  // SetFocus alone gives no EN_SETFOCUS when the box already has the focus, so the notification is
  // also sent by hand.
  SetFocus(GetDlgItem(dialog, id));
  Command(dialog, id, EN_SETFOCUS);
}
// LB_SETCURSEL moves the selection without telling the dialog, so LBN_SELCHANGE must follow. It
// works on single-selection lists only; the column picker's lists are driven with LB_SETSEL.
void Choose(HWND dialog, int list, int index) {
  SendDlgItemMessageA(dialog, list, LB_SETCURSEL, index, 0);
  Command(dialog, list, LBN_SELCHANGE);
}
// Searches from the top (-1) for the whole text, so "Sum" would not stop at "Sum of sq.". A failed
// ASSERT_GE leaves only this helper; the calling step goes on.
void ChooseFunction(HWND dialog, const char* description) {
  const LRESULT at = SendDlgItemMessageA(dialog, IDC_CALC_FUNCTIONS, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(description));
  ASSERT_GE(at, 0) << description;
  Choose(dialog, IDC_CALC_FUNCTIONS, static_cast<int>(at));
}
// As with the lists, CB_SETCURSEL sends no notification of its own.
void ChooseCategory(HWND dialog, int index) {
  SendDlgItemMessageA(dialog, IDC_CALC_CATEGORIES, CB_SETCURSEL, index, 0);
  Command(dialog, IDC_CALC_CATEGORIES, CBN_SELCHANGE);
}
// The end is the position after the last selected character: 1 and 2 mean the one character at
// index 1.
std::pair<DWORD, DWORD> Selection(HWND dialog, int id) {
  DWORD start = 0, end = 0;
  SendDlgItemMessageA(dialog, id, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
INT_PTR CategoryCount(HWND dialog) { return SendDlgItemMessageA(dialog, IDC_CALC_CATEGORIES, CB_GETCOUNT, 0, 0); }
// F3 typed in the dialog, which is the active window.
void PressF3(HWND dialog, int id) {
  SetActiveWindow(dialog);
  PostMessageA(GetDlgItem(dialog, id), WM_KEYDOWN, VK_F3, 0);
}

// Gives each test empty command text slots and default Subset settings, both of which would
// otherwise carry over from one test to the next within the process.
class CalcWindowsTest : public calctest::CalcSessionTest {
 protected:
  void SetUp() override {
    calctest::CalcSessionTest::SetUp();
    // Several tests expect a slot to be empty, which would mean nothing if an earlier test's text
    // were still in it.
    for (INT4 slot = 0; slot < 3; ++slot) mClgFreeCommandText(slot);
    mSubsetSettings().Reset();
    // Saved because a test may switch the separator to a comma; TearDown puts it back before the
    // base class finishes.
    decimal_ = mGetInputDecimal();
  }
  void TearDown() override {
    mSetInputDecimal(decimal_);
    for (INT4 slot = 0; slot < 3; ++slot) mClgFreeCommandText(slot);
    calctest::CalcSessionTest::TearDown();
  }
  char decimal_ = '.';
};

// The keypad types digits, the input decimal separator and operators with their
// blanks; "( )" wraps the selection or offers "(?)"; the Select buttons follow the
// lists; the box takes 126 characters; F3 empties it and shows the first category.
TEST_F(CalcWindowsTest, KeypadCatalogueAndLimits) {
  // Set before the dialog opens, so that the decimal button's caption and the character it types
  // can both be checked.
  mSetInputDecimal(',');
  qvxtest::PromptRecorder prompts;
  std::string decimalCaption, digits, plus, power, wrapped, placeholder, round, help, helpAfter, limited;
  std::string afterF3, sqrtText;
  std::pair<DWORD, DWORD> question{}, roundArgument{}, sqrtArgument{};
  bool selectOff = true, selectOn = false, functionOn = false, functionOffAgain = true;
  INT_PTR categories = 0;
  int categoryAfterF3 = -1;
  RECT dropped{};
  LRESULT itemHeight = 0;
  {
    // mRunCalculatorDialog does not return until the dialog closes, so the steps are set up before
    // the call and work on the open window. They store what they see in the locals above, which
    // are compared afterwards.
    Steps steps({[&] {
                   const HWND d = Dialog(kCalculator);
                   if (!d) return false;
                   decimalCaption = Text(d, IDC_CALC_DECIMAL);
                   categories = CategoryCount(d);
                   SendDlgItemMessageA(d, IDC_CALC_CATEGORIES, CB_SHOWDROPDOWN, TRUE, 0);
                   SendDlgItemMessageA(d, IDC_CALC_CATEGORIES, CB_GETDROPPEDCONTROLRECT, 0,
                                       reinterpret_cast<LPARAM>(&dropped));
                   SendDlgItemMessageA(d, IDC_CALC_CATEGORIES, CB_SHOWDROPDOWN, FALSE, 0);
                   // Index 0 asks for the height of a row in the list; -1 would ask for the height
                   // of the selection field.
                   itemHeight = SendDlgItemMessageA(d, IDC_CALC_CATEGORIES, CB_GETITEMHEIGHT, 0, 0);
                   Focus(d, IDC_CALC_EXPRESSION);
                   // The buttons 6036 and 6034 type 7 and 5, which with the comma between them
                   // gives "7,5".
                   for (int id : {6036, IDC_CALC_DECIMAL, 6034}) Command(d, id);
                   digits = Text(d, IDC_CALC_EXPRESSION);
                   SetText(d, IDC_CALC_EXPRESSION, "");
                   // Read before a variable is chosen; the Select button must be off until then.
                   selectOff = !Enabled(d, IDC_CALC_SELECT_VARIABLE);
                   Choose(d, IDC_CALC_VARIABLES, 0);  // C1
                   selectOn = Enabled(d, IDC_CALC_SELECT_VARIABLE);
                   // Select types "C1" and the plus button " + ", so the box holds "C1 + " with
                   // its closing blank.
                   Command(d, IDC_CALC_SELECT_VARIABLE);
                   Command(d, IDC_CALC_PLUS);
                   plus = Text(d, IDC_CALC_EXPRESSION);
                   SetText(d, IDC_CALC_EXPRESSION, "");
                   // C1 is still selected in the list, so a double click types it again. The power
                   // operator adds no blanks: "C1**".
                   Command(d, IDC_CALC_VARIABLES, LBN_DBLCLK);
                   Command(d, IDC_CALC_POWER);
                   power = Text(d, IDC_CALC_EXPRESSION);
                   SetText(d, IDC_CALC_EXPRESSION, "C1 + C2");
                   // 0 to -1 selects the whole text, so the parentheses go around "C1 + C2"
                   // instead of offering the placeholder.
                   SendDlgItemMessageA(d, IDC_CALC_EXPRESSION, EM_SETSEL, 0, -1);
                   Command(d, IDC_CALC_PARENTHESES);
                   wrapped = Text(d, IDC_CALC_EXPRESSION);
                   SetText(d, IDC_CALC_EXPRESSION, "");
                   Command(d, IDC_CALC_PARENTHESES);
                   placeholder = Text(d, IDC_CALC_EXPRESSION);
                   // The selection 1 to 2 covers just the question mark of "(?)", so the next
                   // thing typed replaces it.
                   question = Selection(d, IDC_CALC_EXPRESSION);
                   // Functions: the help line and the Select button, the inserted text.
                   SetText(d, IDC_CALC_EXPRESSION, "");
                   ChooseFunction(d, "Round");
                   help = Text(d, IDC_CALC_HELP_LINE);
                   functionOn = Enabled(d, IDC_CALC_SELECT_FUNCTION);
                   Command(d, IDC_CALC_SELECT_FUNCTION);
                   round = Text(d, IDC_CALC_EXPRESSION);
                   // "ROUND(" takes positions 0 to 5 and "number" is six characters long, so the
                   // first argument is selected from 6 to 12.
                   roundArgument = Selection(d, IDC_CALC_EXPRESSION);
                   SetText(d, IDC_CALC_EXPRESSION, "C1");
                   // The selected "C1" becomes the argument of the function: "SQRT(C1)", with 5 to
                   // 7 selected.
                   SendDlgItemMessageA(d, IDC_CALC_EXPRESSION, EM_SETSEL, 0, -1);
                   ChooseFunction(d, "Square root");
                   Command(d, IDC_CALC_FUNCTIONS, LBN_DBLCLK);
                   sqrtText = Text(d, IDC_CALC_EXPRESSION);
                   sqrtArgument = Selection(d, IDC_CALC_EXPRESSION);
                   // Another category refills the function list, so no function is chosen: the
                   // help line must empty and its Select button go off.
                   ChooseCategory(d, 1);
                   helpAfter = Text(d, IDC_CALC_HELP_LINE);
                   functionOffAgain = !Enabled(d, IDC_CALC_SELECT_FUNCTION);
                   // 130 characters typed: the box keeps 126.
                   SetText(d, IDC_CALC_EXPRESSION, "");
                   // Button 6030 types 1. Of the 130 presses the last four must have no effect.
                   for (int i = 0; i < 130; ++i) Command(d, 6030);
                   limited = Text(d, IDC_CALC_EXPRESSION);
                   // Leaves a category other than the first, and a full expression box, so that
                   // the F3 that follows has both to undo.
                   ChooseCategory(d, 3);
                   PressF3(d, IDC_CALC_EXPRESSION);
                   return true;
                 },
                 [&] {
                   const HWND d = Dialog(kCalculator);
                   afterF3 = Text(d, IDC_CALC_EXPRESSION);
                   categoryAfterF3 = static_cast<int>(SendDlgItemMessageA(d, IDC_CALC_CATEGORIES, CB_GETCURSEL, 0, 0));
                   Command(d, IDCANCEL);
                   return true;
                 }});
    // 0 is the result of Cancel, 1 that of OK.
    EXPECT_EQ(mRunCalculatorDialog(nullptr), 0);
    EXPECT_TRUE(steps.done());
  }
  EXPECT_EQ(decimalCaption, ",");
  EXPECT_EQ(digits, "7,5");
  EXPECT_TRUE(selectOff);
  EXPECT_TRUE(selectOn);
  EXPECT_EQ(plus, "C1 + ");
  EXPECT_EQ(power, "C1**");
  EXPECT_EQ(wrapped, "(C1 + C2)");
  EXPECT_EQ(placeholder, "(?)");
  EXPECT_EQ(question, (std::pair<DWORD, DWORD>{1, 2}));
  EXPECT_EQ(help, "ROUND(number,num_digits)");
  EXPECT_TRUE(functionOn);
  EXPECT_EQ(round, "ROUND(number,num_digits)");
  EXPECT_EQ(roundArgument, (std::pair<DWORD, DWORD>{6, 12}));
  EXPECT_EQ(sqrtText, "SQRT(C1)");
  EXPECT_EQ(sqrtArgument, (std::pair<DWORD, DWORD>{5, 7}));
  EXPECT_EQ(helpAfter, "");
  EXPECT_TRUE(functionOffAgain);
  EXPECT_EQ(limited, std::string(126, '1'));
  EXPECT_EQ(categories, 9);
  // The drop-down shows the nine categories (and its two border lines) without scrolling.
  EXPECT_GE(dropped.bottom - dropped.top, 9 * itemHeight + 2);
  EXPECT_EQ(afterF3, "");
  EXPECT_EQ(categoryAfterF3, 0);
  EXPECT_EQ(prompts.count(), 0u);
  EXPECT_EQ(mClgCommandText(2), "");  // Cancel queues nothing
}

// OK with 'C3' between apostrophes: a Name command for C5 and LET on the name; the
// memory brings result, expression and category back, also after a Cancel.
TEST_F(CalcWindowsTest, AcceptQueuesLetTextAndTheCalculatorRemembers) {
  std::string result2, expression2, result3, expression3;
  int category2 = -1;
  {
    Steps steps({[&] {
      const HWND d = Dialog(kCalculator);
      if (!d) return false;
      SetText(d, IDC_CALC_RESULT, "'C3'");
      // The line break inside the expression must come out as a single blank in the queued text:
      // "C1 * 2".
      SetText(d, IDC_CALC_EXPRESSION, "C1 *\r\n2");
      ChooseCategory(d, 2);
      Command(d, IDOK);
      return true;
    }});
    EXPECT_EQ(mRunCalculatorDialog(nullptr), 1);
  }
  // C1 to C4 are in use, so C5 is the next free column. The apostrophes make C3 a name here, not
  // the third column.
  EXPECT_EQ(mClgCommandText(2), "Name C5 = 'C3'\nLet 'C3' = C1 * 2\n");
  // Slot 0 gets text only when a line is wider than the input width; this one is short.
  EXPECT_EQ(mClgCommandText(0), "");
  {
    Steps steps({[&] {
      const HWND d = Dialog(kCalculator);
      if (!d) return false;
      result2 = Text(d, IDC_CALC_RESULT);
      expression2 = Text(d, IDC_CALC_EXPRESSION);
      category2 = static_cast<int>(SendDlgItemMessageA(d, IDC_CALC_CATEGORIES, CB_GETCURSEL, 0, 0));
      // Changed and then cancelled: the third opening must still show 'C3', which proves that
      // Cancel does not write to the memory.
      SetText(d, IDC_CALC_RESULT, "C9");
      Command(d, IDCANCEL);
      return true;
    }});
    EXPECT_EQ(mRunCalculatorDialog(nullptr), 0);
  }
  EXPECT_EQ(result2, "'C3'");
  EXPECT_EQ(expression2, "C1 *\r\n 2");  // the line feed became a blank; the carriage return stays
  EXPECT_EQ(category2, 2);
  {
    Steps steps({[&] {
      const HWND d = Dialog(kCalculator);
      if (!d) return false;
      result3 = Text(d, IDC_CALC_RESULT);
      Command(d, IDCANCEL);
      return true;
    }});
    mRunCalculatorDialog(nullptr);
  }
  EXPECT_EQ(result3, "'C3'");
  // The memory outlives the dialog, so it is emptied here, and the two checks show that the reset
  // reaches both result and category.
  mResetCalculatorMemory();
  EXPECT_EQ(mLetCalcMemory().result, "");
  EXPECT_EQ(mLetCalcMemory().category, 0);
}

// A variable chosen while the result box has the focus goes there and selects the
// whole expression, so a second choice replaces it.
TEST_F(CalcWindowsTest, AVariableChosenIntoTheResultBox) {
  std::string result, expression;
  {
    Steps steps({[&] {
      const HWND d = Dialog(kCalculator);
      if (!d) return false;
      SetText(d, IDC_CALC_EXPRESSION, "C4 + 1");
      // The next variable goes to the box that last reported the focus, so this must come before
      // the Select button.
      Focus(d, IDC_CALC_RESULT);
      // Index 1 is the second line of the list. Because C2 has a name, the name is typed and not
      // the number.
      Choose(d, IDC_CALC_VARIABLES, 1);  // C2 named Total
      Command(d, IDC_CALC_SELECT_VARIABLE);
      result = Text(d, IDC_CALC_RESULT);
      Focus(d, IDC_CALC_EXPRESSION);
      // Without the selection made by the first choice, the box would now hold C1 added to "C4 +
      // 1" instead of "C1" alone.
      Choose(d, IDC_CALC_VARIABLES, 0);
      Command(d, IDC_CALC_SELECT_VARIABLE);
      expression = Text(d, IDC_CALC_EXPRESSION);
      Command(d, IDOK);
      return true;
    }});
    EXPECT_EQ(mRunCalculatorDialog(nullptr), 1);
  }
  EXPECT_EQ(result, "Total");
  EXPECT_EQ(expression, "C1");
  // Total already names a column, so no Name command comes before the Let line.
  EXPECT_EQ(mClgCommandText(2), "Let 'Total' = C1\n");
}

// Empty result, empty expression and a refused name keep the dialog open with the
// focus on the box to mend, and queue nothing.
TEST_F(CalcWindowsTest, RefusalsKeepTheDialogOpen) {
  qvxtest::PromptRecorder prompts;
  std::vector<int> focus;
  {
    Steps steps({[&] {
      const HWND d = Dialog(kCalculator);
      if (!d) return false;
      // The OK is sent, so by the next line the refusal is over and the focus is where the dialog
      // has put it.
      const auto Ok = [&] {
        Command(d, IDOK);
        focus.push_back(GetDlgCtrlID(GetFocus()));
      };
      // Blanks alone count as an empty result.
      SetText(d, IDC_CALC_RESULT, "  ");
      SetText(d, IDC_CALC_EXPRESSION, "C1");
      Ok();
      // A lone apostrophe leaves an empty name once it is stripped, so it gets the same box as the
      // blank result.
      SetText(d, IDC_CALC_RESULT, "'");
      Ok();
      SetText(d, IDC_CALC_RESULT, "C3");
      // Blanks and a line end alone count as an empty expression; the result C3 is valid, so the
      // focus must go to the expression box.
      SetText(d, IDC_CALC_EXPRESSION, " \r\n ");
      Ok();
      SetText(d, IDC_CALC_RESULT, "a#b");
      SetText(d, IDC_CALC_EXPRESSION, "C1");
      Ok();
      // The fifth OK, refused without a box: five focus entries are recorded but only four
      // prompts.
      SetText(d, IDC_CALC_RESULT, "'" + std::string(32, 'x') + "'");
      Ok();
      Command(d, IDCANCEL);
      return true;
    }});
    EXPECT_EQ(mRunCalculatorDialog(nullptr), 0);
  }
  // The name with "#" is refused with the name check's own box; the name of 32
  // characters without one.
  ASSERT_EQ(prompts.count(), 4u);
  EXPECT_NE(prompts.prompts()[3].text.find('#'), std::string::npos) << prompts.prompts()[3].text;
  EXPECT_EQ(prompts.prompts()[0].text, "Invalid Variable.          \n\nToo few items.");
  EXPECT_EQ(prompts.prompts()[0].caption, "Quorvex");
  EXPECT_EQ(prompts.prompts()[1].text, prompts.prompts()[0].text);
  EXPECT_EQ(prompts.prompts()[2].text, "Invalid Expression.          \n\nToo few items.");
  EXPECT_EQ(focus, (std::vector<int>{IDC_CALC_RESULT, IDC_CALC_RESULT, IDC_CALC_EXPRESSION, IDC_CALC_RESULT,
                                     IDC_CALC_RESULT}));
  EXPECT_EQ(mClgCommandText(2), "");
}

// A line wider than the session's input width gets the input-width command in slot
// 0 and the generator's warning; the LET line itself is never cut.
TEST_F(CalcWindowsTest, ALineWiderThanTheInputWidthWidensIt) {
  qvxtest::PromptRecorder prompts;
  // Kept to restore the session's width as soon as the dialog has closed, before an ASSERT could
  // end the test.
  const INT4 width = mParsedCommand().InputWidth;
  mParsedCommand().InputWidth = 80;
  // 81 characters: sixteen terms of five ("C1 + ") and the final 1. With the nine of "Let C6 = "
  // the line has 90, past the width of 80 but below the 126 at which the expression would move to
  // a line of its own.
  const std::string expression = "C1 + C2 + C3 + C4 + C1 + C2 + C3 + C4 + C1 + C2 + C3 + C4 + C1 + C2 + C3 + C4 + 1";
  {
    Steps steps({[&] {
      const HWND d = Dialog(kCalculator);
      if (!d) return false;
      SetText(d, IDC_CALC_RESULT, "C6");
      SetText(d, IDC_CALC_EXPRESSION, expression);
      Command(d, IDOK);
      return true;
    }});
    EXPECT_EQ(mRunCalculatorDialog(nullptr), 1);
  }
  mParsedCommand().InputWidth = width;
  EXPECT_EQ(mClgCommandText(0), "IW 160.\n");
  EXPECT_EQ(mClgCommandText(2), "Let C6 = " + expression + "\n");
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("Restoring default input width."), std::string::npos);
}

// Row numbers with columns of one length: the Part's six lines; reopening shows the
// last row choice and numbers but the default name again.
TEST_F(CalcWindowsTest, SubsetRowNumbersAndReopening) {
  std::string name2, rows2;
  bool rowsChecked = false, conditionOff = false;
  {
    Steps steps({[&] {
      const HWND d = Dialog(kSubset);
      if (!d) return false;
      SetText(d, IDC_SUBSET_NAME, "First rows");
      // Neither CheckDlgButton nor a sent BN_CLICKED does all that a click does: the first sends
      // no notification, the second moves no check mark. So the old button is cleared, the new one
      // is checked and the notification is sent.
      CheckDlgButton(d, IDC_SUBSET_MATCHING, BST_UNCHECKED);
      CheckDlgButton(d, IDC_SUBSET_ROW_NUMBERS, BST_CHECKED);
      Command(d, IDC_SUBSET_ROW_NUMBERS);
      // The carriage return and the line feed each become a blank, hence the two blanks in "1:3
      // 4".
      SetText(d, IDC_SUBSET_ROWS_TEXT, "1:3\r\n4");
      Command(d, IDOK);
      return true;
    }});
    EXPECT_EQ(mSubsetMenuCommand(nullptr), 1);
  }
  EXPECT_EQ(mClgCommandText(2),
            "Subset;\n  Rows 1:3  4;\n  Name \"First rows\";\n  NoMatrices;\n  NoConstants;\n  Include.\n");
  {
    Steps steps({[&] {
      const HWND d = Dialog(kSubset);
      if (!d) return false;
      name2 = Text(d, IDC_SUBSET_NAME);
      rows2 = Text(d, IDC_SUBSET_ROWS_TEXT);
      rowsChecked = IsDlgButtonChecked(d, IDC_SUBSET_ROW_NUMBERS) == BST_CHECKED;
      conditionOff = !Enabled(d, IDC_SUBSET_CONDITION);
      Command(d, IDCANCEL);
      return true;
    }});
    EXPECT_EQ(mSubsetMenuCommand(nullptr), 0);
  }
  // "First rows" from the first use is not offered again; the proposal is made anew from the
  // current worksheet's title.
  EXPECT_EQ(name2, "Subset of Worksheet 1");
  EXPECT_EQ(rows2, "1:3  4");
  EXPECT_TRUE(rowsChecked);
  // The condition button is on only for the choice of matching rows.
  EXPECT_TRUE(conditionOff);
}

// Exclude with brushed rows and no name; then the condition dialog: a lone double
// quote doubled in the command, two kept; an empty condition refused.
TEST_F(CalcWindowsTest, SubsetBrushedAndCondition) {
  qvxtest::PromptRecorder prompts;
  {
    Steps steps({[&] {
      const HWND d = Dialog(kSubset);
      if (!d) return false;
      // With an empty name the command has no Name line at all.
      SetText(d, IDC_SUBSET_NAME, "");
      CheckDlgButton(d, IDC_SUBSET_INCLUDE, BST_UNCHECKED);
      CheckDlgButton(d, IDC_SUBSET_EXCLUDE, BST_CHECKED);
      Command(d, IDC_SUBSET_EXCLUDE);
      CheckDlgButton(d, IDC_SUBSET_MATCHING, BST_UNCHECKED);
      CheckDlgButton(d, IDC_SUBSET_BRUSHED, BST_CHECKED);
      Command(d, IDC_SUBSET_BRUSHED);
      Command(d, IDOK);
      return true;
    }});
    EXPECT_EQ(mSubsetMenuCommand(nullptr), 1);
  }
  EXPECT_EQ(mClgCommandText(2), "Subset;\n  Brushed;\n  NoMatrices;\n  NoConstants;\n  Exclude.\n");
  // Empties the slot so that the check further down cannot pass on the text of the first run.
  mClgFreeCommandText(2);
  std::string group, conditionShown;
  {
    Steps steps({[&] {
                   const HWND d = Dialog(kSubset);
                   if (!d) return false;
                   // Read straight after reopening, so the title with "Exclude" shows that the
                   // choice from the first run was remembered.
                   group = Text(d, IDC_SUBSET_ROWS_GROUP);
                   CheckDlgButton(d, IDC_SUBSET_BRUSHED, BST_UNCHECKED);
                   CheckDlgButton(d, IDC_SUBSET_MATCHING, BST_CHECKED);
                   Command(d, IDC_SUBSET_MATCHING);
                   // Posted because this OK opens the condition dialog. If it were sent, this step
                   // could not return before that dialog closes, and the step that closes it comes
                   // next.
                   PostMessageA(d, WM_COMMAND, IDOK, 0);  // no condition: the box, then the condition dialog
                   return true;
                 },
                 [&] {
                   const HWND c = Dialog(kCondition);
                   if (!c) return false;
                   SetText(c, IDC_CALC_EXPRESSION, " ");
                   Command(c, IDOK);  // refused: still open
                   // Holds a pair of double quotes and two kinds of lone ones: around the a and b,
                   // and at the very end.
                   SetText(c, IDC_CALC_EXPRESSION, "C2 = \"a\"\"b\" Or \"");
                   Command(c, IDOK);
                   return true;
                 },
                 [&] {
                   const HWND d = Dialog(kSubset);
                   // The Subset window stays visible behind the condition dialog, so finding it is
                   // not enough; the condition dialog must also be gone.
                   if (!d || Dialog(kCondition)) return false;
                   conditionShown = Text(d, IDC_SUBSET_CONDITION_TEXT);
                   Command(d, IDOK);
                   return true;
                 }});
    EXPECT_EQ(mSubsetMenuCommand(nullptr), 1);
    EXPECT_TRUE(steps.done());
  }
  EXPECT_EQ(group, "Specify Which Rows to Exclude");
  EXPECT_EQ(conditionShown, "C2 = \"a\"\"b\" Or \"");
  // The pair between a and b stays a pair and the other quotes are doubled. The last one, doubled,
  // meets the quote that closes the condition, which makes three in a row.
  EXPECT_EQ(mClgCommandText(2),
            "Subset;\n  Where \"C2 = \"\"a\"\"b\"\" Or \"\"\";\n  Name \"Subset of Worksheet 1\";\n  NoMatrices;\n"
            "  NoConstants;\n  Exclude.\n");
  // One box from the OK of the Subset dialog without a condition, one from the blank expression in
  // the condition dialog.
  ASSERT_EQ(prompts.count(), 2u);
  EXPECT_EQ(prompts.prompts()[0].text, "You need to specify a Condition to proceed.");
  EXPECT_EQ(prompts.prompts()[1].text, "You need to specify a Condition to proceed.");
  EXPECT_EQ(mSubsetSettings().include, 0);
  EXPECT_EQ(mSubsetSettings().rowMode, 1);
}

// Columns of unequal length: the picker opens; its Cancel leaves the Subset dialog
// open with nothing built; its OK refuses an empty choice and unequal lengths, then
// adds the Columns subcommand. F3 restores the defaults.
TEST_F(CalcWindowsTest, SubsetColumnPickerAndF3) {
  // C1 to C4 have four rows and C5 has two. This difference is what makes the Subset dialog ask
  // for columns.
  Run({"SET C1", "1 2 3 4", "END", "SET C2", "10 20 30 40", "END", "NAME C2 'Total'", "SET C3", "5 5 5 5", "END",
       "SET C4", "1 1 1 1", "END", "SET C5", "7 8", "END"});
  qvxtest::PromptRecorder prompts;
  // Both start false, so a step that never ran fails the test.
  bool stayedAfterCancel = false, defaults = false;
  std::vector<std::string> available;
  {
    Steps steps({[&] {
                   const HWND d = Dialog(kSubset);
                   if (!d) return false;
                   CheckDlgButton(d, IDC_SUBSET_MATCHING, BST_UNCHECKED);
                   CheckDlgButton(d, IDC_SUBSET_ROW_NUMBERS, BST_CHECKED);
                   Command(d, IDC_SUBSET_ROW_NUMBERS);
                   SetText(d, IDC_SUBSET_ROWS_TEXT, "1");
                   // Posted for the same reason as the condition dialog's OK: it opens the picker,
                   // which the next step has to close.
                   PostMessageA(d, WM_COMMAND, IDOK, 0);
                   return true;
                 },
                 [&] {
                   const HWND p = Dialog(kPicker);
                   if (!p) return false;
                   Command(p, IDCANCEL);
                   return true;
                 },
                 [&] {
                   const HWND d = Dialog(kSubset);
                   // The picker must be gone before the Subset dialog is used again.
                   if (!d || Dialog(kPicker)) return false;
                   stayedAfterCancel = mClgCommandText(2).empty();
                   // The row choice and its numbers are still in the dialog, so the same OK opens
                   // the picker a second time.
                   PostMessageA(d, WM_COMMAND, IDOK, 0);
                   return true;
                 },
                 [&] {
                   const HWND p = Dialog(kPicker);
                   if (!p) return false;
                   const HWND list = GetDlgItem(p, IDC_SUBSET_AVAILABLE);
                   for (LRESULT i = 0; i < SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
                     // A picker line is 8 + 12 + 2 characters and the row count, 23 here, well
                     // within the buffer.
                     char text[64] = {};
                     SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
                     available.emplace_back(text);
                   }
                   Command(p, IDOK);  // nothing chosen
                   Command(p, IDC_SUBSET_ADD_ALL);
                   Command(p, IDOK);  // unequal lengths
                   // Puts the lines back so that the next choice can again be made by index: 0 is
                   // C1 and 4 is C5.
                   Command(p, IDC_SUBSET_REMOVE_ALL);
                   SendMessageA(list, LB_SETSEL, TRUE, 4);  // C5, two rows
                   SendMessageA(list, LB_SETSEL, TRUE, 2);
                   Command(p, IDC_SUBSET_ADD);
                   Command(p, IDOK);  // C3 and C5 differ too
                   Command(p, IDC_SUBSET_REMOVE_ALL);
                   // Index -1 addresses every line. Clearing them all makes sure that only the two
                   // lines selected next are moved.
                   SendMessageA(list, LB_SETSEL, FALSE, -1);
                   SendMessageA(list, LB_SETSEL, TRUE, 0);
                   SendMessageA(list, LB_SETSEL, TRUE, 2);
                   Command(p, IDC_SUBSET_ADD);
                   // C1 and C3 both have four rows, so this OK is accepted and closes the picker,
                   // and the Subset dialog with it.
                   Command(p, IDOK);
                   return true;
                 }});
    EXPECT_EQ(mSubsetMenuCommand(nullptr), 1);
    EXPECT_TRUE(steps.done());
  }
  EXPECT_TRUE(stayedAfterCancel);
  // "C", the number in 7 places, the name in 12, two blanks and the row count.
  const std::string unnamed(12, ' ');
  EXPECT_EQ(available, (std::vector<std::string>{"C1      " + unnamed + "  4", "C2      Total         4",
                                                 "C3      " + unnamed + "  4", "C4      " + unnamed + "  4",
                                                 "C5      " + unnamed + "  2"}));
  // The Columns line stands between the row choice and the name.
  EXPECT_EQ(mClgCommandText(2), "Subset;\n  Rows 1;\n  Columns C1 C3;\n  Name \"Subset of Worksheet 1\";\n"
                                "  NoMatrices;\n  NoConstants;\n  Include.\n");
  // One box for the empty choice and two for unequal lengths; the cancelled picker shows none.
  ASSERT_EQ(prompts.count(), 3u);
  EXPECT_EQ(prompts.prompts()[0].text, "No columns selected.");
  EXPECT_EQ(prompts.prompts()[1].text, "Selected columns are of unequal length.");
  EXPECT_EQ(prompts.prompts()[2].text, "Selected columns are of unequal length.");
  mClgFreeCommandText(2);
  {
    Steps steps({[&] {
                   const HWND d = Dialog(kSubset);
                   if (!d) return false;
                   // The dialog reopens with the row numbers of the last OK, so F3 has something
                   // to clear.
                   PressF3(d, IDC_SUBSET_NAME);
                   return true;
                 },
                 [&] {
                   const HWND d = Dialog(kSubset);
                   // Matching rows is the default choice, so the condition button is on and the
                   // row numbers box is off and empty.
                   defaults = Text(d, IDC_SUBSET_ROWS_TEXT).empty() &&
                              IsDlgButtonChecked(d, IDC_SUBSET_MATCHING) == BST_CHECKED &&
                              IsDlgButtonChecked(d, IDC_SUBSET_ROW_NUMBERS) == BST_UNCHECKED &&
                              Enabled(d, IDC_SUBSET_CONDITION) && !Enabled(d, IDC_SUBSET_ROWS_TEXT);
                   Command(d, IDCANCEL);
                   return true;
                 }});
    EXPECT_EQ(mSubsetMenuCommand(nullptr), 0);
  }
  EXPECT_TRUE(defaults);
  // Still the defaults after Cancel: F3 resets the remembered settings themselves, not just what
  // the window shows.
  EXPECT_EQ(mSubsetSettings().rowMode, 1);
  EXPECT_EQ(mSubsetSettings().rowNumbers, "");
}

}  // namespace calc_windows_test
