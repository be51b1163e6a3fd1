// Identity, names and texts of the current worksheet (see CurrentWorksheet.h).
#define QVX_MODULE "WSEntry"
#include <algorithm>
#include <cstring>
#include <string>

#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/CurrentWorksheetCheck.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/WorksheetData.h"

namespace {

using wsentry::Current;

// Copies the text blank-padded (or cut) into the field of the given length.
void StoreBlankPadded(const std::string& text, FSTRING field, INT4 length) {
  // With a null field or a length below 1 nothing is written. Otherwise exactly `length`
  // characters are: "abc" in a field of 5 becomes "abc" and two blanks, in a field of 2 it becomes
  // "ab". No terminator is added.
  if (!field.ptText || length < 1) return;
  const size_t n = std::min(text.size(), static_cast<size_t>(length));
  std::memcpy(field.ptText, text.data(), n);
  std::memset(field.ptText + n, ' ', static_cast<size_t>(length) - n);
}

}  // namespace

extern "C" __declspec(dllexport) MHWND mCGetCurrentWorksheetHandle(void) {
  const Worksheet* worksheet = Current(__LINE__);
  return worksheet ? worksheet->handle : nullptr;
}

extern "C" __declspec(dllexport) void mCGetSpecWorksheetTitle(MHWND handle, char* buffer, INT4 size) {
  if (!buffer || size < 1) return;
  // Set before the handle is looked up, so an unknown handle leaves an empty text.
  buffer[0] = '\0';
  if (!mCWorksheetExists(handle)) return;
  mCSetTempCurrentWorksheet(handle, MTRUE);
  if (const Worksheet* worksheet = mGetCurrentWorksheet()) {
    // One place is kept for the terminator: with size 10 a title of 12 characters is cut to 9 and
    // the terminator goes to index 9. Size 1 leaves room for the terminator only.
    const size_t n = std::min(std::strlen(worksheet->title), static_cast<size_t>(size) - 1);
    std::memcpy(buffer, worksheet->title, n);
    buffer[n] = '\0';
  }
  mCSetTempCurrentWorksheet(handle, MFALSE);
}

// The variables find their worksheet by its handle (for undo and change notices), and
// the workbook and the record of the worksheet the work area holds name the current
// worksheet by it: all follow the new handle.
void mCSetCurrentWorksheetHandle(MHWND handle) {
  Worksheet* worksheet = Current(__LINE__);
  if (!worksheet) return;
  WorkBook* workBook = mGetWorkBook();
  // Replaced only if the workbook names this worksheet, so a handle of another one stays. This
  // comparison and the next call need the old handle, which is why worksheet->handle is assigned
  // last.
  if (workBook->currentHandle == worksheet->handle) workBook->currentHandle = handle;
  mFollowLoadedWorksheetHandle(worksheet->handle, handle);
  // Goes through all three tables, whose slots can be null where no variable exists.
  for (INT4 kind : {VT_CONST, VT_COL, VT_MAT})
    for (WorkVariable* variable : *worksheet->mGetVariableTable(kind))
      if (variable) variable->ref.handle = handle;
  worksheet->handle = handle;
}

MHWND mCGetPrevWorksheetHandle() {
  const Worksheet* previous = mGetPrevCurrentWorksheet();
  if (!previous) {
    mAssert("mGetPrevCurrentWorksheet() != 0", QVX_MODULE, __LINE__, MFALSE, 0);
    return nullptr;
  }
  return previous->handle;
}

const char* mGetCurrentWorksheetFileName() {
  const Worksheet* worksheet = Current(__LINE__);
  return worksheet ? worksheet->fileName : "";
}

void mSetCurrentWorksheetFileName(const char* text) {
  // Without a current worksheet this does nothing and reports nothing, unlike the title and file
  // type setters. A null text is passed on as an empty one.
  if (Worksheet* worksheet = mGetCurrentWorksheet()) worksheet->mSetWorksheetFileName(text ? text : "");
}

const char* mGetCurrentWorksheetTitle() {
  const Worksheet* worksheet = mGetCurrentWorksheet();
  return worksheet ? worksheet->title : "";
}

void mSetCurrentWorksheetTitle(const char* text) {
  if (Worksheet* worksheet = Current(__LINE__)) worksheet->mSetWorksheetTitle(text ? text : "");
}

// Without a current worksheet the result is 0, after the check has been reported.
UINT2 mGetCurrentWorksheetFileType() {
  const Worksheet* worksheet = Current(__LINE__);
  return worksheet ? worksheet->mGetWorksheetFileType() : 0;
}

void mSetCurrentWorksheetFileType(UINT2 code) {
  if (Worksheet* worksheet = Current(__LINE__)) worksheet->mSetWorksheetFileType(code);
}

void mGetDataWindowNote(char* buffer) {
  if (!buffer) return;
  const char* note = mProgramString(IDS_DATA_WINDOW_NOTE);
  // At most 63 characters are copied, which leaves the last of the 64 places for the terminator.
  const size_t n = std::min(std::strlen(note), static_cast<size_t>(kDataWindowNoteSize) - 1);
  std::memcpy(buffer, note, n);
  buffer[n] = '\0';
}

void mFGetWorksheetHeading(FSTRING text, const INT4& length) {
  std::string heading;
  // A title of MYDATA gives a heading of 18 characters, quotation marks included. A field of 20
  // gets two blanks after it, and a field of 12 keeps only the text up to the M. Without a
  // worksheet the heading stays empty and the field is filled with blanks.
  if (const Worksheet* worksheet = mGetCurrentWorksheet()) heading = std::string("Worksheet \"") + worksheet->title + "\"";
  StoreBlankPadded(heading, text, length);
}

void mFGetDataWindowNote(FSTRING text, const INT4& length) {
  StoreBlankPadded(mProgramString(IDS_DATA_WINDOW_NOTE), text, length);
}
