// The open-or-merge and save-as flows of worksheet files. The worksheet commands run
// them with their command object and direct 1 (a native, older native or portable
// worksheet retrieved or saved at once); the File menu runs them without one: the
// Open or Save As dialog (FileMenuDialogs.h) asks for the file, and with direct 0 a
// native, older native or portable worksheet becomes the generated Retrieve or
// Save command (GeneratedFileCommands.h), which the interpreter then runs.
#pragma once
#include "qvxtypes.h"

class WorksheetOpenCommand;
class WorksheetSaveCommand;

// Opens the command's file as a worksheet, or merges it into the current one: a
// project file gives its chosen worksheet item, a native worksheet is retrieved, a
// portable worksheet with DOS line ends read by the RETRIEVE command's work, any
// other file imported through the data file library. 1 when a file was opened or merged, else 0; the run-time errors queued on
// the way are shown at the end.
INT4 mOpenWorksheetFile(MHWND owner, INT4 direct, const WorksheetOpenCommand* command);
// Saves the current worksheet in the command's file and type: a native, portable or
// older native worksheet at once, any other type through the data file library. 1
// when it was saved.
INT4 mSaveWorksheetAs(MHWND owner, const WorksheetSaveCommand* command, INT4 direct);
// The File menu's Save done at once: the current worksheet written in its own file
// and type when it has a file that can be written, else through the Save As dialog;
// nothing is queued, so that a caller may close the worksheet right after. 1 when it
// was saved, 0 when the save failed or was cancelled.
INT4 mSaveWorksheetInItsFile(MHWND owner);
// Makes mSaveWorksheetInItsFile the save behind the save-worksheet prompt's Yes.
void mInstallCurrentWorksheetSave();
// Writes the current worksheet as a portable worksheet (type FILE_QXT, ".QXT" added
// to a name without an extension) or in an older native release (".QXW") through
// the SAVE command's work, then marks it unchanged when it was written. 0.
INT4 mSaveLegacyWorksheet(const char* path, UINT4 type);
// The shared records a File-menu flow needs, made when missing: the preview record
// and the save options (save) or the open options with the library's defaults;
// false with the failure queued as a run-time error.
bool mFileFlowRecordsReady(bool save);
// The end of a File-menu flow: the transfer state let go, the open options put back
// when a project's worksheet took a copy, the queued run-time errors shown.
void mEndFileFlow();
// Imports a data file of a foreign kind (dropped or named on the command line) into
// the current worksheet, after asking whether to save its changes; the comment
// lines of the opening are queued and the worksheet keeps no file name. 0 when the
// data file library cannot be bound, else 1.
INT4 mImportDataFile(const char* path);
// Appends the description texts of a worksheet file to the current worksheet's.
INT4 mMergeFileDescription(const char* path);
// Merges the worksheet item chosen in the project file into the current worksheet,
// its description texts appended to the worksheet's: 1 when merged, 0 when no item
// is chosen or the import failed.
INT4 mMergeProjectWorksheet(MHWND owner, const char* project);
// The file's modification date as month, day and four-digit year; false when the
// file cannot be found.
bool mGetFileDate(const char* path, INT4& month, INT4& day, INT4& year);
