// The workbook: the list of open worksheets and which of them is current.
#define QVX_MODULE "WorkBook"
#include "worksheet/WorkBook.h"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "worksheet/FormatAccess.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBookNotices.h"
#include "worksheet/WorkBookWindows.h"
#include "worksheet/WorksheetData.h"
#include "worksheet/WorksheetPreferences.h"
#include "worksheet/WorksheetQuestions.h"

namespace {

// Module state kept beside the workbook. The worksheet pointers point into the
// workbook's list; a worksheet that is unlinked is forgotten here first.
WorkBook* g_workBook = nullptr;
Worksheet* g_current = nullptr;   // the current worksheet, null when none
Worksheet* g_previous = nullptr;  // the listed worksheet whose handle is previousHandle
Worksheet* g_pending = nullptr;   // made current during the yield loop, switch not completed
std::vector<MHWND> g_tempStack;   // real current worksheet's handle, then the bracketed ones
Worksheet* g_prototype = nullptr; // every new worksheet is a copy of it

const char kCurrentMark[] = " ***";  // behind the caption of the current worksheet's window
const char kNewTitle[] = "Worksheet ";

void SetCurrentCaption(const Worksheet& worksheet) {
  std::string caption = worksheet.title;
  caption += kCurrentMark;
  mWorkBookWindows().setCaption(worksheet.handle, caption.c_str());
}

Worksheet& Prototype() {
  if (!g_prototype) g_prototype = new Worksheet();
  return *g_prototype;
}

}  // namespace

// ------------------------------------------------------------------ construction

WorkBook::WorkBook() : valueOrders(std::make_unique<ValueOrderList>()) {}

WorkBook::~WorkBook() {
  g_current = g_previous = g_pending = nullptr;
  g_tempStack.clear();
  while (!worksheets.empty()) worksheets.pop_front();
  count = 0;
}

// ---------------------------------------------------------------------- lookups

std::list<Worksheet>::iterator WorkBook::mFindNode(MHWND handle) {
  for (auto node = worksheets.begin(); node != worksheets.end(); ++node)
    if (node->handle == handle) return node;
  return worksheets.end();
}

std::list<Worksheet>::iterator WorkBook::mFindNode(const Worksheet* worksheet) {
  for (auto node = worksheets.begin(); node != worksheets.end(); ++node)
    if (&*node == worksheet) return node;
  return worksheets.end();
}

MHWND WorkBook::mFindWorksheetByTitle(const char* title) {
  if (!title) return nullptr;
  for (Worksheet& worksheet : worksheets)
    if (mStrCompareIgnore(worksheet.title, title) == 0) return worksheet.handle;
  return nullptr;
}

Worksheet* WorkBook::mFindWorksheet(MHWND handle) {
  Worksheet* found = nullptr;
  for (Worksheet& worksheet : worksheets)
    if (worksheet.handle == handle) found = &worksheet;
  return found;
}

Worksheet* WorkBook::mGetWorksheetFromHandle(MHWND handle) {
  if (g_current && g_current->handle == handle) return g_current;
  return mFindWorksheet(handle);
}

MHWND WorkBook::mGetWorksheetHandleOf(const Worksheet* worksheet) {
  auto node = mFindNode(worksheet);
  return node == worksheets.end() ? nullptr : node->handle;
}

MBOOL WorkBook::mWorksheetExists(MHWND handle) {
  return mFindNode(handle) != worksheets.end() ? MTRUE : MFALSE;
}

MBOOL WorkBook::mIsCurrentWorksheetHandle(MHWND handle) {
  for (Worksheet& worksheet : worksheets)
    if (worksheet.handle == handle && &worksheet == g_current) return MTRUE;
  return MFALSE;
}

INT4 WorkBook::mGetWorksheetCount() { return count; }

void WorkBook::mSetWorksheetCounter(INT4 n) { worksheetCounter = n; }

// ------------------------------------------------------------ the current worksheet

// Caption of the current worksheet's window: its title and " ***"; every other
// listed worksheet's window shows its title.
void WorkBook::mShowCurrentCaptions(Worksheet* current) {
  SetCurrentCaption(*current);
  for (Worksheet& worksheet : worksheets)
    if (&worksheet != current) mWorkBookWindows().setCaption(worksheet.handle, worksheet.title);
}

