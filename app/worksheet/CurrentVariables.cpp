// The current worksheet's variables by kind and number, and what the running macro
// makes of them (see CurrentVariables.h).
#include "worksheet/CurrentVariables.h"

#include "worksheet/MacroVariableQuery.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariableKinds.h"
#include "worksheet/Worksheet.h"

// Finds variables of the current worksheet by kind and number, and answers questions about the
// running macro from mMacroVariableQuery, where macroKind 1 means a local macro and 2 a global
// one. mFindRCVariable only reads the worksheet's tables, while mFetchRCVariable hands the request
// to the worksheet. The two defaults are function statics, so all callers share one object of
// each.
WorkVariable* mGetDefaultVariable() {
  static WorkColumn variable;
  return &variable;
}

WorkVariable* mGetDefaultConstant() {
  static WorkConstant constant;
  return &constant;
}

WorkVariable* mFindRCVariable(INT4 kind, INT4 number) {
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet || kind < VT_CONST || kind > VT_MAT || number < 1) return nullptr;
  const VariableTable& table = *worksheet->mGetVariableTable(kind);
  // Numbers start at 1 and table slots at 0: number 5 reads slot 4, and gives null when the table
  // holds only 4 slots.
  return static_cast<size_t>(number) <= table.size() ? table[static_cast<size_t>(number) - 1] : nullptr;
}

WorkVariable* mFetchRCVariable(INT4 kind, INT4 number) {
  Worksheet* worksheet = mGetCurrentWorksheet();
  return worksheet ? worksheet->mGetVariable(number, kind) : nullptr;
}

MBOOL mIsMacroLocalVar(INT4 kind, INT4 number) {
  return mMacroVariableQuery().macroKind() == 1 && mMacroVariableQuery().varFlag(kind, number) ? MTRUE : MFALSE;
}
MBOOL mIsMacroVar(INT4 kind, INT4 number) { return mMacroVariableQuery().varKnown(kind, number) ? MTRUE : MFALSE; }
MBOOL mInLocalMacro() { return mMacroVariableQuery().macroKind() == 1 ? MTRUE : MFALSE; }
MBOOL mInGlobalMacro() { return mMacroVariableQuery().macroKind() == 2 ? MTRUE : MFALSE; }
MBOOL mInExecFile() { return mMacroVariableQuery().commandFileOpen() ? MTRUE : MFALSE; }
