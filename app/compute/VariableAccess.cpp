// Variable access by kind and number: getters, setters, ranges, predicates and
// work-area pointers (see VariableAccess.h). The stored constants' values are in
// ConstantAccess.cpp.
#define QVX_MODULE "VariableAccess"

#include "compute/VariableAccess.h"

#include "worksheet/FormatAccess.h"
#include "compute/WorkArea.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariableKinds.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorkDataArea.h"

namespace {

// The low pair sits above the high pair, so code that walks from lowest to highest needs no
// separate test for a missing worksheet.
const VariableRange kEmptyRange{WS_EMPTY_RANGE_LOW, WS_EMPTY_RANGE_LOW, WS_EMPTY_RANGE_HIGH, WS_EMPTY_RANGE_HIGH};

// The variable when it exists, else the default variable.
const WorkVariable& Answering(INT4 kind, INT4 number) {
  // Looking up with mFindRCVariable keeps reads free of side effects; the setters use
  // mFetchRCVariable instead, which creates the variable. Callers here always get a usable
  // reference, but cannot tell from it whether the variable exists.
  const WorkVariable* variable = mFindRCVariable(kind, number);
  return variable ? *variable : *mGetDefaultVariable();
}

const WorkVariableData& AnsweringData(INT4 kind, INT4 number) { return Answering(kind, number).cmVarData; }

// Returns a reference, either into the current worksheet's own ranges or to the file-level
// constant, so neither result dangles when this function returns. The worksheet's range must not
// be held across a change of worksheet.
const VariableRange& RangeOf(INT4 kind) {
  Worksheet* worksheet = mGetCurrentWorksheet();
  const VariableRange* range = worksheet ? worksheet->mGetVariableRange(kind) : nullptr;
  return range ? *range : kEmptyRange;
}

// Whether a variable holds no values. The work-area length answers only while the
// work area holds them: a column or matrix of a worksheet that is not current (one
// opened in a project and never made current has never been in the work area) keeps
// its values in its own store, whose element count answers.
bool HoldsNoValues(INT4 kind, const WorkVariableData& data) {
  // Stored constants skip this test and are judged by their work-area length alone, whatever
  // mIsDataLocal would answer.
  if (kind != VT_CONST && data.mIsDataLocal()) return data.elementCount < 1;
  return data.workLength == 0;
}

// The format type of an existing variable that is not an empty one whose format
// is automatic; -1 otherwise.
INT4 DeclaredFormatType(INT4 kind, INT4 number) {
  // The -1 matches none of the format types the predicates below compare with (0, 1, 2, 3, 5), so
  // an absent variable, or an empty column with an automatic format, is neither text nor numeric
  // nor date/time. Once such a column holds values, or its format is no longer automatic, its real
  // type is reported. The emptiness test must come before the type is read, or a blank column
  // would already count as having a declared type.
  const WorkVariable* variable = mFindRCVariable(kind, number);
  if (!variable) return -1;
  if (HoldsNoValues(kind, variable->cmVarData) && variable->format && variable->format->automatic) return -1;
  return mGetRCFormatType(kind, number);
}

}  // namespace

// ------------------------------------------------------------------------- getters

