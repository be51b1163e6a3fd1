// The save-project prompt (see ProjectSavePrompt.h).
#include "files/ui/ProjectSavePrompt.h"

#include <windows.h>

#include <cstdio>
#include <vector>

#include "files/store/ProjectServices.h"
#include "files/store/WorkSpace.h"
#include "files/ui/ProjectFlows.h"
#include "interp/InterpreterAccess.h"
#include "qvxbase.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// The texts of string numbers 10005, 10098 and 10099.
constexpr char kSessionQuestion[] = "Save changes to Session Window?";
// The %s takes the project's file name; mSaveProjectQuestion sizes its buffer from this text, so
// it may be reworded freely as long as it keeps exactly one %s.
constexpr char kNamedQuestion[] = "Save changes to the project %s before closing?";
constexpr char kPlainQuestion[] = "Save changes to this project before closing?";

// Returns 1 when the project was saved and may close, 0 when it must stay open. This is the
// opposite sense of the two save calls below, which answer 0 for success.
INT4 SaveWholeProject(WorkSpace& workspace) {
  const std::string name = workspace.mGetProjectFileName();
  INT4 result = 1;
  if (!name.empty()) {
    std::string folder = workspace.mGetProjectFolder();
    if (folder.empty()) {
      char current[MAX_PATH + 1] = {};
      GetCurrentDirectoryA(sizeof current, current);
      folder = current;
    }
    // A root such as "C:\" already ends in a backslash and gets no second one; "C:\data" does, so
    // that the name does not run into the folder.
    if (folder.back() != '\\') folder += '\\';
    result = mSaveProjectFile((folder + name).c_str());
  } else {
    // Without a file name there is no path to write to, so the save goes through Save As.
    result = mSaveProjectAs(nullptr, 1);
  }
  // Any nonzero result is a failure (the save returns storage codes too): the
  // project stays open.
  if (result != 0) return 0;
  // Set only after a successful save: querySaveProject lets a project marked as saved close
  // without a question.
  workspace.mSetProjectSaved(MTRUE);
  return 1;
}

}  // namespace

std::string mSaveProjectQuestion(const char* projectFileName) {
  if (!projectFileName || !*projectFileName) return kPlainQuestion;
  // The size of the pattern counts its "%s" and the terminating zero, so the result fits with two
  // bytes to spare: 47 + 5 = 52 for a five-letter name, of which 50 are used.
  std::vector<char> text(sizeof kNamedQuestion + std::char_traits<char>::length(projectFileName));
  std::snprintf(text.data(), text.size(), kNamedQuestion, projectFileName);
  return text.data();
}

INT4 ProjectSavePrompt::askSaveProject(const std::string& question) {
  switch (mMessageBox(question.c_str(), mProgramTitle(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: return kSaveProjectYes;
    case IDNO: return kSaveProjectNo;
    // Whatever is neither Yes nor No counts as Cancel and keeps the project open.
    default: return kSaveProjectCancel;
  }
}

INT4 ProjectSavePrompt::querySaveSessionWindow() {
  for (;;) {
    switch (mMessageBox(kSessionQuestion, mProgramTitle(), MB_YESNOCANCEL | MB_TASKMODAL)) {
      case IDCANCEL: return 0;
      case IDNO: return kSaveProjectNo;
      default:
        if (const INT4 saved = saveSessionWindowAs()) return saved;
    }
  }
}

// Returns 1 when the caller may go on and close the project, 0 when it must stay open. The command
// text is not used.
INT4 ProjectSavePrompt::querySaveProject(const char*) {
  WorkSpace* workspace = mGetWorkSpace();
  if (!workspace || GETPCLQ() == 0) return 1;
  if (mRefuseInLayoutMode()) return 0;
  // Must come before the test of the saved flag: a changed worksheet is found by asking the
  // workbook, and the flag may still say saved.
  if (mGetWorkBook()->mAnyWorksheetModified()) workspace->mSetProjectSaved(MFALSE);
  if (workspace->mGetProjectSaved()) return 1;
  switch (askSaveProject(mSaveProjectQuestion(workspace->mGetProjectFileName()))) {
    case kSaveProjectYes: return SaveWholeProject(*workspace);
    case kSaveProjectNo: return 1;
    case kSaveProjectPieces: {
      // A zero from the Session window or the graphs stops here, before any worksheet is asked
      // about.
      if (querySaveSessionWindow() == 0 || okToCloseAllGraphs() == 0) return 0;
      WorkBook* book = mGetWorkBook();
      // Asking about the worksheets can change the current one, so it is noted first and made
      // current again below, even when the user stops halfway.
      const MHWND noted = book->currentHandle;
      const MBOOL through = book->mAskSaveAllWorksheets(mAskSaveWorksheetCallback);
      if (noted) mCMakeWorksheetCurrent(noted);
      if (!through) return 0;
      workspace->mSetProjectSaved(MTRUE);
      return 1;
    }
    default: return 0;
  }
}
