// Files in the program's own folder: the support files start-up checks.
#pragma once
#include <string>

#include "qvxtypes.h"

// The name in the folder of the running program (the name's own folder, if any,
// is dropped).
std::string mMakeProgramDirPath(const char* name);
// 1 when the file can be opened for reading.
INT4 mFileExists(const char* name);
// When show is set: the box that says the file was not found.
void mFileNotFoundBox(const char* name, INT4 show);
