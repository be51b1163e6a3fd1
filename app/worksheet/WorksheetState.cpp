// The worksheet's change state (modified, changed) and the variables in use.
#define QVX_MODULE "Worksheet"

#include "qvxbase.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/Worksheet.h"

namespace {

// Calls visit(variable, number) for every existing variable of the kind from the
// range's lowest to its highest number, until visit returns true.
template <typename Visit>
bool ForEachInRange(const Worksheet& worksheet, INT4 kind, Visit visit) {
  const VariableRange& range = worksheet.numberRanges[kind - VT_CONST];
  for (INT4 number = range.lowest; number <= range.highest; ++number) {
    WorkVariable* variable = worksheet.mFindVariable(number, kind);
    if (variable && visit(variable, number)) return true;
  }
  return false;
}

constexpr INT4 kScanOrder[3] = {VT_COL, VT_CONST, VT_MAT};

}  // namespace

MBOOL Worksheet::mIsWorksheetModified() {
  if (!modified) {
    for (INT4 kind : kScanOrder) {
      if (ForEachInRange(*this, kind, [](WorkVariable* v, INT4) { return v->mIsVariableModified() != 0; })) {
        modified = MTRUE;
        break;
      }
    }
  }
  return modified;
}

MBOOL Worksheet::mClearWorksheetModified() {
  for (INT4 kind : kScanOrder) {
    ForEachInRange(*this, kind, [](WorkVariable* v, INT4) {
      v->mClearModifiedFlags();
      v->mClearVariableModified();
      return false;
    });
  }
  modified = MFALSE;
  changed = MFALSE;
  return MTRUE;
}

MBOOL Worksheet::mSetWorksheetModified(MBOOL flag) {
  modified = flag;
  if (flag) mClearWorksheetChanged();
  return modified;
}

MBOOL Worksheet::mIsWorksheetChanged() {
  if (!changed) {
    for (INT4 kind : kScanOrder) {
      if (ForEachInRange(*this, kind, [](WorkVariable* v, INT4) { return v->mIsVariableChanged() != 0; })) {
        changed = MTRUE;
        break;
      }
    }
  }
  return changed;
}

MBOOL Worksheet::mClearWorksheetChanged() {
  for (INT4 kind : kScanOrder) {
    ForEachInRange(*this, kind, [](WorkVariable* v, INT4) {
      v->mClearVariableModified();
      return false;
    });
  }
  changed = MFALSE;
  return MTRUE;
}

INT4 Worksheet::mCountInUse(INT4 kind) const {
  INT4 count = 0;
  ForEachInRange(*this, kind, [&count](WorkVariable* v, INT4) {
    if (v->mIsVariableInUse()) ++count;
    return false;
  });
  return count;
}

INT4 Worksheet::mGetLastInUse(INT4 kind) const {
  INT4 last = 0;
  ForEachInRange(*this, kind, [&last](WorkVariable* v, INT4 number) {
    if (v->mIsVariableInUse()) last = number;
    return false;
  });
  return last;
}

INT4 Worksheet::mCountColumnsInUse() const { return mCountInUse(VT_COL); }
INT4 Worksheet::mCountConstantsInUse() const { return mCountInUse(VT_CONST); }
INT4 Worksheet::mCountMatricesInUse() const { return mCountInUse(VT_MAT); }
INT4 Worksheet::mGetLastColumnInUse() const { return mGetLastInUse(VT_COL); }
INT4 Worksheet::mGetLastConstantInUse() const { return mGetLastInUse(VT_CONST); }
INT4 Worksheet::mGetLastMatrixInUse() const { return mGetLastInUse(VT_MAT); }

MBOOL Worksheet::mIsWorksheetEmpty() const {
  return mCountColumnsInUse() == 0 && mCountConstantsInUse() == 0 && mCountMatricesInUse() == 0 ? MTRUE
                                                                                               : MFALSE;
}
