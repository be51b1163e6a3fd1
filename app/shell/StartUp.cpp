// The program's start-up, its hand-over to the interpreter's main loop and the
// shutdown in reverse order.
#include <windows.h>
#include <ole2.h>

#include "dialogs/CommandTextSlots.h"
#include "dialogs/DialogRun.h"
#include "dialogs/DialogServices.h"
#include "dialogs/DialogSettings.h"
#include "dialogs/DialogWindows.h"
#include "files/ui/FileMenuServices.h"
#include "files/ui/ProjectWindows.h"
#include "files/ui/WorksheetFileFlows.h"
#include "compute/FloatingPointFaults.h"
#include "compute/WindowSideState.h"
#include "compute/WorkArea.h"
#include "compute/WorkAreaMemory.h"
#include "graph/elements/GraphLibraryInit.h"
#include "graph/elements/HostExports.h"
#include "graph/engine/tools/TrueTypeFonts.h"
#include "interp/FrameRequests.h"
#include "interp/MainLoop.h"
#include "links/DdeBinding.h"
#include "qvxbase.h"
#include "session/SessionWindow.h"
#include "session/SessionShell.h"
#include "shell/AboutBox.h"
#include "shell/BackDoorMenu.h"
#include "shell/DocumentTypes.h"
#include "shell/CommandLineFiles.h"
#include "shell/CommonControls.h"
#include "shell/GeneralPrefs.h"
#include "shell/Help.h"
#include "shell/LocaleSeparators.h"
#include "shell/PreferenceStartup.h"
#include "shell/MemoryReserve.h"
#include "links/dialogs/OdbcWindows.h"
#include "shell/ProgramServices.h"
#include "shell/WindowLayout.h"
#include "shell/ShellFrame.h"
#include "shell/ShellServices.h"
#include "shell/ShellWindowServices.h"
#include "tablecontrol/TableControl.h"
#include "shell/WaitPump.h"
#include "shell/TrueTypeTable.h"
#include "shell/WindowRestart.h"
#include "shell/WindowUtilities.h"
#include "shell/WorksheetFaultFilter.h"
#include "shell/FrameBars.h"
#include "shell/Toolbar.h"
#include "worksheet/WorkBook.h"
#include "qvxlateload.h"

