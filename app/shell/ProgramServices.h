// What the program installs at start-up so that the lower layers reach the upper
// ones: each lower layer declares the interface it calls, and the program puts the
// upper layers' implementations in place here, before any command runs.
#pragma once

// Installs every implementation: the program's list of state records
// (ProgramState.h), the command table, the interpreter's receiver of
// the numeric kernels' reports, the interpreter's answers to the access layer, the
// upper layers' answers to the interpreter, the
// Win32 side of the workbook's windows, the
// upper layers' answers to the access layer and the file layer, and the upper
// layers' side of the worksheet model's notices, questions and links, and graph
// brushing's calls into the upper layers.
void mInstallProgramServices();

// Installs the upper layers' answers to the interpreter (part of
// mInstallProgramServices).
void mInstallInterpreterServices();

// Installs the shell's and the data editor's answers to the file layer (part of
// mInstallProgramServices).
void mInstallFileLayerServices();

// Installs the frame's answers to a project save and open (its child windows and
// their placements, the Session and History texts, the progress bar); start-up
// does this once the frame exists. Without it a project holds the worksheets and
// the settings only.
void mInstallProjectWindows();
// Installs the save-project prompt that asks before a changed project is closed
// (a new or another project, STOP, the frame closed); start-up does this once the
// frame exists.
void mInstallFrameProjectSavePrompt();
// The File menu's dialogs over the frame (files/ui/FileMenuDialogs.h).
void mInstallFrameFileMenuDialogs();

// Installs the upper layers' side of the worksheet model's notices, questions and
// links (part of mInstallProgramServices).
void mInstallWorksheetAdapters();
