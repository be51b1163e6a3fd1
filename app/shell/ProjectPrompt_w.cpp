// The program's save-project prompt (files/ui/ProjectSavePrompt.h) with the Session
// window's own Save Window As for the separate pieces.
#include <windows.h>

#include "files/ui/ProjectSavePrompt.h"
#include "session/SessionSave.h"
#include "shell/ProgramServices.h"
#include "shell/ShellFrame.h"

namespace {

class FrameProjectSavePrompt final : public ProjectSavePrompt {
 public:
  INT4 saveSessionWindowAs() override { return mSaveSessionWindow(mShell().frame); }
};

FrameProjectSavePrompt g_prompt;

}  // namespace

void mInstallFrameProjectSavePrompt() { mSetProjectSaveQuestion(&g_prompt); }
