// Moving the current worksheet's values between their own stores and the work area
// (see WorksheetData.h).
#include "worksheet/WorksheetData.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "worksheet/CurrentVariables.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/WorkAreaWords.h"
#include "worksheet/WorksheetWorkArea.h"
#include "worksheet/WorksheetLinks.h"
#include "worksheet/WorksheetPreferences.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkDataArea.h"
#include "worksheet/WorkVariable.h"

namespace {

// The worksheet whose values stayed in the work area because a move was asked
// for while the yield loop ran; null when none.
Worksheet* g_deferred = nullptr;
INT4 g_moveNesting = 0;
// The worksheet whose values the work area holds (its handle and object, only
// compared, never followed): the last one loaded.
Worksheet* g_loaded = nullptr;
MHWND g_loadedHandle = nullptr;
// Open brackets of deferred loads, and whether the outermost one defers (see
// DeferredWorksheetLoads in WorksheetData.h).
INT4 g_deferDepth = 0;
bool g_deferring = false;

// The three kinds in the order they are loaded, with their flag arrays.
struct KindFlags {
  INT4 kind;
  MBOOL* flags;
  INT4 count;
};

std::array<KindFlags, 3> FlagsOf(Worksheet& worksheet) {
  return {KindFlags{VT_COL, worksheet.columnChanged, MAX_WS_COLUMNS},
          KindFlags{VT_CONST, worksheet.constantChanged, MAX_WS_CONSTANTS},
          KindFlags{VT_MAT, worksheet.matrixChanged, MAX_WS_MATRICES}};
}

bool AnyFlagSet(const Worksheet& worksheet) {
  auto any = [](const MBOOL* first, const MBOOL* last) { return std::find(first, last, MTRUE) != last; };
  return any(std::begin(worksheet.columnChanged), std::end(worksheet.columnChanged)) ||
         any(std::begin(worksheet.constantChanged), std::end(worksheet.constantChanged)) ||
         any(std::begin(worksheet.matrixChanged), std::end(worksheet.matrixChanged));
}

// Before a load drops the work area's variable storage, the worksheet whose values
// it holds gives back what it has not written back yet (its switch may have been
// made while the yield loop ran, when nothing could move).
void WriteBackLoadedWorksheet(const Worksheet* loading) {
  if (!g_loaded || g_loaded == loading || !g_loadedHandle) return;
  if (mGetWorkBook()->mGetWorksheetHandleOf(g_loaded) != g_loadedHandle) return;  // closed since
  g_loaded->mWriteBackWorksheetData();
}

void ClearChangeFlags(Worksheet& worksheet) {
  std::fill(std::begin(worksheet.columnChanged), std::end(worksheet.columnChanged), MFALSE);
  std::fill(std::begin(worksheet.matrixChanged), std::end(worksheet.matrixChanged), MFALSE);
  std::fill(std::begin(worksheet.constantChanged), std::end(worksheet.constantChanged), MFALSE);
}

// Without work-area memory every value is in its own store: a load or write-back
// has nothing to move (and nothing is due outside the yield loop). Result 1.
MBOOL NoWorkArea(Worksheet& worksheet) {
  if (!mInYieldLoop()) {
    worksheet.needsLoad = MFALSE;
    ClearChangeFlags(worksheet);
    worksheet.workAreaChanged = MFALSE;
  }
  return MTRUE;
}

}  // namespace

// ------------------------------------------------------------------------------
// Where a variable's values are.

// Besides the rules of the worksheet model, a column or matrix whose values could
// not be loaded (it has no work-area storage while its worksheet still waits for a
// load of its changed local values) is read from its local store, which holds them;
// and while the shell has provided no work-area memory (before start-up has set it
// up) every value stays in its own store.
MBOOL WorkVariableData::mIsDataLocal() const {
  if (!mWorkArea().base || g_deferring) return MTRUE;
  if (mCIsTempCurrentWorksheet()) return MTRUE;
  Worksheet* current = mGetCurrentWorksheet();
  if (!current) return MTRUE;
  if (owner && owner->handle != current->handle) return MTRUE;
  if (mInYieldLoop() && mGetPendingWorksheet() == current) return MTRUE;
  if (!owner || owner->kind == VT_CONST || !owner->inWorksheet) return MTRUE;
  if (current->needsLoad && dataChanged && workIndex == 0 && workLength == 0) return MTRUE;
  return MFALSE;
}

