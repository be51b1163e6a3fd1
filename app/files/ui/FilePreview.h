// What the Open dialog and the project item list decide about a file before it is
// opened: its kind (an older or current native worksheet, a portable worksheet, a
// project), whether its description holds text, the full path of a typed name, and
// the preview of its first rows and columns, after which the next import of the
// same file takes the names, types and target columns chosen there.
#pragma once
#include <string>

#include "qvxtypes.h"

struct DESCRIPTIONINFO;

// Kinds of file: 1 an older native worksheet, 2 a current native worksheet, 3 a
// portable worksheet, 4 a project, 0 any other (asked in the order project, native,
// portable).
INT4 mFileKind(const char* path);
// Reads the description of a file of that kind with the reader of its kind into
// new texts of the record (the caller frees them): 0, or nonzero when it could not
// be read (1 for a kind without a description).
INT2 mReadFileDescription(const char* path, INT4 kind, DESCRIPTIONINFO& description);
// 1 when the file of that kind has a description whose creator, dates or comments
// text is not blank; 0 otherwise (also when it cannot be read).
INT4 mFileHasDescription(const char* path, INT4 kind);
// 1 for the device names CON, KBD, COM1, COM2, AUX, PRN, LPT1, LPT2, NUL, SCN and
// LST in any case (the whole text); 0 for anything else, the empty text included.
INT4 mIsDeviceName(const char* text);
// The full path of a name typed in a file dialog: "D:\..." as it is, "D:rest" in
// that drive's current folder, "\rest" on the current folder's drive, anything else
// in the current folder (folder: that current folder, trailing backslashes let go).
std::string mDialogFullPath(const std::string& name, const std::string& folder);
// The current folder of the drive a name begins with ("D:"), or the process's
// current folder, without trailing backslashes.
std::string mDialogFolderOf(const std::string& name);

// Previews the file at the full path (its name kept upper-cased as the previewed
// file): imported for the preview unless the preview already holds it (a merge's
// columns placed beside the used ones, with the note when they must overwrite the
// last columns), then the preview dialog; its result becomes the sized flag. 0
// when the import failed (its errors shown) or the dialog was cancelled.
INT4 mPreviewFile(MHWND owner, const std::string& path, INT4 merge);
// Previews the project worksheet of the item line; the dialog's result is not kept.
INT4 mPreviewProjectWorksheet(MHWND owner, const char* project, const char* item);
// True while the preview holds the file at the path (case ignored).
bool mPreviewHolds(const std::string& path);