MBOOL mGetRCHasData(INT4 kind, INT4 number) { return AnsweringData(kind, number).present; }
MBOOL mGetRCModified(INT4 kind, INT4 number) { return Answering(kind, number).modified; }
MBOOL mGetRCMark(INT4 kind, INT4 number) { return Answering(kind, number).updateMark; }
MBOOL mGetRCNameFlag(INT4 kind, INT4 number) { return Answering(kind, number).nameFlag; }
MBOOL mIsRCNamed(INT4 kind, INT4 number) {
  // A null name and an empty string both count as unnamed.
  const char* name = Answering(kind, number).mGetVariableName();
  return name && *name ? MTRUE : MFALSE;
}
// This is the stored length, not a row count: a text column takes one or more words per row, so
// use mGetRCRowCt when rows are wanted.
INT4 mGetRCLength(INT4 kind, INT4 number) { return AnsweringData(kind, number).workLength; }
INT4 mGetRCColCt(INT4 kind, INT4 number) { return AnsweringData(kind, number).workColumnCount; }
INT4 mGetRCMissingCt(INT4 kind, INT4 number) { return AnsweringData(kind, number).workMissingCount; }
INT4 mGetRCTextWidth(INT4 kind, INT4 number) { return AnsweringData(kind, number).workTextWidth; }
INT4 mGetRCAddress(INT4 kind, INT4 number) { return AnsweringData(kind, number).workIndex; }
// The 0 fills the worksheet argument, which the by-reference form ignores.
INT4 mGetRCRowCt(INT4 kind, INT4 number) { return mFGetRCRowCt(kind, number, 0); }

const char* mGetRCName(INT4 kind, INT4 number) {
  const char* name = Answering(kind, number).mGetVariableName();
  // A null name becomes an empty literal, so callers can use the result as a string without
  // testing it.
  return name ? name : "";
}

const char* mGetRCDescription(INT4 kind, INT4 number) {
  const char* description = Answering(kind, number).mGetVariableDescription();
  return description ? description : "";
}

MBOOL mFIsRCNamed(const INT4& kind, const INT4& number, const INT4&) { return mIsRCNamed(kind, number); }
INT4 mFGetRCLength(const INT4& kind, const INT4& number, const INT4&) { return mGetRCLength(kind, number); }
INT4 mFGetRCColCt(const INT4& kind, const INT4& number, const INT4&) { return mGetRCColCt(kind, number); }
INT4 mFGetRCMissingCt(const INT4& kind, const INT4& number, const INT4&) { return mGetRCMissingCt(kind, number); }
INT4 mFGetRCTextWidth(const INT4& kind, const INT4& number, const INT4&) { return mGetRCTextWidth(kind, number); }
INT4 mFGetRCAddress(const INT4& kind, const INT4& number, const INT4&) { return mGetRCAddress(kind, number); }

INT4 mFGetRCRowCt(const INT4& kind, const INT4& number, const INT4&) {
  const WorkVariable* variable = mFindRCVariable(kind, number);
  if (!variable) return 0;
  // While a worksheet is only temporarily current, the work-area fields do not describe its data,
  // so the count comes from the data object itself. Otherwise the rows are worked out from the
  // work-area fields.
  if (mCIsTempCurrentWorksheet()) return variable->cmVarData.mGetRowCt();
  return workdata::AreaRows(variable->cmVarData);
}

// ------------------------------------------------------------------------- setters

void mSetRCHasData(INT4 kind, INT4 number, MBOOL flag) {
  // If no variable can be fetched, the request is dropped silently; the setters below do the same.
  if (WorkVariable* variable = mFetchRCVariable(kind, number)) variable->cmVarData.mSetDataPresent(flag);
}

void mSetRCModified(INT4 kind, INT4 number, MBOOL flag) {
  // The flag is assigned directly, whereas the neighbouring setters call a method of the variable
  // or of its data object.
  if (WorkVariable* variable = mFetchRCVariable(kind, number)) variable->modified = flag;
}

void mSetRCMark(INT4 kind, INT4 number, MBOOL mark) {
  if (WorkVariable* variable = mFetchRCVariable(kind, number)) variable->mSetVariableUpdateMark(mark);
}

void mSetRCLength(INT4 kind, INT4 number, INT4 length) {
  if (WorkVariable* variable = mFetchRCVariable(kind, number)) variable->cmVarData.mSetWorkLength(length);
}

void mSetRCColCt(INT4 kind, INT4 number, INT4 columns) {
  if (WorkVariable* variable = mFetchRCVariable(kind, number)) variable->cmVarData.mSetWorkColumnCount(columns);
}

