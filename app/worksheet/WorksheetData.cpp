// Moving the current worksheet's values between their own stores and the work area
// (see WorksheetData.h).
#include "worksheet/WorksheetData.h"

#include <algorithm>

#include "links/DdeServices.h"
#include "shell/ShellServices.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"

// Nothing to copy into the work area yet. Values never move while the yield loop
// runs, so a load asked for then stays due.
MBOOL Worksheet::mLoadWorksheetData(MBOOL force) {
  (void)force;
  holdUpdates = MTRUE;
  if (!mInYieldLoop()) needsLoad = MFALSE;
  holdUpdates = MFALSE;
  return MTRUE;
}

// Nothing was changed in the work area, so nothing is taken back.
MBOOL Worksheet::mWriteBackWorksheetData() { return MTRUE; }

MBOOL Worksheet::mSyncWorksheetData() {
  MBOOL result = mLoadWorksheetData(MFALSE);
  if (result) result = mWriteBackWorksheetData();
  mRecountVariableRanges();
  return result;
}

// ------------------------------------------------------------------------------
// Where a variable's values are, and the notices and lengths the value setters use.

// Until the work area exists every variable's values are in its own store.
MBOOL WorkVariableData::mIsDataLocal() const { return MTRUE; }

void Worksheet::mNoteObjectColumnChanged(INT4 number) {
  if (!editorState.reload) {
    if (Worksheet* current = mGetCurrentWorksheet()) current->editorState.pendingChange = MFALSE;
  }
  if (WorkVariable* column = mFindVariable(number, VT_COL)) column->mSetVariableModifiedFlag(MTRUE);
  if (!holdUpdates) mDdeNoteWsColumnChange(number, this);
}

MBOOL Worksheet::mAnyConstantChanged() const {
  return std::find(std::begin(constantChanged), std::end(constantChanged), MTRUE) != std::end(constantChanged)
             ? MTRUE
             : MFALSE;
}

namespace {

// The largest of n and the row counts of the existing columns and matrices whose
// numbers lie in the ranges given by the member pointers.
INT4 LongestLength(const Worksheet& worksheet, INT4 n, INT4 VariableRange::*low, INT4 VariableRange::*high) {
  INT4 longest = n;
  for (INT4 kind : {VT_COL, VT_MAT}) {
    const VariableRange& range = worksheet.numberRanges[kind - VT_CONST];
    for (INT4 number = range.*low; number <= range.*high; ++number)
      if (const WorkVariable* variable = worksheet.mFindVariable(number, kind))
        longest = std::max(longest, variable->cmVarData.mGetRowCt());
  }
  return longest;
}

}  // namespace

void Worksheet::mRecountLongestObjectLength(INT4 n) {
  longestLength = LongestLength(*this, n, &VariableRange::lowest, &VariableRange::highest);
}

void Worksheet::mRecountLongestWorkAreaLength(INT4 n) {
  workLongestLength = LongestLength(*this, n, &VariableRange::workLowest, &VariableRange::workHighest);
}
