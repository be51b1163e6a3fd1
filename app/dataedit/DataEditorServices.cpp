// The data editor's services, as far as the data editor exists.
#include "dataedit/DataEditorServices.h"

#include "links/DdeServices.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"

namespace {
MBOOL g_busy = MFALSE;
}  // namespace

MBOOL mDEIsBusy() { return g_busy; }

namespace {
INT4 g_colWidthSetting = 8;  // the data editor's standard column width
}  // namespace

INT4 mGetDEColWidthSetting() { return g_colWidthSetting; }
void mSetDEColWidthSetting(INT4 width) { g_colWidthSetting = width; }
void mDESetBusy(MBOOL busy) { g_busy = busy ? MTRUE : MFALSE; }

namespace {
DataEditorServiceHooks g_hooks;
}  // namespace

DataEditorServiceHooks& mDataEditorServiceHooks() { return g_hooks; }

void mShowCurrentWorksheetStatus() {
  if (g_hooks.showCurrentWorksheetStatus) g_hooks.showCurrentWorksheetStatus();
}

MHWND mGetCellEditWindow() {
  if (g_hooks.getCellEditWindow) return g_hooks.getCellEditWindow();
  return nullptr;
}

MBOOL mDEHasBlockSelection() {
  if (g_hooks.hasBlockSelection) return g_hooks.hasBlockSelection();
  return MFALSE;
}

void mNoteColumnChanged(INT4 c) {
  if (g_hooks.noteColumnChanged) {
    g_hooks.noteColumnChanged(c);
    return;
  }
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return;
  worksheet->editorState.pendingChange = MFALSE;
  if (WorkVariable* column = worksheet->mFindVariable(c, VT_COL)) column->mSetVariableModifiedFlag(MTRUE);
  if (!worksheet->holdUpdates) mDdeNoteColumnChange(c);
}
