// The directory services of the operating-system commands (DIR, CD) and the
// SYSTEM command's service.
#pragma once
#include <string>

#include "qvxbase.h"
#include "qvxtypes.h"

// The current directory, at most 66 characters.
std::string mCurrentDirectoryText();

// The current folder blank-padded into the field (cut to its length); result the
// folder's length (0 when it cannot be had).
INT4 mFGetCurrentFolder(FSTRING folder, const INT4& length);

// Lists the entries matching the pattern (trailing blanks dropped): "*.*" when it
// is empty, "*.*" added after a final "\", "/" or ":", ".*" after a "*" in a
// pattern without "."; a folder lists its entries. Lines: the drive and folder, an
// empty line, then each entry as a blank, the name (a folder's as "<name>") padded
// to 12 characters and a blank; hidden, system and temporary entries are left out.
// "Invalid file name", "Invalid Drive", "Invalid Directory" or "    No Files" when
// there is nothing to list.
void mListDirectory(const std::string& text);

// 1 when the path names an existing folder.
INT4 mIsFolder(const std::string& path);
// mIsFolder for a drive-and-folder text: 0 when it holds "*" or "?", 1 for a drive
// root ("C:\"); a trailing "\" or "/" is ignored.
INT4 mIsFolderPath(const std::string& path);
// 1 when the drive (a letter and a colon, or a text beginning so) answers a
// free-space query for its root.
INT4 mDriveExists(const std::string& drive);
// The program of a SYSTEM command line: the word after the command word, with its
// extension, or the first of ".exe", ".com" and ".bat" that is found (a name with a
// folder on the disk, else in the current folder, the PATH or the program folder).
// 1 when found, text then the program's name and the arguments after it; 0
// otherwise, text emptied when no program was named (nothing, or the end mark ".").
INT4 mResolveProgram(std::string& text);

// Changes the current directory to the text (double quotation marks stripped).
// Status 0 on success, -1 on failure; "Invalid folder name" is printed when no
// full path can be made of the text.
INT4 mChangeDirectory(const char* text);

// The SYSTEM command's service: on Windows 4.0 and later, which have no
// command-interpreter escape of this kind, status 0 at once.
void mSystemCommand(INT4& status);
