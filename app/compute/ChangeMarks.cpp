// The worksheet's change mark and the reservation marks of variables (see
// WorksheetServices.h).
#include "qvxconsts.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "compute/WorksheetServices.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"

// ------------------------------------------------------------------- change mark

void mClearWorksheetChangeMark() {
  // With no current worksheet there is nothing to mark, so the call does nothing.
  if (!mGetCurrentWorksheet()) return;
  INT4 flag = 0;
  mSetWorksheetChangeMark(flag);
}

void mMarkWorksheetChanged() {
  if (!mGetCurrentWorksheet()) return;
  INT4 flag = 1;
  mSetWorksheetChangeMark(flag);
}

// Answers MFALSE when no worksheet is current, so callers can ask at any time.
MBOOL mGetWorksheetChangedMark() {
  const Worksheet* worksheet = mGetCurrentWorksheet();
  return worksheet ? worksheet->changeMark : MFALSE;
}

void WSFLG0() { mClearWorksheetChangeMark(); }
void WSFLG1() { mMarkWorksheetChanged(); }

// ------------------------------------------------------------- reservation marks

void VARRSV(const INT4& kind, const INT4& number) {
  // A column or matrix carries its reservation in its length, a constant in its value, so
  // reserving overwrites whichever of these the variable had.
  if (kind == VT_COL || kind == VT_MAT) {
    mSetRCLength(kind, number, kReservedLength);
  } else if (kind == VT_CONST) {
    mSetConstValue(number, kReservedConstant);
  } else {
    mBookCheck("336400");
  }
}

void VARUNR(const INT4& kind, const INT4& number) {
  if (kind == VT_COL || kind == VT_MAT) {
    // Length 0 replaces the reserved length, so the column or matrix comes back empty; the length
    // it had before the reservation is not restored.
    mSetRCLength(kind, number, 0);
  } else if (kind == VT_CONST) {
    // A constant goes back to the unset value, which keeps it from still comparing equal to
    // kReservedConstant in ISRSV.
    mSetConstValue(number, GETUNSET());
  } else {
    mBookCheck("340300");
  }
}

INT4 ISRSV(const INT4& kind, const INT4& number) {
  if (kind == VT_COL || kind == VT_MAT) return mGetRCLength(kind, number) == kReservedLength ? 1 : 0;
  if (kind == VT_CONST) {
    // Only a numeric constant can hold the reserved value, so a text constant is answered before
    // its number is asked for.
    if (mIsConstText(number)) return 0;
    double value = 0.0;
    mGetConstValue(number, value);
    // The comparison is exact, which works because VARRSV stores this very constant.
    return value == kReservedConstant ? 1 : 0;
  }
  mBookCheck("344900");
  return 0;
}
