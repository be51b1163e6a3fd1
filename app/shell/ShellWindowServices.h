// What the statistical side's window services ask of the application shell: the
// shell's windows, their placement, the initialisation file, help, the settings
// block, the floating-point fault word, the clipboard step, and the
// "Proceed" question:
// - the handles of the shell's frame, MDI client, Info and History windows are
//   plain state (0: the window does not exist) that the shell sets when it creates
//   them (the MDI client's and the Info window's are kept with the access layer);
// - the placement restore places the window by the Window Layout page; the
//   clipboard step has no formats of the program to apply yet and does nothing;
//   the preference operations go to the preference driver
//   (shell/PreferenceDriver.h);
// - the initialisation file is read for real (GetPrivateProfile*) from the file
//   named by mSetIniFileName (until the shell names it: "QUORVEX.INI" in the
//   Windows folder);
// - help is called for real: the help file (mSetHelpFileName) missing shows "This
//   option is not installed." (quitting help is passed on whatever the file).
// Tests steer and observe the placement restore, the start-up line, the clipboard
// step, the preference pages, help and the "Proceed" question by installing a
// ShellWindowActions of their own.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "compute/WindowSideState.h"
#include "qvxbase.h"

// ------------------------------------------------------------------- windows
MHWND mGetFrameWindow();
void mSetFrameWindow(MHWND window);
// The MDI client's and the Info window's handles are state words kept with the
// access layer (compute/WindowSideState.h).
MHWND mGetInfoTextControl();  // the Info window's text control
void mSetInfoTextControl(MHWND window);
MHWND mGetHistoryWindow();
void mSetHistoryWindow(MHWND window);
MHWND mGetHistoryTextControl();  // the History window's text control
void mSetHistoryTextControl(MHWND window);

// The placement-kind word: which kind of window the next placement restore places
// (0 Session, 1 Info, 2 History, 4 frame; the data editor uses it for data windows).
INT4 mGetPlacementKind();
void mSetPlacementKind(INT4 kind);
// Places the window from the saved placement of the kind in the placement-kind word.
void mRestoreWindowPlacement(MHWND window);

// ------------------------------------------------------------- session start
// Writes the line "Worksheet size: %ld cells" (the configured worksheet size) into
// the Session window.
void mSessionStartupLine();
// When the clipboard holds the program's own formats, places their data again as
// independent copies.
void mRestoreClipboardFormats();

// -------------------------------------------------------------- preferences
// The program's preference set (base library preference store); 0 until the shell
// makes it.
MHANDLE mGetProgramPreferences();
void mSetProgramPreferences(MHANDLE preferences);
// Runs preference operation 0 to 6 on every page (the preference driver).
void mPrefApplyPage(INT4 operation, MHANDLE preferences, INT4 unused);
// The request to update the menu and toolbar states, served by the shell's timer.
MBOOL mGetUpdateUIRequest();
void mSetUpdateUIRequest(MBOOL request);
// The global memory block holding the settings file read at start-up; 0 when none.
MHANDLE mGetSettingsBlock();
void mSetSettingsBlock(MHANDLE block);

// The initialisation file.
const char* mGetIniFileName();
void mSetIniFileName(const char* path);
// An integer key of a section; the default when the key is absent.
INT4 mIniGetInt(const char* section, const char* key, INT4 defaultValue);
// A text key of a section into buffer (at most size - 1 characters and a
// terminator); the default when the key is absent.
void mIniGetString(const char* section, const char* key, const char* defaultValue, char* buffer, INT4 size);

// ---------------------------------------------------------------------- help
// The help engine with the contents command (3) or the context command (1) and a
// context number, for the program's help file; "This option is not installed."
// when the help file is missing.
constexpr UINT4 kHelpContext = 1;
constexpr UINT4 kHelpContents = 3;
constexpr UINT4 kHelpOnHelp = 4, kHelpPartialKey = 0x105;  // help on help; a search by key
// The data word is pointer-sized, as the help engine's own: the pop-up and
// context-menu commands pass the address of a control-to-context map in it.
void mCallHelp(MHWND window, const char* helpFile, UINT4 command, uintptr_t data);
const char* mGetHelpFileName();
void mSetHelpFileName(const char* path);
// The session command help file (Help > Session Command Help).
const char* mGetSessionHelpFileName();
void mSetSessionHelpFileName(const char* path);

// ------------------------------------------------------ floating-point faults
// The fault handler's report of a fault code (129 to 139): the box of
// mFloatingPointErrorBox (shell/FloatingPointHandler.h) when the code's trap
// preference and the MoreNumericalErrorInfo preference are on and no fault is
// recorded yet; then the code is recorded in the word that the statistical side
// takes and reads (compute/WindowSideState.h).
void mShowFloatingPointError(INT4 code);

// ------------------------------------------------------------- other steps
// The modal dialog "Proceed" over the frame window, asking whether the command (its
// name) may discard the unsaved changes to the current worksheet: 1 to proceed, 0 to
// cancel (see shell/AboutBox.h).
INT4 mShowProceedDialog(const char* command);
// The working folder recorded at program start (the current folder when the shell
// has not recorded one).
std::string mGetStartFolder();
void mSetStartFolder(const std::string& folder);

// The actions behind mRestoreWindowPlacement (given the placement-kind word),
// mSessionStartupLine, mRestoreClipboardFormats, mPrefApplyPage, mCallHelp and
// mShowProceedDialog; the defaults are the behaviour described above (see
// qvxservice.h for replacing them).
class ShellWindowActions {
 public:
  virtual ~ShellWindowActions() = default;
  // Places the window by the Window Layout page (shell/WindowLayout.h).
  virtual void restoreWindowPlacement(MHWND window, INT4 kind);
  virtual void sessionStartupLine();
  virtual void restoreClipboardFormats();
  // The preference driver's operation on every page (shell/PreferenceDriver.h).
  virtual void prefApplyPage(INT4 operation);
  virtual void callHelp(MHWND window, const char* helpFile, UINT4 command, uintptr_t data);
  virtual INT4 showProceedDialog(const char* command);
};
ShellWindowActions& mShellWindowActions();
void mSetShellWindowActions(ShellWindowActions* actions);  // nullptr restores the default

// The state record of the shell's windows and files: the handles above, the
// placement kind, the preference store, the UI update request, the settings block,
// the initialisation and help files and the folder the program started in.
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
ShellWindows& mShellWindows();
