// The settings and state words the worksheet model reads (see WorksheetPreferences.h).
#include "worksheet/WorksheetPreferences.h"

namespace {

struct WorksheetPreferences {
  MBOOL undoEnabled = MTRUE;
  MBOOL fastBestRCFormat = MFALSE;
  MBOOL inYieldLoop = MFALSE;
  MHWND yieldLoopWorksheet = nullptr;  // current when the idle loop started
  INT4 colWidthSetting = 8;            // the data editor's standard column width
};
WorksheetPreferences g_preferences;

}  // namespace

MBOOL mIsUndoEnabled() { return g_preferences.undoEnabled; }
void mSetUndoEnabled(MBOOL enabled) { g_preferences.undoEnabled = enabled ? MTRUE : MFALSE; }
MBOOL mPrefGetFastBestFormat() { return g_preferences.fastBestRCFormat; }
void mSetFastBestRCFormat(MBOOL fast) { g_preferences.fastBestRCFormat = fast ? MTRUE : MFALSE; }
MBOOL mInYieldLoop() { return g_preferences.inYieldLoop; }
void mSetInYieldLoop(MBOOL inLoop) { g_preferences.inYieldLoop = inLoop ? MTRUE : MFALSE; }
MHWND mGetYieldLoopWorksheet() { return g_preferences.yieldLoopWorksheet; }
void mSetYieldLoopWorksheet(MHWND handle) { g_preferences.yieldLoopWorksheet = handle; }
const char* mProgramTitle() { return "Quorvex"; }
INT4 mGetDEColWidthSetting() { return g_preferences.colWidthSetting; }
void mSetDEColWidthSetting(INT4 width) { g_preferences.colWidthSetting = width; }
