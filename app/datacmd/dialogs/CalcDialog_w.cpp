// The calculator family's shared window (see CalcDialog.h).
#include "datacmd/dialogs/CalcDialog.h"

#include "dialogs/WindowFrameCalls.h"
#include "qvxbase.h"
#include "resources/CalcDialogIds.h"
#include "resources/ProgramStrings.h"

namespace {

// Runs the window shared by the calculator dialogs. Run sets a keyboard hook and opens the
// template; mCalcDialogProc keeps the object in the window's DWLP_USER slot and passes messages to
// it, with Command mapping control ids to its methods. Init has to come before the other window
// methods, as it stores the control handles they use. The current choices live only in the list
// controls, so ChosenCategory and ChosenFunction read the indexes back and look them up in
// categories_. What the user picks is typed into the expression box through InsertText.
constexpr size_t kExpressionLimit = 126;
constexpr size_t kUseRowsLimit = 1024;  // the Use-rows dialog's template name

// The hook of the running calculator and the dialog it resets: one at a time, since
// the dialogs are modal; a calculator opened from another restores the outer one.
struct KeyHook {
  HHOOK hook = nullptr;
  CalcDialog* dialog = nullptr;
};
// A hook procedure is given no pointer of the caller's, so mCalcKeyHook finds its dialog through
// this one shared record.
KeyHook& RunningHook() {
  static KeyHook running;
  return running;
}

void Command(CalcDialog& self, WORD id, WORD note) {
  switch (id) {
    case IDC_CALC_VARIABLES:
      if (note == LBN_DBLCLK) self.InsertVariable();
      // A line is current from now on, so the Select button has something to insert; Reset
      // disables it again.
      if (note == LBN_SELCHANGE) EnableWindow(GetDlgItem(self.window(), IDC_CALC_SELECT_VARIABLE), TRUE);
      return;
    case IDC_CALC_SELECT_VARIABLE: self.InsertVariable(); return;
    case IDC_CALC_EXPRESSION:
    case IDC_CALC_RESULT:
      if (note == EN_SETFOCUS) self.FocusChanged(id);
      return;
    case IDC_CALC_CATEGORIES:
      // Minus one makes FillFunctionList ask the box for the category just chosen.
      if (note == CBN_SELCHANGE) self.FillFunctionList(-1);
      return;
    case IDC_CALC_FUNCTIONS:
      if (note == LBN_DBLCLK) self.InsertFunction();
      if (note == LBN_SELCHANGE) {
        self.ShowFunctionHelp();
        EnableWindow(GetDlgItem(self.window(), IDC_CALC_SELECT_FUNCTION), TRUE);
      }
      return;
    case IDC_CALC_SELECT_FUNCTION: self.InsertFunction(); return;
    case IDC_CALC_HELP: self.Help(); return;
    case IDC_CALC_PARENTHESES: self.WrapInParentheses(); return;
    case IDC_CALC_DECIMAL: self.InsertChar(mGetInputDecimal()); return;
    case IDC_CALC_POWER: self.InsertText("**", false); return;
    case IDC_CALC_PLUS: self.InsertText(" + ", false); return;
    case IDC_CALC_MINUS: self.InsertText(" - ", false); return;
    case IDC_CALC_TIMES: self.InsertText(" * ", false); return;
    case IDC_CALC_DIVIDE: self.InsertText(" / ", false); return;
    case IDC_CALC_EQUAL: self.InsertText(" = ", false); return;
    case IDC_CALC_LESS: self.InsertText(" < ", false); return;
    case IDC_CALC_GREATER: self.InsertText(" > ", false); return;
    // Spaced insertion gives " <> ", the same form as the operators above that carry their blanks
    // in the text.
    case IDC_CALC_NOT_EQUAL: self.InsertText("<>", true); return;
    case IDC_CALC_LESS_EQUAL: self.InsertText("<=", true); return;
    case IDC_CALC_GREATER_EQUAL: self.InsertText(">=", true); return;
    case IDC_CALC_AND: self.InsertText("And", true); return;
    case IDC_CALC_OR: self.InsertText("Or", true); return;
    case IDC_CALC_NOT: self.InsertText("Not", true); return;
    default:
      // Relies on the ten digit ids being consecutive and in order: IDC_CALC_DIGIT_0 + 7 types
      // '7'.
      if (id >= IDC_CALC_DIGIT_0 && id <= IDC_CALC_DIGIT_9) self.InsertChar(static_cast<char>('0' + id - IDC_CALC_DIGIT_0));
      return;
  }
}

}  // namespace

