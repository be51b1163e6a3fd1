// String: the main program's small value class for text. It owns one terminated
// character buffer of exactly the text's length + 1 bytes; copying and assignment
// copy the characters.
#pragma once
#include "qvxtypes.h"

class String {
 public:
  String();
  String(const char* text);  // a null text gives the empty string
  String(const String& other);
  ~String();

  String& operator=(const String& other);
  String& operator+=(const char* text);
  String& operator+=(const String& other);

  // Appends the character count times; a count below 1 is a failed check.
  void AppendRepeated(char c, INT4 count);
  // Lays the text out within width characters with the base library's layout
  // flags (left, centre, right; see mFormatString).
  void Format(INT4 width, UINT4 flags, MBOOL keep);
  void StripTrailing();  // trailing blanks
  void StripBoth();      // trailing, then leading blanks
  // Mode 1 removes every occurrence of c; any other mode replaces each by a blank.
  void RemoveChar(char c, INT4 mode);

  const char* Text() const { return ptText; }
  operator const char*() const { return ptText; }
  INT4 Length() const;

 private:
  void Take(const char* text);  // frees the buffer and takes a copy of text
  char* ptText;
};
