// Files in the program's own folder: the support files start-up checks.
#pragma once
#include <string>

#include "qvxtypes.h"

// The folder of the running program with its final "\" into the buffer (room for
// MAX_PATH characters and the terminator) and its length; an empty text and 0 when
// it cannot be had.
void mGetProgramFolder(char* buffer, INT4& length);
// The name in the folder of the running program (the name's own folder, if any,
// is dropped).
std::string mMakeProgramDirPath(const char* name);
// The name in the system's temporary folder, in the same way.
std::string mMakeTempDirPath(const char* name);
// 1 when the file can be opened for reading.
INT4 mFileExists(const char* name);
// When show is set: the box that says the file was not found.
void mFileNotFoundBox(const char* name, INT4 show);
