// Legal values and value orders carried between columns through memory blocks (see
// ColumnValueLists.h). A block holds data records (WorkVariableData) built in place
// one after another; only their legal values or value order are used. The records
// own nothing but heap objects reached through pointers, so the block's bytes may
// move between locks.
#define QVX_MODULE "FormatAccess"

#include <algorithm>
#include <memory>
#include <new>

#include "compute/ColumnValueLists.h"
#include "worksheet/FormatAccessInternal.h"
#include "compute/VariableAccess.h"
#include "qvxbase.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkVariable.h"

namespace {

// The data object that answers for a column: the column's, or the default
// variable's when it does not exist.
const WorkVariable& AnsweringColumn(INT4 column) {
  const WorkVariable* variable = mFindRCVariable(VT_COL, column);
  return variable ? *variable : *mGetDefaultVariable();
}

// A new block of n records, each filled from its column by fill (record, column).
template <typename Fill>
MHANDLE NewRecordBlock(INT4 n, const INT4* columns, Fill fill) {
  MHANDLE handle = propblock::Allocate(n, sizeof(WorkVariableData));
  if (!handle) return 0;
  void* locked = mLock(handle);
  WorkVariableData* records = propblock::Entries<WorkVariableData>(locked);
  for (INT4 k = 0; k < propblock::Count(locked); ++k) {
    WorkVariableData* record = new (&records[k]) WorkVariableData();
    if (!columns) continue;
    const WorkVariable* variable = mFindRCVariable(VT_COL, columns[k]);
    record->owner = variable ? &variable->ref : nullptr;
    fill(*record, AnsweringColumn(columns[k]).cmVarData);
  }
  mUnlock(handle);
  return handle;
}

// Hands record k and the data object of listed column k (created when absent) to
// apply, for the records that exist.
template <typename Apply>
void ApplyRecordBlock(MHANDLE handle, INT4 n, const INT4* columns, Apply apply) {
  void* locked = mLock(handle);
  const WorkVariableData* records = propblock::Entries<WorkVariableData>(locked);
  const INT4 count = columns ? std::min(n, propblock::Count(locked)) : 0;
  for (INT4 k = 0; k < count; ++k)
    if (WorkVariable* variable = mFetchRCVariable(VT_COL, columns[k])) apply(records[k], variable->cmVarData);
  mUnlock(handle);
}

void FreeRecordBlock(MHANDLE& handle) {
  void* locked = mLock(handle);
  WorkVariableData* records = propblock::Entries<WorkVariableData>(locked);
  for (INT4 k = 0; k < propblock::Count(locked); ++k) records[k].~WorkVariableData();
  mUnlock(handle);
  mFree(handle);
  handle = 0;
}

template <typename T>
std::unique_ptr<T> CopyOf(const std::unique_ptr<T>& source) {
  return source ? std::make_unique<T>(*source) : nullptr;
}

}  // namespace

// ------------------------------------------------------------------ legal values

MHANDLE mFGetRCLegalValues(const INT4& n, const INT4* columns) {
  return NewRecordBlock(n, columns, [](WorkVariableData& record, const WorkVariableData& data) {
    record.legalNumbers = CopyOf(data.legalNumbers);
    record.legalTexts = CopyOf(data.legalTexts);
  });
}

void mFSetRCLegalValues(const MHANDLE& handle, const INT4& n, const INT4* columns) {
  if (!handle) {
    mAssert("hLValues != NULL", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  ApplyRecordBlock(handle, n, columns, [](const WorkVariableData& record, WorkVariableData& data) {
    data.mClearLegalValues(MTRUE);
    INT4 count = 0, longest = 0;
    if (record.legalNumbers) {
      double* values = nullptr;
      record.mGetLegalNumbers(values, count);
      data.mSetLegalNumbers(values, count, MTRUE);
      delete[] values;
    } else if (record.legalTexts) {
      const char** texts = nullptr;
      record.mGetLegalTexts(texts, count, longest);
      data.mSetLegalTexts(texts, count, MTRUE);
      delete[] texts;
    }
  });
}

void mFFreeRCLegalValues(MHANDLE& handle, const INT4&) {
  if (!handle) {
    mAssert("hLValues != NULL", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  FreeRecordBlock(handle);
}

// ------------------------------------------------------------------- value orders

MHANDLE mFGetRCValueOrder(const INT4& n, const INT4* columns) {
  return NewRecordBlock(n, columns, [](WorkVariableData& record, const WorkVariableData& data) {
    record.orderKind = data.orderKind;
    record.numberOrder = CopyOf(data.numberOrder);
    record.textOrder = CopyOf(data.textOrder);
  });
}

// An empty map in the record is set as an empty map, which the kind then follows.
void mFSetRCValueOrder(const MHANDLE& handle, const INT4& n, const INT4* columns) {
  if (!handle) {
    mAssert("hOValues != NULL", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  ApplyRecordBlock(handle, n, columns, [](const WorkVariableData& record, WorkVariableData& data) {
    data.mClearValueOrder(MTRUE);
    INT4 count = 0, longest = 0;
    if (record.numberOrder) {
      double* values = nullptr;
      record.mGetNumberOrder(values, count);
      data.mSetNumberOrder(values, count, MTRUE);
      delete[] values;
    }
    if (record.textOrder) {
      const char** texts = nullptr;
      record.mGetTextOrder(texts, count, longest);
      data.mSetTextOrder(texts, count, MTRUE);
      delete[] texts;
    }
    if (data.orderKind != record.orderKind) {
      data.orderKind = record.orderKind;
      data.mSetDataChanged(MTRUE);
    }
  });
}

void mFFreeRCValueOrder(MHANDLE& handle, const INT4&) {
  if (!handle) {
    mAssert("hOValues != NULL", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  FreeRecordBlock(handle);
}
