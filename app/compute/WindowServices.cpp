// Window and worksheet services for the statistical side (see WindowServices.h).
#include "compute/WindowServices.h"

#include "compute/VariableAccess.h"
#include "dataedit/DataEditorServices.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkVariable.h"

namespace {
WindowServiceHooks g_hooks;
}  // namespace

WindowServiceHooks& mWindowServiceHooks() { return g_hooks; }

void mFMarkColumnsInUse() {
  if (g_hooks.markColumnsInUse) {
    g_hooks.markColumnsInUse();
    return;
  }
  const INT4 last = mGetLastColID();
  for (INT4 c = mGetFirstColID(); c <= last; ++c) {
    WorkVariable* column = mFindRCVariable(VT_COL, c);
    if (column && !mIsMacroLocalVar(VT_COL, c)) column->mSetVariableUpdateMark(MTRUE);
  }
}

void mFClearColumnMark(const INT4& c) {
  if (!mIsMacroLocalVar(VT_COL, c)) mSetRCMark(VT_COL, c, MFALSE);
}

void mFNoteColumnChanged(const INT4& c) {
  if (!mIsMacroLocalVar(VT_COL, c)) mNoteColumnChanged(c);
}

void mFRequestInfoRepaint() {
  if (g_hooks.requestInfoRepaint) g_hooks.requestInfoRepaint();
}
