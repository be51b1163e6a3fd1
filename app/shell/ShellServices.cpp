// The shell's constants and state words (see ShellServices.h).
#include "shell/ShellServices.h"

#include "qvxconsts.h"

namespace {

// The shell's preference and state words.
struct ShellState {
  MBOOL undoEnabled = MTRUE;
  MBOOL fastBestRCFormat = MFALSE;
  MBOOL inYieldLoop = MFALSE;
  MHWND yieldLoopWorksheet = nullptr;  // current when the idle loop started
  MBOOL cancelRequested = MFALSE;
};
ShellState g_shell;
ShellServiceHooks g_hooks;

}  // namespace

// The system constants of the statistical side, for the window side.
double mGetConstsXMiss() { return kSystemConstants.MISS; }
double mGetConstsXBig() { return kSystemConstants.BIG; }
double mGetConstsXUnset() { return kSystemConstants.UNSET; }
double mGetConstsXEps() { return kSystemConstants.EPS; }
double mGetConstsXLim() { return kSystemConstants.XLIM; }

MBOOL mIsUndoEnabled() { return g_shell.undoEnabled; }
void mSetUndoEnabled(MBOOL enabled) { g_shell.undoEnabled = enabled ? MTRUE : MFALSE; }
MBOOL mGetFastBestRCFormat() { return g_shell.fastBestRCFormat; }
void mSetFastBestRCFormat(MBOOL fast) { g_shell.fastBestRCFormat = fast ? MTRUE : MFALSE; }
MBOOL mInYieldLoop() { return g_shell.inYieldLoop; }
void mSetInYieldLoop(MBOOL inLoop) { g_shell.inYieldLoop = inLoop ? MTRUE : MFALSE; }
MHWND mGetYieldLoopWorksheet() { return g_shell.yieldLoopWorksheet; }
void mSetYieldLoopWorksheet(MHWND handle) { g_shell.yieldLoopWorksheet = handle; }
const char* mProgramTitle() { return "Quorvex"; }

namespace {
MHANDLE g_cursorStack = nullptr;
}  // namespace

MHANDLE mGetCursorStack() { return g_cursorStack; }
void mSetCursorStack(MHANDLE stack) { g_cursorStack = stack; }
MBOOL mCancelRequested() { return g_shell.cancelRequested; }
void mSetCancelRequested(MBOOL requested) { g_shell.cancelRequested = requested ? MTRUE : MFALSE; }

ShellServiceHooks& mShellServiceHooks() { return g_hooks; }

MHWND mCreateDataWindow() {
  if (g_hooks.createDataWindow) return g_hooks.createDataWindow();
  return nullptr;
}

void mInfoRefreshWorksheetList() {
  if (g_hooks.infoRefreshWorksheetList) g_hooks.infoRefreshWorksheetList();
}

void mInfoSelectWorksheet(const char* title) {
  if (g_hooks.infoSelectWorksheet) g_hooks.infoSelectWorksheet(title);
}

MBOOL mInfoIsWorksheetSelected(const char* text) {
  if (g_hooks.infoIsWorksheetSelected) return g_hooks.infoIsWorksheetSelected(text);
  return MFALSE;
}

void mHistoryAppendCommand(const char* text, INT4 length) {
  if (g_hooks.historyAppendCommand) g_hooks.historyAppendCommand(text, length);
}

void mResetMenuBar(MHWND window) {
  if (g_hooks.resetMenuBar) g_hooks.resetMenuBar(window);
}

void mDoYield() {
  if (g_hooks.doYield) g_hooks.doYield();
}