void mSetRCMissingCt(INT4 kind, INT4 number, INT4 missing) {
  if (WorkVariable* variable = mFetchRCVariable(kind, number)) variable->cmVarData.mSetWorkMissingCount(missing);
}

// Only a column has its display format switched: the format entry takes a column
// number.
void mSetRCTextWidth(INT4 kind, INT4 number, INT4 width) {
  WorkVariable* variable = mFetchRCVariable(kind, number);
  if (!variable) return;
  variable->cmVarData.mSetWorkTextWidth(width);
  // The width is recorded first, then the display format is switched to match it. Constants and
  // matrices get the width only.
  if (kind == VT_COL) mSetColTextFormat(number, width);
}

void mSetRCAddress(INT4 kind, INT4 number, INT4 start) {
  if (WorkVariable* variable = mFetchRCVariable(kind, number)) variable->cmVarData.mSetWorkIndex(start);
}

void mSetRCDescription(INT4 kind, INT4 number, const char* text) {
  if (WorkVariable* variable = mFetchRCVariable(kind, number)) variable->mSetVariableDescription(text, MTRUE);
}

void mFSetRCLength(const INT4& kind, const INT4& number, const INT4&, const INT4& length) {
  mSetRCLength(kind, number, length);
}
void mFSetRCColCt(const INT4& kind, const INT4& number, const INT4&, const INT4& columns) {
  mSetRCColCt(kind, number, columns);
}
void mFSetRCMissingCt(const INT4& kind, const INT4& number, const INT4&, const INT4& missing) {
  mSetRCMissingCt(kind, number, missing);
}
void mFSetRCTextWidth(const INT4& kind, const INT4& number, const INT4&, const INT4& width) {
  mSetRCTextWidth(kind, number, width);
}
void mFSetRCAddress(const INT4& kind, const INT4& number, const INT4&, const INT4& start) {
  mSetRCAddress(kind, number, start);
}

// ------------------------------------------------------------- counts and ranges

INT4 mGetFirstVarID(INT4 kind) { return RangeOf(kind).workLowest; }
INT4 mGetLastVarID(INT4 kind) { return RangeOf(kind).workHighest; }
INT4 mGetFirstColID() { return mGetFirstVarID(VT_COL); }
INT4 mGetFirstConstID() { return mGetFirstVarID(VT_CONST); }
INT4 mGetFirstMatID() { return mGetFirstVarID(VT_MAT); }
INT4 mGetLastColID() { return mGetLastVarID(VT_COL); }
INT4 mGetLastConstID() { return mGetLastVarID(VT_CONST); }
INT4 mGetLastMatID() { return mGetLastVarID(VT_MAT); }

INT4 mCountVarsInUse(INT4 kind) {
  INT4 count = 0;
  const INT4 last = mGetLastVarID(kind);
  // Starts at 1 rather than at the lowest number, which costs a few extra tests but changes
  // nothing in the count. With columns 1 and 4 in use and a highest number of 4, four numbers are
  // tested and the result is 2. A highest number of -1 skips the loop and gives 0.
  for (INT4 number = 1; number <= last; ++number)
    if (mIsRCInUse(kind, number)) ++count;
  return count;
}

INT4 mGetLastUsedVarID(INT4 kind) {
  // The range's upper end is only a starting point, because the variable there may fail
  // mIsRCInUse. If the range ends at 9 but 8 and 9 are not in use and 7 is, the result is 7.
  for (INT4 number = mGetLastVarID(kind); number >= 1; --number)
    if (mIsRCInUse(kind, number)) return number;
  return 0;
}

MBOOL mHasRoomForVars(INT4 kind, INT4 count) {
  // Any kind other than matrix or column gets the limit for constants.
  const INT4 limit = kind == VT_MAT ? MAX_WS_MATRICES : kind == VT_COL ? MAX_WS_COLUMNS : MAX_WS_CONSTANTS;
  // Gaps below the highest used number do not count as room. With column 998 the last in use, a
  // count of 2 gives 1000 and fits, while 3 gives 1001 and does not, even if columns 1 to 997 are
  // all free.
  return mGetLastUsedVarID(kind) + count <= limit ? MTRUE : MFALSE;
}

