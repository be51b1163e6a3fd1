// The workspace (see WorkSpace.h).
#include "files/store/WorkSpace.h"

#include <windows.h>
#include <objbase.h>

#include "files/store/ProjectSaved.h"
#include "interp/OutputBridge.h"
#include "worksheet/WorkBook.h"

namespace {

// Keeps the current project's texts, save options and pending messages, and gives the program
// access to the one installed object. The file name, saved flag and refused mark are read and
// written through mProjectSavedState(), while the folder, the other texts and the messages are
// members of the object. Construction and the session restart run the same reset. Messages pile up
// through mAddProjectMessage until mPrintProjectMessages empties the list or a reset drops it.
// Saving and opening return a failure status here and are left to a derived class.
struct MessageText {
  INT4 code;
  const char* text;
};
constexpr MessageText kMessages[] = {
    {kProjectGeneralIo, "* WARNING * General File IO Error."},
    {kProjectSessionCompression, "* WARNING * Session window not restored - Unsupported compression."},
    {kProjectHistoryCompression, "* WARNING * History window not restored - Unsupported compression."},
    {kProjectAccessDenied, "* ERROR * Insufficient permissions to open file."},
    {kProjectNoWorksheet, "* ERROR * The specified worksheet does not exist."},
    {kProjectNoMemory, "* ERROR * The worksheet was not opened due to a lack of memory."},
    {kProjectInvalidName, "* ERROR * Invalid file name."},
    {kProjectTooManyFiles, "* ERROR * The worksheet was not opened because there are too many open files."},
    {kProjectWorksheetRead, "* ERROR * Error attempting to open or read worksheet file."},
    {kProjectGraphRead, "* ERROR * Error attempting to open or read Graphics file."},
    {kProjectRead, "* ERROR * Error attempting to open or read Project file."},
    {kProjectWorksheetWrite, "* ERROR * Error attempting to write Worksheet file."},
    {kProjectGraphWrite, "* ERROR * Error attempting to write Graphics file."},
    {kProjectWrite, "* ERROR * Error attempting to write Project file."},
    {kProjectRetrieveAborted, "User aborted during RETRIEVE operation"},
    {kProjectSaveAborted, "User aborted during SAVE operation"},
    {kProjectSomeGraphs, "* WARNING * Not all graphs could be opened."},
    {kProjectTooManyWorksheets, "* ERROR * This project contains more than 5 worksheets and cannot be opened."},
};

constexpr size_t kLongestMessage = 511;

WorkSpace* g_workspace = nullptr;  // the program's one workspace, installed at start-up

// A result of 0 has two meanings: null leaves the field as it was, while an empty text clears it
// and has length 0.
INT4 Store(std::string& field, const char* text) {
  if (!text) return 0;
  field = text;
  return static_cast<INT4>(field.size());
}

}  // namespace

const char* mProjectMessageText(INT4 code) {
  // Codes are compared whole, not as bits: 48 (16 + 32) matches no entry and gives the empty text.
  for (const MessageText& m : kMessages)
    if (m.code == code) return m.text;
  return "";
}

// During construction the virtual iniInt resolves to this class's version, so the save options
// start at 1. An override in a derived class is reached only by a later reset or
// mReadProjectSaveOptions.
WorkSpace::WorkSpace() { mResetWorkSpace(); }
WorkSpace::~WorkSpace() = default;

INT4 WorkSpace::mSaveProject(IStorage*, INT4) { return STG_E_INVALIDFUNCTION; }
INT4 WorkSpace::mOpenProject(IStorage*) { return STG_E_INVALIDFUNCTION; }
INT4 WorkSpace::iniInt(const char*, const char*, INT4 defaultValue) { return defaultValue; }

