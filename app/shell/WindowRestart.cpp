// The window side of a session restart, the window layout it restores, and the
// clean-up steps at program exit (see WindowRestart.h).
#include "shell/WindowRestart.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "compute/WindowServices.h"
#include "datacmd/RowSubsetServices.h"
#include "dataedit/DataWindowServices.h"
#include "dialogs/DialogResetServices.h"
#include "files/store/DataFileLibrary.h"
#include "files/store/WorkSpace.h"
#include "interp/DirectoryServices.h"
#include "files/ui/FrameTitleServices.h"
#include "graphlib/GraphLibraryServices.h"
#include "links/DdeServices.h"
#include "session/SessionWindowServices.h"
#include "shell/ShellWindowServices.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBook.h"

namespace {

// Placement kinds of the shell.
constexpr INT4 kPlaceSession = 0;
constexpr INT4 kPlaceInfo = 1;
constexpr INT4 kPlaceHistory = 2;
constexpr INT4 kPlaceFrame = 4;

void BringToTop(MHWND window) {
  if (window) mWindowUpdates().bringToTop(window);
}

// The window a z-order key names; null for any other text.
MHWND NamedWindow(const char* name) {
  if (std::strcmp(name, "History") == 0) return mGetHistoryWindow();
  if (std::strcmp(name, "Info") == 0) return mGetInfoWindow();
  if (std::strcmp(name, "TerClass") == 0) return mGetSessionWindow();
  if (std::strcmp(name, "Dedit") == 0) return mCGetCurrentWorksheetHandle();
  return nullptr;
}

void EmptyTextControl(MHWND control) { SetWindowTextA(static_cast<HWND>(control), ""); }

// Steps 3 to 5: the frame, Session and Info windows back to their start.
void RestartShellWindows() {
  if (mGetFrameWindow() && mGetMDIClient()) mFRestorePlacement(mGetFrameWindow(), kPlaceFrame);
  if (MHWND session = mGetSessionWindow()) {
    if (mWindowRestartState().windowsRestarted) mSessionClearText(1);
    mSessionResetLines();
    mSessionStartupLine();
    mFRestorePlacement(session, kPlaceSession);
  }
  if (mGetInfoWindow() && mGetInfoTextControl()) {
    EmptyTextControl(mGetInfoTextControl());
    mFRestorePlacement(mGetInfoWindow(), kPlaceInfo);
  }
}

// Step 6: the History window emptied and placed.
void RestartHistoryWindow() {
  if (mGetHistoryWindow() && mGetHistoryTextControl()) {
    EmptyTextControl(mGetHistoryTextControl());
    mFRestorePlacement(mGetHistoryWindow(), kPlaceHistory);
  }
}

// Step 10: the state of the data commands and the dialog engine.
void ResetCommandState() {
  mResetRowSubsetState();
  mCalcDlgReset();
  mQueryDlgReset();
  mInitEFileOptions();
  mClgDeleteTableTempFiles();
  mClgForgetCachedDialog();
}

}  // namespace

WindowRestartState& mWindowRestartState() {
  static WindowRestartState state;
  return state;
}

void mFRestorePlacement(MHWND window, const INT4& kind) {
  mSetPlacementKind(kind);
  mRestoreWindowPlacement(window);
}

void mFReadGraphPlacement() {
  INT4 x = 0, y = 0, width = 0, height = 0;
  mGetGraphWindowPlacement(x, y, width, height);
  x = mIniGetInt("Graph", "Normal Position X", x);
  y = mIniGetInt("Graph", "Normal Position Y", y);
  width = mIniGetInt("Graph", "Normal Size X", width);
  height = mIniGetInt("Graph", "Normal Size Y", height);
  mSetGraphWindowPlacement(x, y, width, height);
}

void mFRestoreZOrder() {
  mSetUpdateUIRequest(MTRUE);
  bool named = false;
  for (INT4 n = 4; n >= 1; --n) {
    char key[32];
    std::snprintf(key, sizeof key, "WindowZOrder_%d", static_cast<int>(n));
    char name[64] = {0};
    mIniGetString("General", key, "", name, static_cast<INT4>(sizeof name));
    const char* known[] = {"History", "Info", "TerClass", "Dedit"};
    for (const char* k : known) named = named || std::strcmp(name, k) == 0;
    BringToTop(NamedWindow(name));
  }
  if (!named) {
    BringToTop(mGetSessionWindow());
    BringToTop(mCGetCurrentWorksheetHandle());
  }
}

void mFApplyPreferences() {
  MHANDLE preferences = mGetProgramPreferences();
  if (mWindowRestartState().preferencesApplied) {
    mPrefApplyPage(6, preferences, 0);
    mPrefApplyPage(0, preferences, 0);
  }
  mPrefApplyPage(2, preferences, 0);
  mWindowRestartState().preferencesApplied = true;
}

INT4 mFRestartWindows() {
  mDdeRestart();
  const INT4 kind = mGetPlacementKind();
  RestartShellWindows();
  // A restart closes the worksheets; the program's first session start keeps the
  // worksheet it has just opened. They close before the History window is emptied:
  // the new worksheet that replaces the last one notes itself in the History, and
  // a session starts with an empty History.
  if (mWindowRestartState().windowsRestarted) mDECloseDataWindows();
  RestartHistoryWindow();
  mGetWorkBook()->generation += 1;
  mRestartGraphics();
  mFReadGraphPlacement();
  mFRestoreZOrder();
  ResetCommandState();
  mSetPlacementKind(kind);
  mChangeDirectory(mGetStartFolder().c_str());
  mRestoreClipboardFormats();
  mResetWorkSpace();
  mSetFrameTitle();
  mWindowRestartState().windowsRestarted = true;
  return 1;
}

void mUnregisterWindowClasses() {
  const HINSTANCE module = GetModuleHandleA(nullptr);
  for (const char* name :
       {"QvxFrame", "GraphContainer", "Info", "History", "Dedit", "GraphChild", "ProGrf", "QUORVEXLOGO"})
    UnregisterClassA(name, module);
}

void mFreeSettingsBlock() {
  if (MHANDLE block = mGetSettingsBlock()) {
    mFree(block);
    mSetSettingsBlock(nullptr);
  }
}