MBOOL WorkBook::mMakeWorksheetCurrent(MHWND handle, MBOOL temporary) {
  Worksheet* current = g_current;
  const bool yielding = mInYieldLoop() != MFALSE;

  if (current && current->handle == handle) {
    if (!temporary) {
      currentHandle = handle;
      SetCurrentCaption(*current);
      if (yielding) {
        mWorkBookNotices().infoRefreshWorksheetList();
        mWorkBookNotices().showCurrentWorksheetStatus();
        mShowCurrentCaptions(current);
        g_pending = nullptr;
      }
    }
    return MTRUE;
  }

  // A handle that is not listed changes nothing: in particular, during the yield
  // loop the current worksheet is not marked pending, which would have its values
  // read from its own stores while they are still in the work area.
  auto node = mFindNode(handle);
  if (node == worksheets.end()) return MFALSE;
  Worksheet* next = &*node;

  if (current) {
    if (!yielding && !temporary) current->mWriteBackWorksheetData();
    previousHandle = current->handle;
    g_previous = current;
  }

  g_current = next;
  mSetDefaultFormatWidth(next->editorState.i4DefaultColWidth);
  if (!temporary) {
    currentHandle = handle;
    g_pending = nullptr;
    if (!yielding) {
      next->editorState.reload = MTRUE;
      next->mLoadWorksheetData(MTRUE);
      next->editorState.reload = MFALSE;
    }
    mWorkBookNotices().infoRefreshWorksheetList();
    mShowCurrentCaptions(next);
    mWorkBookNotices().showCurrentWorksheetStatus();
    if (yielding) g_pending = next;
  }
  return MTRUE;
}

// ------------------------------------------------------------- temporary bracket

void WorkBook::mRestoreTempCurrent(MHWND handle) {
  if (!mMakeWorksheetCurrent(handle, MTRUE))
    mAssert("mMakeWorksheetCurrent( hWnd, MTRUE )", QVX_MODULE, __LINE__, MFALSE, 0);
}

