// The worksheet's change state (modified, changed) and the variables in use.
#define QVX_MODULE "Worksheet"

#include <algorithm>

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

// The same for the change flags alone (the variables' changed caches and the flags
// beside their formats and values). Looking at and clearing them reaches no value,
// name, format or missing count, so it goes by the tables themselves and takes no
// lookup stamp: a stored constant set in a worksheet of many columns (each set asks
// whether the worksheet is changed) then leaves the columns as the last command's
// passes saw them, and the next command passes over them.
template <typename Visit>
void ForEachChangeFlagHolder(Worksheet& worksheet, INT4 kind, Visit visit) {
  const VariableTable& table =
      kind == VT_COL ? worksheet.columns : kind == VT_CONST ? worksheet.constants : worksheet.matrices;
  const VariableRange& range = worksheet.numberRanges[kind - VT_CONST];
  const INT4 last = std::min<INT4>(range.highest, static_cast<INT4>(table.size()));
  for (INT4 number = std::max<INT4>(range.lowest, 1); number <= last; ++number) {
    WorkVariable* variable = table[static_cast<size_t>(number) - 1];
    if (variable && visit(variable)) return;
  }
}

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
  for (INT4 kind : kScanOrder) {
    if (changed) break;
    ForEachChangeFlagHolder(*this, kind, [this](WorkVariable* v) {
      if (v->mIsVariableChanged()) changed = MTRUE;
      return changed != MFALSE;
    });
  }
  return changed;
}

MBOOL Worksheet::mClearWorksheetChanged() {
  for (INT4 kind : kScanOrder) {
    ForEachChangeFlagHolder(*this, kind, [](WorkVariable* v) {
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
