// The File menu's dialog windows that the frame shows for the file layer's
// questions (files/ui/FileMenuDialogs.h): the New dialog, the project item list and
// "Submit a Macro". The Open and Save As dialogs are FileDialogHooks.h, the
// description dialog DescriptionDialog.h and the preview PreviewDialog.h.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "qvxtypes.h"

// The New dialog "FILENEW" over the owner: kNewWorksheet, kNewProject or
// kNewCancelled (files/ui/FileMenuDialogs.h).
INT4 mRunNewFileDialog(HWND owner);
// The project's item list "VIEWPROJECT" over the parent, its lines listed (Preview
// and Description for a worksheet's line): the chosen line's position + 1, 0 for
// none or Cancel.
INT4 mRunProjectItemListDialog(HWND parent, const std::string& project, const std::vector<std::string>& lines);
// "Submit a Macro" over the owner with the command offered: 1 for OK (the command as
// edited), 0 for Cancel.
INT4 mRunSubmitMacroDialog(HWND owner, std::string& command);
// The question "SAVEPROJECT" over the owner with the question's text: the button
// chosen (kSaveProjectYes, kSaveProjectNo, kSaveProjectPieces or kSaveProjectCancel,
// files/ui/ProjectSavePrompt.h).
INT4 mRunSaveProjectDialog(HWND owner, const std::string& question);
