// The open-or-merge and save-as flows of worksheet files that the worksheet
// commands run with their command object (direct: a native worksheet is retrieved
// or saved at once rather than through a generated command). The File menu's
// dialogs, which run the same flows without a command object, are not built: the
// flows then do nothing and answer 0.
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
// Writes the current worksheet as a portable worksheet (type FILE_QXT, ".QXT" added
// to a name without an extension) or in an older native release (".QXW") through
// the SAVE command's work, then marks it unchanged when it was written. 0.
INT4 mSaveLegacyWorksheet(const char* path, UINT4 type);
// Appends the description texts of a worksheet file to the current worksheet's.
INT4 mMergeFileDescription(const char* path);
// Merges the worksheet item chosen in the project file into the current worksheet,
// its description texts appended to the worksheet's: 1 when merged, 0 when no item
// is chosen or the import failed.
INT4 mMergeProjectWorksheet(MHWND owner, const char* project);
// The file's modification date as month, day and four-digit year; false when the
// file cannot be found.
bool mGetFileDate(const char* path, INT4& month, INT4& day, INT4& year);
