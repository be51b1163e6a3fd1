// The project save and open (see ProjectWorkSpace.h).
#include "files/ui/ProjectWorkSpace.h"

#include <windows.h>
#include <objbase.h>

#include "files/store/ProjectIndex.h"
#include "qvxbase.h"
#include "files/ui/ProjectWindows.h"
#include "files/ui/TextFileWindows.h"
#include "interp/Cancel.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// The texts of string numbers 10123, 10124 and 10133.
constexpr char kAbortOpen[] = "User Aborted - Not all project items were read in. Are you sure you wish to abort?";
constexpr char kAbortSave[] = "User Aborted - Project is not completely saved. Are you sure you wish to abort?";
constexpr char kTooManyWorksheets[] =
    "* ERROR * This project contains more than 5 worksheets and cannot be opened.";
constexpr INT4 kMostWorksheets = 5;
// The progress bar's labels: string numbers 10125, 10126 and 5189.
constexpr char kSavingProject[] = "Saving Project...";
constexpr char kLoadingProject[] = "Loading Project...";
constexpr char kPerformingLayout[] = "Performing Layout...";
// The window classes of the Session and History windows.
constexpr char kSessionClass[] = "TerClass";
constexpr char kHistoryClass[] = "History";

// The first MDI child of the class; 0 when there is none.
MHWND ChildOfClass(const char* className) {
  for (const ProjectChild& child : mProjectWindows().children())
    if (child.className == className) return child.window;
  return nullptr;
}

}  // namespace

ProjectWorkSpace::ProjectWorkSpace() { mResetWorkSpace(); }

INT4 ProjectWorkSpace::iniInt(const char* section, const char* key, INT4 defaultValue) {
  return mTextFileWindows().iniGetInt(section, key, defaultValue);
}

// Ctrl+Break between items: Yes aborts, No goes on. The request is cleared either
// way: while it is set the Session drops ordinary lines, and the abort's own
// message must still be printed.
bool ProjectWorkSpace::AskAbort(const char* question) {
  mProjectWindows().flushMessages();
  if (!mCancelPolled()) return false;
  const bool abort = mMessageBox(question, mProgramTitle(), MB_YESNO) == IDYES;
  CLEARCANCEL();
  return abort;
}

void ProjectWorkSpace::BuildSaveItems() {
  INT4 position = 0;
  for (const ProjectChild& child : mProjectWindows().children()) {
    if (child.className == "Info") {
      items_.push_back(std::make_unique<InfoItem>(child.window, position++, kProjectInfo));
      static_cast<InfoItem&>(*items_.back()).CapturePlacement();
    } else if (child.className == "Dedit" && mCFindWorksheet(child.window)) {
      items_.push_back(std::make_unique<WorksheetItem>(child.window, position++));
    } else if (child.className == kSessionClass && saveSession) {
      items_.push_back(std::make_unique<SessionItem>(child.window, position++));
    } else if (child.className == kHistoryClass && saveHistory) {
      items_.push_back(std::make_unique<HistoryItem>(child.window, position++));
    }
    // Graph windows have no writer in the workspace yet; they are left out.
  }
  if (saveDialogs) items_.push_back(std::make_unique<DialogsItem>());
  if (*mGetProjectCreator() || *mGetProjectDates() || *mGetProjectComments())
    items_.push_back(std::make_unique<DescriptionItem>(mGetProjectCreator(), mGetProjectDates(), mGetProjectComments()));
  items_.push_back(std::make_unique<StateVariablesItem>());
  items_.push_back(std::make_unique<GlobalAttributesItem>());
  if (MHWND frame = mProjectWindows().mainWindow()) items_.push_back(std::make_unique<MainWindowItem>(frame));
}

INT4 ProjectWorkSpace::mSaveProject(IStorage* root, INT4 level) {
  saveAborted = MFALSE;
  mWriteProjectClass(root);
  Held<IStream> index;
  const HRESULT opened = mOpenOrCreateStream(root, "Index", index.out());
  if (FAILED(opened)) {
    mAddProjectMessage(kProjectWrite);
    mReadProjectSaveOptions();
    return opened;
  }
  ProjectWindows& windows = mProjectWindows();
  windows.beginBusy();
  BuildSaveItems();
  windows.showProgress(kSavingProject, static_cast<INT4>(items_.size()));
  ProjectElementNames names;
  for (auto& item : items_) {
    if (AskAbort(kAbortSave)) {
      mAddProjectMessage(kProjectSaveAborted);
      saveAborted = MTRUE;
      break;
    }
    item->workspace = this;
    item->names = &names;
    if (item->Save(root, level) == 0) item->WriteEntry(index.get());
    windows.stepProgress();
  }
  windows.endProgress();
  windows.endBusy();
  items_.clear();
  mReadProjectSaveOptions();
  return 0;
}

