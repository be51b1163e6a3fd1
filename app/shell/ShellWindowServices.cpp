// What the statistical side's window services ask of the shell (see
// ShellWindowServices.h).
#include "shell/ShellWindowServices.h"

#include <windows.h>

#include <cstdio>

#include "qvxservice.h"
#include "shell/AboutBox.h"
#include "shell/FloatingPointHandler.h"
#include "shell/GeneralPrefs.h"
#include "interp/SessionServices.h"
#include "shell/PreferenceDriver.h"
#include "shell/ResourceText.h"
#include "shell/ShellServices.h"
#include "shell/WindowLayout.h"
#include "shell/WindowUtilities.h"
#include "resources/PreferenceIds.h"

namespace {

// Holds the replaceable half of these services. A free function such as mCallHelp fetches the
// object through mShellWindowActions() and calls a virtual method on it, so an installed
// replacement takes over without callers changing. The constinit keeps the slot out of run-time
// start-up order, so other static initialisers may use it.
constinit ServiceSlot<ShellWindowActions> g_actions;

}  // namespace

// Built on the first call, so the defaults of ShellWindows are in place however early a getter
// runs. Callers share this one record by reference, with no lock.
ShellWindows& mShellWindows() {
  static ShellWindows state;
  return state;
}

ShellWindowActions& mShellWindowActions() { return g_actions.get(); }
void mSetShellWindowActions(ShellWindowActions* actions) { g_actions.install(actions); }

MHWND mGetFrameWindow() { return mShellWindows().frame; }
// The frame's handle is also kept in mShell().frame. mCreateFrameWindow sets both and the shutdown
// clears both, so a change to one must be made to the other.
void mSetFrameWindow(MHWND window) { mShellWindows().frame = window; }
MHWND mGetInfoTextControl() { return mShellWindows().infoText; }
void mSetInfoTextControl(MHWND window) { mShellWindows().infoText = window; }
MHWND mGetHistoryWindow() { return mShellWindows().history; }
void mSetHistoryWindow(MHWND window) { mShellWindows().history = window; }
MHWND mGetHistoryTextControl() { return mShellWindows().historyText; }
void mSetHistoryTextControl(MHWND window) { mShellWindows().historyText = window; }

INT4 mGetPlacementKind() { return mShellWindows().placementKind; }
void mSetPlacementKind(INT4 kind) { mShellWindows().placementKind = kind; }

// The kind is read at the time of the call, so mSetPlacementKind must come first, or the window is
// placed by the kind left from the previous one.
void mRestoreWindowPlacement(MHWND window) {
  mShellWindowActions().restoreWindowPlacement(window, mShellWindows().placementKind);
}

void ShellWindowActions::restoreWindowPlacement(MHWND window, INT4 kind) {
  mPlaceLayoutWindow(static_cast<HWND>(window), kind);
}

void mSessionStartupLine() { mShellWindowActions().sessionStartupLine(); }

void ShellWindowActions::sessionStartupLine() {
  char line[64];
  // 64 bytes are enough: 16 characters of label, at most 11 for a 32-bit number and 6 for " cells"
  // make 33 and a terminator. So n is the true length; 100000 cells gives 28.
  const INT4 n = std::snprintf(line, sizeof line, "Worksheet size: %ld cells",
                               static_cast<long>(mGetWorksheetSizePreference()));
  mSessionWriteText(FSTRING{line, n}, n, 1);
}

void mRestoreClipboardFormats() { mShellWindowActions().restoreClipboardFormats(); }
// The program's own formats on the clipboard become copies of their own, so that
// they outlive the windows the restart takes down.
void ShellWindowActions::restoreClipboardFormats() { mCarryOverClipboard(); }

MHANDLE mGetProgramPreferences() { return mShellWindows().preferences; }
void mSetProgramPreferences(MHANDLE preferences) { mShellWindows().preferences = preferences; }

// The first argument is the operation number, not a page. The handle passed in has no effect: the
// driver works on the store from mPrefGetStore().
void mPrefApplyPage(INT4 page, MHANDLE, INT4) { mShellWindowActions().prefApplyPage(page); }
void ShellWindowActions::prefApplyPage(INT4 operation) { mPrefDriverProc(operation, mPrefGetStore(), nullptr); }

