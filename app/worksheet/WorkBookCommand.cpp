// What the interpreter's command cycle asks of the workbook (see WorkBookCommand.h).
#define QVX_MODULE "WorkBook"
#include "worksheet/WorkBookCommand.h"

#include "qvxbase.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

void mWorkBookClearCommandMark() { mCEndWorksheetListChange(); }

MBOOL mWorkBookEndCommand() {
  WorkBook* book = mGetWorkBook();
  // Brackets are at most as deep as the worksheets open; each end pops one.
  for (INT4 guard = 0; book->tempCurrent && guard < 8; ++guard) book->mSetTempCurrentWorksheet(nullptr, MFALSE);
  book->mCompletePendingSwitch();
  return MTRUE;
}

void mWorksheetCommandBegins() {
  if (mGetCurrentWorksheet() == nullptr) mAssert("mGetCurrentWorksheet() != 0", QVX_MODULE, __LINE__, MFALSE, 0);
}
