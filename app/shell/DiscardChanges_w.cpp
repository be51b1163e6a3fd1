// The box that asks before an action discards unsaved changes to the current
// worksheet (see AboutBox.h).
#include <string>

#include "files/ui/WorksheetTitleText.h"
#include "qvxbase.h"
#include "shell/AboutBox.h"
#include "shell/ProgramPrompts.h"

namespace {

// What a static control shows of its text: "&&" as "&", a single "&" (a mnemonic
// mark) not at all.
std::string Shown(const std::string& text) {
  std::string shown;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

}  // namespace

std::string mDiscardChangesText(const std::string& titleForText, const char* action) {
  const std::string name = action ? action : "";
  return "Changes made to '" + titleForText + "' have not been saved. '" + name +
         "' will discard the changes. Do you want to proceed with " + name + "?";
}

INT_PTR CALLBACK mDiscardChangesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgItemTextA(dialog, kDiscardText,
                      mDiscardChangesText(mGetWorksheetTitleForText(), reinterpret_cast<const char*>(lParam)).c_str());
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kDiscardProceed: EndDialog(dialog, 1); return TRUE;
        case kDiscardCancel:
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    case WM_CLOSE:
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    default: return FALSE;
  }
}

INT4 mShowDiscardChangesBox(HWND owner, const char* action) {
  // As a box the question is OK (Proceed) or Cancel.
  const std::string text = Shown(mDiscardChangesText(mGetWorksheetTitleForText(), action));
  const INT4 answer =
      mProgramPrompts().dialog({owner, text.c_str(), "QUORVEX", MB_OKCANCEL | MB_ICONQUESTION}, [owner, action] {
        const INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), "Proceed", owner, mDiscardChangesDlgProc,
                                               reinterpret_cast<LPARAM>(action ? action : ""));
        return result == 1 ? IDOK : IDCANCEL;
      });
  return answer == IDOK ? 1 : 0;
}
