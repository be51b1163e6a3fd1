// Entry points on the current worksheet: the caption and the History announcement
// (see CurrentWorksheet.h), and the check of a current worksheet that all the
// entry points share (CurrentWorksheetCheck.h).
#define QVX_MODULE "WSEntry"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/CurrentWorksheetCheck.h"

#include <cstring>

#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "worksheet/WorkBook.h"

// Builds the current worksheet's caption, tracks the worksheet last announced, and supplies the
// checked lookup used by the other entry points. The mark is shared state: mMarkWorksheetPrinted
// sets it and mWorksheetChangedSincePrint compares the current worksheet with it.
WorksheetPrintMark& mWorksheetPrintMark() {
  static WorksheetPrintMark mark;
  return mark;
}

// The caller passes its own __LINE__, as one taken here would report the same line for every entry
// point. The result can be null, so callers still have to test it.
Worksheet* wsentry::Current(UINT4 line) {
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) mAssert("mGetCurrentWorksheet() != 0", QVX_MODULE, line, MFALSE, 0);
  return worksheet;
}

void mGetCurrentWorksheetCaption(char* buffer) {
  if (!buffer) return;
  buffer[0] = '\0';
  const Worksheet* current = mGetCurrentWorksheet();
  if (!current) return;
  const char* prefix = mProgramString(IDS_CURRENT_WORKSHEET_CAPTION);
  size_t prefixLength = strlen(prefix);
  size_t titleLength = strnlen(current->title, WS_TITLE_SIZE - 1);
  memcpy(buffer, prefix, prefixLength);
  memcpy(buffer + prefixLength, current->title, titleLength);
  buffer[prefixLength + titleLength] = '\0';
}

void mMarkWorksheetPrinted() {
  const Worksheet*& printed = mWorksheetPrintMark().lastPrinted;
  // `printed` refers to the mark itself, so a missing worksheet is stored as null before the check
  // reports it.
  printed = mGetCurrentWorksheet();
  if (printed == nullptr) mAssert("pcmCurrentLastHistoryPrint != 0", QVX_MODULE, __LINE__, MFALSE, 0);
}

MBOOL mWorksheetChangedSincePrint() {
  return mGetCurrentWorksheet() != mWorksheetPrintMark().lastPrinted ? MTRUE : MFALSE;
}

void mCMarkWorksheetPrinted() { mMarkWorksheetPrinted(); }

MBOOL mCWorksheetChangedSincePrint() { return mWorksheetChangedSincePrint(); }

MBOOL mIsWorksheetMarked() { return MFALSE; }
