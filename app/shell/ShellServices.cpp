// The shell's constants and state words (see ShellServices.h).
#include "shell/ShellServices.h"

namespace {

// The shell's preference and state words.
struct ShellState {
  MBOOL undoEnabled = MTRUE;
  MBOOL fastBestRCFormat = MFALSE;
  MBOOL inYieldLoop = MFALSE;
};
ShellState g_shell;
ShellServiceHooks g_hooks;

}  // namespace

double mGetConstsXMiss() { return 1.23456E+30; }
double mGetConstsXBig() { return 1.001E+18; }
double mGetConstsXUnset() { return -1.234E+30; }
double mGetConstsXEps() { return 1.0E-12; }
double mGetConstsXLim() { return 86.0; }

MBOOL mIsUndoEnabled() { return g_shell.undoEnabled; }
void mSetUndoEnabled(MBOOL enabled) { g_shell.undoEnabled = enabled ? MTRUE : MFALSE; }
MBOOL mGetFastBestRCFormat() { return g_shell.fastBestRCFormat; }
void mSetFastBestRCFormat(MBOOL fast) { g_shell.fastBestRCFormat = fast ? MTRUE : MFALSE; }
MBOOL mInYieldLoop() { return g_shell.inYieldLoop; }
void mSetInYieldLoop(MBOOL inLoop) { g_shell.inYieldLoop = inLoop ? MTRUE : MFALSE; }
const char* mProgramTitle() { return "Quorvex"; }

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
