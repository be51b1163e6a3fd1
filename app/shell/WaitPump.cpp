// The wait for the next command line (see WaitPump.h).
#include "shell/WaitPump.h"
#include "dataedit/DataWindow.h"

#include "qvxfloatflags.h"

#include "compute/FloatingPointFaults.h"
#include "interp/FrameRequests.h"
#include "links/DdeIncoming.h"
#include "session/SessionGenerated.h"
#include "session/SessionSearch.h"
#include "session/SessionShell.h"
#include "session/SessionSwitches.h"
#include "session/SessionWindow.h"
#include "graph/elements/BrushPalette.h"
#include "graphlib/GraphLibraryServices.h"
#include "shell/GeneralPrefs.h"
#include "shell/Help.h"
#include "shell/DdeHostCalls.h"
#include "shell/DrawingRoutines.h"
#include "shell/FloatingPointHandler.h"
#include "shell/HistoryWindow.h"
#include "shell/InfoWindow.h"
#include "shell/Menus.h"
#include "shell/QuasiModal.h"
#include "shell/ShellFrame.h"
#include "shell/ShellServices.h"
#include "shell/ShellWindowServices.h"
#include "shell/YieldPump.h"
#include "shell/StatusBar.h"
#include "shell/Toolbar.h"

namespace {

bool g_floatHandlerInstalled = false;

// Marks the wait as running for its lifetime.
struct WaitingMark {
  WaitingMark() { mWaitPumpState().waiting = true; }
  ~WaitingMark() { mWaitPumpState().waiting = false; }
};

// The Session window's calls on the program's frame.
class ProgramShellCalls final : public SessionShellCalls {
 public:
  void waitForInputLine() override {
    mInfoRefreshAfterCommand();
    mWaitForInputPump();
  }
  void resetMenuBar(HWND window) override { mSwapEditorMenu(window); }
  // The text windows' call hands its four margins in the routine's order: left,
  // right, top and bottom, in tenths of a millimetre.
  void printableArea(HDC printer, INT4 leftMargin, INT4 rightMargin, INT4 topMargin, INT4 bottomMargin, INT4& left,
                     INT4& top, INT4& width, INT4& height) override {
    mGetPrintableArea(printer, leftMargin, rightMargin, topMargin, bottomMargin, left, top, width, height);
  }
  // The printing cancel box is the program's quasi-modal window.
  HWND openCancelBox(HWND owner, const char* title) override {
    return mCreateQuasiModal(owner, title, kProductName, kQuasiModalCancel);
  }
  bool cancelBoxCancelled(HWND box) override { return mIsQuasiModalCancelled(box) != 0; }
  void closeCancelBox(HWND box) override { mDestroyQuasiModal(box); }
  void statusBarShowEditMode(INT4 readOnly) override { mStatusBarShowEditMode(readOnly); }
  void redrawStatusBar() override { mRedrawStatusBar(); }
  void toolbarCustomize(HWND window) override { mToolbarCustomize(window); }
  void updateMenusForWindow(HMENU) override { mUpdateMenusForWindow(mGetMainSubMenu(1), 0); }
  INT4 okToDisplayPopupMenu() override { return mOKToDisplayPopupMenu(); }
  void trackSystemMenuPopup(HWND window, LPARAM lParam) override {
    mTrackSystemMenuPopup(window, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
  }
  bool historySelection(std::string& text) override {
    if (mHistoryGetSelectedText() != 0) return false;
    const HGLOBAL block = mHistorySelectedBlock();
    const char* p = block ? static_cast<const char*>(GlobalLock(block)) : nullptr;
    if (!p) return false;
    text = p;
    GlobalUnlock(block);
    return true;
  }
  void cancelHistorySelection() override { mHistoryClearSelection(); }
  void callHelp(HWND window, UINT command, ULONG_PTR context) override {
    mCallHelp(window, mGetHelpFileName(), command, static_cast<UINT4>(context));
  }
  void setDialogHelp(const char* title) override { SetDialogHelp(title); }
  void clearDialogHelp() override { ClearDialogHelp(); }
  void dialogHelpRequest() override { mDialogHelpRequest(); }
  void activateMainWindow() override {
    if (!mShell().frame) return;
    if (IsIconic(mShell().frame)) ShowWindow(mShell().frame, SW_RESTORE);
    if (mShell().session) SendMessageA(mShell().client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(mShell().session), 0);
  }
};

// The interpreter's requests of the frame.
class ProgramFrameRequests final : public FrameRequestCalls {
 public:
  void startIdleTimer() override {
    mCheckFloatingPointFaults();
    if (armed_ || !mShell().frame) return;
    armed_ = true;
    if (!SetTimer(mShell().frame, kFrameIdleTimer, 500, nullptr))
      PostMessageA(mShell().frame, WM_TIMER, kFrameIdleTimer, 0);
  }
  void postFrameClose() override {
    if (mShell().frame) PostMessageA(mShell().frame, kFrameStopRequest, 0, 0);
  }

