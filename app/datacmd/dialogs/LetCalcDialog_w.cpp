// The calculator's window (see LetCalcDialog.h).
#include "datacmd/dialogs/LetCalcDialog.h"

#include <memory>

#include "datacmd/dialogs/CalcCommandQueue.h"
#include "dialogs/CalcText.h"
#include "dialogs/WindowFrameCalls.h"
#include "qvxbase.h"
#include "resources/CalcDialogIds.h"
#include "resources/ProgramStrings.h"
#include "worksheet/VariableNames.h"

namespace {

// Runs the calculator as a modal dialog and turns its two text boxes into a LET command. Init
// fills the controls from the session's memory, variable choices go to the box that
// variableTarget_ names, and Accept checks the texts, builds the command and writes the memory
// back. The text is queued only after Run has returned 1, so Cancel queues nothing.
constexpr UINT4 kHelpCalculator = 9550;
constexpr WPARAM kResultLimit = 33;  // a name of 31 characters between apostrophes

void Refuse(UINT4 text, HWND focus) {
  mMessageBox(mProgramString(text), "Quorvex", MB_OK | MB_ICONEXCLAMATION);
  SetFocus(focus);
}

}  // namespace

LetCalcDialog::LetCalcDialog(HWND parent) : CalcDialog(parent) { templateName_ = "LETCALCDLG"; }

INT4 LetCalcDialog::Init(HWND dialog) {
  if (!CalcDialog::Init(dialog)) return 0;
  result_ = GetDlgItem(dialog, IDC_CALC_RESULT);
  SendMessageA(result_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), FALSE);
  SendMessageA(result_, EM_LIMITTEXT, kResultLimit, 0);
  const LetCalcMemory& memory = mLetCalcMemory();
  Type(result_, memory.result);
  SendMessageA(result_, EM_SETSEL, 0, -1);
  InsertText(memory.expression, false);
  // A remembered category outside the loaded list falls back to 0. The box and the function list
  // must get the same index.
  const INT4 category =
      memory.category >= 0 && static_cast<size_t>(memory.category) < categories_.size() ? memory.category : 0;
  SendMessageA(categoriesBox_, CB_SETCURSEL, category, 0);
  FillFunctionList(category);
  SetFocus(result_);
  // Set last, so the first variable chosen goes to the result whatever FocusChanged did during the
  // filling.
  variableTarget_ = 0;
  return 1;
}

void LetCalcDialog::FocusChanged(INT4 controlId) { variableTarget_ = controlId == IDC_CALC_RESULT ? 0 : 1; }

void LetCalcDialog::FillVariables() {
  for (const std::string& line : mLetCalcVariableLines())
    SendMessageA(variables_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
}

void LetCalcDialog::InsertVariable() {
  const std::string line = CurrentVariableLine();
  if (line.empty()) return;
  const std::string text = mCalcVariableText(line);
  if (variableTarget_) {
    InsertText(text, false);
  } else {
    Type(result_, text);
    // A further choice replaces the whole expression.
    SetFocus(expression_);
    SendMessageA(expression_, EM_SETSEL, 0, -1);
  }
  SetFocus(expression_);
}

void LetCalcDialog::Help() { mWindowFrameCalls().callHelp(dialog_, HELP_CONTEXT, kHelpCalculator); }

INT4 LetCalcDialog::Accept() {
  std::string result = WindowText(result_);
  std::string expression = WindowText(expression_);
  mStripBlanks(result);
  // Blanks must be gone first, or the apostrophes would not be the outer characters: " 'Total' "
  // becomes "'Total'" and then Total. Two bare apostrophes give an empty name and are refused.
  const std::string name = mLetCalcResultName(result);
  if (name.empty()) {
    Refuse(IDS_CALC_INVALID_VARIABLE, result_);
    return 0;
  }
  if (mStripBlanks(expression) == 0) {
    Refuse(IDS_CALC_INVALID_EXPRESSION, expression_);
    return 0;
  }
  if (!mIsValidVariableName(name.c_str())) {
    SetFocus(result_);
    return 0;
  }
  mNewlinesToBlanks(expression);
  commandText_ = mLetCalcCommandText(result, expression);
  // Reached only when every check has passed, so a refused entry leaves the memory as it was. The
  // result keeps its apostrophes for the next opening.
  LetCalcMemory& memory = mLetCalcMemory();
  memory.result = result;
  memory.expression = expression;
  memory.category = ChosenCategory();
  return 1;
}

void LetCalcDialog::Reset() {
  CalcDialog::Reset();
  SetWindowTextA(result_, "");
  SetFocus(result_);
  variableTarget_ = 0;
}

INT4 mRunCalculatorDialog(HWND parent) {
  const auto dialog = std::make_unique<LetCalcDialog>(parent);
  const INT4 result = static_cast<INT4>(dialog->Run());
  if (result == 1 && dialog->CommandTextLength() > 0) mQueueDialogCommandText(dialog->CommandText());
  return result;
}
