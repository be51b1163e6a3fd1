// The editor's modes, the edited notification and the undo state of the active
// book.
#include <windows.h>

#include "EditorBook.h"
#include "GraphDataObject.h"
#include "GraphLibraryState.h"
#include "HostCalls.h"
#include "editor/EditorAttrChange.h"
#include "editor/EditorFigures.h"
#include "editor/EditorLayout.h"
#include "editor/EditorMove.h"
#include "editor/EditorPalettes.h"
#include "editor/EditorSelection.h"
#include "editor/EditorTransform.h"
#include "editor/EditorUndo.h"
#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"

namespace {
EditorState& E() { return mEditorState(); }

constexpr UINT kGraphChanged = WM_USER + 1115;  // 2139: tells the host's frame that graph state changed

void LeaveMode(GEBOOK& book, INT2 next) {
  switch (book.nMode) {
    case 1:
      mEndModalAction();
      mUnselectAll();
      mGEHideToolPalette();
      mGEHideAttributePalette();
      mGEShowGrid(1);
      // An embedded graph tells its server that the picture changed.
      mGraphAdviseNotify(GetParent(static_cast<HWND>(book.hWnd)), 1);
      break;
    case 2:
      mHostEndBrushing(next == 1 ? 1 : 0);
      break;
    case 3:
      mGELeaveLayoutMode();
      break;
    default:
      break;
  }
}

void EnterMode(GEBOOK& book) {
  switch (book.nMode) {
    case 1:
      mGEShowPalettesForMode(1, book.bToolPalette, book.bAttrPalette);
      mGEResetFocus();
      mGEShowGrid(0);
      mDLUpdateDisplay();
      break;
    case 2:
      if (auto* begin = reinterpret_cast<void (*)()>(mFindHostExport("mBeginBrushing"))) begin();
      if (mGraphLibraryState().brushPaletteVisible) {
        if (auto* show = reinterpret_cast<void (*)()>(mFindHostExport("mShowBrushPalette"))) show();
        mGEResetFocus();
      }
      break;
    case 3:
      mGEEnterLayoutMode();
      break;
    default:
      break;
  }
}

}  // namespace

INT4 mGESetMode(INT2 mode) {
  GEBOOK* book = E().pgeb;
  if (!book) return 0;
  if (book->nMode == mode) return 1;
  LeaveMode(*book, mode);
  book->nMode = mode;
  EnterMode(*book);
  mHostStatusBarSetGraphMode(mode);
  return 1;
}

INT4 mGESetEdited(INT4 flag) {
  GEBOOK* book = E().pgeb;
  if (!book) return 0;
  book->bEdited = flag;
  if (flag == 1)
    if (HWND frame = static_cast<HWND>(mGraphLibraryState().host.hWndFrame)) PostMessageA(frame, kGraphChanged, 0, 0);
  return 1;
}

void mSetUndoString(INT2 id) {
  if (!E().pgeb) return;
  E().pgeb->bUndoState = 1;
  E().pgeb->nUndoString = id;
}

void mGEUndo(void) {
  GEBOOK* book = E().pgeb;
  if (!book || book->nUndoString == kUndoStringNone) return;
  // The state flips between Undo and Redo and the record is applied; applying it
  // stores what it replaced, so the next Undo is the Redo.
  book->bUndoState = book->bUndoState ? 0 : 1;
  if (book->nUndoCode >= 100) mGEApplyGeometryUndo(*book);
  else mGEUndoAttributes();
}

void mGEChooseTool(INT2 tool) {
  GEBOOK* book = E().pgeb;
  if (!book) return;
  mGESetMode(1);
  book->nTool = tool;
  mEndModalAction();
  mUnselectAll();
  mGEEnableToolAttributes(tool);
  mGEResetFocus();
}
