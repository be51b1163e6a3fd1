// Files in the program's own folder: the support files start-up checks; finding a
// file along the system's search path and trying whether a compound file can be
// created.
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
// Looks for the file named in buffer (a zero-ended text, capacity bytes of room)
// in the current folder and then by the system's file search (the program's
// folder, the system folders, the folders of PATH). When found, and its full path
// fits the buffer, the buffer receives the full path and the result is 1; else 0
// and the buffer is left as it was.
INT4 mFindFileOnPath(char* buffer, size_t capacity);
// 1 when a compound file of the name's file name and extension can be created in
// the system's temporary folder (it is created read/write and exclusive, released
// and deleted again; a file of that name already there also counts as 1); 0 for
// any other failure and for an empty name.
INT4 mCanCreateStorageIn(const char* fileName);
