// What the Explorer-style and the older-style hooks of the Open and Save As dialogs
// share: the ids of the controls the program adds, the buttons following the file
// named, the file type of the selected filter, and the OK of the Open dialog (a
// preview of another file dropped, a merge into a large worksheet first asking
// which columns to erase, the Merge choice taken).
#pragma once
#include <windows.h>

#include <string>

#include "files/dialogs/FileDialogHooks.h"
#include "qvxtypes.h"

inline constexpr int kFileTypeList = 1136, kFileNameEdit = 1152;
inline constexpr int kPreviewButton = 10028, kOptionsButton = 10029, kDescriptionButton = 10030;
inline constexpr int kMergeChoice = 10103, kOpenChoice = 10104;

// The hook's record: at WM_INITDIALOG the dialog record's lCustData, kept with the
// window for the messages after it.
FileDialogState* mFileDialogHookState(HWND dialog, UINT message, LPARAM lParam);

void mFileDialogEnable(HWND dialog, int id, bool on);
// Whether the name after its last backslash has a period.
bool mFileNameHasPeriod(const std::string& name);
// The preview no longer holds (a name, a selection or the options changed).
void mFileDialogClearSized();
// Preview for any file; for the program's own kinds no Options, and Description
// when the file's description holds text; for any other Description off. The kind.
INT4 mFileDialogFileButtons(HWND dialog, const std::string& path);
// Notes the file type and default extension of the filter with that display text.
void mFileDialogNoteType(const std::string& typeText, FileDialogState& state);
bool mFileDialogMerging(HWND dialog);
// Open is checked; without the Merge and Open choice both are hidden.
void mFileDialogOpenChoice(HWND dialog, const FileDialogState& state);
// The Open dialog's OK for the named file's full path: false when it is refused.
bool mFileDialogOpenAccepted(HWND dialog, HWND owner, const std::string& path, FileDialogState& state);
