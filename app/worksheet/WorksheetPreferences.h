// The program's settings and state words that the worksheet model reads: plain
// state that the shell's preference pages, the idle loop and the data editor set.
// They live here, below everything that sets them, so that the worksheet model
// reads them without calling up.
#pragma once
#include "qvxtypes.h"

// The words below, as the program starts (a state record).
struct WorksheetPreferences {
  MBOOL undoEnabled = MTRUE;
  MBOOL fastBestRCFormat = MFALSE;
  MBOOL inYieldLoop = MFALSE;
  MHWND yieldLoopWorksheet = nullptr;  // current when the idle loop started
  INT4 colWidthSetting = 8;            // the data editor's standard column width
};
WorksheetPreferences& mWorksheetPreferences();

MBOOL mIsUndoEnabled();                // general preference "UndoEnabled" (the General page keeps it off)
void mSetUndoEnabled(MBOOL enabled);   // set by the shell's preference pages
// The Data Window page's fast-best-format switch ("FastBestRCFormat", default 0):
// the page sets it from its applied copy; the column display asks it.
MBOOL mPrefGetFastBestFormat();
void mSetFastBestRCFormat(MBOOL fast);
MBOOL mInYieldLoop();                  // 1 while the idle loop runs during a command
void mSetInYieldLoop(MBOOL inLoop);    // set by the idle loop around its run
// The worksheet that was current when the idle loop started (its handle); kept by
// the idle loop while it runs.
MHWND mGetYieldLoopWorksheet();
void mSetYieldLoopWorksheet(MHWND handle);
const char* mProgramTitle();           // caption of the program's message boxes

// The data editor's standard column width setting in characters (default 8): the
// value that new display formats take as the program default column width. The
// data editor sets it.
INT4 mGetDEColWidthSetting();
void mSetDEColWidthSetting(INT4 width);
