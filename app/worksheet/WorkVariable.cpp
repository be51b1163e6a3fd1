// The worksheet variable's common part: construction, name and description,
// labels, flags, erasing and clearing, the format kind, and the copy used for undo.
#define QVX_MODULE "WorkVariable"

#include "worksheet/WorkVariable.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "worksheet/VariableNames.h"
#include "qvxbase.h"

#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"
#include "qvxconsts.h"

WorkVariable::WorkVariable()
    : format(nullptr),
      modifiedCache(MFALSE),
      changedCache(MFALSE),
      nameFlag(MFALSE),
      name(nullptr),
      hName(nullptr),
      description(nullptr),
      hDesc(nullptr),
      modified(MFALSE),
      updateMark(MTRUE),
      copied(MFALSE) {
  mInitVariableRef(&ref);
  mInitVariableFields();
}

// The variable is going away: its blocks and format are freed and its data object
// frees its stores, without notices to a worksheet that may itself be going away.
WorkVariable::~WorkVariable() {
  mFreeName();
  mFreeDescription();
  delete format;
}

void WorkVariable::mNewBaseFormat() {
  delete format;
  format = mNewWorkFormat(FORMAT_UNTYPED, &ref);
}

void WorkVariable::mInitVariableFields() {
  mNewBaseFormat();
  cmVarData.owner = &ref;
  if (ref.kind == VT_CONST) cmVarData.mSetNumericValue(1, 1, kSystemConstants.UNSET, MFALSE);
  updateMark = MTRUE;
  copied = MFALSE;
  name = nullptr;
  hName = nullptr;
  description = nullptr;
  hDesc = nullptr;
  modified = MFALSE;
  modifiedCache = MFALSE;
  changedCache = MFALSE;
  nameFlag = MFALSE;
}

void WorkVariable::mSetVariableIdentity(INT4 kind, INT4 number, MHWND handle) {
  ref.kind = kind;
  ref.number = number;
  ref.handle = handle;
  if (kind == VT_CONST) cmVarData.mSetNumericValue(1, 1, kSystemConstants.UNSET, MFALSE);
}

void WorkVariable::mSaveForUndo(MBOOL noValues) const { mSaveVariableRefForUndo(&ref, noValues); }

// ---------------------------------------------------------- name, description

void WorkVariable::mFreeName() {
  if (hName) {
    mUnlock(hName);
    mFree(hName);
  }
  hName = nullptr;
  name = nullptr;
}

void WorkVariable::mFreeDescription() {
  if (hDesc) {
    mUnlock(hDesc);
    mFree(hDesc);
  }
  hDesc = nullptr;
  description = nullptr;
}

