// Whole formats carried between columns: the format block of the data-manipulation
// commands (get, set, free) and the copy of one column's format to another.
//
// Replacing a column's format saves the column's attributes into the undo snapshot
// first, so that Undo gives the old format back.
#define QVX_MODULE "FormatAccess"

#include <algorithm>

#include "worksheet/FormatAccess.h"
#include "worksheet/FormatAccessInternal.h"
#include "worksheet/CurrentVariables.h"
#include "worksheet/VariableNames.h"
#include "qvxbase.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkFormat.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/Worksheet.h"

MHANDLE propblock::Allocate(INT4 count, size_t entrySize) {
  const size_t entries = count > 0 ? static_cast<size_t>(count) : 0;
  MHANDLE handle = mAlloc(0, kHeaderBytes + entries * entrySize, MEM_MAY_FAIL);
  if (!handle) {
    mDEReportNoSpace();
    return 0;
  }
  void* locked = mLock(handle);
  static_cast<Header*>(locked)->count = static_cast<INT4>(entries);
  mUnlock(handle);
  return handle;
}

namespace {

// The variable's format becomes a copy of source, owned by the variable.
WorkFormat* ReplaceFormat(WorkVariable& variable, const WorkFormat& source) {
  mSaveVariableRefForUndo(&variable.ref, MTRUE);
  WorkFormat* copy = source.mCloneFormat();
  copy->mSetFormatOwner(&variable.ref);
  delete variable.format;
  variable.format = copy;
  return copy;
}

// The clone of the column's format that goes into a block: a column local to the
// running macro gets its format refreshed first.
WorkFormat* BlockCopyOf(INT4 column) {
  if (mIsMacroLocalVar(VT_COL, column)) {
    mColumnEmptied(column);
    mColumnChanged(column);
  }
  WorkFormat* copy = mAnsweringFormat(VT_COL, column).mCloneFormat();
  if (const WorkVariable* variable = mFindRCVariable(VT_COL, column)) copy->mSetFormatOwner(&variable->ref);
  return copy;
}

}  // namespace

MHANDLE mFGetRCFormat(const INT4& n, const INT4* columns) {
  MHANDLE handle = propblock::Allocate(n, sizeof(WorkFormat*));
  if (!handle) return 0;
  void* locked = mLock(handle);
  WorkFormat** formats = propblock::Entries<WorkFormat*>(locked);
  for (INT4 k = 0; k < propblock::Count(locked); ++k) formats[k] = columns ? BlockCopyOf(columns[k]) : nullptr;
  mUnlock(handle);
  return handle;
}

void mFSetRCFormat(const MHANDLE& handle, const INT4& n, const INT4* columns) {
  if (!handle) {
    mAssert("hFormat != NULL", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  void* locked = mLock(handle);
  WorkFormat** formats = propblock::Entries<WorkFormat*>(locked);
  const INT4 count = columns ? std::min(n, propblock::Count(locked)) : 0;
  for (INT4 k = 0; k < count; ++k) {
    WorkVariable* variable = mFetchRCVariable(VT_COL, columns[k]);
    if (!variable || !formats[k]) continue;
    ReplaceFormat(*variable, *formats[k])->mSetFormatAttrF(MTRUE);
    variable->mSetVariableModifiedCache(MTRUE);
  }
  mUnlock(handle);
}

void mFFreeRCFormat(MHANDLE& handle, const INT4&) {
  if (!handle) {
    mAssert("hFormat != NULL", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  void* locked = mLock(handle);
  WorkFormat** formats = propblock::Entries<WorkFormat*>(locked);
  for (INT4 k = 0; k < propblock::Count(locked); ++k) delete formats[k];
  mUnlock(handle);
  mFree(handle);
  handle = 0;
}

void mCopyColFormat(INT4 c1, INT4 c2) {
  WorkVariable* target = mFetchRCVariable(VT_COL, c2);
  if (!target) return;
  // The source is cloned before the target's format goes, so c1 may equal c2.
  WorkFormat* source = mAnsweringFormat(VT_COL, c1).mCloneFormat();
  ReplaceFormat(*target, *source);
  delete source;
  target->mSetVariableModifiedCache(MTRUE);
}

void mFCopyColFormat(const INT4& c1, const INT4& c2) { mCopyColFormat(c1, c2); }
