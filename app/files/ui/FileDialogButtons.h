// The buttons the program adds to the common Open and Save As dialogs: a typed
// file's description shown read-only, the data file library's options of the chosen
// file type (the open options, the save options, or the project's save options),
// and the texts a name takes when the file type changes. The dialog hooks (the
// program's windows) call these with what the dialog holds.
#pragma once
#include <string>

#include "qvxtypes.h"

inline constexpr UINT4 kHelpOpenDialog = 13900;
inline constexpr UINT4 kHelpOpenProjectDialog = 13915;
inline constexpr UINT4 kHelpOpenOptions = 13901;
inline constexpr UINT4 kHelpSaveDialog = 14100;
inline constexpr UINT4 kHelpSaveOptions = 14101;
inline constexpr UINT4 kHelpSaveProjectDialog = 13925;

// "Options depend on the type of file you select. Please select a file first." in a
// box with the stop icon: a button pressed without a file name.
void mAskForFileFirst();

// Description... of the Open dialog: the typed name's file (in the current folder
// of its drive) shown read-only when it is one of the program's own kinds. Nothing
// for any other file; the box above for an empty name.
void mShowTypedFileDescription(MHWND owner, const std::string& name);

// Options... of the Open dialog: the open options of the file type, started from
// the saved copy and put back as they were when the options dialog changed nothing;
// changed options become the saved ones and the preview no longer holds. True when
// they changed.
bool mRunOpenOptions(MHWND owner, const std::string& name, INT4 merge, UINT4 type, const char* helpFile);
// Options... of the Save As dialog: a foreign type's save options, or for a project
// the workspace's five save flags (taken back only on OK).
void mRunSaveOptions(MHWND owner, const std::string& name, UINT4 type, const char* helpFile);

// The name when the Save As type changes: the Explorer dialog cuts it at its first
// period and adds the extension ("A.B.XLS" becomes "A.TXT"); the older dialog cuts
// it at its last period, adds the extension and upper-cases it ("A.B.TXT"). Only
// the name after the last backslash is cut.
std::string mRenameForTypeExplorer(const std::string& name, const std::string& extension);
std::string mRenameForTypeOlder(const std::string& name, const std::string& extension);
// Whether a type keeps the worksheet's description (the native types and projects).
bool mTypeKeepsDescription(UINT4 type);
