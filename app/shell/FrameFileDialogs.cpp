// The frame's answers to the file layer's dialogs: the File menu's dialogs
// (files/ui/FileMenuDialogs.h) and the save-project prompt that asks before a
// changed project is closed (files/ui/ProjectSavePrompt.h), each shown over the frame
// (files/dialogs holds the windows). Where prompts are answered without windows
// each asks its question as a box instead.
#include <windows.h>

#include <string>
#include <vector>

#include "files/dialogs/DescriptionDialog.h"
#include "files/dialogs/FileDialogHooks.h"
#include "files/dialogs/FileMenuWindows.h"
#include "files/dialogs/PreviewDialog.h"
#include "files/ui/DescriptionDialogs.h"
#include "files/ui/FileMenuDialogs.h"
#include "files/ui/ProjectSavePrompt.h"
#include "qvxbase.h"
#include "session/SessionSave.h"
#include "shell/ProgramPrompts.h"
#include "shell/ProgramServices.h"
#include "shell/ShellFrame.h"

namespace {

class FrameFileMenuDialogs final : public FileMenuDialogs {
 public:
  // The Explorer style under the newer Windows shell, else the older style.
  INT4 openFile(OpenFileRequest& request) override {
    return mRunOpenFileDialog(request, request.owner ? static_cast<HWND>(request.owner) : mShell().frame,
                              mGetUIVersion() == 2);
  }
  INT4 saveFile(SaveFileRequest& request) override {
    return mRunSaveFileDialog(request, request.owner ? static_cast<HWND>(request.owner) : mShell().frame,
                              mGetUIVersion() == 2);
  }
  INT4 newFile() override {
    const HWND owner = mShell().frame;
    const INT4 answer = mProgramPrompts().dialog(
        {owner, "Create a new Quorvex Worksheet?\n(No: a new Quorvex Project)", "New", MB_YESNOCANCEL},
        [owner] {
          const INT4 chosen = mRunNewFileDialog(owner);
          return chosen == kNewWorksheet ? IDYES : chosen == kNewProject ? IDNO : IDCANCEL;
        });
    return answer == IDYES ? kNewWorksheet : answer == IDNO ? kNewProject : kNewCancelled;
  }
  INT4 viewProject(MHWND owner, const std::string& project, const std::vector<std::string>& lines) override {
    if (lines.empty()) return 0;
    const HWND parent = owner ? static_cast<HWND>(owner) : mShell().frame;
    const std::string question = "Listing for project '" + project + "': " + lines.front();
    INT4 chosen = 0;
    const INT4 answer = mProgramPrompts().dialog({parent, question.c_str(), "Listing for project", MB_OKCANCEL},
                                                 [parent, &project, &lines, &chosen] {
                                                   chosen = mRunProjectItemListDialog(parent, project, lines);
                                                   return chosen ? IDOK : IDCANCEL;
                                                 });
    // Answered as a box, OK takes the first line.
    if (answer == IDOK && chosen == 0) chosen = 1;
    return answer == IDOK ? chosen : 0;
  }
  // Answered as a box, OK keeps the texts as they are.
  INT4 editDescription(DescriptionFields& fields) override {
    const HWND owner = mShell().frame;
    const std::string question = fields.title + ": " + fields.name;
    const INT4 answer = mProgramPrompts().dialog({owner, question.c_str(), fields.title.c_str(), MB_OKCANCEL},
                                                 [owner, &fields] {
                                                   return mRunDescriptionDialog(owner, fields) == 1 ? IDOK : IDCANCEL;
                                                 });
    return answer == IDOK ? 1 : 0;
  }
  // Answered as a box, OK executes the command as offered.
  INT4 submitMacro(std::string& command) override {
    const HWND owner = mShell().frame;
    const std::string question = "Submit a Macro: " + command;
    const INT4 answer = mProgramPrompts().dialog(
        {owner, question.c_str(), "Submit a Macro", MB_OKCANCEL},
        [owner, &command] { return mRunSubmitMacroDialog(owner, command) == 1 ? IDOK : IDCANCEL; });
    return answer == IDOK ? 1 : 0;
  }
  // Answered as a box, OK takes the columns as the preview prepared them.
  INT4 preview(MHWND owner, INT4 merge) override {
    const HWND parent = owner ? static_cast<HWND>(owner) : mShell().frame;
    const char* title = merge ? "Merge Worksheet - Preview" : "Open Worksheet - Preview";
    const INT4 answer = mProgramPrompts().dialog({parent, title, title, MB_OKCANCEL}, [parent, merge] {
      return mRunPreviewDialog(parent, merge) == 1 ? IDOK : IDCANCEL;
    });
    return answer == IDOK ? 1 : 0;
  }
  INT4 showDescription(MHWND owner, const DescriptionFields& fields) override {
    const HWND parent = owner ? static_cast<HWND>(owner) : GetActiveWindow() ? GetActiveWindow() : mShell().frame;
    const std::string text = fields.title + ": " + fields.name + "\n" + fields.creator + "\n" + fields.dates + "\n" +
                             fields.comments;
    DescriptionFields shown = fields;
    mProgramPrompts().dialog({parent, text.c_str(), fields.title.c_str(), MB_OK}, [parent, &shown] {
      mRunDescriptionDialog(parent, shown);
      return IDOK;
    });
    return 0;
  }
};

FrameFileMenuDialogs g_dialogs;

class FrameProjectSavePrompt final : public ProjectSavePrompt {
 public:
  // Asked as a Yes/No/Cancel box where prompts are answered without windows (the
  // box's IDYES, IDNO and IDCANCEL are the dialog's 6, 7 and 2).
  INT4 askSaveProject(const std::string& question) override {
    const HWND owner = mShell().frame;
    return mProgramPrompts().dialog({owner, question.c_str(), kProductName, MB_YESNOCANCEL | MB_ICONQUESTION},
                                    [owner, &question] { return mRunSaveProjectDialog(owner, question); });
  }
  INT4 saveSessionWindowAs() override { return mSaveSessionWindow(mShell().frame); }
};

FrameProjectSavePrompt g_prompt;

}  // namespace

void mInstallFrameFileMenuDialogs() { mSetFileMenuDialogs(&g_dialogs); }
void mInstallFrameProjectSavePrompt() { mSetProjectSaveQuestion(&g_prompt); }
