#include "files/store/DesignWorksheet.h"

#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

MBOOL mDesignNeedsNewWorksheet() {
  // The worksheet model keeps no mark of a worksheet that was never used, so an
  // empty worksheet stands for one: a design never lands beside other data.
  const Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return MTRUE;
  return worksheet->mIsWorksheetEmpty() && mCGetWorksheetCount() == 1 ? MFALSE : MTRUE;
}