// ------------------------------------------------------------------------------
// Moves.

MBOOL Worksheet::mCanMoveWorksheetData() {
  ++g_moveNesting;
  MBOOL result;
  if (!mInYieldLoop()) {
    if (g_deferred && g_moveNesting == 1 && g_deferred != this) {
      Worksheet* deferred = g_deferred;
      deferred->mWriteBackWorksheetData();
    }
    g_deferred = nullptr;
    result = MTRUE;
  } else {
    if (!g_deferred) g_deferred = mGetPrevCurrentWorksheet() ? mGetPrevCurrentWorksheet() : mGetCurrentWorksheet();
    result = MFALSE;
  }
  --g_moveNesting;
  return result;
}

// A load into a work area that holds another worksheet's values (or when forced)
// starts from a work area without variable storage and puts every variable that
// has values; a load into the worksheet the work area already holds puts only the
// variables whose local values changed, leaving the others' storage in place.
// Either way no variable is left pointing at words that compaction dropped: one
// whose values could not be put keeps them in its local store (changed, so that a
// later load tries again), and its change flag is cleared so that nothing stale is
// written back.
MBOOL Worksheet::mLoadWorksheetData(MBOOL force) {
  if (!mWorkArea().base) return NoWorkArea(*this);
  if (g_deferring) return MTRUE;  // the values stay in their own stores until the bracket closes
  holdUpdates = MTRUE;
  MBOOL result = MTRUE;
  const bool full = force || g_loaded != this || g_loadedHandle != handle;
  if ((needsLoad || full) && mCanMoveWorksheetData()) {
    const MBOOL keepChangeMark = changeMark;
    const MBOOL keepPristine = pristine;
    workdata::QuietErrors quiet;
    if (full) {
      WriteBackLoadedWorksheet(this);
      mWorksheetWorkArea().compact(1);
    }
    for (VariableRange& range : numberRanges) {
      range.workLowest = range.lowest;
      range.workHighest = range.highest;
    }
    // Every variable's storage was dropped: no change made in the work area survives.
    if (full) ClearChangeFlags(*this);
    bool failed = false;
    bool any = false;
    for (const KindFlags& kind : FlagsOf(*this)) {
      VariableTable& table = *mGetVariableTable(kind.kind);
      for (size_t i = 0; i < table.size(); ++i) {
        WorkVariable* variable = table[i];
        if (!variable) continue;
        any = true;
        WorkVariableData& data = variable->cmVarData;
        const bool changedLocally = data.dataChanged != MFALSE;
        if (full && kind.kind != VT_CONST) workdata::ForgetStorage(data);
        if (failed) {
          // Not loaded: the values stay in the local store, due for a later load.
          if (full && kind.kind != VT_CONST && data.elementCount > 0) data.mSetLocalDataChanged(MTRUE);
          continue;
        }
        // Taking storage is not a change the user made to the variable.
        const MBOOL keepModified = variable->modified;
        if (!data.mPutDataIntoWorkArea(kind.kind, full ? MTRUE : MFALSE)) {
          failed = true;
          if (full && kind.kind != VT_CONST && data.elementCount > 0) data.mSetLocalDataChanged(MTRUE);
        } else if ((full || changedLocally) && i < static_cast<size_t>(kind.count)) {
          kind.flags[i] = MFALSE;  // its values now come from its local store
        }
        variable->modified = keepModified;
      }
    }
    workAreaChanged = AnyFlagSet(*this) ? MTRUE : MFALSE;
    if (failed) result = MFALSE;
    if (any) {
      if (!failed && longestLength != -1) workLongestLength = longestLength;
      mRecountVariableRanges();
      mWorksheetWorkArea().compact(0);
    }
    g_loaded = this;
    g_loadedHandle = handle;
    changeMark = keepChangeMark;
    pristine = keepPristine;
    if (!failed && mCanMoveWorksheetData()) needsLoad = MFALSE;
  }
  holdUpdates = MFALSE;
  return result;
}

