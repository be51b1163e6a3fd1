// The data editor's services, as far as the data editor exists.
#include "dataedit/DataEditorServices.h"

#include "links/DdeServices.h"
#include "qvxservice.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"

namespace {
constinit ServiceSlot<DataEditorWindow> g_window;
INT4 g_fileOperations = 0;  // the data editor's own file operations running (nested)
}  // namespace

DEFileOperation::DEFileOperation() { ++g_fileOperations; }
DEFileOperation::~DEFileOperation() { --g_fileOperations; }

DataEditorWindow& mDataEditorWindow() { return g_window.get(); }
void mSetDataEditorWindow(DataEditorWindow* window) { g_window.install(window); }

void mShowCurrentWorksheetStatus() { mDataEditorWindow().showCurrentWorksheetStatus(); }
MBOOL mDEReportsErrorsInBox() { return mDataEditorWindow().reportsErrorsInBox(); }
MBOOL DataEditorWindow::reportsErrorsInBox() { return g_fileOperations > 0 ? MTRUE : MFALSE; }
MHWND mGetCellEditWindow() { return mDataEditorWindow().getCellEditWindow(); }
MHWND DataEditorWindow::getCellEditWindow() { return mReadCurrentDE().hCellEdit; }
MBOOL mDEHasBlockSelection() { return mDataEditorWindow().hasBlockSelection(); }
MBOOL DataEditorWindow::hasBlockSelection() {
  const DE& de = mReadCurrentDE();
  return de.i4AnchorCol != de.i4CornerCol || de.i4AnchorRow != de.i4CornerRow ? MTRUE : MFALSE;
}
void mNoteColumnChanged(INT4 c) { mDataEditorWindow().noteColumnChanged(c); }

void DataEditorWindow::noteColumnChanged(INT4 c) {
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return;
  DE& de = worksheet->editorState;
  de.pendingChange = MFALSE;
  // A change made by a command (the Data window is not active) ends the editor's
  // own undo of its last operation.
  if (!de.bWindowActive) de.i4UndoKind = 0;
  if (WorkVariable* column = worksheet->mFindVariable(c, VT_COL)) column->mSetVariableModifiedFlag(MTRUE);
  if (!worksheet->holdUpdates) mDdeNoteColumnChange(c);
}