// ---------------------------------------------------------------------- predicates

MBOOL mRCExists(INT4 kind, INT4 number) { return mFindRCVariable(kind, number) ? MTRUE : MFALSE; }
MBOOL mFRCExists(const INT4& kind, const INT4& number, const INT4&) { return mRCExists(kind, number); }

MBOOL mIsRCInUse(INT4 kind, INT4 number) {
  const WorkVariable* variable = mFindRCVariable(kind, number);
  // The existence test short-circuits, so the variable is not dereferenced when the lookup returns
  // null.
  return variable && variable->mIsVariableInUse() ? MTRUE : MFALSE;
}
MBOOL mFIsRCInUse(const INT4& kind, const INT4& number, const INT4&) { return mIsRCInUse(kind, number); }
MBOOL INUSE(const INT4& kind, const INT4& number, const INT4&, const INT4&) { return mIsRCInUse(kind, number); }

MBOOL mIsRCEmpty(INT4 kind, INT4 number) {
  const WorkVariable* variable = mFindRCVariable(kind, number);
  // Emptiness is asked of the data object, not read from the work-area length as mGetRCLength
  // does.
  return !variable || variable->cmVarData.mIsDataEmpty() ? MTRUE : MFALSE;
}

MBOOL mIsRCText(INT4 kind, INT4 number) {
  const WorkVariable* variable = mFindRCVariable(kind, number);
  // This looks at the recorded text width, while mIsRCTextFormat looks at the display format; the
  // two answer different questions.
  return variable && variable->cmVarData.mHasTextWidth() ? MTRUE : MFALSE;
}

MBOOL mIsRCTextFormat(INT4 kind, INT4 number) { return DeclaredFormatType(kind, number) == 0 ? MTRUE : MFALSE; }

MBOOL mIsRCNumericFormat(INT4 kind, INT4 number) {
  const INT4 type = DeclaredFormatType(kind, number);
  // Type 3 is left out, so a date/time variable is not reported as numeric.
  return type == 1 || type == 2 || type == 5 ? MTRUE : MFALSE;
}

MBOOL mIsRCDateTime(INT4 kind, INT4 number) { return DeclaredFormatType(kind, number) == 3 ? MTRUE : MFALSE; }

MBOOL mIsConstText(const INT4& k) { return mGetRCTextWidth(VT_CONST, k) > 0 ? MTRUE : MFALSE; }

// --------------------------------------------------------------- work-area pointers

double* mGetRCValuePtr(INT4 kind, INT4 number) {
  // The pointer is built from the work-area start index, which does not apply to a worksheet that
  // is only temporarily current.
  if (mCIsTempCurrentWorksheet() != MFALSE)
    mAssert("mCIsTempCurrentWorksheet( ) == MFALSE", QVX_MODULE, __LINE__, MFALSE, 0);
  // The stored address is the index just before the first word, hence the + 1: an address of 500
  // means the first value is word 501. An absent variable yields the default variable's address,
  // so check that the variable exists and holds data before using the pointer.
  return mWorkArea().Words(mGetRCAddress(kind, number) + 1);
}

char* mGetRCTextPtr(INT4 kind, INT4 number) {
  if (mCIsTempCurrentWorksheet() != MFALSE)
    mAssert("mCIsTempCurrentWorksheet( ) == MFALSE", QVX_MODULE, __LINE__, MFALSE, 0);
  // Same position as in mGetRCValuePtr, but seen as characters; the text is blank-padded words
  // rather than a terminated string, so take its extent from the text width.
  return mWorkArea().WordChars(mGetRCAddress(kind, number) + 1);
}
