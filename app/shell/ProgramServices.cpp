// The program's start-up installations (see ProgramServices.h).
#include "shell/ProgramServices.h"

#include <windows.h>

#include "commands/BasicStatLinks.h"
#include "commands/CDLPostProcessTable.h"
#include "commands/CommandTable.h"
#include "commands/ProjectGraphLinks.h"
#include "commands/TablesLinks.h"
#include "dataedit/DataEditorHandlers.h"
#include "dialogs/WindowFrameCalls.h"
#include "graph/elements/GraphDrawingBridge.h"
#include "graph/elements/LineElements.h"
#include "compute/WorksheetWorkAreaStorage.h"
#include "doe/design/DesignRead.h"
#include "doe/dialogs/DesignBlocks.h"
#include "interp/AccessLayerAnswers.h"
#include "interp/CommandTables.h"
#include "interp/InternalCheck.h"
#include "session/SessionSwitches.h"
#include "shell/AccessLayerServices.h"
#include "shell/BrushingHostCalls.h"
#include "shell/ProgramState.h"
#include "shell/ShellWindowServices.h"
#include "stats/quality/QualityStateRecords.h"
#include "shell/StatusBar.h"
#include "shell/WindowUtilities.h"
#include "shell/WorksheetCommandLinks.h"
#include "worksheet/WorkBookWindows.h"

namespace {

// Captions, focus, repainting, raising and the hourglass of the program's windows,
// by the platform.
class Win32WorkBookWindows final : public WorkBookWindows {
 public:
  void setCaption(MHWND window, const char* text) override {
    // A null window is skipped here and in the next three methods, so a caller need not check
    // whether the window exists.
    if (window) SetWindowTextA(static_cast<HWND>(window), text);
  }
  void focus(MHWND window) override {
    if (window) SetFocus(static_cast<HWND>(window));
  }
  void repaint(MHWND window) override {
    // The whole client area is marked, background included; the painting itself happens when the
    // window next gets its paint message.
    if (window) InvalidateRect(static_cast<HWND>(window), nullptr, TRUE);
  }
  void bringToTop(MHWND window) override {
    if (window) BringWindowToTop(static_cast<HWND>(window));
  }
  // Returns the cursor that was showing before. The caller has to keep it and hand it to
  // restoreCursor, since nothing is stored here.
  MHANDLE showWaitCursor() override { return SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32514))); }
  void restoreCursor(MHANDLE previous) override { SetCursor(static_cast<HCURSOR>(previous)); }
  void statusText(const char* text) override { mStatusBarSetText(2, text); }
};

// A static object because mInstallProgramServices hands out its address, which has to stay valid
// for as long as windows are reached through it.
Win32WorkBookWindows g_workBookWindows;

// The frame's answers to its dialog families' windows: the frame window, centring
// over its client area and the program's help file.
class ShellFrameCalls final : public WindowFrameCalls {
 public:
  MHWND frameWindow() override { return mGetFrameWindow(); }
  void centerWindow(MHWND window, INT4 verticalOffset) override {
    mCenterWindow(static_cast<HWND>(window), verticalOffset);
  }
  const char* helpFileName() override { return mGetHelpFileName(); }
  // The caller chooses the command and its data but not the file: the help file's name is looked
  // up again at each call, so a changed name takes effect at once.
  void callHelp(MHWND window, UINT4 command, uintptr_t data) override {
    mCallHelp(window, mGetHelpFileName(), command, data);
  }
};

ShellFrameCalls g_frameCalls;

}  // namespace

// Runs the installers one after another in a fixed order, with no result to check. The windows'
// objects are passed by address, the tables as what their own functions return.
void mInstallProgramServices() {
  // This installer empties the state registry before filling it, so a table of records added to
  // the registry earlier would be lost.
  mInstallProgramState();
  mInstallCommandTable(mCommandTable());
  mInstallCDLPostProcessTable(mCDLPostProcessTable());
  mInstallDataEditorCommands();
  mInstallKernelReports();
  mInstallInterpreterSession();
  mInstallInterpreterServices();
  mSetWorkBookWindows(&g_workBookWindows);
  mSetWindowFrameCalls(&g_frameCalls);
  mInstallWorksheetWorkArea();
  mInstallAccessLayerServices();
  mInstallFileLayerServices();
  mInstallWorksheetAdapters();
  mInstallSessionEditorLink();
  mInstallBasicStatLinks();
  mInstallWorksheetCommandLinks();
  mInstallTablesLinks();
  mInstallProjectGraphLinks();
  mInstallDesignBlocksLink();
  mInstallDesignReadNotices();
  mInstallGraphDrawingBridge();
  mInstallGraphDataElements();
  mInstallBrushingHost();
  mInstallDefaultTestKBlock();
}
