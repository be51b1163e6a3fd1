// The directory services of the operating-system commands (DIR, CD) and the
// SYSTEM command's service.
#pragma once
#include <string>

#include "qvxtypes.h"

// The current directory, at most 66 characters.
std::string mCurrentDirectoryText();

// Lists the folder or the files matching the text (every file of the current
// folder when it is empty): one line per name; "    No Files" when nothing
// matches, "Invalid Drive" when the text names a drive that does not exist.
void mListDirectory(const std::string& text);

// Changes the current directory to the text (double quotation marks stripped).
// Status 0 on success, -1 on failure; "Invalid folder name" is printed when no
// full path can be made of the text.
INT4 mChangeDirectory(const char* text);

// The SYSTEM command's service: on Windows 4.0 and later, which have no
// command-interpreter escape of this kind, status 0 at once.
void mRunSystemCommand(INT4& status);
