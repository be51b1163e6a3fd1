// Work-area and undo entries on the current worksheet (see CurrentWorksheet.h).
#define QVX_MODULE "WSEntry"
#include "worksheet/CurrentVariables.h"
#include "qvxbase.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/CurrentWorksheetCheck.h"
#include "worksheet/WorkBook.h"

using wsentry::Current;

// Passes work area, deletion and undo requests on to the current worksheet. Nearly all of them
// fetch it through Current, which reports a missing worksheet at the calling line, and then do
// nothing or give a fixed result. mCResetUndoBeforeCommand alone adds a decision of its own, based
// on the running macro and two worksheet flags.
MBOOL mCSyncCurrentWorksheet() {
  Worksheet* worksheet = Current(__LINE__);
  return worksheet ? worksheet->mSyncWorksheetData() : MFALSE;
}

MBOOL mCSyncWorksheet(Worksheet* worksheet) {
  if (!worksheet) {
    mAssert("pi4Worksheet != 0", QVX_MODULE, __LINE__, MFALSE, 0);
    return MFALSE;
  }
  return worksheet->mSyncWorksheetData();
}

// The result is MTRUE even without a current worksheet, so it does not tell whether anything was
// written back.
MBOOL mCWriteBackCurrentWorksheet() {
  if (Worksheet* worksheet = Current(__LINE__)) worksheet->mWriteBackWorksheetData();
  return MTRUE;
}

MBOOL mCLoadCurrentWorksheet() {
  Worksheet* worksheet = Current(__LINE__);
  return worksheet ? worksheet->mLoadWorksheetData(MFALSE) : MFALSE;
}

void mCClearCurrentWorksheet() {
  if (Worksheet* worksheet = Current(__LINE__)) worksheet->mClearWorksheet();
}

void mCRecountCurrentRanges() {
  if (Worksheet* worksheet = Current(__LINE__)) worksheet->mRecountVariableRanges();
}

void mCDeleteCurrentVariable(INT4 kind, INT4 number) {
  if (Worksheet* worksheet = Current(__LINE__)) worksheet->mDeleteVariable(kind, number);
}

MBOOL mCAnyConstantChanged() {
  const Worksheet* worksheet = mGetCurrentWorksheet();
  return worksheet ? worksheet->mAnyConstantChanged() : MFALSE;
}

MBOOL mCUndoCurrentWorksheet() {
  Worksheet* worksheet = Current(__LINE__);
  return worksheet ? worksheet->mUndoWorksheet() : MFALSE;
}

MBOOL mCCanUndoCurrentWorksheet() {
  const Worksheet* worksheet = Current(__LINE__);
  return worksheet ? worksheet->mCanUndoWorksheet() : MFALSE;
}

void mResetWorksheetUndo() {
  if (Worksheet* worksheet = Current(__LINE__)) worksheet->mDiscardUndoSnapshot();
}

void mCDiscardCurrentUndo() { mResetWorksheetUndo(); }

void mCResetUndoBeforeCommand() {
  // Tested before the worksheet is fetched: inside a macro or command file the snapshot is left
  // alone, and a missing worksheet is not reported.
  if (mInLocalMacro() || mInGlobalMacro() || mInExecFile()) return;
  Worksheet* worksheet = Current(__LINE__);
  if (!worksheet || (!worksheet->writtenBack && !worksheet->workAreaChanged)) return;
  // Only writtenBack is cleared here. This function does not reset workAreaChanged, which by
  // itself is enough to reach this point.
  worksheet->writtenBack = MFALSE;
  worksheet->mDiscardUndoSnapshot();
}
