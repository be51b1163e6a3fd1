// The current worksheet's values and the shared work area.
//
// The columns and matrices of the current worksheet keep their values in the
// shared work area; stored constants, the variables of every other worksheet, of a
// worksheet that is only temporarily current and of undo snapshots keep them in
// their own stores (WorkVariableData::mIsDataLocal). A worksheet that becomes
// current is loaded into the work area; one that stops being current or is saved
// is written back first: the variables a command changed in the work area (their
// change flags below) are copied back into their objects. No values move while the
// message loop yields during a command: the first move asked for then records the
// worksheet whose values stay in the work area, and the first move after the loop
// writes them back. The load, write-back and synchronisation are members of
// Worksheet (Worksheet.h).
#pragma once
#include "worksheet/Worksheet.h"

// On the current worksheet: flags the variable as changed in the work area
// (constantChanged, columnChanged or matrixChanged of the number, for kind 2, 3 or
// 4 and a number within the flags) and sets workAreaChanged (for any kind).
void mFNoteVariableChanged(const INT4& kind, const INT4& number);
void mCNoteVariableChanged(INT4 kind, INT4 number);
// On the current worksheet: all three flag arrays and workAreaChanged to 0.
void mCClearWorkAreaChangeFlags();
// A column or matrix of the worksheet the work area holds whose values were
// written into its own store while it had no work-area storage (an erase marks it
// changed and due for a load) gets them put into the work area now, where commands
// read them. Any other variable, or one whose values are already in force where
// they are read, is left alone. Result 0 only when the work area has no room (the
// values then stay in the variable's store, which is read until a load succeeds).
MBOOL mCPutPendingValues(WorkVariable* variable);
// The worksheet whose values the work area holds is known by its handle too: a
// worksheet given a new handle (mCSetCurrentWorksheetHandle) stays the one they
// belong to, so they are still written back before another worksheet's load.
void mFollowLoadedWorksheetHandle(MHWND from, MHWND to);

// A bracket in which switching worksheets moves no values. While it is open the
// work area holds no worksheet's values: the worksheet that held them gives them
// back when it opens, a worksheet made current is not loaded, and every value is
// read from and written to its variable's own store. Closing the outermost bracket
// loads the worksheet then current. A bracket opened while the values cannot all
// be given back (a column a command is still writing, the yield loop, a temporary
// switch) defers nothing. A project open makes every worksheet current in turn but
// leaves one current: only that one is loaded.
class DeferredWorksheetLoads {
 public:
  DeferredWorksheetLoads();
  ~DeferredWorksheetLoads();
  DeferredWorksheetLoads(const DeferredWorksheetLoads&) = delete;
  DeferredWorksheetLoads& operator=(const DeferredWorksheetLoads&) = delete;
};
// 1 while a bracket defers loads.
MBOOL mCAreWorksheetLoadsDeferred();