// A restore always makes the worksheet of the new top entry current, also when
// that entry is the real current worksheet with further entries beneath it (a
// bracket on the real current worksheet holding a bracket on another one): the
// outer bracket then finds the worksheet it bracketed current again. tempCurrent
// stays 1 while some entry above the first names another worksheet than the real
// current one; the outermost restore makes the real current worksheet current
// and sets it to 0.
void WorkBook::mSetTempCurrentWorksheet(MHWND handle, MBOOL make) {
  if (make) {
    if (g_tempStack.empty()) g_tempStack.push_back(currentHandle);
    if (g_current && g_current->handle != handle && currentHandle != handle) tempCurrent = MTRUE;
    mRestoreTempCurrent(handle);
    g_tempStack.push_back(handle);
    return;
  }

  if (g_tempStack.size() < 2) {  // a restore without its make: nothing to end
    mAssert("mSetTempCurrentWorksheet( hWnd, MTRUE ) before MFALSE", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  g_tempStack.pop_back();
  if (g_tempStack.size() == 1) {
    g_tempStack.clear();
    mRestoreTempCurrent(currentHandle);
    tempCurrent = MFALSE;
    return;
  }
  mRestoreTempCurrent(g_tempStack.back());
  tempCurrent = MFALSE;
  for (size_t i = 1; i < g_tempStack.size(); ++i)
    if (g_tempStack[i] != currentHandle) tempCurrent = MTRUE;
}

// ---------------------------------------------------------------- pending switch

MBOOL WorkBook::mCompletePendingSwitch() {
  if (!g_pending) return MTRUE;
  mWorkBookNotices().beforeWorksheetSwitch();
  if (g_current) g_current->mSyncWorksheetData();
  mMakeWorksheetCurrent(g_pending->handle, MFALSE);
  g_pending = nullptr;

  Worksheet* current = g_current;
  if (!current) return MTRUE;
  mWorkBookNotices().infoSelectWorksheet(current->title);
  mWorkBookNotices().resetMenuBar(current->handle);
  current->editorState.reload = MTRUE;
  mWorkBookWindows().focus(mWorkBookNotices().cellEditWindow());
  if (mWorkBookNotices().hasBlockSelection()) mWorkBookWindows().repaint(current->handle);
  return MTRUE;
}

// ------------------------------------------------------------- adding and removing

MBOOL WorkBook::mAddWorksheet(MHWND handle) {
  listChanging = MTRUE;
  if (mFindNode(handle) != worksheets.end()) return mMakeWorksheetCurrent(handle, MFALSE);

  ++worksheetCounter;
  Worksheet& prototype = Prototype();
  prototype.handle = handle;
  prototype.mSetWorksheetFileName("");
  prototype.mSetWorksheetTitle((kNewTitle + std::to_string(worksheetCounter)).c_str());
  worksheets.emplace_back(prototype);
  ++count;

  const bool hadCurrent = g_current != nullptr;
  MBOOL result = mMakeWorksheetCurrent(handle, MFALSE);
  if (!hadCurrent && g_current) mWorkBookNotices().infoSelectWorksheet(g_current->title);
  mWorkBookNotices().worksheetAdded();
  return result;
}

// Unlinks and destroys the worksheet, first forgetting it wherever the module
// state names it, so that nothing is left pointing at a destroyed worksheet (a
// worksheet closed while its switch was pending included).
void WorkBook::mUnlinkWorksheet(std::list<Worksheet>::iterator node) {
  Worksheet* worksheet = &*node;
  if (g_current == worksheet) g_current = nullptr;
  if (g_previous == worksheet) g_previous = nullptr;
  if (g_pending == worksheet) g_pending = nullptr;
  worksheets.erase(node);
  --count;
}

// The new previous worksheet: the list neighbour of the current worksheet, the one
// before it, else the one after it; none without a current worksheet.
void WorkBook::mChooseNewPrevious() {
  g_previous = nullptr;
  previousHandle = nullptr;
  if (!g_current) return;
  auto node = mFindNode(g_current);
  if (node == worksheets.end()) {
    mAssert("current worksheet is listed", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  if (node != worksheets.begin())
    g_previous = &*std::prev(node);
  else if (std::next(node) != worksheets.end())
    g_previous = &*std::next(node);
  if (g_previous) previousHandle = g_previous->handle;
}

MBOOL WorkBook::mRemoveWorksheet(MHWND handle) {
  listChanging = MTRUE;
  MBOOL result = MFALSE;
  bool wasSelected = false;
  auto node = mFindNode(handle);
  if (node != worksheets.end()) {
    const bool wasCurrent = g_current == &*node;
    wasSelected = mWorkBookNotices().infoIsWorksheetSelected("") != MFALSE;
    const bool wasPrevious = previousHandle == handle;
    if (wasCurrent && previousHandle) mMakeWorksheetCurrent(previousHandle, MFALSE);
    mUnlinkWorksheet(node);
    if (wasCurrent || wasPrevious) mChooseNewPrevious();
    result = MTRUE;
  }

  if (!g_current && !closing) {
    MHWND window = mWorkBookNotices().createDataWindow();
    if (!window) return MFALSE;
    mWorkBookNotices().bringMainWindowToTop(window);
    char caption[kCurrentWorksheetCaptionSize];
    mGetCurrentWorksheetCaption(caption);
    mWorkBookNotices().historyAppendCommand(caption, static_cast<INT4>(strlen(caption)));
    mMarkWorksheetPrinted();
  }
  if (wasSelected && !closing && g_current) mWorkBookNotices().infoSelectWorksheet(g_current->title);
  return result;
}

// ------------------------------------------------------------ all worksheets

void WorkBook::mForEachWorksheet(WorksheetProc function) {
  for (Worksheet& worksheet : worksheets) function(&worksheet);
}

MBOOL WorkBook::mAskSaveAllWorksheets(WorksheetProc function) {
  INT4 modified = 0;
  for (Worksheet& worksheet : worksheets)
    if (worksheet.mIsWorksheetModified()) ++modified;

  if (modified > 2) {
    INT4 answer = mMessageBox(mProgramString(IDS_SAVE_WORKSHEETS_BEFORE_CLOSING), mProgramTitle(),
                              kBoxYesNoCancel);
    if (answer == kAnswerCancel) return MFALSE;
    if (answer == kAnswerNo) return MTRUE;
  }

  for (Worksheet& worksheet : worksheets) {
    INT4 answer;
    do {
      answer = function(&worksheet);
    } while (answer == 0);
    if (answer == kAnswerCancel) return MFALSE;
  }
  return MTRUE;
}

MBOOL WorkBook::mAnyWorksheetModified() {
  for (Worksheet& worksheet : worksheets)
    if (worksheet.mIsWorksheetModified()) return MTRUE;
  return MFALSE;
}

INT4 WorkBook::mClearAllWorksheetsModified() {
  for (Worksheet& worksheet : worksheets) worksheet.mClearWorksheetModified();
  return 0;
}

INT4 WorkBook::mMakeUniqueWorksheetTitle(char* output, const char* proposal) {
  constexpr size_t kLongest = WS_FILE_NAME_SIZE - 1;  // 145 characters
  std::string title(proposal ? proposal : "");
  if (title.size() > kLongest) title.resize(kLongest);
  if (mFindWorksheetByTitle(title.c_str())) {
    std::string digits = std::to_string(worksheetCounter - 1);
    if (title.size() + digits.size() + 3 > kLongest) title.resize(kLongest - 3 - digits.size());
    title += "[W" + digits + "]";
  }
  memcpy(output, title.c_str(), title.size() + 1);
  return static_cast<INT4>(title.size());
}

// ------------------------------------------------------------------ plain entries

WorkBook* mGetWorkBook() {
  if (!g_workBook) g_workBook = new WorkBook();
  return g_workBook;
}

Worksheet* mGetCurrentWorksheet() { return g_current; }
Worksheet* mGetPrevCurrentWorksheet() { return g_previous; }
Worksheet* mGetPendingWorksheet() { return g_pending; }
Worksheet* mGetWorksheetFromHandle(MHWND handle) { return mGetWorkBook()->mGetWorksheetFromHandle(handle); }

MBOOL mCMakeWorksheetCurrent(MHWND handle) { return mGetWorkBook()->mMakeWorksheetCurrent(handle, MFALSE); }
void mCSetTempCurrentWorksheet(MHWND handle, MBOOL make) { mGetWorkBook()->mSetTempCurrentWorksheet(handle, make); }
MBOOL mCAddWorksheet(MHWND handle) { return mGetWorkBook()->mAddWorksheet(handle); }
MBOOL mCRemoveWorksheet(MHWND handle) { return mGetWorkBook()->mRemoveWorksheet(handle); }
MHWND mCFindWorksheetByTitle(const char* title) { return mGetWorkBook()->mFindWorksheetByTitle(title); }
MBOOL mCWorksheetExists(MHWND handle) { return mGetWorkBook()->mWorksheetExists(handle); }
MBOOL mCIsCurrentWorksheet(MHWND handle) { return mGetWorkBook()->mIsCurrentWorksheetHandle(handle); }
Worksheet* mCFindWorksheet(MHWND handle) { return mGetWorkBook()->mFindWorksheet(handle); }
MBOOL mCIsTempCurrentWorksheet() { return mGetWorkBook()->tempCurrent; }
INT4 mCGetWorksheetCount() { return mGetWorkBook()->mGetWorksheetCount(); }
void mCSetWorksheetCounter(INT4 counter) { mGetWorkBook()->mSetWorksheetCounter(counter); }
INT4 mCGetWorksheetCounter() { return mGetWorkBook()->worksheetCounter; }
MBOOL mCCompletePendingSwitch() { return mGetWorkBook()->mCompletePendingSwitch(); }
void mCEndWorksheetListChange() { mGetWorkBook()->listChanging = MFALSE; }
MBOOL mCIsWorksheetListChanging() { return mGetWorkBook()->listChanging; }
void mCSetWorkBookClosing() { mGetWorkBook()->closing = MTRUE; }

void mCDestroyWorkBook() {
  if (!g_workBook) return;
  delete g_workBook;  // the module still names it while its worksheets are destroyed
  g_workBook = nullptr;
  delete g_prototype;
  g_prototype = nullptr;
}

INT4 mCQuerySaveOnStop() {
  mGetWorkBook();
  return mWorksheetQuestions().querySaveProject("Stop.\r\n");
}

// ------------------------------------------------------- questions and the command

INT4 mAskSaveWorksheetCallback(Worksheet* worksheet) {
  mCMakeWorksheetCurrent(worksheet->handle);
  return mWorksheetQuestions().askSaveWorksheetChanges();
}

MBOOL mIsWorksheetCommandPending() {
  char word[5] = "    ";
  const INT4 length = 4;
  mWorkBookNotices().commandWord(FSTRING{word, length}, length);
  return mStrCompareIgnore(word, "WORK") == 0 ? MTRUE : MFALSE;
}
