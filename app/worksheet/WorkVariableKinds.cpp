// Columns, stored constants and matrices: their construction and their records.
#include "worksheet/WorkVariableKinds.h"

#include "worksheet/WorkRecords.h"

namespace {

// Writes or reads the variable through a temporary record of its kind.
INT4 PassToRecord(WorkVariable* variable, INT4 recordType, bool write, IStream* stream, void* context) {
  // The record lives only for this one call. Bind must come before Write or Read, which work on
  // the bound variable, and their status goes back to the caller unchanged.
  WorkVarRecord record(recordType);
  record.Bind(variable);
  return write ? record.Write(stream, context) : record.Read(stream, context);
}

}  // namespace

// Entries are numbered from 1, so number 0 with a null handle marks a column that has no place in
// a worksheet yet.
WorkColumn::WorkColumn() { mSetVariableIdentity(VT_COL, 0, nullptr); }
WorkColumn::WorkColumn(INT4 number, MHWND worksheetHandle) { mSetVariableIdentity(VT_COL, number, worksheetHandle); }
// Writing and reading must name the same record type, or a saved column could not be read back;
// the constants and matrices below keep the same pairing.
INT4 WorkColumn::mWriteRecord(IStream* stream, void* context) {
  return PassToRecord(this, WORK_RECORD_COLUMN, true, stream, context);
}
INT4 WorkColumn::mReadRecord(IStream* stream, void* context) {
  return PassToRecord(this, WORK_RECORD_COLUMN, false, stream, context);
}

WorkConstant::WorkConstant() { mSetVariableIdentity(VT_CONST, 0, nullptr); }
WorkConstant::WorkConstant(INT4 number, MHWND worksheetHandle) {
  mSetVariableIdentity(VT_CONST, number, worksheetHandle);
}
INT4 WorkConstant::mWriteRecord(IStream* stream, void* context) {
  return PassToRecord(this, WORK_RECORD_CONSTANT, true, stream, context);
}
INT4 WorkConstant::mReadRecord(IStream* stream, void* context) {
  return PassToRecord(this, WORK_RECORD_CONSTANT, false, stream, context);
}

WorkMatrix::WorkMatrix() { mSetVariableIdentity(VT_MAT, 0, nullptr); }
WorkMatrix::WorkMatrix(INT4 number, MHWND worksheetHandle) { mSetVariableIdentity(VT_MAT, number, worksheetHandle); }
INT4 WorkMatrix::mWriteRecord(IStream* stream, void* context) {
  return PassToRecord(this, WORK_RECORD_MATRIX, true, stream, context);
}
INT4 WorkMatrix::mReadRecord(IStream* stream, void* context) {
  return PassToRecord(this, WORK_RECORD_MATRIX, false, stream, context);
}

// The caller owns the new object and must set ref.inWorksheet itself, as mGetVariable does.
WorkVariable* mNewWorkVariable(INT4 kind, INT4 number, MHWND worksheetHandle) {
  switch (kind) {
    case VT_CONST: return new WorkConstant(number, worksheetHandle);
    case VT_COL: return new WorkColumn(number, worksheetHandle);
    case VT_MAT: return new WorkMatrix(number, worksheetHandle);
    // mGetVariable uses the result at once, so a kind that mIsValidVariableNumber accepts needs a
    // case here.
    default: return nullptr;
  }
}
