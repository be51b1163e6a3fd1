// The text-file reader and writer of the file layer.
//
// Constructed with a file name, a second text (unused by readers), a continuation
// character (a blank: none) and a mode (1 read); it opens the file at once and keeps
// whether that worked. The file is closed when the object is destroyed.
#pragma once
#include <cstdio>
#include <string>

#include "qvxtypes.h"

class TextIO {
 public:
  static constexpr INT4 kRead = 1;
  static constexpr INT4 kLineLength = 1000;  // characters of one line, at most

  TextIO(const char* name, const char* other, char continuation, INT4 mode);
  virtual ~TextIO();
  TextIO(const TextIO&) = delete;
  TextIO& operator=(const TextIO&) = delete;

  // Reads the next line (without its line end) into buffer, a terminated text of at
  // most kLineLength characters (a longer line continues on the next read); options
  // are not used. Result 0 at the end of the file or on an error, else 1.
  virtual INT4 ReadLine(char* buffer, INT4 options);

  MBOOL opened = MFALSE;    // 1 when the file is open
  std::FILE* file = nullptr;

 private:
  std::string name_;
  char continuation_;
};
