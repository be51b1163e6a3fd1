// Legal values and value order of a variable's data: clearing (with the undo rules)
// and copying into the undo twin. Setting and reading them are in
// WorkValueOrders.cpp.
#define QVX_MODULE "WorkVariableData"

#include "qvxbase.h"
#include "worksheet/WorkVariableData.h"

void WorkVariableData::mClearLegalValues(MBOOL saveUndo) {
  if (saveUndo) mSaveForUndo(MFALSE);
  legalNumbers.reset();
  legalTexts.reset();
  mSetDataChanged(MTRUE);
}

void WorkVariableData::mClearValueOrder(MBOOL saveUndo) {
  if (saveUndo) mSaveForUndo(MFALSE);
  if (numberOrder) {
    numberOrder.reset();
    orderKind = 0;
    mSetDataChanged(MTRUE);
  }
  if (textOrder) {
    textOrder.reset();
    orderKind = 0;
    mSetDataChanged(MTRUE);
  }
}

// The target's legal values and value order become copies of this object's. The
// target's own were cleared just before.
void WorkVariableData::mCopyValueListsTo(WorkVariableData* target) const {
  if (legalTexts) target->legalTexts = std::make_unique<LegalTextSet>(*legalTexts);
  if (legalNumbers) target->legalNumbers = std::make_unique<LegalNumberSet>(*legalNumbers);
  if (textOrder) target->textOrder = std::make_unique<TextOrderMap>(*textOrder);
  if (numberOrder) target->numberOrder = std::make_unique<NumberOrderMap>(*numberOrder);
  target->orderKind = orderKind;
}
