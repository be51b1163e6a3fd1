// The save-project question "SAVEPROJECT" (see FileMenuWindows.h).
#include <windows.h>

#include <string>

#include "files/dialogs/FileMenuWindows.h"
#include "files/ui/ProjectSavePrompt.h"

namespace {

constexpr int kQuestionText = 10099;

// The four buttons end the dialog with the prompt's answers (Yes 6, No 7, Save
// Separate Pieces 10096, Cancel 2); the question is the text handed in.
INT_PTR CALLBACK SaveProjectProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgItemTextA(dialog, kQuestionText, reinterpret_cast<const char*>(lParam));
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, kSaveProjectYes); return TRUE;
        case kSaveProjectNo: EndDialog(dialog, kSaveProjectNo); return TRUE;
        case kSaveProjectPieces: EndDialog(dialog, kSaveProjectPieces); return TRUE;
        case IDCANCEL: EndDialog(dialog, kSaveProjectCancel); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace

INT4 mRunSaveProjectDialog(HWND owner, const std::string& question) {
  return static_cast<INT4>(DialogBoxParamA(GetModuleHandleA(nullptr), "SAVEPROJECT", owner, SaveProjectProc,
                                           reinterpret_cast<LPARAM>(question.c_str())));
}
