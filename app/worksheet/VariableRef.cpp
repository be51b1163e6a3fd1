/*
 * Resets a variable's identity record and checks variable numbers against their kind's limit.
 */
#include "worksheet/VariableRef.h"

void mInitVariableRef(VariableRef* ref) {
  ref->handle = nullptr;
  ref->number = 0;
  ref->kind = VT_COL;
  ref->inWorksheet = MFALSE;
}

INT4 mGetMaxVariableNumber(INT4 kind) {
  switch (kind) {
    case VT_CONST: return MAX_WS_CONSTANTS;
    case VT_COL: return MAX_WS_COLUMNS;
    case VT_MAT: return MAX_WS_MATRICES;
    default: return 0;
  }
}

MBOOL mIsValidVariableNumber(INT4 kind, INT4 number) {
  // Other kinds have maximum 0, so every number fails: VT_VALUE with 1 would need 1 <= 0.
  return number >= 1 && number <= mGetMaxVariableNumber(kind) ? MTRUE : MFALSE;
}
