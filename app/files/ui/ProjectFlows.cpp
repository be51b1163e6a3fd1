// Opening and saving project files (see ProjectFlows.h).
#include "files/ui/ProjectFlows.h"

#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "compute/WorkArea.h"
#include "files/store/CompoundFileSave.h"
#include "files/store/CompoundFiles.h"
#include "files/store/DataFileLibrary.h"
#include "files/store/ProjectIndex.h"
#include "files/store/ProjectServices.h"
#include "files/store/WorkSpace.h"
#include "files/ui/FileMenuDialogs.h"
#include "files/ui/FileMenuServices.h"
#include "files/ui/GeneratedFileCommands.h"
#include "files/ui/FrameTitleServices.h"
#include "files/ui/NativeWorksheetFiles.h"
#include "files/ui/ProjectItemRetrieval.h"
#include "files/ui/ProjectWorkSpace.h"
#include "files/ui/TextFileWindows.h"
#include "files/ui/WorksheetFileFlows.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/OutputBridge.h"
#include "interp/RunTimeErrors.h"
#include "links/DdeServices.h"
#include "links/LinkOwners.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// The texts of string numbers 10063, 10095, 10087, 10088, 10118 and 10119.
constexpr char kReplaceQuestion[] = "%s\nThis file already exists.\n\nReplace existing file?";
constexpr char kSaveAsCaption[] = "Save Project As";  // string 10095, the project's own
constexpr char kFileExists[] = "* ERROR * File already exists.\n        * Delete old file first or use a different filename.";
constexpr char kSavingLine[] = "Saving file as: %s";
constexpr char kReplacedNote[] = "\n* NOTE  * Existing file replaced.";
constexpr char kRetrievingProject[] = "Retrieving project from file: %s";
constexpr char kLayoutMode[] =
    "QUORVEX is currently in LAYOUT mode.\n\n Choose Graph>End Layout from the menu to end LAYOUT mode.";
constexpr size_t kLongestFolder = 512;
// The texts of string numbers 10097, 10132 and 10096.
constexpr char kDefaultProjectName[] = "QUORVEX.QXJ";
constexpr char kOpenProjectFilter[] = "Quorvex Project (*.QXJ)|*.qxj|All Files (*.*)|*.*|";
constexpr char kSaveProjectFilter[] = "Quorvex Project (*.QXJ)|*.qxj|";

std::string Format(const char* format, const std::string& argument) { return mFormatText(format, argument); }
void SessionLines(const std::string& text) { mWriteSessionLines(text); }

std::string CurrentFolder(size_t room) {
  // The extra character is for the terminator. When the buffer is too small, GetCurrentDirectoryA
  // returns the size it needs, so n >= size gives an empty text instead of a cut folder.
  std::vector<char> folder(room + 1);
  const DWORD n = GetCurrentDirectoryA(static_cast<DWORD>(folder.size()), folder.data());
  return n > 0 && n < folder.size() ? std::string(folder.data(), n) : std::string();
}

std::string FromField(FSTRING text, INT4 length) {
  std::string name = mFieldText(text, length);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  // A field of blanks alone comes out empty, which the callers take as no name given.
  return name;
}

// The built name of a project: the name given, else the project's own file name,
// else "QUORVEX.QXJ"; "" when the name check refused it.
std::string BuildProjectName(FSTRING field, INT4 length) {
  std::string given = FromField(field, length);
  if (given.empty()) {
    if (const WorkSpace* workspace = mGetWorkSpace()) given = workspace->mGetProjectFileName();
  }
  // The field points into the characters of given, so given must stay alive and unchanged until
  // mFBuildFileName has returned.
  FSTRING text{given.data(), static_cast<INT4>(given.size())};
  std::string built;
  const INT4 one = 1;
  const INT4 size = static_cast<INT4>(given.size());
  return mFBuildFileName(text, size, built, "QXJ", one) > 0 ? built : std::string();
}

// The project object of the program: its save is the project save flow.
class ProgramProject final : public ProjectObject {
 public:
  INT4 saveProjectFile(const char* path) override;
  INT4 retrieveWorksheet(MHWND owner, const char* project) override {
    return mRetrieveProjectWorksheetItem(owner, project);
  }
};

// It has static storage because mInstallProjectFiles hands out its address, which must stay valid
// while the program runs.
ProgramProject g_project;

}  // namespace

INT4 mProjectCompressLevel() {
  const INT4 level = mTextFileWindows().iniGetInt("Project", "CompressLevel", 4);
  return level == 4 ? 4 : 0;
}

bool mRefuseInLayoutMode() {
  if (GETGOPN() == 0) return false;
  mMessageBox(kLayoutMode, mProgramTitle(), MB_OK);
  return true;
}

