// Blank-padded strings (FSTRING) that carry text between the statistical side and
// the window side, and the plain string pool.
#include <cstdlib>
#include <cstring>

#include "baseint.h"

namespace {
constexpr const char* kModule = "FString";
}

FSTRING mFStringAlloc(const char* ptString, INT4 length) {
  if (length < 1) length = 1;
  char* text = static_cast<char*>(malloc(static_cast<size_t>(length)));
  if (!text) return FSTRING{nullptr, 0};
  memset(text, ' ', static_cast<size_t>(length));
  if (ptString) {
    size_t count = strlen(ptString);
    if (count > static_cast<size_t>(length)) count = static_cast<size_t>(length);
    memcpy(text, ptString, count);
  }
  return FSTRING{text, length};
}

void mFStringFree(FSTRING fs) { free(fs.ptText); }

char* mFStringGet(FSTRING fs, INT4 length, char* buffer, INT4 bufferSize, MBOOL strip) {
  if (!buffer || bufferSize <= 0) return nullptr;
  memset(buffer, 0, static_cast<size_t>(bufferSize));
  INT4 count = bufferSize - 1 < length ? bufferSize - 1 : length;
  if (count >= 1 && fs.ptText) memcpy(buffer, fs.ptText, static_cast<size_t>(count));
  if (strip) {
    for (INT4 i = static_cast<INT4>(strlen(buffer)) - 1; i >= 0; --i) {
      if (!mIsSpace(static_cast<unsigned char>(buffer[i]))) break;
      buffer[i] = '\0';
    }
  }
  return buffer;
}

// Copies raw bytes of the field; never more than the field holds, whatever the
// count asks (the rest of the counted buffer stays cleared).
char* mFStringGetBytes(FSTRING fs, INT4, char* buffer, INT4 bytes) {
  if (!buffer) return nullptr;
  if (bytes <= 0) return buffer;
  memset(buffer, 0, static_cast<size_t>(bytes));
  INT4 count = bytes < fs.lLength ? bytes : fs.lLength;
  if (count > 0 && fs.ptText) memcpy(buffer, fs.ptText, static_cast<size_t>(count));
  return buffer;
}

MBOOL mFStringSet(FSTRING fs, INT4 length, const char* ptString) {
  if (!fs.ptText || length <= 0) return MFALSE;
  memset(fs.ptText, ' ', static_cast<size_t>(length));
  INT4 count = mStrLenInternal(ptString, kModule, __LINE__);
  if (count > length) count = length;
  if (count <= 0) return MFALSE;
  memcpy(fs.ptText, ptString, static_cast<size_t>(count));
  return MTRUE;
}

// Fills the field with blanks and copies the bytes to its start; never more bytes
// than the field's length.
MBOOL mFStringSetBytes(FSTRING fs, INT4 length, const void* source, INT4 bytes) {
  if (!fs.ptText || length <= 0) return MTRUE;
  memset(fs.ptText, ' ', static_cast<size_t>(length));
  INT4 count = bytes < length ? bytes : length;
  if (count > 0 && source) memcpy(fs.ptText, source, static_cast<size_t>(count));
  return MTRUE;
}

void* mStringPoolAlloc(size_t bytes) { return malloc(bytes); }

void mStringPoolFree(void* ptString) {
  if (!BCHECK(ptString != nullptr, "ptString", kModule)) return;
  free(ptString);
}
