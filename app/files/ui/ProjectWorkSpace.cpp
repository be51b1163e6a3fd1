// The project save and open (see ProjectWorkSpace.h).
#include "files/ui/ProjectWorkSpace.h"

#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <string>

#include "files/store/ProjectIndex.h"
#include "qvxbase.h"
#include "files/ui/ProjectGraphItems.h"
#include "files/ui/ProjectWindows.h"
#include "graphlib/GraphLibraryServices.h"
#include "files/ui/TextFileWindows.h"
#include "interp/Cancel.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorksheetData.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// The texts of string numbers 10123, 10124 and 10133.
constexpr char kAbortOpen[] = "User Aborted - Not all project items were read in. Are you sure you wish to abort?";
constexpr char kAbortSave[] = "User Aborted - Project is not completely saved. Are you sure you wish to abort?";
constexpr char kTooManyWorksheets[] =
    "* ERROR * This project contains more than 5 worksheets and cannot be opened.";
// The limit is also written out in kTooManyWorksheets, so the two must change together.
constexpr INT4 kMostWorksheets = 5;
// String number 10130.
constexpr char kTooManyGraphs[] =
    "This project file contains %d graphs. To open them all, increase your preference for the maximum number of "
    "graphs and open this project file again.";
// The progress bar's labels: string numbers 10125, 10126 and 5189.
constexpr char kSavingProject[] = "Saving Project...";
constexpr char kLoadingProject[] = "Loading Project...";
constexpr char kPerformingLayout[] = "Performing Layout...";
// The window classes of the Session and History windows.
constexpr char kSessionClass[] = "TerClass";
constexpr char kHistoryClass[] = "History";
constexpr char kGraphClass[] = "GraphChild";

// The first MDI child of the class; 0 when there is none.
MHWND ChildOfClass(const char* className) {
  // The children come top first, so with several windows of one class the topmost is found.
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
  // Waiting messages go through first, so that a Ctrl+Break still in the queue is seen by the poll
  // below.
  mProjectWindows().flushMessages();
  if (!mCancelPolled()) return false;
  const bool abort = mMessageBox(question, mProgramTitle(), MB_YESNO) == IDYES;
  CLEARCANCEL();
  return abort;
}

// Fills items_ in the order in which mSaveProject writes them to the index: the child windows from
// top to bottom, then the items that belong to no child window. Only a window that is saved uses
// up a position: with saveHistory off, a worksheet, the History window and a second worksheet give
// the worksheets positions 0 and 1.
void ProjectWorkSpace::BuildSaveItems() {
  INT4 position = 0;
  for (const ProjectChild& child : mProjectWindows().children()) {
    if (child.className == "Info") {
      items_.push_back(std::make_unique<InfoItem>(child.window, position++, kProjectInfo));
      // The placement is captured here for the Info window; SessionItem and HistoryItem do it in
      // their own constructors.
      static_cast<InfoItem&>(*items_.back()).CapturePlacement();
    } else if (child.className == "Dedit" && mCFindWorksheet(child.window)) {
      // A Data window whose handle has no worksheet in the workbook is left out.
      items_.push_back(std::make_unique<WorksheetItem>(child.window, position++));
    } else if (child.className == kSessionClass && saveSession) {
      items_.push_back(std::make_unique<SessionItem>(child.window, position++));
    } else if (child.className == kHistoryClass && saveHistory) {
      items_.push_back(std::make_unique<HistoryItem>(child.window, position++));
    } else if (child.className == kGraphClass && saveGraphs) {
      // Both kinds of plot share one window class, so the graph library has to tell them apart.
      if (mGraphWindows().isOptiPlot(child.window))
        items_.push_back(std::make_unique<OptiPlotItem>(child.window, position++));
      else
        items_.push_back(std::make_unique<GraphItem>(child.window, position++));
    }
  }
  if (saveDialogs) {
    items_.push_back(std::make_unique<DialogsItem>());
    BuildGraphDialogItems();
  }
  // One text that is not empty is enough to save all three.
  if (*mGetProjectCreator() || *mGetProjectDates() || *mGetProjectComments())
    items_.push_back(std::make_unique<DescriptionItem>(mGetProjectCreator(), mGetProjectDates(), mGetProjectComments()));
  items_.push_back(std::make_unique<StateVariablesItem>());
  items_.push_back(std::make_unique<GlobalAttributesItem>());
  // Added last on purpose or not, the order matters: mOpenProject restores the items backwards, so
  // the main window is placed before the windows inside it.
  if (MHWND frame = mProjectWindows().mainWindow()) items_.push_back(std::make_unique<MainWindowItem>(frame));
}

