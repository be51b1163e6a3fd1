// Opening and saving a project file: the direct forms that the SAVE and RETRIEVE
// commands (with PROJECT), NEW with PROJECT and the save-project prompt run, and
// the window-side steps of those commands.
//
// A project read first starts the session again (after offering to save the
// current project), so a project that then fails to read leaves an empty session.
// A project write goes to a new file that replaces the old one only once it is
// complete: a failed or interrupted save leaves the old file as it was.
#pragma once
#include <string>

#include "qvxbase.h"

// The compression level of a project save: key "CompressLevel" of section
// "Project" (4 when absent); any value but 0 and 4 gives 0.
INT4 mProjectCompressLevel();

// Before a project is read: with ask, the save-project prompt (0 when the user
// cancelled); then the session is started again in the current folder. 1 to go on.
INT4 mPrepareNewProject(INT4 ask);

// Reads the project file: 0 on success, 1 when nothing was done, else the storage
// error of a file that could not be opened (nothing shown) or of a project that
// could not be read (its text written in the Session window).
INT4 mOpenProjectFile(const char* path, INT4 ask);

// File > Open Project: the Open dialog for projects; the chosen file (a period
// added to a name without one) becomes the generated Retrieve command with the
// Project subcommand. 1.
INT4 mOpenProjectDialog(MHWND owner);

// File > Save Project: refused in layout mode (1, with a box); without a project
// file name, Save Project As; otherwise the project written again (direct) or its
// Save command with Replace generated: 0, else nonzero.
INT4 mSaveCurrentProject(MHWND owner, INT4 direct);

// File > Save Project As: refused in layout mode; the Save As dialog proposing the
// project's path ("QUORVEX.QXJ" without one); the chosen name written (direct) or
// its Save command with Replace generated: 0, else nonzero (1 when cancelled).
INT4 mSaveProjectAs(MHWND owner, INT4 direct);

// Records the file name and folder of a project path in the workspace.
void mRecordProjectPath(const std::string& path);

// 1 when the named file (default extension "QXJ") is a project file.
INT4 mFIsProjectFile(FSTRING name, const INT4& length);
// RETRIEVE ...; PROJECT.: mOpenProjectFile's result, 0 when the name is refused.
INT4 mFRetrieveProject(FSTRING name, const INT4& length);
// SAVE ...; PROJECT.: mSaveProjectFile's result, 1 when nothing was saved.
INT4 mFSaveProject(FSTRING name, const INT4& length, const INT4& replaceMode);

// The layout-mode box; true when the program is in layout mode (the box shown).
bool mRefuseInLayoutMode();

// The program's project object: the project save flow behind mSaveProjectFile
// (files/store/ProjectServices.h). Installed with the workspace at start-up.
void mInstallProjectFiles();
