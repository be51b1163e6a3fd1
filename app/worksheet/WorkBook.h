// The workbook: the single list of open worksheets, which names the current one,
// the previous one, a temporarily current one and a pending one. At most five
// worksheets are open.
#pragma once
#include <list>
#include <memory>

#include "worksheet/DataEditorState.h"
#include "qvxtypes.h"
#include "worksheet/ValueOrderList.h"
#include "worksheet/Worksheet.h"

// A function called with one listed worksheet (mForEachWorksheet, mAskSaveAllWorksheets).
typedef INT4 (*WorksheetProc)(Worksheet* worksheet);

// The workbook. Its first part is the data editor's base part (the id of the data
// editor's clipboard format and two layout numbers). Besides these fields the
// workbook's module keeps the current worksheet, the previous one (the listed
// worksheet whose handle is previousHandle), the pending one (made current while the
// yield loop ran, its switch not yet completed), the stack of the temporary
// bracket (its first entry the real current worksheet's handle, then the handles
// made temporarily current, innermost last) and the prototype every new worksheet
// is copied from.
class WorkBook : public DEBase {
 public:
  WorkBook();
  ~WorkBook() override;  // destroys every listed worksheet in list order
  WorkBook(const WorkBook&) = delete;
  WorkBook& operator=(const WorkBook&) = delete;

  // 1 when the worksheet with that handle is listed (it is then current), 0 when it
  // is not. A temporary switch changes only which worksheet is current (and the
  // previous one): no values move, no caption, Info window or status line changes.
  MBOOL mMakeWorksheetCurrent(MHWND handle, MBOOL temporary);
  // make = 1 makes the worksheet temporarily current; make = 0 ends the innermost
  // temporary bracket. Calls come in pairs.
  void mSetTempCurrentWorksheet(MHWND handle, MBOOL make);
  // Completes a switch made while the yield loop ran; called after every command. Result 1.
  MBOOL mCompletePendingSwitch();
  // Lists a new worksheet for a new data window (or switches to a listed one) and
  // makes it current; result that of the switch.
  MBOOL mAddWorksheet(MHWND handle);
  // Unlists and destroys the worksheet of a closed data window; 1 when it was
  // listed, 0 when not or when the replacement data window could not be created.
  MBOOL mRemoveWorksheet(MHWND handle);
  // Handle of the first listed worksheet with that title (case ignored); 0 when none.
  MHWND mFindWorksheetByTitle(const char* title);
  // The listed worksheet with that handle (the last one in list order); null when none.
  Worksheet* mFindWorksheet(MHWND handle);
  // The current worksheet when its handle matches, else mFindWorksheet.
  Worksheet* mGetWorksheetFromHandle(MHWND handle);
  // The worksheet's handle when that object is listed, else 0.
  MHWND mGetWorksheetHandleOf(const Worksheet* worksheet);
  MBOOL mWorksheetExists(MHWND handle);
  // 1 when a listed worksheet has that handle and is the current worksheet.
  MBOOL mIsCurrentWorksheetHandle(MHWND handle);
  // Calls the function for every listed worksheet in list order; results are ignored.
  void mForEachWorksheet(WorksheetProc function);
  // Asks whether to save: with more than two modified worksheets first the general
  // question (Cancel: 0; No: 1, nothing saved); then the function for each listed
  // worksheet, again while it returns 0; 2 (cancel) ends with 0. Result 1 otherwise.
  MBOOL mAskSaveAllWorksheets(WorksheetProc function);
  INT4 mGetWorksheetCount();
  void mSetWorksheetCounter(INT4 n);
  MBOOL mAnyWorksheetModified();
  INT4 mClearAllWorksheetsModified();  // result 0
  // Copies the proposal (cut to 145 characters) into output (146 characters); a title
  // an open worksheet already has gets "[W" n "]" appended (n = counter - 1), the
  // whole at most 145 characters. Result the length of the output.
  INT4 mMakeUniqueWorksheetTitle(char* output, const char* proposal);

  std::unique_ptr<ValueOrderList> valueOrders;  // owned; built with the locale orders
  MBOOL closing = MFALSE;       // program shutdown has begun: no replacement worksheet
  INT4 generation = -1;         // advanced by one at every session restart
  INT4 worksheetCounter = 0;    // worksheets created; new ones are titled "Worksheet " + counter
  MHWND previousHandle = nullptr;  // the worksheet current before the current one; 0 when none
  MHWND currentHandle = nullptr;   // the worksheet current not merely temporarily
  MBOOL tempCurrent = MFALSE;   // 1 while another worksheet than the real current one is temporarily current
  MBOOL listChanging = MFALSE;  // a worksheet was added or removed since the last command started
  std::list<Worksheet> worksheets;  // in order of creation
  INT4 count = 0;                   // number of listed worksheets

 private:
  std::list<Worksheet>::iterator mFindNode(MHWND handle);
  std::list<Worksheet>::iterator mFindNode(const Worksheet* worksheet);
  void mShowCurrentCaptions(Worksheet* current);
  void mUnlinkWorksheet(std::list<Worksheet>::iterator node);
  void mChooseNewPrevious();
  void mRestoreTempCurrent(MHWND handle);
};

// The workbook, created on first use.
WorkBook* mGetWorkBook();

// The current worksheet (null when none), the previous one, and the worksheet with
// a handle (the current one when its handle matches, else the listed one, else null).
Worksheet* mGetCurrentWorksheet();
Worksheet* mGetPrevCurrentWorksheet();
// The worksheet made current while the yield loop ran whose switch is not yet
// completed; null when none.
Worksheet* mGetPendingWorksheet();
Worksheet* mGetWorksheetFromHandle(MHWND handle);

// Plain entries: each creates the workbook when it does not exist yet.
MBOOL mCMakeWorksheetCurrent(MHWND handle);
void mCSetTempCurrentWorksheet(MHWND handle, MBOOL make);
MBOOL mCAddWorksheet(MHWND handle);
MBOOL mCRemoveWorksheet(MHWND handle);
MHWND mCFindWorksheetByTitle(const char* title);
MBOOL mCWorksheetExists(MHWND handle);
MBOOL mCIsCurrentWorksheet(MHWND handle);
Worksheet* mCFindWorksheet(MHWND handle);
MBOOL mCIsTempCurrentWorksheet();
INT4 mCGetWorksheetCount();
void mCSetWorksheetCounter(INT4 counter);
INT4 mCGetWorksheetCounter();  // number of worksheets created so far
MBOOL mCCompletePendingSwitch();
void mCEndWorksheetListChange();
MBOOL mCIsWorksheetListChanging();
void mCSetWorkBookClosing();
void mCDestroyWorkBook();
INT4 mCQuerySaveOnStop();

// Makes the worksheet current (not temporarily) and asks whether to save its changes
// (the dialog engine's question); result the answer (2: cancel). Handed to
// mAskSaveAllWorksheets by the File menu's exit and close-all.
INT4 mAskSaveWorksheetCallback(Worksheet* worksheet);

// 1 when the command being run is the worksheet command "WORK" (case ignored): only
// then may the user activate another worksheet during a command.
MBOOL mIsWorksheetCommandPending();
