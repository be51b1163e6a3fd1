// The program's save-project prompt (files/ui/ProjectSavePrompt.h): the question
// "SAVEPROJECT" over the frame, and the Session window's own Save Window As for the
// separate pieces.
#include <windows.h>

#include <string>

#include "files/ui/ProjectSavePrompt.h"
#include "session/SessionSave.h"
#include "shell/ProgramPrompts.h"
#include "shell/ProgramServices.h"
#include "shell/ShellFrame.h"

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

class FrameProjectSavePrompt final : public ProjectSavePrompt {
 public:
  // Asked as a Yes/No/Cancel box where prompts are answered without windows (the
  // box's IDYES, IDNO and IDCANCEL are the dialog's 6, 7 and 2).
  INT4 askSaveProject(const std::string& question) override {
    const HWND owner = mShell().frame;
    return mProgramPrompts().dialog({owner, question.c_str(), kProductName, MB_YESNOCANCEL | MB_ICONQUESTION},
                                    [owner, &question] {
                                      return static_cast<INT4>(DialogBoxParamA(
                                          GetModuleHandleA(nullptr), "SAVEPROJECT", owner, SaveProjectProc,
                                          reinterpret_cast<LPARAM>(question.c_str())));
                                    });
  }
  INT4 saveSessionWindowAs() override { return mSaveSessionWindow(mShell().frame); }
};

FrameProjectSavePrompt g_prompt;

}  // namespace

void mInstallFrameProjectSavePrompt() { mSetProjectSaveQuestion(&g_prompt); }
