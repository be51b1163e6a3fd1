// The Subset Worksheet dialog and its condition dialog (see SubsetDialogs.h).
#include "compute/VariableAccess.h"
#include "datacmd/dialogs/CalcCommandQueue.h"
#include "datacmd/dialogs/LetCalcDialog.h"
#include "datacmd/dialogs/SubsetDialogs.h"
#include "dialogs/WindowFrameCalls.h"
#include "qvxbase.h"
#include "resources/CalcDialogIds.h"
#include "resources/ProgramStrings.h"

namespace {

// Runs the Subset Worksheet dialog and the condition dialog it opens. mSubsetMenuCommand starts
// the modal dialog, whose procedure finds its SubsetChooseDialog through DWLP_USER and passes the
// choices on to it. Choices change only the controls; BuildCommand reads them at OK, checks them,
// stores the settings and makes the text, which is queued once the window has closed. The
// condition dialog and the reset write the shared settings at once, so a later Cancel does not
// undo them.
constexpr INT4 kColumn = 3;
constexpr UINT4 kHelpSubset = 10150, kHelpCondition = 10151;
constexpr WPARAM kLongestName = 145;

// The hook of the running Subset dialog and the dialog it resets.
struct SubsetHook {
  HHOOK hook = nullptr;
  SubsetChooseDialog* dialog = nullptr;
};
// A hook procedure gets no pointer of its own, so it finds the running dialog through this one
// shared record.
SubsetHook& RunningHook() {
  static SubsetHook running;
  return running;
}

std::string ItemText(HWND dialog, int id) {
  const HWND control = GetDlgItem(dialog, id);
  // The extra character is room for the closing null. The text is then cut to the count really
  // copied, so an empty or absent control gives an empty string.
  std::string text(static_cast<size_t>(GetWindowTextLengthA(control)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

}  // namespace

// ------------------------------------------------------------- condition dialog

INT4 SubsetConditionDialog::Init(HWND dialog) {
  if (!CalcDialog::Init(dialog)) return 0;
  // Starts from the stored condition and not from the Subset window's text, so the two have to be
  // kept alike; EditCondition and ResetDefaults see to that.
  InsertText(mSubsetSettings().condition, false);
  SetWindowTextA(dialog, mProgramString(IDS_SUBSET_CONDITION_TITLE));
  SetDlgItemTextA(dialog, IDC_CALC_EXPRESSION_LABEL, mProgramString(IDS_SUBSET_CONDITION_LABEL));
  return 1;
}

void SubsetConditionDialog::FillVariables() {
  for (const std::string& line : mLetCalcVariableLines(false))
    SendMessageA(variables_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
}

void SubsetConditionDialog::Help() { mWindowFrameCalls().callHelp(dialog_, HELP_CONTEXT, kHelpCondition); }

INT4 SubsetConditionDialog::Accept() {
  const std::string condition = mSubsetTrimmed(WindowText(expression_));
  if (condition.empty()) {
    mMessageBox(mProgramString(IDS_SUBSET_NO_CONDITION), nullptr, MB_OK | MB_ICONEXCLAMATION);
    SetFocus(expression_);
    return 0;
  }
  // Stored at this dialog's own OK. EditCondition reads it from the settings afterwards to show it
  // in the Subset window.
  mSubsetSettings().SetCondition(condition.c_str());
  return 1;
}

// ---------------------------------------------------------------- Subset dialog

void SubsetChooseDialog::TitleRowsGroup(bool include) {
  SetDlgItemTextA(dialog_, IDC_SUBSET_ROWS_GROUP,
                  mProgramString(include ? IDS_SUBSET_INCLUDE_TITLE : IDS_SUBSET_EXCLUDE_TITLE));
}

void SubsetChooseDialog::ShowRowMode(INT2 mode) {
  // CheckDlgButton does not clear the other buttons of a group, so all three are set each time. A
  // mode other than 2 or 3 counts as matching, as it does in mSubsetCommandText.
  CheckDlgButton(dialog_, IDC_SUBSET_MATCHING, mode != 2 && mode != 3 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog_, IDC_SUBSET_BRUSHED, mode == 2 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog_, IDC_SUBSET_ROW_NUMBERS, mode == 3 ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog_, IDC_SUBSET_CONDITION), mode != 2 && mode != 3);
  // Disabling the box does not clear it: the row numbers survive a change of mode and are stored
  // at OK in every mode.
  EnableWindow(GetDlgItem(dialog_, IDC_SUBSET_ROWS_TEXT), mode == 3);
}

INT4 SubsetChooseDialog::Init(HWND dialog) {
  dialog_ = dialog;
  // FALSE gives this window's own copy of the system menu, so the added item appears in this
  // dialog alone.
  const HMENU menu = GetSystemMenu(dialog, FALSE);
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING, IDM_CALC_RESET_DEFAULTS, mProgramString(IDS_RESET_DEFAULTS_ITEM));
  mWinCenterWindow(dialog, 0);
  // The limit holds for typing, not for text set by the program, so mSubsetDefaultName has to
  // shorten its proposal itself.
  SendDlgItemMessageA(dialog, IDC_SUBSET_NAME, EM_LIMITTEXT, kLongestName, 0);
  SetDlgItemTextA(dialog, IDC_SUBSET_NAME, mSubsetDefaultName().c_str());
  const SubsetSettings& settings = mSubsetSettings();
  SetDlgItemTextA(dialog, IDC_SUBSET_ROWS_TEXT, settings.rowNumbers.c_str());
  SetDlgItemTextA(dialog, IDC_SUBSET_CONDITION_TEXT, settings.condition.c_str());
  CheckDlgButton(dialog, IDC_SUBSET_INCLUDE, settings.include ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_SUBSET_EXCLUDE, settings.include ? BST_UNCHECKED : BST_CHECKED);
  TitleRowsGroup(settings.include != 0);
  ShowRowMode(settings.rowMode);
  SetFocus(GetDlgItem(dialog, IDC_SUBSET_NAME));
  return 1;
}

void SubsetChooseDialog::ResetDefaults() {
  SetDlgItemTextA(dialog_, IDC_SUBSET_CONDITION_TEXT, "");
  SetDlgItemTextA(dialog_, IDC_SUBSET_ROWS_TEXT, "");
  CheckDlgButton(dialog_, IDC_SUBSET_INCLUDE, BST_CHECKED);
  CheckDlgButton(dialog_, IDC_SUBSET_EXCLUDE, BST_UNCHECKED);
  TitleRowsGroup(true);
  ShowRowMode(1);
  // The settings go back too, not just the controls, or the condition dialog would open with the
  // old condition. The name box keeps its text.
  mSubsetSettings().Reset();
  SetFocus(GetDlgItem(dialog_, IDC_SUBSET_NAME));
}

void SubsetChooseDialog::ChoiceChanged(INT4 id) {
  switch (id) {
    case IDC_SUBSET_INCLUDE: TitleRowsGroup(true); return;
    case IDC_SUBSET_EXCLUDE: TitleRowsGroup(false); return;
    case IDC_SUBSET_MATCHING: ShowRowMode(1); return;
    case IDC_SUBSET_BRUSHED: ShowRowMode(2); return;
    case IDC_SUBSET_ROW_NUMBERS: ShowRowMode(3); return;
    // WM_COMMAND also brings the notices of the text boxes, whose ids end here and change nothing.
    default: return;
  }
}

void SubsetChooseDialog::EditCondition() {
  SubsetConditionDialog condition(dialog_);
  if (condition.Run() == 1) SetDlgItemTextA(dialog_, IDC_SUBSET_CONDITION_TEXT, mSubsetSettings().condition.c_str());
}

INT4 SubsetChooseDialog::BuildCommand() {
  SubsetRequest request;
  request.name = mSubsetTrimmed(ItemText(dialog_, IDC_SUBSET_NAME));
  request.condition = mSubsetTrimmed(ItemText(dialog_, IDC_SUBSET_CONDITION_TEXT));
  request.rowNumbers = mSubsetTrimmed(ItemText(dialog_, IDC_SUBSET_ROWS_TEXT));
  request.rowMode = Checked(dialog_, IDC_SUBSET_BRUSHED) ? 2 : Checked(dialog_, IDC_SUBSET_ROW_NUMBERS) ? 3 : 1;
  request.include = Checked(dialog_, IDC_SUBSET_INCLUDE);
  if (request.rowMode == 1 && request.condition.empty()) {
    mMessageBox(mProgramString(IDS_SUBSET_NO_CONDITION), nullptr, MB_OK | MB_ICONEXCLAMATION);
    // The condition dialog opens straight away, but OK has to be pressed again even after a
    // condition was entered.
    EditCondition();
    return 0;
  }
  if (request.rowMode == 3 && request.rowNumbers.empty()) {
    mMessageBox(mProgramString(IDS_SUBSET_NO_ROWS), nullptr, MB_OK | MB_ICONEXCLAMATION);
    SetFocus(GetDlgItem(dialog_, IDC_SUBSET_ROWS_TEXT));
    return 0;
  }
  // Row numbers mean the same rows in every column only if the lengths agree. Otherwise the user
  // picks columns of one length; with equal lengths request.columns stays empty and the command
  // has no Columns line.
  if (request.rowMode == 3 && !mSubsetColumnsOfEqualLength()) {
    if (mSubsetRowsDlg(dialog_, columns_) != 1) return 0;  // the picker's Cancel: nothing built
    request.columns = columns_;
  }
  // Stored before the length check, so a command that does not fit still leaves these entries as
  // the new settings, while commandText_ is not touched and the dialog stays open.
  SubsetSettings& settings = mSubsetSettings();
  settings.SetCondition(request.condition.c_str());
  settings.SetRowNumbers(request.rowNumbers.c_str());
  settings.SetName(request.name.c_str());
  settings.SetRowMode(request.rowMode);
  settings.include = request.include ? 1 : 0;
  std::string text = mSubsetCommandText(request);
  // A condition, a row list or a name can make a line the session cannot read.
  if (!mCommandLinesFit(text)) return 0;
  commandText_ = std::move(text);
  return 1;
}

LRESULT CALLBACK mSubsetKeyHook(int code, WPARAM wParam, LPARAM lParam) {
  const SubsetHook& running = RunningHook();
  if (running.dialog && mIsF3In(running.dialog->window(), code, lParam)) running.dialog->ResetDefaults();
  // The message is passed on whether or not it caused a reset, so other hooks still see it.
  return CallNextHookEx(running.hook, code, wParam, lParam);
}

INT_PTR CALLBACK mSubsetChooseDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the pointer. Windows sends some messages before that,
  // hence the tests of self below.
  auto* self = reinterpret_cast<SubsetChooseDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      if (!lParam) {
        EndDialog(dialog, -1);
        return TRUE;
      }
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      reinterpret_cast<SubsetChooseDialog*>(lParam)->Init(dialog);
      return FALSE;  // the focus is in the name box
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of a system command itself, so they are masked off; the
      // item's id must have them zero to match.
      if (self && (wParam & 0xFFF0) == IDM_CALC_RESET_DEFAULTS) {
        self->ResetDefaults();
        return TRUE;
      }
      return FALSE;
    case WM_HELP:
      mWindowFrameCalls().callHelp(dialog, HELP_CONTEXT, kHelpSubset);
      return TRUE;
    case WM_COMMAND: {
      if (!self) return FALSE;
      const WORD id = LOWORD(wParam);
      switch (id) {
        case IDOK:
          // A 0 from BuildCommand leaves the window open for correction.
          if (self->BuildCommand()) EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case IDC_SUBSET_CONDITION: self->EditCondition(); return TRUE;
        case IDC_SUBSET_HELP: mWindowFrameCalls().callHelp(dialog, HELP_CONTEXT, kHelpSubset); return TRUE;
        default: self->ChoiceChanged(id); return TRUE;
      }
    }
    default: return FALSE;
  }
}

