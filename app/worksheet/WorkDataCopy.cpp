// Copying a variable's data into its undo twin (saving) or back (Undo): the
// attributes once, the values at most once per snapshot.
#define QVX_MODULE "WorkVariableData"

#include <algorithm>

#include "qvxbase.h"
#include "worksheet/WorkVariableData.h"

// Copies this object's local values into the target's local store, which is
// emptied first. Until the work area exists every store is local, so the source's
// values are read from its own store and the target keeps them in its own.
void WorkVariableData::mCopyLocalValuesTo(WorkVariableData* target) const {
  const MBOOL keepAttributes = target->attributesCopied;
  const INT4 keepMissing = target->missingCount;
  target->mFreeLocalStore();
  target->attributesCopied = keepAttributes;
  target->missingCount = keepMissing;
  target->mSetLocalDataChanged(MTRUE);
  if (eDataType == DATA_NUMERIC) {
    target->mReserveData(DATA_NUMERIC, mGetRowCt(), columnCount);
    if (numbers) target->numbers->assign(numbers->begin(), numbers->end());
  } else if (eDataType == DATA_TEXT) {
    target->mReserveData(DATA_TEXT, mGetRowCt(), columnCount);
    INT4 longest = 0;
    if (texts) {
      target->texts->assign(texts->begin(), texts->end());
      for (const String& text : *texts) longest = std::max(longest, text.Length());
    }
    // The text width follows the longest text, and keeps the width this store
    // recorded for its texts.
    target->textWidth = std::max(longest, textWidth);
    if (target->owner && target->owner->kind == VT_CONST) target->workTextWidth = target->textWidth;
  }
  // The target's shape is this store's, also when elements are fewer than rows x columns.
  target->elementCount = elementCount;
  target->columnCount = columnCount;
  target->eDataType = eDataType;
}

void WorkVariableData::mCopyDataTo(WorkVariableData* target, const VariableRef* targetOwner,
                                   MBOOL attributesOnly) {
  if (!target || target == this) return;
  // Values are always local until the work area exists: the source holds no
  // values when its local store has no type.
  const bool holdsNoValues = eDataType == DATA_NONE;
  if (!target->attributesCopied) {
    target->mClearLegalValues(MFALSE);
    target->mClearValueOrder(MFALSE);
    // An attributes-only copy leaves the target's values alone: when restoring,
    // they are the values the snapshot did not need to keep.
    if (!attributesOnly) target->mClearData();
    target->attributesCopied = MTRUE;
    target->owner = targetOwner;
    target->present = present;
    target->missingCount = missingCount;
    mCopyValueListsTo(target);
    if (!attributesOnly && holdsNoValues) target->valuesCopied = MTRUE;
  }
  if (!attributesOnly && !target->valuesCopied) {
    target->valuesCopied = MTRUE;
    mCopyLocalValuesTo(target);
  }
}
