// The String class over the base library's checked string functions.
#define QVX_MODULE "String"

#include "kernels/String.h"

#include <cstring>

#include "qvxbase.h"

namespace {

// The caller owns the returned array and must release it with delete[]. Only length bytes of text
// are read, so text need not end there; a length of 3 gives a 4-byte buffer with the terminator at
// index 3.
char* Copy(const char* text, size_t length) {
  char* buffer = new char[length + 1];
  memcpy(buffer, text, length);
  buffer[length] = '\0';
  return buffer;
}

}  // namespace

String::String() : ptText(Copy("", 0)) {}

String::String(const char* text) : ptText(Copy(text ? text : "", text ? strlen(text) : 0)) {}

String::String(const String& other) : ptText(Copy(other.ptText, strlen(other.ptText))) {}

String::~String() { delete[] ptText; }

// The copy is made before the old buffer is freed, so text may point into ptText itself, and a
// failed allocation leaves the string as it was.
void String::Take(const char* text) {
  char* copy = Copy(text, strlen(text));
  delete[] ptText;
  ptText = copy;
}

String& String::operator=(const String& other) {
  if (&other != this) Take(other.ptText);
  return *this;
}

String& String::operator+=(const char* text) {
  if (!text) return *this;
  size_t own = strlen(ptText);
  size_t added = strlen(text);
  char* joined = new char[own + added + 1];
  memcpy(joined, ptText, own);
  // The extra byte brings the terminator along: with own 3 and added 2, the text fills bytes 3 to
  // 5 of a 6-byte buffer.
  memcpy(joined + own, text, added + 1);
  delete[] ptText;
  ptText = joined;
  return *this;
}

String& String::operator+=(const String& other) {
  if (&other == this) {
    String copy(other);
    return *this += copy.ptText;
  }
  return *this += other.ptText;
}

INT4 String::Length() const { return static_cast<INT4>(strlen(ptText)); }

void String::AppendRepeated(char c, INT4 count) {
  if (count < 1) {
    mAssert("i4RepeatCount > 0", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  char* repeated = new char[static_cast<size_t>(count) + 1];
  memset(repeated, c, static_cast<size_t>(count));
  repeated[count] = '\0';
  *this += repeated;
  delete[] repeated;
}

// mFormatString works on ptText itself, so a shorter text first moves to a buffer with room for
// width characters. A text of 3 laid out in 8 gets 9 bytes, blanks at 3 to 7 and its terminator at
// index 3.
void String::Format(INT4 width, UINT4 flags, MBOOL keep) {
  INT4 length = Length();
  if (length < width) {
    // Room for width characters: the text, then blanks, cut back to the text.
    char* wider = new char[static_cast<size_t>(width) + 1];
    memcpy(wider, ptText, static_cast<size_t>(length));
    memset(wider + length, ' ', static_cast<size_t>(width - length));
    wider[length] = '\0';
    delete[] ptText;
    ptText = wider;
  }
  mFormatString(ptText, width, flags, keep);
}

void String::StripTrailing() { mTrim(ptText); }

void String::StripBoth() {
  mTrim(ptText);
  mStripLeadingBlanks(ptText);
}

void String::RemoveChar(char c, INT4 mode) {
  if (mode == 1) {
    size_t length = strlen(ptText);
    char* kept = new char[length + 1];
    size_t n = 0;
    for (size_t i = 0; i < length; ++i)
      if (ptText[i] != c) kept[n++] = ptText[i];
    kept[n] = '\0';
    // Take copies once more so that the buffer fits the shortened text: "a-b-c" without '-' ends
    // up in 4 bytes, not 6.
    Take(kept);
    delete[] kept;
    return;
  }
  for (char* p = ptText; *p; ++p)
    if (*p == c) *p = ' ';
}