void ProjectWorkSpace::BuildGraphDialogItems() {
  const std::vector<UINT2> table = mProjectWindows().graphDialogFiles();
  for (size_t id = 0; id < table.size(); ++id) {
    // The index in the table is the dialog id and the value is the file's number. A table of 0, 3,
    // 0, 5 gives two items: file 3 for dialog 1 and file 5 for dialog 3.
    if (table[id] == 0) continue;
    const std::string path = mGraphDialogFilePath(table[id]);
    if (!path.empty())
      items_.push_back(std::make_unique<GfxDialogsItem>(path, table[id], static_cast<UINT2>(id)));
  }
}

INT4 ProjectWorkSpace::maximumGraphs() { return mGraphWindows().maximumGraphCount(); }

// Clears the changed mark of every open graph window; worksheets and the project's own saved flag
// are not touched.
void mMarkGraphsClean() {
  for (const ProjectChild& child : mProjectWindows().children())
    if (child.className == kGraphClass) mGraphWindows().setDirty(child.window, 0);
}

// Warns about too many graphs but does not refuse the project. It returns the maximum, not the
// count, and BuildOpenItem uses that as its cap: with a maximum of 10 and 12 graphs in the index,
// the message says 12 and the first 10 are opened.
INT4 ProjectWorkSpace::CheckGraphCount(IStream* index) {
  const INT4 count = mCountProjectEntries(index, kProjectGraph) + mCountProjectEntries(index, kProjectOptiPlot);
  const INT4 maximum = maximumGraphs();
  if (maximum < count) {
    // The 16 extra bytes leave room for the longest 32-bit number, 11 characters with its sign.
    char text[sizeof kTooManyGraphs + 16];
    std::snprintf(text, sizeof text, kTooManyGraphs, static_cast<int>(count));
    mMessageBox(text, mProgramTitle(), MB_OK);
    mAddProjectMessage(kProjectSomeGraphs);
  }
  return maximum;
}

