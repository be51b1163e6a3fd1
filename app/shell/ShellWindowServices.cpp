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
#include "resources/PreferenceIds.h"

namespace {

struct ShellWindows {
  MHWND frame = nullptr;
  MHWND infoText = nullptr;
  MHWND history = nullptr;
  MHWND historyText = nullptr;
  INT4 placementKind = 0;
  MHANDLE preferences = nullptr;
  MBOOL updateUIRequest = MFALSE;
  MHANDLE settingsBlock = nullptr;
  std::string iniFile = "QUORVEX.INI";
  std::string helpFile = "QUORVEX.HLP";
  std::string sessionHelpFile = "QXS12SC.HLP";
  std::string startFolder;
};
ShellWindows g_windows;
constinit ServiceSlot<ShellWindowActions> g_actions;

}  // namespace

ShellWindowActions& mShellWindowActions() { return g_actions.get(); }
void mSetShellWindowActions(ShellWindowActions* actions) { g_actions.install(actions); }

MHWND mGetFrameWindow() { return g_windows.frame; }
void mSetFrameWindow(MHWND window) { g_windows.frame = window; }
MHWND mGetInfoTextControl() { return g_windows.infoText; }
void mSetInfoTextControl(MHWND window) { g_windows.infoText = window; }
MHWND mGetHistoryWindow() { return g_windows.history; }
void mSetHistoryWindow(MHWND window) { g_windows.history = window; }
MHWND mGetHistoryTextControl() { return g_windows.historyText; }
void mSetHistoryTextControl(MHWND window) { g_windows.historyText = window; }

INT4 mGetPlacementKind() { return g_windows.placementKind; }
void mSetPlacementKind(INT4 kind) { g_windows.placementKind = kind; }

void mRestoreWindowPlacement(MHWND window) {
  mShellWindowActions().restoreWindowPlacement(window, g_windows.placementKind);
}

void ShellWindowActions::restoreWindowPlacement(MHWND window, INT4 kind) {
  mPlaceLayoutWindow(static_cast<HWND>(window), kind);
}

void mSessionStartupLine() { mShellWindowActions().sessionStartupLine(); }

void ShellWindowActions::sessionStartupLine() {
  char line[64];
  const INT4 n = std::snprintf(line, sizeof line, "Worksheet size: %ld cells",
                               static_cast<long>(mGetWorksheetSizePreference()));
  mSessionWriteText(FSTRING{line, n}, n, 1);
}

void mRestoreClipboardFormats() { mShellWindowActions().restoreClipboardFormats(); }

MHANDLE mGetProgramPreferences() { return g_windows.preferences; }
void mSetProgramPreferences(MHANDLE preferences) { g_windows.preferences = preferences; }

void mPrefApplyPage(INT4 page, MHANDLE, INT4) { mShellWindowActions().prefApplyPage(page); }
void ShellWindowActions::prefApplyPage(INT4 operation) { mPrefDriverProc(operation, mPrefGetStore(), nullptr); }

MBOOL mGetUpdateUIRequest() { return g_windows.updateUIRequest; }
void mSetUpdateUIRequest(MBOOL request) { g_windows.updateUIRequest = request ? MTRUE : MFALSE; }
MHANDLE mGetSettingsBlock() { return g_windows.settingsBlock; }
void mSetSettingsBlock(MHANDLE block) { g_windows.settingsBlock = block; }

const char* mGetIniFileName() { return g_windows.iniFile.c_str(); }
void mSetIniFileName(const char* path) { g_windows.iniFile = path ? path : ""; }

INT4 mIniGetInt(const char* section, const char* key, INT4 defaultValue) {
  return static_cast<INT4>(GetPrivateProfileIntA(section, key, defaultValue, g_windows.iniFile.c_str()));
}

void mIniGetString(const char* section, const char* key, const char* defaultValue, char* buffer, INT4 size) {
  if (!buffer || size <= 0) return;
  GetPrivateProfileStringA(section, key, defaultValue, buffer, static_cast<DWORD>(size), g_windows.iniFile.c_str());
}

void mCallHelp(MHWND window, const char* helpFile, UINT4 command, UINT4 data) {
  mShellWindowActions().callHelp(window, helpFile, command, data);
}

void ShellWindowActions::callHelp(MHWND window, const char* helpFile, UINT4 command, UINT4 data) {
  // Quitting help is passed on whether or not the file is there.
  if (command != HELP_QUIT && (!helpFile || GetFileAttributesA(helpFile) == INVALID_FILE_ATTRIBUTES)) {
    mMessageBox("This option is not installed.", mProgramTitle(), MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (!WinHelpA(static_cast<HWND>(window), helpFile ? helpFile : "", command, data))
    mMessageBox(mResourceText(IDS_HELP_NO_MEMORY).c_str(), mProgramTitle(), MB_OK);
}

const char* mGetHelpFileName() { return g_windows.helpFile.c_str(); }
void mSetHelpFileName(const char* path) { g_windows.helpFile = path ? path : ""; }
const char* mGetSessionHelpFileName() { return g_windows.sessionHelpFile.c_str(); }
void mSetSessionHelpFileName(const char* path) { g_windows.sessionHelpFile = path ? path : ""; }

void mShowFloatingPointError(INT4 code) {
  // Only the first fault since the word was last taken gets a box, and only when
  // the user asked for it; the code is recorded whatever.
  if (mGetFloatTrapOption(code) != 0 && mGetMoreNumericalErrorInfo() != 0 && mGetFloatingPointFault() == 0)
    mFloatingPointErrorBox(code);
  mSetFloatingPointFault(code);
}

INT4 mShowProceedDialog(const char* command) { return mShellWindowActions().showProceedDialog(command); }

INT4 ShellWindowActions::showProceedDialog(const char* command) {
  return mShowDiscardChangesBox(static_cast<HWND>(mGetFrameWindow()), command);
}

std::string mGetStartFolder() {
  if (g_windows.startFolder.empty()) {
    char folder[MAX_PATH + 1] = {0};
    GetCurrentDirectoryA(sizeof folder, folder);
    g_windows.startFolder = folder;
  }
  return g_windows.startFolder;
}
void mSetStartFolder(const std::string& folder) { g_windows.startFolder = folder; }
