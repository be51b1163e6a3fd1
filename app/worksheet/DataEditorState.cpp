// The data editor's state of a worksheet: its starting values and the blocks it owns
// (see DataEditorState.h).
#define QVX_MODULE "DataEditorState"

#include "worksheet/DataEditorState.h"

#include <cstring>
#include <initializer_list>

#include "qvxbase.h"

namespace {
// The data editor's standard column width in characters, until a Data window's
// set-up gives the worksheet the preference's width: a worksheet without a window
// (the windowless hosts, undo snapshots) still lays its columns out with it.
constexpr INT4 kStandardColumnWidth = 8;
}  // namespace

void mDEInit(DE* state) {
  // Every field starts at 0 (empty texts, null handles, zero rectangles and slots,
  // cleared DDE flags, the Move Columns fields), then the non-zero starting values.
  std::memset(static_cast<void*>(state), 0, sizeof *state);
  state->i4FullColSlots = 1;
  state->i4LeftCol = 1;
  state->i4CellMarginX = 3;
  state->i4CellMarginY = 2;
  state->i4DefaultColWidth = kStandardColumnWidth;
  state->i4LastRow = -1;
  state->i4LastCol = -1;
  state->i4FirstCol = -1;
  state->i4ColSlots = 1;
  state->bNotYetDeactivated = MTRUE;
  state->bOwnClipOwnData = MTRUE;
  state->bOwnClipTextData = MTRUE;
  state->i4ActiveCol = 1;
  state->i4ActiveRow = 1;
  state->slotCols[0].col = -1;
  state->szClipMissing[0] = '*';  // the Data window's working value, for copies made without one
  state->bPrintColLabels = MTRUE;
  state->bPrintColNames = MTRUE;
  state->bPrintRowLabels = MTRUE;
  state->bPrintGridLines = MTRUE;
  state->bIndicatorAutoUpdate = MTRUE;
}

void mDEFree(DE* state) {
  if (state->hIndicatorCommandText) mFree(state->hIndicatorCommandText);
  state->hIndicatorCommandText = nullptr;
  for (INT4 index : {2, 3, 0, 1}) mFreeClipHandle(state, index);
}

MHANDLE* mFreeClipHandle(DE* state, INT4 index) {
  MHANDLE* field = nullptr;
  MBOOL owned = MTRUE;
  switch (index) {
    case 0: field = &state->hUndoData1; break;
    case 1: field = &state->hUndoData2; break;
    case 2: field = &state->hClipOwnData; owned = state->bOwnClipOwnData; break;
    case 3: field = &state->hClipTextData; owned = state->bOwnClipTextData; break;
    default: mAssert("MFALSE", QVX_MODULE, __LINE__, MFALSE, 0); return nullptr;
  }
  if (*field && owned) mFree(*field);
  *field = nullptr;
  return field;
}

DEBase::DEBase() = default;
DEBase::~DEBase() = default;