// Turns one index record into an item and appends it to items_; nothing is read from the item's
// own stream yet. The main, Info, Session and History records are dropped when the program has no
// such window. firstWorksheet and graphsTaken carry over from record to record, so the caller must
// start them once, before the first one.
void ProjectWorkSpace::BuildOpenItem(const WorkSpaceEntry& record, bool& firstWorksheet, INT4& graphsTaken,
                                     INT4 graphMaximum) {
  ProjectWindows& windows = mProjectWindows();
  switch (record.kind) {
    case kProjectMainWindow:
      if (MHWND frame = windows.mainWindow()) items_.push_back(std::make_unique<MainWindowItem>(frame, record));
      break;
    case kProjectDescription: items_.push_back(std::make_unique<DescriptionItem>()); break;
    case kProjectWorksheet: {
      // The first worksheet record takes over the worksheet that is current now, if there is one;
      // later records start without a window.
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
    case kProjectGraph:
    case kProjectOptiPlot:
      // Graphs and optimization plots share the maximum, in index order.
      if (graphsTaken >= graphMaximum) break;
      // Counted across both kinds: with a maximum of 2, the records graph, plot, graph give the
      // first two and drop the third.
      ++graphsTaken;
      if (record.kind == kProjectGraph) items_.push_back(std::make_unique<GraphItem>(nullptr, record));
      else items_.push_back(std::make_unique<OptiPlotItem>(nullptr, record));
      break;
    case kProjectDialogs: items_.push_back(std::make_unique<DialogsItem>(record)); break;
    case kProjectGfxDialogs: items_.push_back(std::make_unique<GfxDialogsItem>(record)); break;
    case kProjectStateVariables: items_.push_back(std::make_unique<StateVariablesItem>(record)); break;
    case kProjectGlobalAttributes: items_.push_back(std::make_unique<GlobalAttributesItem>(record)); break;
    default: break;  // unknown kinds
  }
}

// Writes the items one by one, each listed in the index only after its own save succeeded. Once
// the index is open the result is 0, even after an abort, so a caller has to look at saveAborted
// and the project messages as well.
INT4 ProjectWorkSpace::mSaveProject(IStorage* root, INT4 level) {
  saveAborted = MFALSE;
  mWriteProjectClass(root);
  Held<IStream> index;
  const HRESULT opened = mOpenOrCreateStream(root, "Index", index.out());
  if (FAILED(opened)) {
    mAddProjectMessage(kProjectWrite);
    // The save options are read again on this way out too, just as at the normal end.
    mReadProjectSaveOptions();
    return opened;
  }
  ProjectWindows& windows = mProjectWindows();
  windows.beginBusy();
  BuildSaveItems();
  windows.showProgress(kSavingProject, static_cast<INT4>(items_.size()));
  // Shared by all items of this save, so that two windows with the same title do not get the same
  // element name. The items keep only a pointer to it, so items_ must be emptied before it goes
  // out of scope.
  ProjectElementNames names;
  for (auto& item : items_) {
    if (AskAbort(kAbortSave)) {
      mAddProjectMessage(kProjectSaveAborted);
      saveAborted = MTRUE;
      // Items already written stay in the file and in the index; the clean-up after the loop still
      // runs.
      break;
    }
    item->workspace = this;
    item->names = &names;
    // An open follows the index alone, so an item that failed is simply not found there. The loop
    // goes on with the next item.
    if (item->Save(root, level) == 0) item->WriteEntry(index.get());
    windows.stepProgress();
  }
  windows.endProgress();
  windows.endBusy();
  // Also needed for the next save or open, as both append to items_ without emptying it first.
  items_.clear();
  mReadProjectSaveOptions();
  return 0;
}

// Runs in stages: check the index, build an item for each record, load the items, then lay out
// their windows. The result is 0 once the index is open; a refusal shows in the refused flag, and
// other problems in the project messages.
INT4 ProjectWorkSpace::mOpenProject(IStorage* root) {
  mSetProjectRefused(MFALSE);
  Held<IStream> index;
  const HRESULT opened = mOpenStreamRead(root, "Index", index.out());
  if (FAILED(opened)) {
    mAddProjectMessage(kProjectRead);
    return opened;
  }
  // Checked before an item is built or loaded, so a refused project leaves the open windows and
  // worksheets as they were.
  if (mCountProjectEntries(index.get(), kProjectWorksheet) > kMostWorksheets) {
    mMessageBox(kTooManyWorksheets, mProgramTitle(), MB_OK);
    mAddProjectMessage(kProjectTooManyWorksheets);
    mSetProjectRefused(MTRUE);
    return 0;
  }
  const INT4 graphMaximum = CheckGraphCount(index.get());
  ProjectWindows& windows = mProjectWindows();
  bool firstWorksheet = true;
  INT4 graphsTaken = 0;
  WorkSpaceEntry record;
  HRESULT read = S_OK;
  while ((read = mReadProjectEntry(index.get(), record)) == S_OK)
    BuildOpenItem(record, firstWorksheet, graphsTaken, graphMaximum);
  // A damaged index is recorded, but the items built from the records before the damage are still
  // loaded.
  if (FAILED(read)) mAddProjectMessage(kProjectRead);
  // Each worksheet is made current in turn, to be read and then to be placed; only
  // the one left current at the end has its values moved into the work area.
  const DeferredWorksheetLoads deferLoads;
  windows.beginBusy();
  windows.showProgress(kLoadingProject, static_cast<INT4>(items_.size()));
  bool aborted = false;
  for (auto& item : items_) {
    // After an abort the items loaded so far remain, while the layout and the description texts
    // are skipped.
    if (AskAbort(kAbortOpen)) {
      mAddProjectMessage(kProjectRetrieveAborted);
      aborted = true;
      break;
    }
    // Must be set before Load: the Session and History items report through it and stay silent
    // without it.
    item->workspace = this;
    // The result is not used, so one item that cannot be read does not keep the others from
    // loading.
    item->Load(root);
    windows.stepProgress();
  }
  windows.endProgress();
  // The layout runs with the main window enabled again (under the wait cursor), so
  // that the windows it places can be activated.
  windows.endBusy();
  windows.beginWaitCursor();
  if (!aborted) {
    windows.showProgress(kPerformingLayout, static_cast<INT4>(items_.size()));
    // All windows are prepared before the first is restored, so the layout starts from the same
    // state for each.
    for (auto& item : items_) item->Prepare();
    // The records run from the top window to the bottom one, so they are restored backwards: A, B,
    // C come back as C, B, A, which leaves A activated last and on top.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
      (*it)->Restore();
      windows.stepProgress();
    }
    windows.endProgress();
    for (auto& item : items_)
      if (item->entry.kind == kProjectDescription) {
        // The cast relies on the kind tested above: only a DescriptionItem may carry it.
        const auto& d = static_cast<const DescriptionItem&>(*item);
        mSetProjectCreator(d.creator.c_str());
        mSetProjectDates(d.dates.c_str());
        mSetProjectComments(d.comments.c_str());
      }
  }
  windows.endWaitCursor();
  items_.clear();
  // An abort records a message too, so the windows are also shown after one.
  if (mHasProjectMessages()) windows.showAllChildren();
  return 0;
}

// The workspace is built on the first call and lives until the program ends, so the pointer handed
// over stays valid. Each call installs it again, replacing any other workspace set in between.
ProjectWorkSpace& mProgramWorkSpace() {
  static ProjectWorkSpace workspace;
  mSetWorkSpace(&workspace);
  return workspace;
}