namespace {

// The exit codes of start-up's failures.
constexpr int kExitClassesFailed = -1;
constexpr int kExitFrameFailed = 5076;

void LoadMenus() {
  ShellState& shell = mShell();
  shell.mainMenu = LoadMenuA(shell.instance, "QuorvexMenu");
  const char* editors[] = {"SessionEditor", "DataEditor", "GraphEditor", "HistoryEditor", "InfoEditor"};
  for (int i = 0; i < 5; ++i) shell.editorMenus[i] = LoadMenuA(shell.instance, editors[i]);
}

void DestroyMenuIfMenu(HMENU& menu) {
  if (menu && IsMenu(menu)) DestroyMenu(menu);
  menu = nullptr;
}

// Runs the frame's messages until the frame has closed.
void DrainUntilQuit() {
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// The second half of the shutdown, also reached when the support files or the
// worksheet memory failed.
void ReleaseProgram() {
  for (HMENU& menu : mShell().editorMenus) DestroyMenuIfMenu(menu);
  mCarryOverClipboard();
  mUnregisterWindowClasses();
  if (const MHANDLE stack = mGetCursorStack()) {
    mCursorTerminate(stack);
    mSetCursorStack(nullptr);
  }
  mCDestroyWorkBook();
  mUnloadLibraries();
}

// The memory reserve and the fault handler, from the start of the program to the
// end of its shutdown, whichever way it returns.
class MemoryProtection {
 public:
  MemoryProtection() {
    mInstallWorksheetFaultHandler();
    mReserveEmergencyMemory();
  }
  ~MemoryProtection() {
    mReleaseEmergencyMemory();
    mRemoveWorksheetFaultHandler();
  }
  MemoryProtection(const MemoryProtection&) = delete;
  MemoryProtection& operator=(const MemoryProtection&) = delete;
};

}  // namespace

ShellState& mShell() {
  static ShellState state;
  return state;
}
HINSTANCE mGetAppInstance() { return mShell().instance; }

int mQvxAppMain(HINSTANCE instance, HINSTANCE previous, const CommandLineRequest& request, int show) {
  ShellState& shell = mShell();
  shell.printMode = request.print;
  shell.instance = instance;
  shell.show = show;
  const MemoryProtection memory;
  qvxlate::OleInitialize(nullptr);
  mSetIniFileName(mProgramFolderPath("QVXAPP.INI").c_str());
  mApplyWorkingSetPrefs();
  mTakeEnglishSeparators();
  mInstallProgramServices();
  mInstallDialogWindows(mGetFrameWindow);  // menu dialogs open as windows, owned by the frame
  mInstallDialogHelp();
  mInstallWorksheetSavePrompt();
  mInstallCurrentWorksheetSave();  // the prompt's Yes saves as the File menu's Save does
  mInstallOdbcWindows();  // the database query's data-source and query dialogs
  mStartPreferences(instance);
  mInstallShellPumps();
  mKeepGraphHostExports();
  mSetCursorStack(mCursorInit(instance));
  // The graph window classes come from the graph window library; without them no
  // graph could open, so their failure stops the program like any other class's.
  if (!previous && (mRegisterWindowClasses() != 0 || !mRegisterGraphClasses(instance, 104))) {
    mMessageBox("Error registering window class", nullptr, MB_OK | MB_ICONSTOP);
    return kExitClassesFailed;
  }
  mPreloadLibraries();
  mDdeRegisterFormat();
  SetErrorMode(mGetCriticalErrorOption());
  LoadMenus();
  mInitCommonControls();
  shell.creatingKind = kCreatingFrame;
  if (!mCreateFrameWindow(kProductName)) {
    mMessageBox("Window creation failed!", kProductName, MB_OK | MB_ICONSTOP);
    return kExitFrameFailed;
  }
  mGraphLibraryInit({mGetCursorStack(), shell.client, shell.frame, instance, nullptr});
  if (!shell.printMode) UpdateWindow(shell.frame);
  mRegisterPictureControl(instance);
  if (!shell.printMode) mShowAboutBox(shell.frame, MTRUE);
  if (mReadLocaleSeparators(1) != 0) mCheckLocaleSeparators();
  shell.accelerators = LoadAcceleratorsA(instance, "MDI");

  const int exitCode = mInitSupportFilesAndWorksheet();
  if (exitCode == 0) {
    // The project's windows and its save question, for as long as the frame runs.
    mInstallProjectWindows();
    mInstallFrameProjectSavePrompt();
    mInstallFrameFileMenuDialogs();
    mShowToolbar(mPrefGetCommCtrl("Toolbar") ? MTRUE : MFALSE);
    shell.creatingKind = kCreatingSession;
    mCreateSessionWindow("Session");
    shell.creatingKind = kCreatingHistory;
    mCreateHistoryWindow("History");
    shell.creatingKind = kCreatingInfo;
    mCreateInfoWindow("Info");
    mCreateDataWindowNow();
    {
      const HCURSOR was = SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
      mRegisterDocumentTypes();
      SetCursor(was);
      mInitBackDoorMenu();
      char browser[512] = {0};
      if (!mFindWebBrowser(browser, sizeof browser)) {
        // Without a browser there is no web page to open.
        DeleteMenu(shell.mainMenu, kMenuProductWeb, MF_BYCOMMAND);
        if (shell.frame) DrawMenuBar(shell.frame);
      }
    }
    const UINT request0 = mClassifyCommandLine(request);
    if (request0 == kFramePrintFile) {
      PostMessageA(shell.frame, kFramePrintFile, 0, 0);
    } else if (mQueuedCommandLineFiles() > 0) {
      PostMessageA(shell.frame, kFrameOpenAllFiles, 0, 0);
    }
    // Whatever start-up raised in the floating-point flags is no command's fault.
    mClearFloatingPointFaults();
    MAINLOOP(mWorkArea());
    if (!mWaitSawQuit()) DrainUntilQuit();
    mCSetWorkBookClosing();
    mFreeBackDoorLibrary();
    mReleaseTableControl();
    mSessionTakeDownEditor();
    mSwapEditorMenu(nullptr);  // the bar no longer holds an editor popup of its own
    DestroyMenuIfMenu(shell.editorMenus[0]);
    DestroyMenuIfMenu(shell.editorMenus[1]);
    if (shell.frame) DestroyWindow(shell.frame);
    shell.frame = nullptr;
    mSetProjectWindows(nullptr);
    mSetProjectSaveQuestion(nullptr);
    mSetTrueTypeFonts(nullptr);
    mFreeTrueTypeFontTable();
    mReleaseWorkArea();
    // The dialog settings belong to this run.
    if (!mClgSettingsFile().path.empty()) DeleteFileA(mClgSettingsFile().path.c_str());
    mClgForgetSettingsFile();
  } else if (shell.frame) {
    mSwapEditorMenu(nullptr);
    DestroyWindow(shell.frame);
    shell.frame = nullptr;
  }
  mSetSessionShellCalls(nullptr);
  mSetFrameRequestCalls(nullptr);
  mSetMessagePump(nullptr);
  mSetShellWindowNotices(nullptr);
  shell.client = shell.session = shell.history = shell.info = shell.data = nullptr;
  mSetMDIClient(nullptr);
  mSetFrameWindow(nullptr);
  ReleaseProgram();
  qvxlate::OleFlushClipboard();
  qvxlate::OleUninitialize();
  return exitCode;
}