INT_PTR mSubsetChooseDlg(SubsetChooseDialog& dialog) {
  SubsetHook& running = RunningHook();
  // The earlier record is kept and put back at the end, so a run started inside another one leaves
  // the outer dialog its hook.
  const SubsetHook outer = running;
  running.dialog = &dialog;
  // The thread id limits the hook to this thread's dialog and menu messages. If it cannot be set,
  // the dialog still runs, only without the reset key, and there is nothing to unhook.
  running.hook = SetWindowsHookExA(WH_MSGFILTER, mSubsetKeyHook, nullptr, GetCurrentThreadId());
  const INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), "SUBSETCHOOSE", dialog.parent(),
                                         mSubsetChooseDlgProc, reinterpret_cast<LPARAM>(&dialog));
  if (running.hook) UnhookWindowsHookEx(running.hook);
  running = outer;
  return result < 0 ? -1 : result;
}

INT4 mSubsetMenuCommand(HWND parent) {
  // Without a column in use the dialog is not opened, and 2 tells this apart from OK (1), Cancel
  // (0) and a failed start (-1).
  if (mCountVarsInUse(kColumn) == 0) {
    mMessageBox("No data available for the current worksheet.", nullptr, MB_OK | MB_ICONEXCLAMATION);
    return 2;
  }
  SubsetChooseDialog dialog(parent);
  const INT4 result = static_cast<INT4>(mSubsetChooseDlg(dialog));
  if (result == 1 && !dialog.CommandText().empty()) mQueueDialogCommandText(dialog.CommandText());
  return result;
}
