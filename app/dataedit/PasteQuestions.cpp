// The paste questions (see PasteQuestions.h).
#define QVX_MODULE "PasteQuestions"

#include "dataedit/PasteQuestions.h"

#include <windows.h>

#include <string>

#include "dataedit/DataWindow.h"
#include "dataedit/EditorDialogs.h"
#include "qvxbase.h"
#include "worksheet/WorkBook.h"

namespace {

// Runs the paste dialogs through one dialog procedure, which serves both kinds of question. An
// Exchange on the caller's stack carries the starting values in and the answer out. The procedure
// tells the kinds apart by the form pointer, which is null for the question about blanks. Only the
// three choice questions keep anything in the workbook between calls.
constexpr int kFirstLineField = 13077;

// One question: its template, its two choices and its keep box.
struct QuestionForm {
  const char* templateName;
  INT4 first, second, keep;
};
// The rows must stay in the order of PasteQuestion, whose value is the index. The choice ids are
// also the answers that callers compare with the kPaste constants.
constexpr QuestionForm kForms[] = {
    {"InsertOrReplace", 13058, 13059, 13060},
    {"TooManyColsOnClipboard", 13087, 13088, 13089},
    {"TooFewColsOnClipboard", 13090, 13091, 13092},
};

// What a dialog starts with and what it answers.
struct Exchange {
  const QuestionForm* form = nullptr;
  INT4 checked = 0;
  std::string firstLine;
  // Starts as cancelled, so a dialog that could not be opened reads as a cancel.
  INT4 answer = kPasteCancelled;
  bool keep = false;
};

INT4 CheckedChoice(HWND dialog, INT4 first, INT4 second) {
  if (IsDlgButtonChecked(dialog, first) == BST_CHECKED) return first;
  if (IsDlgButtonChecked(dialog, second) == BST_CHECKED) return second;
  return 0;
}

INT_PTR CALLBACK QuestionProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the pointer; messages that come earlier must not use it.
  auto* exchange = reinterpret_cast<Exchange*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      exchange = reinterpret_cast<Exchange*>(lParam);
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      mDECentreDialog(dialog, MTRUE);
      if (exchange->form) {
        CheckRadioButton(dialog, exchange->form->first, exchange->form->second, exchange->checked);
      } else {
        SetDlgItemTextA(dialog, kFirstLineField, exchange->firstLine.c_str());
        CheckRadioButton(dialog, kPasteUseSpaces, kPasteSingleColumn, kPasteUseSpaces);
      }
      return TRUE;
    }
    case WM_CLOSE:
      // Closing the window takes the same path as the Cancel button.
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        const INT4 first = exchange->form ? exchange->form->first : kPasteUseSpaces;
        const INT4 second = exchange->form ? exchange->form->second : kPasteSingleColumn;
        exchange->answer = CheckedChoice(dialog, first, second);
        if (exchange->answer == 0) mAssert("a choice is checked", QVX_MODULE, __LINE__, MFALSE, 0);
        // The blanks question has no keep box, so keep stays false there.
        exchange->keep = exchange->form && IsDlgButtonChecked(dialog, exchange->form->keep) == BST_CHECKED;
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        exchange->answer = kPasteCancelled;
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

void Run(const char* templateName, Exchange& exchange) {
  // Returns only after the dialog has ended, which keeps the caller's Exchange alive for as long
  // as the procedure uses it.
  DialogBoxParamA(GetModuleHandleA(nullptr), templateName, mDEWindow(), QuestionProc,
                  reinterpret_cast<LPARAM>(&exchange));
}

}  // namespace

INT4 mDEAskPasteQuestion(PasteQuestion question) {
  WorkBook* book = mGetWorkBook();
  const size_t index = static_cast<size_t>(question);
  // Zero means no kept answer, so the dialog is shown.
  if (book->pasteAnswer[index] != 0) return book->pasteAnswer[index];
  Exchange exchange;
  exchange.form = &kForms[index];
  exchange.checked = book->pasteChoice[index];
  Run(kForms[index].templateName, exchange);
  // Neither a cancel nor a missing choice is stored; the earlier choice remains.
  if (exchange.answer == kPasteCancelled || exchange.answer == 0) return exchange.answer;
  book = mGetWorkBook();
  // Remembered even without the keep box, but then it only preselects the button next time;
  // pasteAnswer is what skips the dialog.
  book->pasteChoice[index] = exchange.answer;
  if (exchange.keep) book->pasteAnswer[index] = exchange.answer;
  return exchange.answer;
}

INT4 mDEAskSpaceDelimited(std::string_view text) {
  Exchange exchange;
  // Cut to 80 characters first, then at the first line end, so a long text is never copied whole.
  exchange.firstLine.assign(text.substr(0, 80));
  const size_t end = exchange.firstLine.find_first_of("\r\n");
  if (end != std::string::npos) exchange.firstLine.resize(end);
  Run("SpaceDelimited", exchange);
  return exchange.answer;
}