MBOOL mGetUpdateUIRequest() { return mShellWindows().updateUIRequest; }
void mSetUpdateUIRequest(MBOOL request) { mShellWindows().updateUIRequest = request ? MTRUE : MFALSE; }
MHANDLE mGetSettingsBlock() { return mShellWindows().settingsBlock; }
void mSetSettingsBlock(MHANDLE block) { mShellWindows().settingsBlock = block; }

// The pointer leads into the stored string, so it holds only until the name is next set.
const char* mGetIniFileName() { return mShellWindows().iniFile.c_str(); }
void mSetIniFileName(const char* path) { mShellWindows().iniFile = path ? path : ""; }

INT4 mIniGetInt(const char* section, const char* key, INT4 defaultValue) {
  // The call returns an unsigned value; the cast brings a default of -1 back from 4294967295.
  return static_cast<INT4>(GetPrivateProfileIntA(section, key, defaultValue, mShellWindows().iniFile.c_str()));
}

void mIniGetString(const char* section, const char* key, const char* defaultValue, char* buffer, INT4 size) {
  // A negative size would turn into a huge DWORD below. On this early return the buffer is left as
  // it was, without even the default.
  if (!buffer || size <= 0) return;
  GetPrivateProfileStringA(section, key, defaultValue, buffer, static_cast<DWORD>(size), mShellWindows().iniFile.c_str());
}

void mCallHelp(MHWND window, const char* helpFile, UINT4 command, uintptr_t data) {
  mShellWindowActions().callHelp(window, helpFile, command, data);
}

void ShellWindowActions::callHelp(MHWND window, const char* helpFile, UINT4 command, uintptr_t data) {
  // Quitting help is passed on whether or not the file is there.
  if (command != HELP_QUIT && (!helpFile || GetFileAttributesA(helpFile) == INVALID_FILE_ATTRIBUTES)) {
    mMessageBox("This option is not installed.", mProgramTitle(), MB_OK | MB_ICONINFORMATION);
    return;
  }
  // A null helpFile gets this far only with HELP_QUIT, and is passed on as an empty name.
  if (!WinHelpA(static_cast<HWND>(window), helpFile ? helpFile : "", command, data))
    mMessageBox(mResourceText(IDS_HELP_NO_MEMORY).c_str(), mProgramTitle(), MB_OK);
}

const char* mGetHelpFileName() { return mShellWindows().helpFile.c_str(); }
void mSetHelpFileName(const char* path) { mShellWindows().helpFile = path ? path : ""; }
const char* mGetSessionHelpFileName() { return mShellWindows().sessionHelpFile.c_str(); }
void mSetSessionHelpFileName(const char* path) { mShellWindows().sessionHelpFile = path ? path : ""; }

void mShowFloatingPointError(INT4 code) {
  // Only the first fault since the word was last taken gets a box, and only when
  // the user asked for it; the code is recorded whatever.
  if (mGetFloatTrapOption(code) != 0 && mGetMoreNumericalErrorInfo() != 0 && mGetFloatingPointFault() == 0)
    mFloatingPointErrorBox(code);
  // Must stay after the test above, which reads the same word: recorded first, a fault would
  // suppress its own box.
  mSetFloatingPointFault(code);
}

INT4 mShowProceedDialog(const char* command) { return mShellWindowActions().showProceedDialog(command); }

INT4 ShellWindowActions::showProceedDialog(const char* command) {
  return mShowDiscardChangesBox(static_cast<HWND>(mGetFrameWindow()), command);
}

// The first call fixes the folder, so later changes of the current folder don't show. While the
// stored folder is empty, the next call asks again.
std::string mGetStartFolder() {
  if (mShellWindows().startFolder.empty()) {
    char folder[MAX_PATH + 1] = {0};
    GetCurrentDirectoryA(sizeof folder, folder);
    mShellWindows().startFolder = folder;
  }
  return mShellWindows().startFolder;
}
void mSetStartFolder(const std::string& folder) { mShellWindows().startFolder = folder; }