// Stores the handles, fills the lists, sizes the category box and empties the expression. A
// derived dialog's FillVariables runs in the middle of this, when the handles are set but
// categories_ is not yet built. templateName_ must be set by then, as SetExpression takes the
// length limit from it.
INT4 CalcDialog::Init(HWND dialog) {
  dialog_ = dialog;
  const char decimal[2] = {mGetInputDecimal(), '\0'};
  SetDlgItemTextA(dialog, IDC_CALC_DECIMAL, decimal);
  variables_ = GetDlgItem(dialog, IDC_CALC_VARIABLES);
  expression_ = GetDlgItem(dialog, IDC_CALC_EXPRESSION);
  helpLine_ = GetDlgItem(dialog, IDC_CALC_HELP_LINE);
  categoriesBox_ = GetDlgItem(dialog, IDC_CALC_CATEGORIES);
  functions_ = GetDlgItem(dialog, IDC_CALC_FUNCTIONS);
  // The variable lines pad the identifier with blanks, so the names line up only in a fixed-pitch
  // font. It is a stock object and need not be deleted.
  const WPARAM font = reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT));
  SendMessageA(variables_, WM_SETFONT, font, FALSE);
  FillVariables();
  SendMessageA(categoriesBox_, WM_SETFONT, font, FALSE);
  SendMessageA(functions_, WM_SETFONT, font, FALSE);
  BuildCatalogue();
  for (const CalcCategory& category : categories_)
    SendMessageA(categoriesBox_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(category.name.c_str()));
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the function list has to be filled by the call further
  // down.
  SendMessageA(categoriesBox_, CB_SETCURSEL, 0, 0);
  // The drop-down part shows every category without a scroll bar.
  const LRESULT item = SendMessageA(categoriesBox_, CB_GETITEMHEIGHT, 0, 0);
  // Index -1 asks for the height of the selection field, not of a list item.
  const LRESULT field = SendMessageA(categoriesBox_, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
  RECT dropped{};
  SendMessageA(categoriesBox_, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  // The rectangle comes in screen coordinates, while SetWindowPos wants a child's position in its
  // parent's client area. A RECT is mapped as two points.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&dropped), 2);
  const int items = static_cast<int>(static_cast<LRESULT>(categories_.size()) * item);
  // Nine categories of 16 pixels and a field of 22 give 144 + 22 + 1 = 167.
  int height = static_cast<int>(items + field + 1);
  SetWindowPos(categoriesBox_, nullptr, dropped.left, dropped.top, dropped.right - dropped.left, height,
               SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
  // Where the selection field is taller than its item (a 3-D border), the list would
  // still scroll: it gets what it lacks.
  SendMessageA(categoriesBox_, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  // Measured again after the resize: with items at 144 and a rectangle 143 high, 146 - 143 = 3
  // pixels are lacking and are added to the height.
  const int lacking = items + 2 - static_cast<int>(dropped.bottom - dropped.top);
  if (lacking > 0) {
    RECT box{};
    GetWindowRect(categoriesBox_, &box);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&box), 2);
    height += lacking;
    SetWindowPos(categoriesBox_, nullptr, box.left, box.top, box.right - box.left, height,
                 SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
  }
  FillFunctionList(0);
  SetExpression("");
  SendMessageA(helpLine_, WM_SETFONT, font, FALSE);
  return 1;
}

// The descriptions show the output decimal, whereas the decimal key shows and types the input
// decimal.
void CalcDialog::BuildCatalogue() { categories_ = mBuildCalculatorCatalogue(mGetOutputDecimal()); }

void CalcDialog::Help() { mWindowFrameCalls().callHelp(dialog_, HELP_CONTENTS, 0); }

// WM_CHAR makes the edit control treat the text as keystrokes: it replaces the selection, moves
// the caret and obeys the length limit.
void CalcDialog::Type(HWND edit, const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // "a\r\nb" is sent as 'a', '\r', 'b'; a lone '\n' becomes '\r' on the next line.
    if (c == '\n' && i > 0 && text[i - 1] == '\r') continue;  // a line end is one Enter
    if (c == '\n') c = '\r';
    // Without the unsigned step a character above 127 would be sign-extended into a wrong code.
    SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 0);
  }
}

void CalcDialog::InsertText(const std::string& text, bool spaced) {
  Type(expression_, spaced ? " " + text + " " : text);
  SetFocus(expression_);
}

void CalcDialog::InsertChar(char c) { InsertText(std::string(1, c), false); }

void CalcDialog::SetExpression(const std::string& text) {
  SendMessageA(expression_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), FALSE);
  SetWindowTextA(expression_, "");
  // The limit applies after the text is typed, as the dialogs always did.
  SendMessageA(expression_, EM_LIMITTEXT, 0, 0);
  if (!text.empty()) InsertText(text, false);
  // EM_LIMITTEXT limits further typing only, so a longer text typed above stays whole. Until here
  // the limit of 0 stood for the control's maximum.
  const size_t limit = templateName_ == "CalcDlg" ? kUseRowsLimit : kExpressionLimit;
  SendMessageA(expression_, EM_LIMITTEXT, limit, 0);
}

