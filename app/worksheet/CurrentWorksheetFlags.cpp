// Flags of the current and the previous worksheet, and the brushing state of a
// worksheet named by handle (see CurrentWorksheet.h).
#define QVX_MODULE "WSEntry"
#include "qvxbase.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/CurrentWorksheetCheck.h"
#include "worksheet/WorkBook.h"

namespace {

using wsentry::Current;

// Reads and writes single fields of a worksheet, chosen by pointers to members so that one helper
// serves many fields. The flag functions work on the current or previous worksheet directly. The
// brushing functions take a handle instead: their helpers make that worksheet temporarily current,
// touch one field and end the temporary switch again.
MBOOL CurrentFlag(MBOOL Worksheet::*field, UINT4 line) {
  const Worksheet* worksheet = Current(line);
  return worksheet ? worksheet->*field : MFALSE;
}

// Reads a brushing field of the open worksheet with that handle, made temporarily
// current around the access; 0 when no open worksheet has the handle.
template <typename T>
T GetBrushField(MHWND handle, T Worksheet::*field) {
  if (!mCWorksheetExists(handle)) return T{};
  // MTRUE starts the temporary switch and MFALSE with the same handle ends it. The two calls must
  // stay paired, so no return may be added between them.
  mCSetTempCurrentWorksheet(handle, MTRUE);
  const Worksheet* worksheet = mGetCurrentWorksheet();
  // The field is copied while its worksheet is current, so the switch back cannot affect the
  // result.
  const T value = worksheet ? worksheet->*field : T{};
  mCSetTempCurrentWorksheet(handle, MFALSE);
  return value;
}

// T is deduced from both the field and the value, so the two types must match exactly: an INT4
// passed for the INT2 field savedBrushCount does not compile. A handle already in the field is
// simply overwritten; nothing here releases it.
template <typename T>
void SetBrushField(MHWND handle, T Worksheet::*field, T value) {
  if (!mCWorksheetExists(handle)) return;
  mCSetTempCurrentWorksheet(handle, MTRUE);
  if (Worksheet* worksheet = mGetCurrentWorksheet()) worksheet->*field = value;
  mCSetTempCurrentWorksheet(handle, MFALSE);
}

}  // namespace

// ------------------------------------------------------------------------- flags

void mSetWorksheetChangeMark(const MBOOL& flag) {
  Worksheet* worksheet = Current(__LINE__);
  if (!worksheet) return;
  // Clearing the mark does not bring pristine back: after a call with 1 and then one with 0, both
  // flags are 0.
  if (flag == 1) {
    worksheet->changeMark = MTRUE;
    worksheet->pristine = MFALSE;
  } else {
    worksheet->changeMark = MFALSE;
  }
}

MBOOL mGetWorksheetChangeMark() { return CurrentFlag(&Worksheet::changeMark, __LINE__); }
// Turns any nonzero mark into MTRUE, whereas mGetWorksheetChangeMark hands back the stored value.
MBOOL mIsWorksheetChangeMarkSet() { return mGetWorksheetChangeMark() != 0 ? MTRUE : MFALSE; }

MBOOL mGetWorksheetEditedFlag() { return CurrentFlag(&Worksheet::editedInDataWindow, __LINE__); }

void mSetWorksheetEditedFlag(MBOOL flag) {
  if (Worksheet* worksheet = Current(__LINE__)) worksheet->editedInDataWindow = flag;
}

MBOOL mGetPrevWorksheetEditedFlag() {
  const Worksheet* previous = mGetPrevCurrentWorksheet();
  return previous ? previous->editedInDataWindow : MFALSE;
}

void mSetPrevWorksheetEditedFlag(MBOOL flag) {
  Worksheet* previous = mGetPrevCurrentWorksheet();
  if (!previous) {
    mAssert("mGetPrevCurrentWorksheet() != 0", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  previous->editedInDataWindow = flag;
}

MBOOL mGetWorksheetPristineFlag() { return CurrentFlag(&Worksheet::pristine, __LINE__); }

// Sets pristine alone and leaves changeMark as it is, so setting it after a change mark leaves
// both flags set. Code that needs them to exclude each other has to clear the mark itself.
void mSetWorksheetPristineFlag(MBOOL flag) {
  if (Worksheet* worksheet = Current(__LINE__)) worksheet->pristine = flag;
}

// ---------------------------------------------------------------- brushing state

MHANDLE mGetWorksheetBrushList(MHWND handle) { return GetBrushField(handle, &Worksheet::brushList); }
// Stores only the handle, so whoever replaces a list must still deal with the old one.
void mStoreWorksheetBrushList(MHWND handle, MHANDLE list) { SetBrushField(handle, &Worksheet::brushList, list); }
INT4 mGetWorksheetBrushCapacity(MHWND handle) { return GetBrushField(handle, &Worksheet::brushCapacity); }
void mSetWorksheetBrushCapacity(MHWND handle, INT4 capacity) {
  SetBrushField(handle, &Worksheet::brushCapacity, capacity);
}
MHANDLE mGetWorksheetBrushSelection(MHWND handle) { return GetBrushField(handle, &Worksheet::brushSelection); }
void mSetWorksheetBrushSelection(MHWND handle, MHANDLE selection) {
  SetBrushField(handle, &Worksheet::brushSelection, selection);
}
INT4 mGetWorksheetBrushCount(MHWND handle) { return GetBrushField(handle, &Worksheet::brushCount); }
void mSetWorksheetBrushCount(MHWND handle, INT4 count) { SetBrushField(handle, &Worksheet::brushCount, count); }
INT2 mGetWorksheetSavedBrushCount(MHWND handle) { return GetBrushField(handle, &Worksheet::savedBrushCount); }
// The saved count is an INT2 but the live brushCount is an INT4, so a caller that saves the live
// count has to narrow it first.
void mSetWorksheetSavedBrushCount(MHWND handle, INT2 count) {
  SetBrushField(handle, &Worksheet::savedBrushCount, count);
}
MHANDLE mGetWorksheetSavedBrushList(MHWND handle) { return GetBrushField(handle, &Worksheet::savedBrushList); }
void mSetWorksheetSavedBrushList(MHWND handle, MHANDLE list) {
  SetBrushField(handle, &Worksheet::savedBrushList, list);
}
