// The upper layers' answers to the access layer (see AccessLayerServices.h).
#include "shell/AccessLayerServices.h"

#include <windows.h>

#include <vector>

#include "compute/DataWindowNotices.h"
#include "compute/ProgramWindows.h"
#include "compute/SessionInteraction.h"
#include "compute/WindowSideState.h"
#include "dataedit/DataEditorServices.h"
#include "dataedit/DataWindowServices.h"
#include "graph/engine/GraphEngineServices.h"
#include "graph/engine/layout/GraphFileCommands.h"
#include "graph/engine/layout/LayoutPage.h"
#include "datacmd/DataCommands.h"
#include "datacmd/LetCommand.h"
#include "macro/MacroCommands.h"
#include "macro/MacroRun.h"
#include "macro/MacroServices.h"
#include "session/SessionWindowServices.h"
#include "shell/ShellServices.h"
#include "shell/ShellWindowServices.h"

namespace {

// The data editor's answers to the access layer's notices.
class DataEditorNotices : public DataWindowNotices {
 public:
  void columnChanged(INT4 c) override { mNoteColumnChanged(c); }
  MBOOL cellActiveInColumn(INT4 c) override { return mGetIsCellActive() && mGetActiveCol() == c ? MTRUE : MFALSE; }
  MBOOL isCompressed() override { return mGetIsCompressed(); }
  void locateColumn(INT4 c) override {
    INT4 left = 0, right = 0;
    mDEGetColumnPosition(c, left, right);
  }
  void placeCellEditor() override { mDEPlaceCellEditor(); }
  void repaintColumn(INT4 c) override { mDERepaintColumn(c); }
  void redrawColumn(INT4 c) override { mFDERedrawColumn(c); }
  void storeDataExtent() override { mDEStoreDataExtent(mDEGetDataExtent()); }
  void relayoutGrid() override {
    mDERepaintGrid();
    mDEUpdateCompressedMap();
    mDESetScrollRanges();
    mDERestoreCellEditor();
  }
  void redrawDataWindow(MBOOL relayout) override { mDERedrawDataWindow(relayout); }
  void applySettings() override { mDEApplySettings(); }
};
DataEditorNotices g_dataEditorNotices;

bool IsMouseMessage(UINT message) { return message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK; }
bool IsKeyMessage(UINT message) { return message >= WM_KEYDOWN && message <= WM_KEYLAST; }

// Takes the next mouse or keyboard message from the queue (other messages stay);
// false when none is queued.
bool TakeInputMessage(MSG& msg) {
  return PeekMessageA(&msg, nullptr, WM_MOUSEMOVE, WM_MBUTTONDBLCLK, PM_REMOVE) ||
         PeekMessageA(&msg, nullptr, WM_KEYDOWN, WM_KEYLAST, PM_REMOVE);
}

// The Session window's prompt marks, the shell's "Proceed" question, its Info
// window and the pause's wait for the user.
class WindowsForAccessLayer : public ProgramWindows {
 public:
  void preparePrompt() override {
    mSessionClearPending();
    mSessionMarkLine(2);
  }
  INT4 showProceedDialog(const char* command) override { return mShowProceedDialog(command); }
  MBOOL infoIsWorksheetSelected(const char* title) override { return mShellWindowNotices().infoIsWorksheetSelected(title); }
  // The active MDI child captures the mouse while the wait lasts.
  void waitForClickOrKey() override {
    HWND child = nullptr;
    if (HWND client = static_cast<HWND>(mGetMDIClient()))
      child = reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0));
    if (child) SetCapture(child);
    MSG msg;
    while (true) {
      if (!TakeInputMessage(msg)) {
        WaitMessage();
        continue;
      }
      if (!IsMouseMessage(msg.message) && !IsKeyMessage(msg.message)) continue;
      if (msg.message == WM_LBUTTONDOWN) break;
      if (msg.message == WM_KEYDOWN) {
        if (msg.wParam == VK_CANCEL) {
          mSetCancelRequested(MTRUE);
          break;
        }
        if (msg.wParam != VK_SHIFT && msg.wParam != VK_CONTROL) break;
      }
    }
    if (child) ReleaseCapture();
  }
};
WindowsForAccessLayer g_windows;

// The Session window brought forward for the statistical side: when the active
// window belongs to the program's thread, an iconic Session window is restored
// through the MDI client, then brought to the top and activated by the MDI client;
// otherwise (another application is active) only brought to the top of the
// program's windows.
class SessionWindowAttention final : public SessionAttention {
 public:
  void activateMainWindow() override {
    const HWND session = static_cast<HWND>(mGetSessionWindow());
    if (!session) return;
    const HWND client = static_cast<HWND>(mGetMDIClient());
    const HWND active = GetForegroundWindow();
    const bool ours = active && GetWindowThreadProcessId(active, nullptr) == GetCurrentThreadId();
    if (ours) {
      if (client && IsIconic(session)) SendMessageA(client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(session), 0);
      BringWindowToTop(session);
      if (client) SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(session), 0);
    } else {
      SetWindowPos(session, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
};
SessionWindowAttention g_attention;

// A macro condition runs through the LET command, which hands its value back
// without storing it into a column.
class LetForMacroConditions final : public MacroConditionCommand {
 public:
  void evaluate(std::vector<double>& values, WorkArea& WORK) override {
    LetConditionTarget& target = mLetConditionTarget();
    values.clear();
    target.CondColumn = kLetConditionValue;
    target.values = &values;
    LETCMD(WORK);
    target.values = nullptr;
  }
};
LetForMacroConditions g_macroConditions;

}  // namespace

void mInstallAccessLayerServices() {
  mSetDataWindowNotices(&g_dataEditorNotices);
  mSetProgramWindows(&g_windows);
  mSetSessionAttention(&g_attention);
  mInstallMacroVariableQuery();
  mInstallMacroNameResolver();
  mInstallMacroRunner();
  mInstallEngineMacroLayoutEnd();
  mInstallEngineGraphFileNames();
  mSetMacroConditionCommand(&g_macroConditions);
  mInstallEngineScratchColumns();
}