namespace {

// The write-back of a worksheet's changed variables from the work area into their
// own stores. With keepAreaNumbers, a numeric column whose values the work area
// holds keeps them there, still changed, with the missing count a write-back gives
// it: SAVE writes them straight from the work area, and the copy into the column's
// own store waits for the worksheet to be left.
MBOOL WriteBack(Worksheet& worksheet, bool keepAreaNumbers) {
  if (!mWorkArea().base) return NoWorkArea(worksheet);
  if (g_deferring) return MTRUE;  // the work area holds no worksheet's values
  if (!worksheet.workAreaChanged || !worksheet.mCanMoveWorksheetData()) return MTRUE;
  workdata::QuietErrors quiet;
  worksheet.writtenBack = MTRUE;
  worksheet.longestLength = worksheet.workLongestLength;
  for (VariableRange& range : worksheet.numberRanges) {
    range.lowest = range.workLowest;
    range.highest = range.workHighest;
  }
  bool complete = true;
  for (const KindFlags& kind : FlagsOf(worksheet)) {
    for (INT4 number = 1; number <= kind.count; ++number) {
      MBOOL& flag = kind.flags[number - 1];
      if (!flag) continue;
      if (mIsMacroLocalVar(kind.kind, number)) {
        flag = MFALSE;
        continue;
      }
      WorkVariable* variable = worksheet.mFindVariable(number, kind.kind);
      if (kind.kind == VT_CONST) {
        if (variable) variable->cmVarData.mTakeDataFromWorkArea(kind.kind, number);
        flag = MFALSE;
      } else if (variable && variable->updateMark) {
        if (keepAreaNumbers && kind.kind == VT_COL && variable->cmVarData.mKeepNumbersInWorkArea()) {
          complete = false;
          continue;
        }
        variable->cmVarData.mTakeDataFromWorkArea(kind.kind, number);
        flag = MFALSE;
      } else if (variable) {
        complete = false;
      }
    }
  }
  if (complete && worksheet.mCanMoveWorksheetData()) worksheet.workAreaChanged = MFALSE;
  return MTRUE;
}

}  // namespace

MBOOL Worksheet::mWriteBackWorksheetData() { return WriteBack(*this, false); }

MBOOL Worksheet::mWriteBackBeforeSave() { return WriteBack(*this, true); }

MBOOL Worksheet::mSyncWorksheetData() {
  MBOOL result = MTRUE;
  if (mCanMoveWorksheetData()) {
    result = mLoadWorksheetData(MFALSE);
    if (result) result = mWriteBackWorksheetData();
  }
  mRecountVariableRanges();
  return result;
}

void mFollowLoadedWorksheetHandle(MHWND from, MHWND to) {
  if (g_loadedHandle && g_loadedHandle == from) g_loadedHandle = to;
}

MBOOL mCPutPendingValues(WorkVariable* variable) {
  Worksheet* current = mGetCurrentWorksheet();
  if (!variable || !current || !mWorkArea().base || g_deferring || mCIsTempCurrentWorksheet()) return MTRUE;
  if (g_loaded != current || g_loadedHandle != current->handle) return MTRUE;
  const VariableRef& ref = variable->ref;
  if (ref.handle != current->handle || !ref.inWorksheet || (ref.kind != VT_COL && ref.kind != VT_MAT)) return MTRUE;
  WorkVariableData& data = variable->cmVarData;
  if (!data.dataChanged || !data.mIsDataLocal() || !current->mCanMoveWorksheetData()) return MTRUE;
  return data.mPutDataIntoWorkArea(ref.kind, MFALSE);
}

// ------------------------------------------------------------------------------
// Deferred loads.

DeferredWorksheetLoads::DeferredWorksheetLoads() {
  if (g_deferDepth++ > 0 || !mWorkArea().base || mInYieldLoop() || mCIsTempCurrentWorksheet()) return;
  if (g_loaded && g_loadedHandle && mGetWorkBook()->mGetWorksheetHandleOf(g_loaded) == g_loadedHandle) {
    g_loaded->mWriteBackWorksheetData();
    // A column a command is still writing could not be given back: its values are
    // only in the work area, so the loads go on as usual.
    if (g_loaded->workAreaChanged) return;
  }
  g_loaded = nullptr;
  g_loadedHandle = nullptr;
  g_deferring = true;
}

