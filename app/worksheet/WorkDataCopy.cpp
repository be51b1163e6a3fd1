// Copying a variable's data into its undo twin (saving) or back (Undo): the
// attributes once, the values at most once per snapshot.
#define QVX_MODULE "WorkVariableData"

#include <algorithm>
#include <string>
#include <vector>

#include "qvxbase.h"
#include "worksheet/WorkDataArea.h"
#include "worksheet/WorkVariableData.h"
#include "worksheet/WorksheetData.h"

namespace {

INT4 KindOf(const WorkVariableData& data) { return data.owner ? data.owner->kind : VT_COL; }

}  // namespace

// Copies this object's local values into the target's local store, which is
// emptied first.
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

// Copies this object's work-area values into the target's local store, which is
// emptied first.
void WorkVariableData::mCopyAreaValuesTo(WorkVariableData* target) const {
  const MBOOL keepAttributes = target->attributesCopied;
  const INT4 keepMissing = target->missingCount;
  target->mFreeLocalStore();
  target->attributesCopied = keepAttributes;
  target->missingCount = keepMissing;
  target->mSetLocalDataChanged(MTRUE);
  const INT4 rows = workdata::AreaRows(*this);
  if (workTextWidth > 0) {
    target->mReserveData(DATA_TEXT, rows, 1);
    INT4 longest = 0;
    for (INT4 row = 1; row <= rows; ++row) {
      const std::string text = workdata::AreaText(*this, row);
      target->texts->push_back(String(text.c_str()));
      longest = std::max(longest, static_cast<INT4>(text.size()));
    }
    target->textWidth = longest;
    if (target->owner && target->owner->kind == VT_CONST) target->workTextWidth = longest;
  } else if (const double* words = workdata::AreaWords(*this)) {
    const INT4 columns = KindOf(*this) == VT_MAT ? workColumnCount : 1;
    target->mReserveData(DATA_NUMERIC, rows, columns);
    target->numbers->assign(words, words + static_cast<size_t>(rows) * columns);
  }
}

// Places this object's values (from either store) into the target's work-area
// storage. A text store without a text width cannot be placed.
void WorkVariableData::mPlaceValuesInAreaOf(WorkVariableData* target) const {
  const bool local = mIsDataLocal() != MFALSE;
  const bool text = local ? eDataType == DATA_TEXT : workTextWidth > 0;
  if (text) {
    std::vector<String> values;
    INT4 width = 0;
    if (local) {
      if (texts) values = *texts;
      width = textWidth;
    } else {
      for (INT4 row = 1; row <= workdata::AreaRows(*this); ++row)
        values.emplace_back(workdata::AreaText(*this, row).c_str());
      width = workTextWidth;
    }
    if (width < 1) {
      mAssert("MFALSE", QVX_MODULE, __LINE__, MFALSE, 0);
      return;
    }
    workdata::PlaceTexts(*target, static_cast<INT4>(values.size()), width, values.data());
    return;
  }
  if (local) {
    const INT4 columns = std::max(columnCount, 1);
    workdata::PlaceNumbers(*target, elementCount / columns, columns, numbers ? numbers->data() : nullptr);
  } else {
    const INT4 columns = KindOf(*this) == VT_MAT ? workColumnCount : 1;
    workdata::PlaceNumbers(*target, workdata::AreaRows(*this), columns, workdata::AreaWords(*this));
  }
}

// The target keeps the values where its own rules put them (mIsDataLocal): in the
// work area only as a column or matrix of the current worksheet, otherwise in its
// local store.
void WorkVariableData::mCopyDataTo(WorkVariableData* target, const VariableRef* targetOwner,
                                   MBOOL attributesOnly) {
  if (!target || target == this) return;
  const bool sourceLocal = mIsDataLocal() != MFALSE;
  const bool holdsNoValues = sourceLocal ? eDataType == DATA_NONE : mIsDataUnset() != MFALSE;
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
    if (!attributesOnly && holdsNoValues) {
      target->valuesCopied = MTRUE;
      // A source without values leaves the target without values in the work
      // area too.
      if (!target->mIsDataLocal()) workdata::DropStorage(*target);
    }
  }
  if (attributesOnly || target->valuesCopied) return;
  target->valuesCopied = MTRUE;
  if (!target->mIsDataLocal()) {
    mCNoteVariableChanged(KindOf(*target), target->owner ? target->owner->number : 0);
    target->mNoteColumnChangedInObject();
    mPlaceValuesInAreaOf(target);
  } else if (sourceLocal) {
    mCopyLocalValuesTo(target);
  } else {
    mCopyAreaValuesTo(target);
  }
}
