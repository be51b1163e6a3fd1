// What the parts of the data file library share inside it.
#pragma once
#define QVXFILE_BUILD
#include <cstring>

#include "qvxbase.h"
#include "qvxfile.h"

namespace qvxfile {

// Display name of a file type ("supported" for FILE_UNKNOWN and any code out of range).
const char* FileTypeName(UINT4 type);

// The caption of the library's message boxes: its own file name until a session
// gives the caller's text.
const char* BoxCaption();
void SetBoxCaption(const char* caption);

// The module whose resources hold the options dialogs: the library's DLL once it is
// loaded, else the program (a test program links the library's code directly).
MMODULE LibraryModule();
void SetLibraryModule(MMODULE module);

// The value of a number in a file: leading blanks and tabs and trailing white space
// are ignored; an optional sign, digits with at most one decimal character (the
// input decimal character, or a period), an optional exponent ("d", "D", "e" or
// "E", an optional sign, digits). The value is the nearest double (mDecimalValue),
// a number too small for a double being 0; false for any other text (the missing
// mark "*" included) and for a number beyond the largest double.
bool ParseNumber(const char* text, double& value);

// Sets the cell's text: the bytes given up to the first zero byte, at most 117 of them.
inline void SetCellText(_DATATYPE& cell, const unsigned char* bytes, size_t count) {
  size_t n = 0;
  while (n < count && n < kCellTextBytes - 1 && bytes[n] != 0) ++n;
  memcpy(cell.tValue, bytes, n);
  cell.tValue[n] = '\0';
}

// The platform's asynchronous key state, which the WK3 reader asks for Ctrl and Shift;
// a test replaces it (null puts the platform's back) and gets the previous one.
using KeyStateProc = SHORT(WINAPI*)(int key);
KeyStateProc SetKeyStateProc(KeyStateProc proc);

// The lowest and highest date/time values a reader or a conversion accepts.
inline constexpr double kDateLimit = 1.001E18;

}  // namespace qvxfile
