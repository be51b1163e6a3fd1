// The worksheet file's variable records, as far as the file format exists.
#include "files/store/WorkRecords.h"

#include "worksheet/WorkVariable.h"

namespace {
WorkRecordHooks g_hooks;
}  // namespace

WorkRecordHooks& mWorkRecordHooks() { return g_hooks; }

void WorkVarRecord::Bind(WorkVariable* bound) {
  variable = bound;
  if (!bound) return;
  number = bound->ref.number;
  dataType = bound->cmVarData.mGeteDataType();
  elementSize = dataType == 2 ? bound->cmVarData.mGetTextWidth() + 4 : 8;
}

// The record layouts are not built yet: nothing can be written or read.
INT4 WorkVarRecord::Write(IStream* stream, void* context) {
  if (g_hooks.writeVarRecord) return g_hooks.writeVarRecord(*this, stream, context);
  return 0;
}

INT4 WorkVarRecord::Read(IStream* stream, void* context) {
  if (g_hooks.readVarRecord) return g_hooks.readVarRecord(*this, stream, context);
  return 0;
}