INT4 ProjectWorkSpace::mOpenProject(IStorage* root) {
  mSetProjectRefused(MFALSE);
  Held<IStream> index;
  const HRESULT opened = mOpenStreamRead(root, "Index", index.out());
  if (FAILED(opened)) {
    mAddProjectMessage(kProjectRead);
    return opened;
  }
  if (mCountProjectEntries(index.get(), kProjectWorksheet) > kMostWorksheets) {
    mMessageBox(kTooManyWorksheets, mProgramTitle(), MB_OK);
    mAddProjectMessage(kProjectTooManyWorksheets);
    mSetProjectRefused(MTRUE);
    return 0;
  }
  ProjectWindows& windows = mProjectWindows();
  bool firstWorksheet = true;
  WorkSpaceEntry record;
  HRESULT read = S_OK;
  while ((read = mReadProjectEntry(index.get(), record)) == S_OK) {
    switch (record.kind) {
      case kProjectMainWindow:
        if (MHWND frame = windows.mainWindow()) items_.push_back(std::make_unique<MainWindowItem>(frame, record));
        break;
      case kProjectDescription: items_.push_back(std::make_unique<DescriptionItem>()); break;
      case kProjectWorksheet: {
        const Worksheet* current = firstWorksheet ? mGetCurrentWorksheet() : nullptr;
        items_.push_back(std::make_unique<WorksheetItem>(current ? current->handle : nullptr, record));
        firstWorksheet = false;
        break;
      }
      case kProjectInfo:
        if (MHWND window = ChildOfClass("Info")) items_.push_back(std::make_unique<InfoItem>(window, record));
        break;
      case kProjectSession:
        if (MHWND window = ChildOfClass(kSessionClass)) items_.push_back(std::make_unique<SessionItem>(window, record));
        break;
      case kProjectHistory:
        if (MHWND window = ChildOfClass(kHistoryClass)) items_.push_back(std::make_unique<HistoryItem>(window, record));
        break;
      case kProjectDialogs: items_.push_back(std::make_unique<DialogsItem>(record)); break;
      case kProjectStateVariables: items_.push_back(std::make_unique<StateVariablesItem>(record)); break;
      case kProjectGlobalAttributes: items_.push_back(std::make_unique<GlobalAttributesItem>(record)); break;
      default: break;  // graphs have no reader in the workspace yet; unknown kinds
    }
  }
  if (FAILED(read)) mAddProjectMessage(kProjectRead);
  windows.beginBusy();
  windows.showProgress(kLoadingProject, static_cast<INT4>(items_.size()));
  bool aborted = false;
  for (auto& item : items_) {
    if (AskAbort(kAbortOpen)) {
      mAddProjectMessage(kProjectRetrieveAborted);
      aborted = true;
      break;
    }
    item->workspace = this;
    item->Load(root);
    windows.stepProgress();
  }
  windows.endProgress();
  if (!aborted) {
    windows.showProgress(kPerformingLayout, static_cast<INT4>(items_.size()));
    for (auto& item : items_) item->Prepare();
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
      (*it)->Restore();
      windows.stepProgress();
    }
    windows.endProgress();
    for (auto& item : items_)
      if (item->entry.kind == kProjectDescription) {
        const auto& d = static_cast<const DescriptionItem&>(*item);
        mSetProjectCreator(d.creator.c_str());
        mSetProjectDates(d.dates.c_str());
        mSetProjectComments(d.comments.c_str());
      }
  }
  windows.endBusy();
  items_.clear();
  if (mHasProjectMessages()) windows.showAllChildren();
  return 0;
}

ProjectWorkSpace& mProgramWorkSpace() {
  static ProjectWorkSpace workspace;
  mSetWorkSpace(&workspace);
  return workspace;
}
