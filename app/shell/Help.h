// The window side's help: the entry points that the graph library finds by name in
// the program, the help context of the common dialog that is open, and the answer
// to the common dialogs' help message.
//
// Every call goes through mCallHelp (shell/ShellWindowServices.h): a missing help
// file gives "This option is not installed." and nothing else.
#pragma once
#include "qvxtypes.h"

// The help engine's commands the program uses.
constexpr UINT4 kHelpQuit = 2;

extern "C" {
// Opens help owned by the frame window: the help engine's command, its data (a
// context number for the context command) and the help file; arguments by
// reference, as the graph library calls it.
__declspec(dllexport) void mWHelp(const INT4* command, const INT4* data, const char* helpFile);
// Copies the main help file's path into the caller's buffer of MAX_PATH characters.
__declspec(dllexport) void mGetHelpFileName(char* buffer);
// Sets the dialog help context from a common dialog's title: the first key of the
// key table that occurs anywhere in the title gives the context. A title with no
// key leaves the context as it was. Non-zero when a key matched.
__declspec(dllexport) INT4 SetDialogHelp(const char* title);
// No common dialog is open: the dialog help context becomes 0.
__declspec(dllexport) void ClearDialogHelp();
}

// The help context of the common dialog now open; 0 when none.
INT4 mGetDialogHelpContext();

// The answer of the frame, Session, History and Info windows to the common dialogs'
// help message ("commdlg_help"): help at the dialog help context when it is above
// 0, else the help contents.
void mDialogHelpRequest();
// The registered common dialogs' help message (0 when it could not be registered).
UINT4 mCommonDialogHelpMessage();

// The state record of help: the help context of the dialog open now (0 none).
struct HelpState {
  INT4 dialogContext = 0;
};
HelpState& mHelpState();

// The dialogs open their help contexts through the program's help.
void mInstallDialogHelp();
