// The worksheet's one-level undo snapshot: saving a variable before its first
// change, restoring the snapshot, discarding it.
#define QVX_MODULE "Worksheet"

#include <algorithm>
#include <cstring>

#include "qvxbase.h"
#include "worksheet/WorksheetPreferences.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/Worksheet.h"

// Keeps one worksheet state to go back to. The first save creates a second Worksheet object as the
// snapshot and copies the header fields into it; each save then copies one variable into the same
// number and kind there. Undo copies header fields and variables back and reloads the data, while
// discarding clears the copy marks on the live variables and frees the snapshot. Saving does
// nothing while undo is disabled.
void mSaveVariableRefForUndo(const VariableRef* ref, MBOOL noValues) {
  if (!mIsUndoEnabled() || !ref || !ref->handle || ref->number <= 0) return;
  if (Worksheet* worksheet = mGetWorksheetFromHandle(ref->handle))
    mSaveVariableForUndo(worksheet, ref->number, ref->kind, noValues);
}

void mSaveVariableForUndo(Worksheet* worksheet, INT4 number, INT4 kind, MBOOL noValues) {
  if (!mIsUndoEnabled() || !worksheet) return;
  // The header is copied only when the snapshot is created, so later saves add variables but leave
  // the title, change mark and lengths as they stood at the first save.
  if (!worksheet->undoSnapshot) {
    // The pointer is set before the header copy, which returns at once when undoSnapshot is null.
    worksheet->undoSnapshot = new Worksheet();
    worksheet->undoSnapshot->isUndoSnapshot = MTRUE;
    worksheet->mCopyWorksheetHeaderToSnapshot();
  }
  WorkVariable* source = worksheet->mGetVariable(number, kind);
  WorkVariable* target = worksheet->undoSnapshot->mGetVariable(number, kind);
  if (source && target) mCopyVariable(source, target, noValues);
}

void Worksheet::mCopyWorksheetHeaderToSnapshot() {
  if (!mIsUndoEnabled() || !undoSnapshot) return;
  Worksheet& snapshot = *undoSnapshot;
  snapshot.needsLoad = needsLoad;
  std::copy(std::begin(columnChanged), std::end(columnChanged), snapshot.columnChanged);
  std::copy(std::begin(matrixChanged), std::end(matrixChanged), snapshot.matrixChanged);
  std::copy(std::begin(constantChanged), std::end(constantChanged), snapshot.constantChanged);
  snapshot.workAreaChanged = workAreaChanged;
  snapshot.changeMark = changeMark;
  snapshot.holdUpdates = holdUpdates;
  snapshot.handle = handle;
  snapshot.longestLength = longestLength;
  snapshot.workLongestLength = workLongestLength;
  std::copy(std::begin(numberRanges), std::end(numberRanges), snapshot.numberRanges);
  memcpy(snapshot.fileName, fileName, sizeof fileName);
  memcpy(snapshot.title, title, sizeof title);
}

// A snapshot variable that holds no values (it was saved for an attribute change
// only) gives back its attributes and leaves the variable's values as they are.
MBOOL Worksheet::mUndoWorksheet() {
  if (!undoSnapshot) return MFALSE;
  Worksheet& snapshot = *undoSnapshot;
  changeMark = snapshot.changeMark;
  holdUpdates = snapshot.holdUpdates;
  handle = snapshot.handle;
  longestLength = snapshot.longestLength;
  workLongestLength = snapshot.workLongestLength;
  std::copy(std::begin(snapshot.numberRanges), std::end(snapshot.numberRanges), numberRanges);
  memcpy(fileName, snapshot.fileName, sizeof fileName);
  memcpy(title, snapshot.title, sizeof title);
  // Set regardless of the snapshot's own value, ahead of the mLoadWorksheetData call that ends the
  // undo.
  needsLoad = MTRUE;
  for (INT4 kind : {VT_COL, VT_CONST, VT_MAT}) {
    const VariableTable& table = *snapshot.mGetVariableTable(kind);
    for (size_t i = 0; i < table.size(); ++i) {
      WorkVariable* saved = table[i];
      if (!saved) continue;
      // Tables count from 0 and variable numbers from 1: slot 4 of the column table is column 5.
      WorkVariable* variable = mGetVariable(static_cast<INT4>(i) + 1, kind);
      if (!variable) continue;
      mCopyVariable(saved, variable, saved->cmVarData.valuesCopied ? MFALSE : MTRUE);
      variable->copied = MFALSE;
      variable->cmVarData.valuesCopied = MFALSE;
      variable->cmVarData.attributesCopied = MFALSE;
    }
  }
  mLoadWorksheetData(MFALSE);
  // The snapshot is still allocated here; mDiscardUndoSnapshot is what frees it.
  return MTRUE;
}

// Only variables that exist carry copy flags to clear; none is created for it.
void Worksheet::mDiscardUndoSnapshot() {
  if (!undoSnapshot) return;
  // The marks are cleared before the delete because the snapshot's tables tell which variables
  // were saved.
  for (INT4 kind : {VT_COL, VT_CONST, VT_MAT}) {
    const VariableTable& table = *undoSnapshot->mGetVariableTable(kind);
    for (size_t i = 0; i < table.size(); ++i) {
      if (!table[i]) continue;
      if (WorkVariable* variable = mFindVariable(static_cast<INT4>(i) + 1, kind)) {
        variable->copied = MFALSE;
        variable->cmVarData.valuesCopied = MFALSE;
        variable->cmVarData.attributesCopied = MFALSE;
      }
    }
  }
  delete undoSnapshot;
  // Null again, so the next save builds a new snapshot with a current header.
  undoSnapshot = nullptr;
}

// False while undo is disabled, even if a snapshot exists; mUndoWorksheet itself tests only the
// snapshot.
MBOOL Worksheet::mCanUndoWorksheet() const { return mIsUndoEnabled() && undoSnapshot ? MTRUE : MFALSE; }