 private:
  bool armed_ = false;
};

// The yield of long commands: the program's yield pump.
class ProgramYield final : public MessagePump {
 public:
  void doYield() override { mYieldStep(); }
};

// The shell's windows for the statistical side: new Data windows and the menu bar.
class ProgramWindowNotices final : public ShellWindowNotices {
 public:
  MHWND createDataWindow() override { return mCreateDataWindowNow(); }
  void resetMenuBar(MHWND window) override { mSwapEditorMenu(static_cast<HWND>(window)); }
};

ProgramShellCalls g_shellCalls;
ProgramWindowNotices g_windowNotices;
ProgramFrameRequests g_frameRequests;
ProgramYield g_yieldPump;

}  // namespace

WaitPumpState& mWaitPumpState() {
  static WaitPumpState state;
  return state;
}

bool mPreTranslateFrameMessage(MSG& msg) {
  if (const HWND dialog = mSessionFindReplaceDialog(); dialog && IsDialogMessageA(dialog, &msg)) return true;
  // The Brushing Palette and the graph editor's palettes take their keys and presses first.
  if (mIsBrushPaletteDlgMessage(&msg)) return true;
  using PaletteFilter = INT4 (*)(MSG*);
  if (const auto palettes = mGraphLibraryExportAs<PaletteFilter>("mGEIsPaletteMessage"); palettes && palettes(&msg) != 0)
    return true;
  if (mShell().client && TranslateMDISysAccel(mShell().client, &msg)) return true;
  if (mDEEditModeAccelerator(&msg)) return true;
  if (mShell().accelerators && mShell().frame && TranslateAcceleratorA(mShell().frame, mShell().accelerators, &msg))
    return true;
  return false;
}

INT4 mWaitForInputPump() {
  if (!g_floatHandlerInstalled) {
    g_floatHandlerInstalled = true;
    mInstallFloatHandler();
  }
  mApplyWorkingSetPrefs();
  mSessionReplayKeys();
  if (mWaitPumpState().sawQuit) return 0;
  const WaitingMark waiting;
  for (;;) {
    if (mSessionInputReady(2) || mSessionGeneratedTextPending()) {
      // What the windows' own work raised while the program waited belongs to no
      // command: the command about to run starts with clear flags.
      qvxClearFloatFlags();
      return mSessionInputReady(2);
    }
    if (mShell().printKind != 0 && mShell().frame) {
      mShell().printPosted = mShell().printKind;
      PostMessageA(mShell().frame, 0x859, static_cast<WPARAM>(mShell().printKind), 0);
      mShell().printKind = 0;
    }
    // Held-back DDE work (a queued execute, changes on links) runs while nothing
    // else does; an execute becomes the next command line.
    if (mDdeIdleStep() && (mSessionInputReady(2) || mSessionGeneratedTextPending())) continue;
    MSG msg;
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) {
      mWaitPumpState().sawQuit = true;
      mQueueGeneratedCommand(0, "Stop.\n");
      return 0;
    }
    if (mPreTranslateFrameMessage(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void mProcessModalDlgMsg() {
  MSG msg;
  if (GetMessageA(&msg, nullptr, 0, 0) == -1) return;
  if (const HWND dialog = mSessionFindReplaceDialog(); dialog && IsDialogMessageA(dialog, &msg)) return;
  // The Brushing Palette, the graph editor's palettes and the graph library's
  // TooManyGraphs dialog take their own dialog keys.
  if (mIsBrushPaletteDlgMessage(&msg)) return;
  using NonmodalFilter = INT4 (*)(MSG*);
  if (const auto filter = mGraphLibraryExportAs<NonmodalFilter>("mGEIsPaletteMessage"); filter && filter(&msg) != 0)
    return;
  if (mShell().client && TranslateMDISysAccel(mShell().client, &msg)) return;
  if (mDEEditModeAccelerator(&msg)) return;
  if (mShell().accelerators && mShell().frame && TranslateAcceleratorA(mShell().frame, mShell().accelerators, &msg))
    return;
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}

void mYield() { mDoYield(); }

bool mWaitSawQuit() { return mWaitPumpState().sawQuit; }
bool mWaitingForCommand() { return mWaitPumpState().waiting; }

void mInstallShellPumps() {
  mSetSessionShellCalls(&g_shellCalls);
  mSetFrameRequestCalls(&g_frameRequests);
  mSetMessagePump(&g_yieldPump);
  mSetShellWindowNotices(&g_windowNotices);
  mInstallDdeHost();
}