// No choice and an index out of range both give 0. That is also the answer for an empty catalogue,
// so callers must test categories_ before indexing.
INT4 CalcDialog::ChosenCategory() const {
  const LRESULT chosen = SendMessageA(categoriesBox_, CB_GETCURSEL, 0, 0);
  return chosen < 0 || static_cast<size_t>(chosen) >= categories_.size() ? 0 : static_cast<INT4>(chosen);
}

// The negative case has to be settled first, because the cast in the range test would turn it into
// a huge index and so into category 0.
void CalcDialog::FillFunctionList(INT4 index) {
  if (index < 0) index = ChosenCategory();
  if (static_cast<size_t>(index) >= categories_.size()) index = 0;
  SendMessageA(functions_, LB_RESETCONTENT, 0, 0);
  if (!categories_.empty())
    for (const CalcFunction& f : categories_[static_cast<size_t>(index)].entries)
      SendMessageA(functions_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.description.c_str()));
  // The refilled list has no current line, so the button waits for the next LBN_SELCHANGE and the
  // old help text goes.
  EnableWindow(GetDlgItem(dialog_, IDC_CALC_SELECT_FUNCTION), FALSE);
  SetWindowTextA(helpLine_, "");
}

// The list index is used directly as the index in entries, so the list boxes must keep the order
// in which lines were added; sorting them would pick other functions. The pointer lies inside
// categories_ and is good only until the catalogue is built again. It is null when there is no
// category or the category is empty.
const CalcFunction* CalcDialog::ChosenFunction() const {
  if (categories_.empty()) return nullptr;
  const CalcCategory& category = categories_[static_cast<size_t>(ChosenCategory())];
  if (category.entries.empty()) return nullptr;
  const LRESULT chosen = SendMessageA(functions_, LB_GETCURSEL, 0, 0);
  const size_t at = chosen < 0 || static_cast<size_t>(chosen) >= category.entries.size() ? 0 : chosen;
  return &category.entries[at];
}

void CalcDialog::ShowFunctionHelp() {
  if (const CalcFunction* f = ChosenFunction()) SetWindowTextA(helpLine_, mCalcHelpLine(*f).c_str());
}

