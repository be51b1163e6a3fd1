// The dialog of the General page, "GENERALPREFDLG" (see GeneralPrefs.h).
#include <windows.h>

#include <cstdio>

#include "qvxbase.h"
#include "resources/PreferenceIds.h"
#include "shell/GeneralPrefs.h"
#include "shell/LocaleSeparators.h"
#include "shell/PreferencePageDialog.h"
#include "shell/ResourceText.h"

namespace {

// Runs the modal dialog that edits the General settings. Opening it limits and subclasses the size
// box, then fills the controls from the edited copy if a change is pending, otherwise from the
// applied one. OK parses the size before it touches the edited copy, so a refused number changes
// nothing. Nothing is applied here: OK only marks the copy changed, and Cancel leaves both record
// and mark alone.
constexpr INT4 kGeneralHelp = 55386;
// Nine digits are just enough for the largest size, 150000000.
constexpr WPARAM kCellDigits = 9;

// The box's own procedure, saved when the dialog opens; DigitsOnly passes on to it every message
// it doesn't swallow.
WNDPROC g_editProc = nullptr;

// The worksheet-size box takes digits and backspace; anything else beeps.
LRESULT CALLBACK DigitsOnly(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR && !(wParam >= '0' && wParam <= '9') && wParam != VK_BACK) {
    MessageBeep(0);
    return 0;
  }
  return CallWindowProcA(g_editProc, edit, message, wParam, lParam);
}

void Show(HWND dialog) {
  const bool changed = mGeneralPrefsChanged();
  const GeneralPrefs& shown = changed ? mGeneralPrefsEdited() : mGeneralPrefsApplied();
  // Ticked only from a pending edit; the applied copy's value is never shown.
  CheckDlgButton(dialog, IDC_GENERAL_PRINT_SETUP, changed && shown.savePrintSetup ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemInt(dialog, IDC_GENERAL_CELLS, static_cast<UINT>(shown.worksheetSize), FALSE);
  CheckRadioButton(dialog, IDC_GENERAL_DYNAMIC, IDC_GENERAL_STATIC,
                   shown.dynamicWorksheet ? IDC_GENERAL_DYNAMIC : IDC_GENERAL_STATIC);
  // This box shows the locale code's switch, not separatorWarnings in the record, though OK stores
  // it there.
  CheckDlgButton(dialog, IDC_GENERAL_SEPARATORS, mLocaleWarningSwitch(2) ? BST_CHECKED : BST_UNCHECKED);
}

// OK: the size must lie in range, else the message and the dialog stays open.
void Confirm(HWND dialog) {
  char text[32] = {};
  GetDlgItemTextA(dialog, IDC_GENERAL_CELLS, text, sizeof text);
  INT4 cells = 0;
  if (!mParseWorksheetSize(text, cells)) {
    char message[256];
    std::snprintf(message, sizeof message, mResourceText(IDS_WORKSHEET_SIZE_RANGE).c_str(),
                  static_cast<long>(kSmallestWorksheet), static_cast<long>(kLargestWorksheet));
    mMessageBox(message, "QUORVEX", MB_OK | MB_ICONEXCLAMATION);
    const HWND box = GetDlgItem(dialog, IDC_GENERAL_CELLS);
    // Selects the whole text, so the next typing replaces the refused number.
    SendMessageA(box, EM_SETSEL, 0, -1);
    SetFocus(box);
    return;
  }
  GeneralPrefs& edited = mGeneralPrefsEdited();
  edited.dynamicWorksheet = IsDlgButtonChecked(dialog, IDC_GENERAL_DYNAMIC) == BST_CHECKED ? 1 : 0;
  edited.savePrintSetup = IsDlgButtonChecked(dialog, IDC_GENERAL_PRINT_SETUP) == BST_CHECKED ? 1 : 0;
  edited.separatorWarnings = IsDlgButtonChecked(dialog, IDC_GENERAL_SEPARATORS) == BST_CHECKED ? 1 : 0;
  edited.worksheetSize = cells;
  // No control stands for this setting; each accepted OK sets it to 0.
  edited.alternateLanguage = 0;
  // From now on Show reads the edited copy, until the mark is cleared.
  mSetGeneralPrefsChanged(true);
  EndDialog(dialog, 1);
}

INT_PTR CALLBACK GeneralProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      mWinCenterWindow(dialog, 0);
      const HWND box = GetDlgItem(dialog, IDC_GENERAL_CELLS);
      SendMessageA(box, EM_LIMITTEXT, kCellDigits, 0);
      g_editProc = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DigitsOnly)));
      Show(dialog);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_PREF_HELP: mShowPageHelp(kGeneralHelp); return TRUE;
        case IDOK: Confirm(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace

INT4 mRunGeneralPrefsDialog(MHWND owner) {
  return mRunPageDialog(owner, "GENERALPREFDLG", GeneralProc);
}
