// The Session switches and the text editor's link to them.
#include "session/SessionSwitches.h"

#include <windows.h>

#include "compute/WindowSideState.h"
#include "interp/InterpreterAccess.h"
#include "interp/SessionServices.h"
#include "session/SessionErrorBox.h"
#include "session/SessionOverflow.h"
#include "session/SessionPrint.h"
#include "session/SessionShell.h"
#include "session/SessionWindow.h"
#include "session/editor/TerEditor.h"
#include "session/editor/TerInterface.h"
#include "session/editor/TerServices.h"

namespace {

// Keeps the Session window's switches in one record and lets the text editor reach them through a
// link object. The switch functions share one rule: 0 and 1 set, 3 toggles, and another n leaves
// the value alone, which is why the link passes 2 to read a state without changing it.
// mInstallSessionEditorLink hands the link to the editor.
INT4 Switch(INT4& value, INT4 n) {
  if (n == 0 || n == 1) value = n;
  else if (n == 3) value = value ? 0 : 1;
  return value;
}

class SessionEditorLink final : public EditorSessionLink {
 public:
  INT4 commandsEnabled() override { return mSessionCommandsEnabled(2); }
  INT4 outputReadOnly() override { return mSessionOutputReadOnly(2); }
  INT4 enterExecutes() override { return mSessionEnterExecutes(2); }
  void setInputReady() override { mSessionInputReady(1); }
  INT4 saveOverflow(INT4 all) override { return TerSaveOverflow(all); }
  // Only op 1 stores the value; whatever the op, the result is the options in force after the
  // call.
  INT4 overflowOptions(INT4 op, INT4 value) override {
    if (op == 1) mSessionSetOverflowOptions(value);
    return mSessionOverflowOptions();
  }
  void contextMenu(HWND window, int x, int y) override { mSessionContextMenu(window, x, y); }
  void toolbarCustomize(HWND window) override { mSessionShellCalls().toolbarCustomize(window); }
  PRINTDLGA& printRecord() override { return mSharedPrintDlg(); }
  INT4 printSetupDialog(HWND window, PRINTDLGA& record) override { return mPrintSetupDialog(window, record); }
  // The cancel box belongs to the frame.
  void startAbort(HWND window, HDC printer, const char* text) override {
    mStartAbort(window ? GetAncestor(window, GA_ROOT) : nullptr, printer, text);
  }
  void endAbort() override { mEndAbort(); }
  INT4 shouldPrintingContinue() override { return mPumpPrintingMessages(); }
};
// Static storage keeps the pointer given to the editor valid while the program runs.
SessionEditorLink g_link;

}  // namespace

// Built at the first call, so the record is ready however early a caller asks for it.
SessionWindowSwitches& mSessionWindowSwitches() {
  static SessionWindowSwitches switches;
  return switches;
}

INT4 mSessionInputReady(INT4 n) {
  if (n == 0 || n == 1) mSessionWindowSwitches().inputReady = n;
  return mSessionWindowSwitches().inputReady;
}

INT4 mSessionOutputReadOnly(INT4 n) { return Switch(mSessionWindowSwitches().outputReadOnly, n); }
INT4 mSessionEnterExecutes(INT4 n) { return Switch(mSessionWindowSwitches().enterExecutes, n); }

INT4 mCommandEditorEnterSubmits(INT4 n) { return Switch(mSessionWindowSwitches().commandEditorEnterSubmits, n); }

void mSessionSetCommandLanguage(INT4 on) {
  const HWND window = static_cast<HWND>(mGetSessionWindow());
  if (mSessionSelectEditor()) mTerMoveToEnd();
  // Off: the capture of generated commands' output ends. On: the line being typed
  // is handled as if Enter was pressed.
  if (!on) mSessionEndCapture();
  else if (window) SendMessageA(window, WM_CHAR, 13, 1);
  // SendMessageA returns only when the window has handled the Enter, so the line being typed is
  // dealt with before the language goes on.
  mSessionCommandsEnabled(on ? 1 : 0);  // recomputes the prompt line, or takes its mark while off
  // Follows the switch, because the prompt line depends on the new state.
  if (mSessionSelectEditor()) TerMarkLine(2);
  if (window) SendMessageA(window, WM_CHAR, 13, 1);
}

void mInstallSessionEditorLink() { mSetEditorSessionLink(&g_link); }