void CalcDialog::Selection(DWORD& start, DWORD& end) const {
  start = end = 0;
  SendMessageA(expression_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
}

std::string CalcDialog::WindowText(HWND window) {
  // One character more than the length leaves room for the terminating null; the resize to the
  // count actually copied drops it again.
  std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::string CalcDialog::SelectedText() const {
  DWORD start = 0, end = 0;
  Selection(start, end);
  const std::string text = WindowText(expression_);
  // The start is checked because substr throws when it lies past the end; an end past the text is
  // merely cut.
  if (end <= start || start >= text.size()) return {};
  return text.substr(start, end - start);
}

std::string CalcDialog::CurrentVariableLine() const {
  const LRESULT at = SendMessageA(variables_, LB_GETCURSEL, 0, 0);
  // LB_ERR is negative and means no current line.
  if (at < 0) return {};
  std::string line(static_cast<size_t>(SendMessageA(variables_, LB_GETTEXTLEN, at, 0)) + 1, '\0');
  line.resize(static_cast<size_t>(SendMessageA(variables_, LB_GETTEXT, at, reinterpret_cast<LPARAM>(line.data()))));
  return line;
}

void CalcDialog::InsertFunction() {
  // The selection is read before TypeFunction types over it, and so comes back as the function's
  // first argument.
  if (const CalcFunction* f = ChosenFunction()) TypeFunction(mCalcFunctionText(*f, SelectedText()), !f->arguments.empty());
}

// The selection's start is taken before typing, since that is where the new text begins and typing
// moves the caret. With the start at 4, "IGAMMA(limit,shape)" has its argument at 7 for 5
// characters, so 11 to 16 is selected and the next key replaces "limit".
void CalcDialog::TypeFunction(const CalcInsertText& typed, bool withArguments) {
  DWORD start = 0, end = 0;
  Selection(start, end);
  InsertText(typed.text, false);
  if (withArguments) {
    const size_t from = start + typed.argumentStart;
    SendMessageA(expression_, EM_SETSEL, from, from + typed.argumentLength);
  }
  SetFocus(expression_);
}

void CalcDialog::InsertVariable() {
  const std::string line = CurrentVariableLine();
  if (line.empty()) return;
  InsertText(mCalcVariableText(line), false);
}

// After "(?)" is typed at position 4 the caret stands at 7, so end - 2 to end - 1 selects 5 to 6,
// the "?". With "a+b" selected, typing "(a+b)" replaces it.
void CalcDialog::WrapInParentheses() {
  const std::string selected = SelectedText();
  if (selected.empty()) {
    InsertText("(?)", false);
    DWORD start = 0, end = 0;
    Selection(start, end);
    SendMessageA(expression_, EM_SETSEL, end - 2, end - 1);
    return;
  }
  InsertText("(" + selected + ")", false);
}

// Goes back to the state after Init without building the catalogue again. The list is emptied
// before FillVariables adds its lines, and the functions are refilled by hand because setting the
// category sends no notification.
void CalcDialog::Reset() {
  SendMessageA(variables_, LB_RESETCONTENT, 0, 0);
  EnableWindow(GetDlgItem(dialog_, IDC_CALC_SELECT_VARIABLE), FALSE);
  FillVariables();
  SendMessageA(categoriesBox_, CB_SETCURSEL, 0, 0);
  FillFunctionList(0);
  SetExpression("");
}

bool mIsF3In(HWND window, int code, LPARAM lParam) {
  const auto* msg = reinterpret_cast<const MSG*>(lParam);
  // A negative code must be passed on unexamined, so it is tested before the message is read.
  // WM_SYSKEYDOWN covers F3 pressed together with Alt.
  return code >= 0 && msg && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && msg->wParam == VK_F3 &&
         window && GetActiveWindow() == window;
}

LRESULT CALLBACK mCalcKeyHook(int code, WPARAM wParam, LPARAM lParam) {
  const KeyHook& running = RunningHook();
  // Only the running calculator is reset, and only while it is the active window.
  if (running.dialog && mIsF3In(running.dialog->window(), code, lParam)) running.dialog->Reset();
  // The message goes on to the next hook even after a reset, so F3 is not swallowed here.
  return CallNextHookEx(running.hook, code, wParam, lParam);
}

// Keeps the outer calculator's record on the stack, so nested runs unwind in order. The hook
// covers the calling thread only; if it cannot be set, the dialog still runs, without F3.
INT_PTR CalcDialog::Run() {
  KeyHook& running = RunningHook();
  const KeyHook outer = running;
  running.dialog = this;
  running.hook = SetWindowsHookExA(WH_MSGFILTER, mCalcKeyHook, nullptr, GetCurrentThreadId());
  const INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), templateName_.c_str(), parent_, mCalcDialogProc,
                                         reinterpret_cast<LPARAM>(this));
  // Our hook is removed before the record is overwritten, as its handle is kept nowhere else.
  if (running.hook) UnhookWindowsHookEx(running.hook);
  running = outer;
  // The window is gone by now, so window() gives null; CommandText stays readable.
  dialog_ = nullptr;
  return result < 0 ? -1 : result;
}

INT_PTR CALLBACK mCalcDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null for messages that arrive before WM_INITDIALOG, hence the tests of self below.
  auto* self = reinterpret_cast<CalcDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      if (!lParam) {
        EndDialog(dialog, -1);
        return TRUE;
      }
      // Stored before Init runs, because setting the focus and filling controls there can already
      // send WM_COMMAND back to this procedure.
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      const HMENU menu = GetSystemMenu(dialog, FALSE);
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
      AppendMenuA(menu, MF_STRING, IDM_CALC_RESET_DEFAULTS, mProgramString(IDS_RESET_DEFAULTS_ITEM));
      mWinCenterWindow(dialog, 0);
      if (!reinterpret_cast<CalcDialog*>(lParam)->Init(dialog)) EndDialog(dialog, -1);
      return FALSE;  // the dialog has placed the focus itself
    }
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of a WM_SYSCOMMAND value itself, so they are masked off;
      // the item's id must have them zero to match.
      if (self && (wParam & 0xFFF0) == IDM_CALC_RESET_DEFAULTS) {
        self->Reset();
        return TRUE;
      }
      return FALSE;
    case WM_HELP:
      if (self) self->Help();
      return TRUE;
    case WM_COMMAND: {
      if (!self) return FALSE;
      const WORD id = LOWORD(wParam), note = HIWORD(wParam);
      if (id == IDOK) {
        // A zero from Accept leaves the dialog open with its contents, so the user can correct the
        // entry.
        if (self->Accept()) EndDialog(dialog, 1);
      } else if (id == IDCANCEL) {
        EndDialog(dialog, 0);
      } else {
        Command(*self, id, note);
      }
      return TRUE;
    }
    default: return FALSE;
  }
}
