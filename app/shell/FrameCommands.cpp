// The frame's menu and accelerator commands. Almost every action reaches the
// statistics as generated command text, which the interpreter runs, echoes and
// journals as if typed.
#include <windows.h>

#include <string>

#include "session/SessionCommandEditor.h"
#include "session/SessionGenerated.h"
#include "session/SessionSwitches.h"
#include "compute/WindowSideState.h"
#include "dialogs/ClgRecord.h"
#include "dialogs/CommandTextSlots.h"
#include "dialogs/DialogRun.h"
#include "doe/dialogs/DesignEntryPoints.h"
#include "doe/dialogs/DesignMenu.h"
#include "files/ui/DescriptionDialogs.h"
#include "files/ui/GeneratedFileCommands.h"
#include "files/ui/ProgramFolder.h"
#include "files/ui/ProjectFlows.h"
#include "files/ui/WorksheetFileFlows.h"
#include "graphlib/GraphLibraryServices.h"
#include "interp/InterpreterAccess.h"
#include "interp/SessionServices.h"
#include "links/LinkCreation.h"
#include "links/dialogs/LinkDialogs.h"
#include "links/odbc/OdbcMenu.h"
#include "shell/AboutBox.h"
#include "shell/BackDoorMenu.h"
#include "shell/DocumentTypes.h"
#include "shell/Help.h"
#include "shell/Menus.h"
#include "datacmd/dialogs/LetCalcDialog.h"
#include "shell/PreferenceStartup.h"
#include "shell/ShellFrame.h"
#include "datacmd/dialogs/SubsetDialogs.h"
#include "shell/ShellWindowServices.h"
#include "shell/WindowUtilities.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBook.h"

namespace {

constexpr UINT kFirstEditorCommand = 2005, kLastEditorCommand = 2085;  // the Data window's Editor menu
constexpr uintptr_t kGettingStartedContext = 0xC00F;  // the help topic of Help > Getting Started

HWND ActiveChild() {
  return mShell().client ? reinterpret_cast<HWND>(SendMessageA(mShell().client, WM_MDIGETACTIVE, 0, 0)) : nullptr;
}

// Window menu commands.
bool WindowCommand(UINT id) {
  const HWND client = mShell().client;
  switch (id) {
    case 5010: SendMessageA(client, WM_MDICASCADE, 0, 0); return true;
    case 5015: SendMessageA(client, WM_MDITILE, MDITILE_HORIZONTAL, 0); return true;
    case 5020: EnumChildWindows(mShell().frame, &mMinimizeChildProc, 0); return true;
    case 5025: EnumChildWindows(mShell().frame, &mRestoreChildProc, 0); return true;
    case 5030: SendMessageA(client, WM_MDIICONARRANGE, 0, 0); return true;
    case 5050: mRunManageGraphs(); return true;
    case 5055: mCloseAllGraphWindows(); return true;
    case 5035:
      if (const HWND active = ActiveChild()) {
        InvalidateRect(active, nullptr, TRUE);
        UpdateWindow(active);
      }
      return true;
    default: return false;
  }
}

// The Window menu lists the first nine MDI children by their identifiers (the tenth
// item, "More Windows...", opens the client's own list).
void RestoreChosenChild(UINT id) {
  constexpr UINT kListedChildren = 9;
  const HWND client = mShell().client;
  if (!client || id - kFirstChildId >= kListedChildren) return;
  for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (static_cast<UINT>(GetDlgCtrlID(child)) != id || GetWindow(child, GW_OWNER)) continue;
    if (IsIconic(child)) SendMessageA(client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(child), 0);
    return;
  }
}

// The File menu's items of worksheets and projects: each ends in the session
// command it generates (or, for a foreign file, in the import itself).
bool FileCommand(HWND frame, UINT id) {
  switch (id) {
    case kFrameNewWorksheetCommand:
      // Ctrl+N has no menu item to be grayed: like File > New it acts only while a
      // command may start, or its "New." would join a line being typed or go to a
      // data prompt.
      if (mIsReadyForCommand()) mEchoNewWorksheet();
      return true;
    case 1068: mEchoNew(); return true;
    case 1069: mOpenProjectDialog(frame); return true;
    case 1070: mSaveCurrentProject(frame, 0); return true;
    case 1071: mSaveProjectAs(frame, 0); return true;
    case 1072: mDescriptionDialog(kHelpProjectDescription); return true;
    case 1073: mDescriptionDialog(kHelpWorksheetDescription); return true;
    case 139: mOpenWorksheetFile(frame, 0, nullptr); return true;
    case 140: mOpenGraphFromMenu(frame); return true;
    case 141: mSaveWorksheetAs(frame, nullptr, 0); return true;
    case 154: {
      // A worksheet with a file name that can still be written is saved there by
      // its Save command; any other asks for a name.
      const std::string name = mGetCurrentWorksheetFileName();
      if (!name.empty() && mCanCreateStorageIn(name.c_str()))
        mQueueSaveWorksheetCommand(name.c_str());
      else
        mSaveWorksheetAs(frame, nullptr, 0);
      return true;
    }
    default: return false;
  }
}

}  // namespace

void mQueueGeneratedCommand(INT4 slot, const char* text) {
  mClgAppendCommandText(slot, text);
  mSessionSetGeneratedTextPending(true);
}

