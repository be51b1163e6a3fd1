// Running a preference page's dialog and opening its help (see PreferencePageDialog.h).
#include "shell/PreferencePageDialog.h"

#include "qvxbase.h"
#include "resources/PreferenceIds.h"
#include "shell/Help.h"
#include "shell/ShellWindowServices.h"

namespace {

// Runs page templates from the program's own module as modal dialogs. A save box dialog is driven
// by its SaveBoxDialog description, whose address travels as the creation parameter to SaveBoxProc
// and is kept in the dialog's user data for later messages. Zero and negative results, such as the
// -1 of a failed creation, are returned as 0.
INT4 RunTemplate(MHWND owner, const char* templateName, DLGPROC procedure, LPARAM param) {
  const INT_PTR result =
      DialogBoxParamA(GetModuleHandleA(nullptr), templateName, static_cast<HWND>(owner), procedure, param);
  return result > 0 ? static_cast<INT4>(result) : 0;
}

}  // namespace

INT4 mRunPageDialog(MHWND owner, const char* templateName, DLGPROC procedure) {
  return RunTemplate(owner, templateName, procedure, 0);
}

void mShowPageHelp(INT4 topic) {
  const INT4 command = static_cast<INT4>(kHelpContext);
  mWHelp(&command, &topic, mGetHelpFileName());
}

namespace {

void TickAll(HWND dialog, std::span<const int> boxes, bool tick) {
  for (int box : boxes) CheckDlgButton(dialog, box, tick ? BST_CHECKED : BST_UNCHECKED);
}

INT_PTR CALLBACK SaveBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) SetWindowLongPtrA(dialog, DWLP_USER, lParam);
  const auto* page = reinterpret_cast<const SaveBoxDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
  // Messages such as WM_SETFONT arrive before WM_INITDIALOG, when no description is stored yet.
  if (!page) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      mWinCenterWindow(dialog, 0);
      page->show(dialog);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == page->setAll || id == page->clearAll) {
        // Both buttons share this branch: Set All makes the last argument true, Clear All false.
        TickAll(dialog, page->boxes, id == page->setAll);
        return TRUE;
      }
      switch (id) {
        case IDC_PREF_HELP: mShowPageHelp(page->helpTopic); return TRUE;
        case IDOK:
          // The choice is confirmed while the dialog and its boxes still exist to be read.
          page->confirm(dialog);
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    }
    default: return FALSE;
  }
}

}  // namespace

INT4 mRunSaveBoxDialog(MHWND owner, const char* templateName, const SaveBoxDialog& dialog) {
  // The description need only live until this call returns, because the modal run ends first.
  return RunTemplate(owner, templateName, SaveBoxProc, reinterpret_cast<LPARAM>(&dialog));
}