void WorkSpace::mResetWorkSpace() {
  mProjectSavedState().fileName.clear();
  char current[512] = {};
  const DWORD n = GetCurrentDirectoryA(sizeof current, current);
  // When the buffer is too small the call returns the size it needs, not a length, so n must be
  // below 512 before it may count characters. A failure (0) leaves the folder empty here.
  folder_ = n > 0 && n < sizeof current ? std::string(current, n) : std::string();
  if (folder_.empty() || folder_.back() != '\\') folder_ += '\\';
  creator_.clear();
  dates_.clear();
  comments_.clear();
  // Set directly in the state record, not through mSetProjectSaved, which would also mark the open
  // worksheets unchanged.
  mProjectSavedState().saved = MTRUE;
  mReadProjectSaveOptions();
  listingGraphs = 0;
  listingWorksheets = 0;
  progressShown = 0;
  chosenItem_.clear();
  messages_.clear();
}

// The pointer leads into the stored string, so it holds only until the name is next set or reset.
const char* WorkSpace::mGetProjectFileName() const { return mProjectSavedState().fileName.c_str(); }
INT4 WorkSpace::mSetProjectFileName(const char* text) { return Store(mProjectSavedState().fileName, text); }
INT4 WorkSpace::mSetProjectCreator(const char* text) { return Store(creator_, text); }
INT4 WorkSpace::mSetProjectDates(const char* text) { return Store(dates_, text); }
INT4 WorkSpace::mSetProjectComments(const char* text) { return Store(comments_, text); }
INT4 WorkSpace::mSetProjectChosenItem(const char* text) { return Store(chosenItem_, text); }

INT4 WorkSpace::mSetProjectFolder(const char* text) {
  if (!text || !*text) return 0;
  folder_ = text;
  // The added backslash counts in the result: a folder given as C:\Data is stored with 8
  // characters, not 7.
  if (folder_.back() != '\\') folder_ += '\\';
  return static_cast<INT4>(folder_.size());
}

MBOOL WorkSpace::mSetProjectSaved(MBOOL flag) {
  ::mSetProjectSaved(flag);
  // Any non-zero flag comes back as MTRUE, so the result can differ from the argument.
  return flag ? MTRUE : MFALSE;
}
MBOOL WorkSpace::mGetProjectSaved() const { return ::mGetProjectSaved(); }

void WorkSpace::mReadProjectSaveOptions() {
  saveSession = iniInt("Project", "SaveSession", 1);
  saveGraphs = iniInt("Project", "SaveGraphs", 1);
  saveDialogs = iniInt("Project", "SaveDialogs", 1);
  saveHistory = iniInt("Project", "SaveHistory", 1);
  saveUndo = iniInt("Project", "SaveUndo", 1);
}

INT4 WorkSpace::mAddProjectMessage(INT4 code, const char* name) {
  std::string text = mProjectMessageText(code);
  if (name) text += std::string(" ") + name;
  // The limit covers the text and the name together, so a long name loses its end while the
  // message stays whole.
  if (text.size() > kLongestMessage) text.resize(kLongestMessage);
  messages_.push_back(text);
  return 1;
}

void WorkSpace::mPrintProjectMessages() {
  while (!messages_.empty()) {
    // The line is written before the entry is removed, because the pointer passed belongs to that
    // entry. Messages recorded as A, B, C print as C, B, A.
    mStreamWriteLine(messages_.back().c_str(), 0);
    messages_.pop_back();
  }
}

WorkSpace* mGetWorkSpace() { return g_workspace; }
// Only the pointer is kept: a workspace installed earlier is not deleted, and the new one must
// live as long as it is installed.
void mSetWorkSpace(WorkSpace* workspace) { g_workspace = workspace; }

void mResetWorkSpace() {
  if (WorkSpace* workspace = mGetWorkSpace()) workspace->mResetWorkSpace();
}

void mSetProjectRefused(MBOOL flag) { mProjectSavedState().refused = flag ? MTRUE : MFALSE; }
MBOOL mIsProjectRefused() { return mProjectSavedState().refused; }