bool mFrameCommand(HWND frame, UINT id) {
  switch (id) {
    case kFrameExitCommand: mQueueGeneratedCommand(0, "Stop.\n"); return true;
    case kFrameRestartCommand: mQueueGeneratedCommand(0, "Restart.\n"); return true;
    case kGraphLayoutCommand:
      // While a layout page is open the Layout item reads End Layout and ends it;
      // otherwise it is the Layout dialog of the definition file, routed below.
      if (GETGOPN() == 0) break;
      mQueueGeneratedCommand(0, "EndLayout.\n");
      return true;
    case 4045: mSessionCommandLineEditor(frame); return true;
    case 153:
      // The command of the last dialog run, from the menu or the definition file.
      if (mShell().lastDialog > 0) PostMessageA(frame, WM_COMMAND, static_cast<WPARAM>(mShell().lastDialog), 0);
      return true;
    case 3005: {
      const INT4 command = static_cast<INT4>(kHelpContents), data = 0;
      mWHelp(&command, &data, mGetHelpFileName());
      return true;
    }
    case 3010: mCallHelp(frame, mGetHelpFileName(), kHelpContext, kGettingStartedContext); return true;
    case 3025: mCallHelp(frame, mGetHelpFileName(), kHelpPartialKey, reinterpret_cast<uintptr_t>("")); return true;
    case 3026: mCallHelp(frame, mGetSessionHelpFileName(), kHelpContents, 0); return true;
    case 3030: mCallHelp(frame, mGetHelpFileName(), kHelpOnHelp, 0); return true;
    case 3035: mShowAboutBox(frame, MFALSE); return true;
    case kMenuProductWeb: mOpenWebPage(kProductWebPage); return true;
    case 6110: mSessionSetCommandLanguage(mSessionCommandsEnabled(2) ? 0 : 1); return true;
    case 11031: mSetCancelRequested(MTRUE); return true;
    case 4050: mPreferencesCommand(frame); return true;
    case 181: mODBCQueryFromMenu(); return true;
    case 4101: mDdeManageLinks(); return true;
    case 4102: mDdeGetExternalData(); return true;
    case 4103: mDdeShowExecuteDialog(); return true;
    case 4107: mPasteLink(); return true;
    case 4109: mDdeShowPokeDialog(); return true;
    case 7501: mRunCalculatorDialog(frame); return true;
    case 7000: mSubsetMenuCommand(frame); return true;
    case kDOECreateFactorial:
    case kDOECreateSurface:
    case kDOECreateMixture:
      // The design's command text, when the dialog queued some, runs as if typed.
      if (mDOECreateDesign(id, frame) == 1) mSessionSetGeneratedTextPending(true);
      return true;
    case kDOEAnalyzeFactorial:
    case kDOEAnalyzeSurface:
    case kDOEAnalyzeMixture:
      if (mDOEAnalyzeDesign(id, frame) == 1) mSessionSetGeneratedTextPending(true);
      return true;
    case kDOEFactorialPlots:
    case kDOESurfacePlots:
    case kDOEOverlaidContour:
      if (mDOEPlots(id, frame) == 1) mSessionSetGeneratedTextPending(true);
      return true;
    case kDOEDisplayDesignCommand: mDOEDisplayDesign(frame); return true;
    case kDOEOptimizeCommand:
      if (mDOEOptimizeResponses(frame) == 1) mSessionSetGeneratedTextPending(true);
      return true;
    case kDOEModifyDesignCommand: mDOEModifyDesign(frame); return true;
    case kDOEDefineFactorial:
    case kDOEDefineSurface:
    case kDOEDefineMixture: mDOEDefineCustomDesign(id, frame); return true;
    case kDOEFitCustomArrayCommand:
      if (mDOEFitCustomArray(frame) == 1) mSessionSetGeneratedTextPending(true);
      return true;
    default: break;
  }
  if (WindowCommand(id) || FileCommand(frame, id)) return true;
  if (id >= 1 && id < static_cast<UINT>(clg::kMaxDialogIds) && mClgHasDialogRecord(static_cast<INT4>(id))) {
    // A dialog of the definition file: its command text, when it queued some, is
    // read by the Session window as if typed. It is the command Edit Last Dialog repeats.
    mShell().lastDialog = static_cast<INT4>(id);
    if (mLoadDialogDefinition(static_cast<INT2>(id))) mSessionSetGeneratedTextPending(true);
    return true;
  }
  if (id >= kBackDoorFirstCommand && id <= kBackDoorLastCommand) {
    mDispatchBackDoorCommand(id);
    return true;
  }
  // Any other command up to 1000, of 2000 to 2999 or of 9000 to 9999 has no action
  // here. Every command left reaches the default frame procedure too, which
  // activates MDI children and carries out system commands.
  const HWND active = ActiveChild();
  if (id >= kFirstEditorCommand && id <= kLastEditorCommand) {
    // The Data window's Editor menu, while the current worksheet's Data window is
    // the active child.
    if (active && mCIsCurrentWorksheet(active)) SendMessageA(active, WM_COMMAND, id, 0);
    return true;
  }
  if (id <= 1000 || (id >= 2000 && id <= 2999) || (id >= 9000 && id <= 9999)) return false;
  if (id >= kFirstChildId && id < 6000) {
    // A child chosen in the Window menu: an icon is restored first; the default
    // frame procedure activates it.
    RestoreChosenChild(id);
    return false;
  }
  if (id >= 6000 && id <= 6999) {
    // The Session window's commands, when it is the active child.
    if (active && active == mShell().session) SendMessageA(active, WM_COMMAND, id, 0);
    return false;
  }
  if (active) SendMessageA(active, WM_COMMAND, id, 0);
  return false;
}