DeferredWorksheetLoads::~DeferredWorksheetLoads() {
  if (--g_deferDepth > 0 || !g_deferring) return;
  g_deferring = false;
  Worksheet* current = mGetCurrentWorksheet();
  if (!current) return;
  current->editorState.reload = MTRUE;
  current->mLoadWorksheetData(MTRUE);
  current->editorState.reload = MFALSE;
}

MBOOL mCAreWorksheetLoadsDeferred() { return g_deferring ? MTRUE : MFALSE; }

// ------------------------------------------------------------------------------
// Notices and lengths the value setters use.

void Worksheet::mNoteObjectColumnChanged(INT4 number) {
  if (!editorState.reload) {
    if (Worksheet* current = mGetCurrentWorksheet()) current->editorState.pendingChange = MFALSE;
  }
  if (WorkVariable* column = mFindVariable(number, VT_COL)) column->mSetVariableModifiedFlag(MTRUE);
  if (!holdUpdates) mWorksheetLinks().noteWsColumnChange(number, this);
}

MBOOL Worksheet::mAnyConstantChanged() const {
  return std::find(std::begin(constantChanged), std::end(constantChanged), MTRUE) != std::end(constantChanged)
             ? MTRUE
             : MFALSE;
}

namespace {

// The largest of n and the row counts of the existing columns and matrices whose
// numbers lie in the ranges given by the member pointers.
INT4 LongestLength(const Worksheet& worksheet, INT4 n, INT4 VariableRange::*low, INT4 VariableRange::*high) {
  INT4 longest = n;
  for (INT4 kind : {VT_COL, VT_MAT}) {
    const VariableRange& range = worksheet.numberRanges[kind - VT_CONST];
    for (INT4 number = range.*low; number <= range.*high; ++number)
      if (const WorkVariable* variable = worksheet.mFindVariable(number, kind))
        longest = std::max(longest, variable->cmVarData.mGetRowCt());
  }
  return longest;
}

}  // namespace

void Worksheet::mRecountLongestObjectLength(INT4 n) {
  longestLength = LongestLength(*this, n, &VariableRange::lowest, &VariableRange::highest);
}

void Worksheet::mRecountLongestWorkAreaLength(INT4 n) {
  workLongestLength = LongestLength(*this, n, &VariableRange::workLowest, &VariableRange::workHighest);
}

INT4 Worksheet::mGetWorksheetRowCount() const {
  INT4 longest = 0;
  for (INT4 kind : {VT_COL, VT_MAT})
    for (const WorkVariable* variable : *mGetVariableTable(kind))
      if (variable) longest = std::max(longest, variable->cmVarData.mGetRowCt());
  return longest;
}

INT4 Worksheet::mGetWorksheetLongestLength() const {
  const Worksheet* current = mGetCurrentWorksheet();
  if (mCIsTempCurrentWorksheet() || current != this || g_deferring) return longestLength;
  if (mInYieldLoop() && mGetPendingWorksheet() == this) return longestLength;
  return workLongestLength;
}

// ------------------------------------------------------------------------------
// Change flags of the current worksheet.

void mCNoteVariableChanged(INT4 kind, INT4 number) {
  if (kind == VT_COL) mForgetColumnTextWidth(number);
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return;
  if (mIsValidVariableNumber(kind, number)) {
    MBOOL* flags = kind == VT_CONST ? worksheet->constantChanged
                   : kind == VT_COL ? worksheet->columnChanged
                                    : worksheet->matrixChanged;
    flags[number - 1] = MTRUE;
  }
  worksheet->workAreaChanged = MTRUE;
}

void mFNoteVariableChanged(const INT4& kind, const INT4& number) { mCNoteVariableChanged(kind, number); }

void mCClearWorkAreaChangeFlags() {
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return;
  ClearChangeFlags(*worksheet);
  worksheet->workAreaChanged = MFALSE;
}
