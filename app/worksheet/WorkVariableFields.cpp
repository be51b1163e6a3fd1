// Setters of a variable's counts, widths and work-area fields, with the undo rules
// of the worksheet variables: an unchanged value changes nothing and saves nothing;
// a change first saves the variable into its worksheet's undo snapshot.
#define QVX_MODULE "WorkVariableData"

#include "qvxbase.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariableData.h"
#include "worksheet/Worksheet.h"

// A local setter hands over to its work-area twin when the work area is in force
// (mIsDataLocal), no worksheet is temporarily current, the variable is not a stored
// constant and a worksheet holds it.
MBOOL WorkVariableData::mForwardsToWorkArea() const {
  if (mIsDataLocal()) return MFALSE;
  return !mCIsTempCurrentWorksheet() && owner && owner->kind != VT_CONST && owner->inWorksheet ? MTRUE
                                                                                               : MFALSE;
}

namespace {

// The listed (or current) worksheet of the owner, or null.
Worksheet* OwnerWorksheet(const VariableRef* owner) {
  if (!owner || !owner->handle) return nullptr;
  return mGetWorksheetFromHandle(owner->handle);
}

}  // namespace

void WorkVariableData::mSetDataPresent(MBOOL flag) {
  if (flag == present) return;
  mSaveForUndo(present == MTRUE ? MFALSE : MTRUE);
  present = flag;
}

void WorkVariableData::mSetLocalDataChanged(MBOOL flag) {
  dataChanged = flag;
  if (mIsConstant()) return;
  if (Worksheet* worksheet = OwnerWorksheet(owner)) worksheet->needsLoad = MTRUE;
}

void WorkVariableData::mSetElementCount(INT4 n) {
  if (mForwardsToWorkArea()) {
    mSetWorkLength(n);
    return;
  }
  if (n == elementCount) return;
  mSaveForUndo(MTRUE);
  elementCount = n;
  if (Worksheet* worksheet = OwnerWorksheet(owner)) worksheet->mRecountLongestObjectLength(n);
}

void WorkVariableData::mSetWorkLength(INT4 n) {
  if (n == workLength) return;
  mSaveForUndo(MTRUE);
  workLength = n;
  if (Worksheet* worksheet = OwnerWorksheet(owner)) worksheet->mRecountLongestWorkAreaLength(n);
  if (n == 0) mSetDataPresent(MFALSE);
}

void WorkVariableData::mSetColumnCount(INT4 n) {
  if (mForwardsToWorkArea()) {
    mSetWorkColumnCount(n);
    return;
  }
  if (n == columnCount) return;
  mSaveForUndo(MTRUE);
  columnCount = n;
}

void WorkVariableData::mSetWorkColumnCount(INT4 n) {
  if (n == workColumnCount) return;
  mSaveForUndo(MTRUE);
  workColumnCount = n;
}

void WorkVariableData::mSetMissingCount(INT4 n, MBOOL noValues) {
  if (mForwardsToWorkArea()) {
    mSetWorkMissingCount(n);
    return;
  }
  if (n == missingCount) return;
  mSaveForUndo(noValues);
  missingCount = n;
}

void WorkVariableData::mSetWorkMissingCount(INT4 n) {
  if (n == workMissingCount) return;
  mSaveForUndo(MTRUE);
  workMissingCount = n;
}

void WorkVariableData::mSetTextWidth(INT4 width) {
  if (mForwardsToWorkArea()) {
    mSetWorkTextWidth(width);
    return;
  }
  if (width == textWidth) return;
  mSaveForUndo(MTRUE);
  textWidth = width;
  if (mIsConstant()) workTextWidth = width;
}

void WorkVariableData::mSetWorkTextWidth(INT4 width) {
  if (width == workTextWidth) return;
  mSaveForUndo(MTRUE);
  workTextWidth = width;
  if (mIsConstant()) textWidth = width;
}

void WorkVariableData::mSetWorkIndex(INT4 index) {
  if (index == workIndex) return;
  workIndex = index;
  if (index == 0) eDataType = DATA_NONE;
  else eDataType = workTextWidth < 1 ? DATA_NUMERIC : DATA_TEXT;
}