void mRecordProjectPath(const std::string& path) {
  WorkSpace* workspace = mGetWorkSpace();
  if (!workspace) return;
  char drive[_MAX_DRIVE] = {}, folder[_MAX_DIR] = {}, name[_MAX_FNAME] = {}, extension[_MAX_EXT] = {};
  _splitpath(path.c_str(), drive, folder, name, extension);
  if (drive[0] == '\0') {
    workspace->mSetProjectFolder(CurrentFolder(kLongestFolder).c_str());
    workspace->mSetProjectFileName(path.c_str());
  } else {
    // The folder keeps its final separator: "C:\data\a.qxj" is recorded as "C:\data\" and "a.qxj".
    // mSaveCurrentProject joins the two with nothing between.
    workspace->mSetProjectFolder((std::string(drive) + folder).c_str());
    workspace->mSetProjectFileName((std::string(name) + extension).c_str());
  }
}

INT4 mPrepareNewProject(INT4 ask) {
  // The prompt has to come before INITSESS, which starts the session again. After a cancel nothing
  // has been changed.
  if (ask && !mQuerySaveProject("")) return 0;
  // The folder is read before the session start and set again after it, so a relative project path
  // still names the same file when mOpenProjectFile opens it. A folder that could not be read is
  // not set.
  const std::string folder = CurrentFolder(MAX_PATH);
  INITSESS(mWorkArea());
  if (!folder.empty()) SetCurrentDirectoryA(folder.c_str());
  return 1;
}

INT4 mOpenProjectFile(const char* path, INT4 ask) {
  // The path is tested first, so an empty one returns 1 without a prompt and with the session
  // intact. Once mPrepareNewProject has returned 1, the former session is gone whatever happens
  // below.
  if (!path || !*path || mPrepareNewProject(ask) != 1) return 1;
  WorkSpace* workspace = mGetWorkSpace();
  if (!workspace) return 1;
  IStorage* root = nullptr;
  const HRESULT opened = mOpenCompoundFile(mWidePath(path), &root);
  if (FAILED(opened)) return opened;
  const INT4 result = workspace->mOpenProject(root);
  root->Release();
  // A refused project gets no Session line from here and is not added to the recent files. The
  // steps after this block run for it all the same.
  if (!mIsProjectRefused()) {
    std::string text;
    if (result == 0) {
      mRecordProjectPath(path);
      mTextFileWindows().recentFileAdd(path, static_cast<INT4>(std::strlen(path)));
      mSetFrameTitle();
      // Links are reopened only after the whole project was read without an error.
      mReopenSavedLinks();
      text = Format(kRetrievingProject, path);
    } else {
      text = mRetrieveErrorText(result);
    }
    SessionLines(text);
  }
  workspace->mPrintProjectMessages();
  workspace->mSetProjectSaved(MTRUE);
  // This must follow the read, because GraphItem::Load marks each graph window it creates as
  // dirty.
  mMarkGraphsClean();
  return result;
}

INT4 ProgramProject::saveProjectFile(const char* path) {
  const INT4 level = mProjectCompressLevel();
  WorkSpace* workspace = mGetWorkSpace();
  if (!path || !*path || !workspace) return 1;
  std::string name = path;
  if (name.find('.') == std::string::npos) name += ".QXJ";
  // A name with neither "\" nor ":" is put into the current folder: in "C:\data", "a" first
  // becomes "a.QXJ" and then "C:\data\a.QXJ". The completed name, not the caller's path, is what
  // gets recorded below.
  if (name.find_first_of("\\:") == std::string::npos) name = CurrentFolder(kLongestFolder) + "\\" + name;
  bool aborted = false;
  // The function given here fills the new file's root storage. It sets aborted in the enclosing
  // method, so that an interrupted save can be told from a failed one after the call.
  const CompoundSaveResult result = mSaveCompoundFile(name, path, [&](IStorage* root) {
    const INT4 status = workspace->mSaveProject(root, level);
    aborted = workspace->saveAborted;
    // An interrupted save can end with status 0. Turning that into E_ABORT makes it count as a
    // failure, so the incomplete file does not replace the old one.
    return status != 0 ? status : (aborted ? static_cast<INT4>(E_ABORT) : 0);
  });
  // A refused save ends here: no path is recorded, no line is written and the project is not
  // marked as saved.
  if (result.refused) return result.status;
  std::string text;
  if (result.status == 0) {
    mRecordProjectPath(name);
    mLinksProjectSaved();
    mSetFrameTitle();
    mTextFileWindows().recentFileAdd(name.c_str(), static_cast<INT4>(name.size()));
    text = Format(kSavingLine, name) + (result.replaced ? kReplacedNote : "");
    SessionLines(text);
    workspace->mPrintProjectMessages();
    // Only this branch marks the project as saved and the graphs as clean. After a failure both
    // keep their state, so the changes still count as unsaved.
    workspace->mSetProjectSaved(MTRUE);
    mMarkGraphsClean();
    return 0;
  }
  // An interrupted save keeps the old file; its message says why.
  if (aborted) {
    workspace->mPrintProjectMessages();
  } else {
    SessionLines(mSaveErrorText(result.status));
    workspace->mPrintProjectMessages();
  }
  return result.status;
}