void WorkVariable::mStoreName(const char* text) {
  const size_t length = strlen(text);
  if (length == 0) return;
  hName = mAlloc(0, length + 1, 0);
  if (!hName) {
    mAssert("hName != NULL", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  name = static_cast<char*>(mLock(hName));
  memcpy(name, text, length + 1);
}

namespace {

// The text without its leading blanks; a name longer than 31 characters is
// reported by the consistency check.
std::string PreparedName(const char* text) {
  std::string prepared = text ? text : "";
  prepared.push_back('\0');
  mStripLeadingBlanks(prepared.data());
  prepared.resize(strlen(prepared.c_str()));
  if (!(1 + static_cast<INT4>(prepared.size()) <= MAX_LABEL_LENGTH))
    mAssert("1 + mStrLen( ptLabel ) <= MAX_LABEL_LENGTH", QVX_MODULE, __LINE__, MFALSE, 0);
  return prepared;
}

}  // namespace

// A refused name leaves the variable as it was, its old name included.
MBOOL WorkVariable::mSetVariableName(const char* text, MBOOL saveUndo) {
  const std::string prepared = PreparedName(text);
  if (!mCheckVariableName(ref.kind, ref.number, prepared.c_str())) return MFALSE;
  if (saveUndo) mSaveForUndo(MTRUE);
  mFreeName();
  mStoreName(prepared.c_str());
  mSetVariableModifiedCache(MTRUE);
  return MTRUE;
}

MBOOL WorkVariable::mSetVariableNameUnchecked(const char* text, MBOOL saveUndo) {
  if (saveUndo) mSaveForUndo(MTRUE);
  const std::string prepared = PreparedName(text);
  mFreeName();
  mStoreName(prepared.c_str());
  mSetVariableModifiedCache(MTRUE);
  return MTRUE;
}

MBOOL WorkVariable::mSetVariableDescription(const char* text, MBOOL saveUndo) {
  if (saveUndo) mSaveForUndo(MTRUE);
  mFreeDescription();
  const size_t length = text ? strlen(text) : 0;
  if (length > 0) {
    hDesc = mAlloc(0, length + 1, 0);
    if (!hDesc) {
      mAssert("hDesc != NULL", QVX_MODULE, __LINE__, MFALSE, 0);
    } else {
      description = static_cast<char*>(mLock(hDesc));
      memcpy(description, text, length + 1);
    }
  }
  return mSetVariableModifiedCache(MTRUE);
}

// ------------------------------------------------------------------- labels

// LABEL_HIDE_MACRO_LOCAL changes nothing here: which slots hold a running local
// macro's variables is known to the macro layer alone (app/macro/MacroObjects.h,
// its local numbers), which the worksheet below it cannot ask, and no caller sets
// the flag.
INT4 WorkVariable::mBuildVariableLabel(INT4 width, String& string, UINT4 flags, UINT4 justification) const {
  string = String("");
  if (name) string = String(name);
  if ((flags & LABEL_FORCE_LETTER) || (string.Length() == 0 && !(flags & LABEL_ALLOW_EMPTY))) {
    char letter = ref.kind == VT_CONST ? mGetKonstantAbbr() : ref.kind == VT_MAT ? mGetMatrixAbbr()
                                                                                 : mGetColumnAbbr();
    char text[24];
    snprintf(text, sizeof text, "%c%ld", letter, static_cast<long>(ref.number));
    string = String(text);
  }
  if (string.Length() > 0) string.Format(width, justification, MFALSE);
  if (string.Length() > width) {
    std::string cut(string.Text(), static_cast<size_t>(width > 0 ? width : 0));
    string = String(cut.c_str());
  }
  return string.Length();
}

INT4 WorkVariable::mGetVariableLabel(INT4 width, char* buffer, UINT4 flags, UINT4 justification) const {
  String label;
  mBuildVariableLabel(width, label, flags, justification);
  INT4 length = label.Length() < width ? label.Length() : width;
  if (length < 0) length = 0;
  memcpy(buffer, label.Text(), static_cast<size_t>(length));
  buffer[length] = '\0';
  return length;
}

// -------------------------------------------------------------------- flags

MBOOL WorkVariable::mSetVariableModifiedFlag(MBOOL flag) {
  modified = flag;
  return flag;
}

MBOOL WorkVariable::mSetVariableUpdateMark(MBOOL mark) {
  if (mark != updateMark) {
    mSaveForUndo(MTRUE);
    modified = MTRUE;
  }
  updateMark = mark;
  return mark;
}

MBOOL WorkVariable::mIsVariableInUse() const {
  return name || !updateMark || cmVarData.orderKind != 0 || !cmVarData.mIsDataEmpty() ? MTRUE : MFALSE;
}

MBOOL WorkVariable::mIsVariableValued() const {
  return name || !updateMark || cmVarData.orderKind != 0 || !cmVarData.mIsDataUnset() ? MTRUE : MFALSE;
}

MBOOL WorkVariable::mIsVariableModified() {
  if (!modifiedCache && ((format && format->mIsFormatChanged()) || cmVarData.mIsDataChanged()))
    modifiedCache = MTRUE;
  return modifiedCache;
}

MBOOL WorkVariable::mClearModifiedFlags() {
  if (format) format->mClearFormatChanged();
  cmVarData.mClearDataChanged();
  modifiedCache = MFALSE;
  return MFALSE;
}

MBOOL WorkVariable::mIsVariableChanged() {
  if (!changedCache && ((format && format->mIsFormatChangedAux()) || cmVarData.changedAux)) changedCache = MTRUE;
  return changedCache;
}

MBOOL WorkVariable::mClearVariableModified() {
  if (format) format->mClearFormatChangedAux();
  cmVarData.mClearDataChangedAux();
  changedCache = MFALSE;
  return MFALSE;
}

MBOOL WorkVariable::mSetVariableModifiedCache(MBOOL flag) {
  // Only the marking of a variable not yet marked modified clears the worksheet's
  // change flags: marking it again (a macro's LET setting the same constant turn
  // after turn, each set saved for undo) takes no look at every variable.
  const MBOOL already = modifiedCache;
  modifiedCache = flag;
  if (flag && !already) {
    Worksheet* current = mGetCurrentWorksheet();
    if (current && current->mIsWorksheetChanged()) current->mClearWorksheetChanged();
  }
  return flag;
}

// ---------------------------------------------------------- erase and clear

// An erased variable is a new variable with the same identity: no name, no
// description, an untyped format, no values, legal values or value order.
void WorkVariable::mEraseVariable(MBOOL saveUndo) {
  if (saveUndo) mSaveForUndo(MFALSE);
  mFreeName();
  mFreeDescription();
  cmVarData.mClearData();
  cmVarData.mClearLegalValues(MFALSE);
  cmVarData.mClearValueOrder(MFALSE);
  mInitVariableFields();
}

void WorkVariable::mClearVariable(MBOOL saveUndo) {
  if (saveUndo) mSaveForUndo(MFALSE);
  mFreeDescription();
  cmVarData.mClearData();
  cmVarData.mClearLegalValues(MFALSE);
  cmVarData.mClearValueOrder(MFALSE);
  mNewBaseFormat();
  if (ref.kind == VT_CONST) cmVarData.mSetNumericValue(1, 1, kSystemConstants.UNSET, MFALSE);
  updateMark = MTRUE;
  copied = MFALSE;
  modified = MFALSE;
  nameFlag = MFALSE;
}

void WorkVariable::mResetAttributes() {
  mFreeName();
  mFreeDescription();
  cmVarData.mClearLegalValues(MFALSE);
  cmVarData.mClearValueOrder(MFALSE);
  mNewBaseFormat();
  updateMark = MTRUE;
  copied = MFALSE;
  modified = MFALSE;
  modifiedCache = MFALSE;
  changedCache = MFALSE;
  nameFlag = MFALSE;
}

// The old format's attributes are saved for undo before the old object goes, so that
// Undo gives back the format as it was.
MBOOL WorkVariable::mSetVariableFormatKind(INT4 kind) {
  if (kind != FORMAT_NUMERIC && kind != FORMAT_TIME && kind != FORMAT_TEXT) {
    mAssert("FALSE", QVX_MODULE, __LINE__, MFALSE, 0);
    return mSetVariableModifiedCache(MTRUE);
  }
  if (!format || format->kind != kind) {
    mSaveForUndo(MTRUE);
    WorkFormat common;
    if (format) common.mAssignFormat(*format);
    delete format;
    format = mNewWorkFormat(kind, &ref);
    format->mAssignFormat(common);
  }
  return mSetVariableModifiedCache(MTRUE);
}

// ---------------------------------------------------------------------- copy

void mCopyVariable(WorkVariable* source, WorkVariable* target, MBOOL noValues) {
  if (!source || !target || source == target) return;
  if (!target->copied) {
    // A copy without values leaves the target's values as they are.
    if (noValues) target->mResetAttributes();
    else target->mEraseVariable(MFALSE);
    target->copied = MTRUE;
    delete target->format;
    target->format = source->format->mCloneFormat();
    target->format->mSetFormatOwner(&target->ref);
    if (!target->ref.handle) target->ref.handle = source->ref.handle;
    target->ref.number = source->ref.number;
    target->ref.kind = source->ref.kind;
    // The name is copied as it stands: it was legal where it came from, and a check
    // against the worksheet as it is now could refuse it halfway through an Undo.
    target->mSetVariableNameUnchecked(source->name ? source->name : "", MFALSE);
    target->mSetVariableDescription(source->description ? source->description : "", MFALSE);
    target->modified = source->modified;
    target->nameFlag = source->nameFlag;
    target->updateMark = source->updateMark;
  }
  source->mSetVariableModifiedCache(MTRUE);
  source->cmVarData.mCopyDataTo(&target->cmVarData, &target->ref, noValues);
}
