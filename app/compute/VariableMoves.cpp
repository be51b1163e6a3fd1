// Inserting, deleting and moving variables of the current worksheet (see
// VariableMoves.h).
#define QVX_MODULE "VarMoves"
#include "compute/VariableMoves.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "worksheet/FormatAccess.h"
#include "compute/VariableAccess.h"
#include "compute/WorksheetServices.h"
#include "qvxbase.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"

namespace {

const char kStartCheck[] = "( 1 <= i4StartID ) && ( i4StartID <= i4VariableCt)";

MBOOL Check(bool condition, const char* text, UINT4 line) {
  if (!condition) mAssert(text, QVX_MODULE, line, MFALSE, 0);
  return condition ? MTRUE : MFALSE;
}

void RecordChange(INT4 kind, INT4 number) { mVarChanged(kind, number, 0); }

// Destroys the entry's variable (when there is one) and records the entry as changed.
void EmptyEntry(Worksheet& worksheet, INT4 kind, INT4 number) {
  worksheet.mDeleteVariable(kind, number);
  RecordChange(kind, number);
}

// Moves the variable object of entry `from` (null: none) into entry `to`, whose
// previous object is destroyed, and leaves entry `from` empty.
void MoveEntry(Worksheet& worksheet, INT4 kind, INT4 from, INT4 to) {
  WorkVariable* variable = worksheet.mFindVariable(from, kind);
  if (!variable) {
    worksheet.mDeleteVariable(kind, to);
    return;
  }
  worksheet.mSetVariableSlot(from, nullptr, kind);
  worksheet.mSetVariableSlot(to, variable, kind);
}

// The listed numbers are ascending and lie within 1 to highest; each broken rule
// shows its assertion box.
MBOOL CheckIdList(INT4 n, const INT4* ids, INT4 highest) {
  bool valid = Check(1 <= ids[0], "1 <= pi4IDList[0]", __LINE__);
  valid = Check(ids[n - 1] <= highest, "pi4IDList[i4DeleteCt - 1] <= i4VariableCt", __LINE__) && valid;
  for (INT4 i = n - 2; i >= 0; --i)
    valid = Check(ids[i] < ids[i + 1], "pi4IDList[i4] < pi4IDList[i4 + 1]", __LINE__) && valid;
  return valid ? MTRUE : MFALSE;
}

void ShiftUp(Worksheet& worksheet, INT4 kind, INT4 start, INT4 count, INT4 last) {
  for (INT4 k = last; k >= start; --k) {
    WorkVariable* variable = worksheet.mGetVariable(k, kind);
    worksheet.mSetVariableSlot(k, nullptr, kind);
    worksheet.mSetVariableSlot(k + count, variable, kind);
    mSetRCRefreshPending(kind, k + count, MTRUE);
    RecordChange(kind, k + count);
  }
  for (INT4 k = start; k < start + count; ++k) EmptyEntry(worksheet, kind, k);
}

void ShiftDown(Worksheet& worksheet, INT4 kind, INT4 start, INT4 count, INT4 last) {
  for (INT4 k = start; k <= last; ++k) {
    MoveEntry(worksheet, kind, k, k + count);
    RecordChange(kind, k + count);
  }
  // The entries left behind at the top. When start lies beyond last + 1 nothing
  // moved, and only the closed entries from start + count on are emptied.
  for (INT4 k = std::max(last + count + 1, start + count); k <= last; ++k) EmptyEntry(worksheet, kind, k);
}

}  // namespace

INT4 mGetLastVarInUse(INT4 kind) {
  for (INT4 number = mGetLastVarID(kind); number >= 1; --number)
    if (mIsRCInUse(kind, number)) return number;
  return 0;
}

MBOOL mShiftVariables(INT4 kind, INT4 start, INT4 count) {
  const INT4 limit = mGetMaxVariableNumber(kind);
  if (!Check(1 <= start && start <= limit, kStartCheck, __LINE__)) return MFALSE;
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return MFALSE;
  const INT4 last = mGetLastVarInUse(kind);
  if (count >= 1 && last >= start) {
    if (!Check(last + count <= limit, "i4LastInUse + i4ShiftCt <= i4VariableCt", __LINE__)) return MFALSE;
    ShiftUp(*worksheet, kind, start, count, last);
  } else if (count < 0 && start + count <= last) {
    if (!Check(1 <= start + count, "1 <= i4StartID + i4ShiftCt", __LINE__)) return MFALSE;
    ShiftDown(*worksheet, kind, start, count, last);
  }
  return MTRUE;
}

MBOOL mInsertVariables(INT4 kind, INT4 after, INT4 count) { return mShiftVariables(kind, after + 1, count); }

MBOOL mCanInsertVariables(INT4 kind, INT4 count) {
  return mGetLastVarInUse(kind) + count <= mGetMaxVariableNumber(kind) ? MTRUE : MFALSE;
}

void mRemoveVariables(INT4 kind, INT4 first, INT4 last) {
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return;
  // Each destroyed entry is recorded as changed, also when nothing follows it.
  for (INT4 number = first; number <= last; ++number)
    if (worksheet->mFindVariable(number, kind)) EmptyEntry(*worksheet, kind, number);
  const INT4 start = std::max(first, last) + 1;
  const INT4 count = std::abs(last - first) + 1;
  if (mGetMaxVariableNumber(kind) >= start) mShiftVariables(kind, start, -count);
}

MBOOL mDeleteVariables(INT4 kind, INT4 n, const INT4* ids) {
  if (n < 1) return MTRUE;
  if (!CheckIdList(n, ids, mGetLastVarID(kind))) return MFALSE;
  // The gap at the last possible number has nothing after it to close.
  const INT4 limit = mGetMaxVariableNumber(kind);
  for (INT4 i = n - 1; i >= 0; --i)
    if (ids[i] < limit) mShiftVariables(kind, ids[i] + 1, -1);
  return MTRUE;
}

MBOOL mMoveVariables(INT4 kind, INT4 n, const INT4* ids, INT4 target) {
  if (kind < VT_CONST || kind > VT_MAT || n < 1) return MTRUE;
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return MFALSE;
  const INT4 limit = mGetMaxVariableNumber(kind);
  // Checked before anything is taken out, so that a refused list loses nothing.
  if (!CheckIdList(n, ids, limit)) return MFALSE;
  if (!Check(1 <= target && target <= limit + 1, kStartCheck, __LINE__)) return MFALSE;
  WorkVariable** kept = new (std::nothrow) WorkVariable*[static_cast<size_t>(n)];
  if (!kept) return MFALSE;
  const INT4 below = static_cast<INT4>(std::count_if(ids, ids + n, [target](INT4 id) { return id < target; }));
  for (INT4 i = 0; i < n; ++i) {
    kept[i] = worksheet->mGetVariable(ids[i], kind);
    worksheet->mSetVariableSlot(ids[i], nullptr, kind);
  }
  mDeleteVariables(kind, n, ids);
  const INT4 start = target - below;
  mShiftVariables(kind, start, n);
  for (INT4 i = 0; i < n; ++i) {
    worksheet->mSetVariableSlot(start + i, kept[i], kind);
    RecordChange(kind, start + i);
  }
  delete[] kept;
  return MTRUE;
}

void mFDeleteVariable(const INT4& kind, const INT4& number) {
  if (Worksheet* worksheet = mGetCurrentWorksheet()) worksheet->mDeleteVariable(kind, number);
}
