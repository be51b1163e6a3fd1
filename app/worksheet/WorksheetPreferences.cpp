// The settings and state words the worksheet model reads (see WorksheetPreferences.h).
#include "worksheet/WorksheetPreferences.h"

// Keeps one settings record for the whole program, built with its default values on the first call
// and shared by the getters and setters below, so a value set by one caller is what the next
// reader gets.
WorksheetPreferences& mWorksheetPreferences() {
  static WorksheetPreferences preferences;
  return preferences;
}

MBOOL mIsUndoEnabled() { return mWorksheetPreferences().undoEnabled; }
// Any nonzero argument, 4 for example, is stored as MTRUE, so readers may compare the result with
// MTRUE.
void mSetUndoEnabled(MBOOL enabled) { mWorksheetPreferences().undoEnabled = enabled ? MTRUE : MFALSE; }
MBOOL mPrefGetFastBestFormat() { return mWorksheetPreferences().fastBestRCFormat; }
void mSetFastBestRCFormat(MBOOL fast) { mWorksheetPreferences().fastBestRCFormat = fast ? MTRUE : MFALSE; }
MBOOL mInYieldLoop() { return mWorksheetPreferences().inYieldLoop; }
void mSetInYieldLoop(MBOOL inLoop) { mWorksheetPreferences().inYieldLoop = inLoop ? MTRUE : MFALSE; }
MHWND mGetYieldLoopWorksheet() { return mWorksheetPreferences().yieldLoopWorksheet; }
void mSetYieldLoopWorksheet(MHWND handle) { mWorksheetPreferences().yieldLoopWorksheet = handle; }
const char* mProgramTitle() { return "Quorvex"; }
INT4 mGetDEColWidthSetting() { return mWorksheetPreferences().colWidthSetting; }
// Stored exactly as passed, zero or negative included; the caller keeps the range.
void mSetDEColWidthSetting(INT4 width) { mWorksheetPreferences().colWidthSetting = width; }