INT4 mSaveCurrentProject(MHWND owner, INT4 direct) {
  if (mRefuseInLayoutMode()) return 1;
  const WorkSpace* workspace = mGetWorkSpace();
  if (!workspace || !*workspace->mGetProjectFileName()) return mSaveProjectAs(owner, direct);
  const std::string path = std::string(workspace->mGetProjectFolder()) + workspace->mGetProjectFileName();
  // mEchoSaveProject gives nonzero for success while this method gives 0, hence the reversal.
  if (!direct) return mEchoSaveProject(path.c_str(), 1) ? 0 : 1;
  return mSaveProjectFile(path.c_str());
}

INT4 mSaveProjectAs(MHWND owner, INT4 direct) {
  if (mRefuseInLayoutMode()) return 1;
  const WorkSpace* workspace = mGetWorkSpace();
  std::string name = kDefaultProjectName;
  if (workspace && *workspace->mGetProjectFileName())
    name = std::string(workspace->mGetProjectFolder()) + workspace->mGetProjectFileName();
  mClearRunTimeErrors();
  // The scope object must live until the dialog and mEndFileFlow are done. If the library is not
  // bound, no dialog opens and the result stays 1.
  const EFileLibraryScope library;
  INT4 result = 1;
  INT4 filterIndex = 1;
  if (library.bound() && mFileFlowRecordsReady(true) &&
      mSaveFileDialog(owner, "Save Project As", kSaveProjectFilter, name, filterIndex) == 1 && !name.empty())
    result = direct ? mSaveProjectFile(name.c_str()) : (mEchoSaveProject(name.c_str(), 1) ? 0 : 1);
  // This runs after a cancel or a failed start of the dialog as well, so the file flow is ended on
  // each path that got past the layout check.
  mEndFileFlow();
  return result;
}

INT4 mOpenProjectDialog(MHWND owner) {
  mClearRunTimeErrors();
  const EFileLibraryScope library;
  if (library.bound() && mFileFlowRecordsReady(false)) {
    _PREVIEWINFO& preview = *mEFileRecords().preview;
    // Both values are cleared before the dialog opens, so that nothing set by an earlier open
    // carries over into this one.
    preview.i4Merge = 0;
    preview.i4Preview = 0;
    std::string path = kDefaultProjectName;
    if (mOpenFileDialog(owner, "Open Project", kOpenProjectFilter, path, 1, 0) == 1 && !path.empty()) {
      const size_t period = path.rfind('.');
      // A period counts only after the last folder: "C:\my.dir\a" has its last period before a
      // "\", so it becomes "C:\my.dir\a.", while "C:\my.dir\a.qxj" stays as it is.
      if (period == std::string::npos || path.find('\\', period) != std::string::npos) path += '.';
      mEchoRetrieveProject(path.c_str());
    }
  }
  mEndFileFlow();
  // The result is 1 after a cancel too, so it does not tell whether a project was chosen or read.
  return 1;
}

INT4 mFIsProjectFile(FSTRING field, const INT4& length) {
  std::string name = FromField(field, length);
  if (name.empty()) name = "QUORVEX.QXJ";
  const size_t period = name.find_last_of('.');
  // As in mOpenProjectDialog, a period in a folder name is no extension: "C:\my.dir\a" is tested
  // as "C:\my.dir\a.QXJ".
  if (period == std::string::npos || name.find('\\', period) != std::string::npos) name += ".QXJ";
  return IsQuorvexWPJ(name.c_str()) == 4 ? 1 : 0;
}

INT4 mFRetrieveProject(FSTRING field, const INT4& length) {
  const std::string name = BuildProjectName(field, length);
  if (name.empty()) return 0;
  return mOpenProjectFile(name.c_str(), 1);
}

INT4 mFSaveProject(FSTRING field, const INT4& length, const INT4& replaceMode) {
  if (mRefuseInLayoutMode()) return 1;
  const std::string name = BuildProjectName(field, length);
  if (name.empty()) return 1;
  // Anything of that name counts as existing. kReplaceNever then stops with the error line,
  // kReplaceAlways goes straight on to the save, and any other mode asks.
  if (GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES) {
    if (replaceMode == kReplaceNever) {
      SessionLines(kFileExists);
      return 1;
    }
    if (replaceMode != kReplaceAlways) {
      const std::string question = Format(kReplaceQuestion, name);
      // The second button, No, is the default, so pressing Enter keeps the existing file. Any
      // answer but Yes returns 1 with nothing saved.
      if (mMessageBox(question.c_str(), kSaveAsCaption, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
        return 1;
    }
  }
  return mSaveProjectFile(name.c_str());
}

void mInstallProjectFiles() {
  mProgramWorkSpace();
  // The address is handed over, not ownership. From here on mSaveProjectFile ends in
  // ProgramProject::saveProjectFile.
  mSetProjectObject(&g_project);
}
