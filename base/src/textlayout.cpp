// Cutting and shaping terminated texts in place: the next token up to a delimiter
// (respecting quotes), a trailing comment, trimming and justifying, formatting into
// a field, and replacing control characters. Tokens come back in memory handles so
// that texts of any length can be split. Null texts are reported by the checked
// length and treated as empty.
#define QVX_MODULE "StringManip"

#include <cstring>

#include "baseint.h"

namespace {

constexpr const char* kModule = "StringManip";
constexpr UINT4 kTokenCategory = 9;  // memory category of token handles

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// Quote state of a scan: a double quote outside single quotes toggles the double
// state, a single quote outside double quotes toggles the single state.
struct Quotes {
  bool inDouble = false;
  bool inSingle = false;
  bool seen = false;
  void Take(char c) {
    if (c == '"' && !inSingle) {
      inDouble = !inDouble;
      seen = true;
    } else if (c == '\'' && !inDouble) {
      inSingle = !inSingle;
      seen = true;
    }
  }
  bool Inside() const { return inDouble || inSingle; }
};

// Whether the pattern's characters follow at the text (the checked bounded
// comparison, so the system's comparison rules apply).
bool Matches(const char* text, const char* pattern, INT4 patternLength) {
  return mStrNCompare(text, pattern, patternLength) == 0;
}

// A new unlocked token handle holding the first length characters of the text, or
// null when there is no memory for it.
MHANDLE MakeToken(const char* text, INT4 length) {
  MHANDLE handle = mAlloc(kTokenCategory, static_cast<size_t>(length) + 1, 0);
  if (!handle) return nullptr;
  char* token = static_cast<char*>(mLock(handle));
  if (!token) {
    mFree(handle);
    return nullptr;
  }
  memcpy(token, text, static_cast<size_t>(length));
  token[length] = '\0';
  mUnlock(handle);
  return handle;
}

// Removes every double quote from the token held by the handle; returns its new length.
INT4 StripDoubleQuotes(MHANDLE handle) {
  char* token = static_cast<char*>(mLock(handle));
  if (!token) return 0;
  char* out = token;
  for (const char* in = token; *in; ++in) {
    if (*in != '"') *out++ = *in;
  }
  *out = '\0';
  INT4 length = static_cast<INT4>(out - token);
  mUnlock(handle);
  return length;
}

// Removes count characters from the front of a text of the given length.
void DropFront(char* text, INT4 length, INT4 count) {
  memmove(text, text + count, static_cast<size_t>(length - count) + 1);
}

}  // namespace

INT4 mGetToken(const char* ptDelimiter, MBOOL bDelimitersInQuotes, MBOOL bStripQuotes, MBOOL bLeftJustify,
               char* ptLine, MHANDLE* phToken) {
  if (!BCHECK(phToken != nullptr, "phToken", kModule)) return 0;
  *phToken = nullptr;
  const INT4 delimiterLength = mStrLen(ptDelimiter);
  INT4 length = mStrLen(ptLine);
  if (length == 0) return 0;

  if (delimiterLength == 0) {  // the whole line is the token
    *phToken = MakeToken(ptLine, length);
    if (!*phToken) return 0;
    ptLine[0] = '\0';
    return length;
  }

  if (bLeftJustify) length = mStripLeadingBlanks(ptLine);
  Quotes quotes;
  INT4 tokenLength = -1;  // set once a token is cut
  for (INT4 i = 0; tokenLength < 0 && i <= length - delimiterLength;) {
    quotes.Take(ptLine[i]);
    if ((quotes.Inside() && !bDelimitersInQuotes) || !Matches(ptLine + i, ptDelimiter, delimiterLength)) {
      ++i;
      continue;
    }
    if (i == 0) {  // a leading delimiter is dropped and the scan starts again
      DropFront(ptLine, length, delimiterLength);
      length -= delimiterLength;
      quotes.inDouble = quotes.inSingle = false;
      continue;
    }
    *phToken = MakeToken(ptLine, i);
    if (!*phToken) return 0;  // no memory: no token, the line is left as it is
    DropFront(ptLine, length, i + delimiterLength);
    tokenLength = i;
  }
  if (tokenLength < 0) {  // the rest of the line is the token
    if (length == 0) return 0;
    *phToken = MakeToken(ptLine, length);
    if (!*phToken) return 0;
    ptLine[0] = '\0';
    tokenLength = length;
  }
  // Only double quotes are removed; a token without any is unchanged. (Quotes that
  // the scan did not reach, at the very end of the line, are removed as well.)
  if (bStripQuotes) tokenLength = StripDoubleQuotes(*phToken);
  return tokenLength;
}

INT4 mUncomment(const char* ptMarker, MBOOL bIgnoreQuotes, char* ptLine) {
  const INT4 markerLength = mStrLen(ptMarker);
  const INT4 length = mStrLen(ptLine);
  if (markerLength == 0) return length;  // no marker, nothing to cut
  Quotes quotes;
  for (INT4 i = length - 1; i >= 0; --i) {
    quotes.Take(ptLine[i]);
    if (!bIgnoreQuotes && quotes.Inside()) continue;
    if (i + markerLength <= length && Matches(ptLine + i, ptMarker, markerLength)) {
      ptLine[i] = '\0';
      return i + 1;
    }
  }
  return length;
}

// Formats the text into a field of the given width; the buffer holds at least
// width + 1 bytes. Each step measures the text as the previous step left it, so
// centring and right-justifying together, or either with the blank fill, never
// write past the field nor blank out moved characters.
void mFormatString(char* ptString, INT4 width, UINT4 flags, MBOOL bKeep) {
  INT4 n = mStrLen(ptString);
  if (n == 0) return;
  if ((flags & FMT_LEFT) && !bKeep) n = mStripLeadingBlanks(ptString);
  if (n == 0 || n > width) return;
  if (flags & FMT_CENTER) {
    if (!bKeep) {
      mLeftJustify(ptString);
      n = mStripTrailingWhiteSpace(ptString);
    }
    INT4 pad = (width - 1 - n) / 2;
    if (pad > 0) {
      memmove(ptString + pad, ptString, static_cast<size_t>(n) + 1);
      memset(ptString, ' ', static_cast<size_t>(pad));
      n += pad;
    }
  }
  if (flags & FMT_RIGHT) {
    if (!bKeep) mRightJustify(ptString);
    INT4 pad = width - n;
    if (pad > 0) {
      memmove(ptString + pad, ptString, static_cast<size_t>(n) + 1);
      memset(ptString, ' ', static_cast<size_t>(pad));
      n += pad;
    }
  }
  if (flags & FMT_UPPER) mStringToUpper(ptString);
  if (flags & FMT_LOWER) mStringToLower(ptString);
  if (flags & FMT_FILL) {
    memset(ptString + n, ' ', static_cast<size_t>(width - n));
    ptString[width] = '\0';
  }
}

INT4 mStripLeadingBlanks(char* ptString) {
  const INT4 length = mStrLen(ptString);
  INT4 lead = 0;
  while (lead < length && IsBlankOrTab(ptString[lead])) ++lead;
  if (lead > 0) DropFront(ptString, length, lead);
  return length - lead;
}

INT4 mLeftJustify(char* ptString) { return mStripLeadingBlanks(ptString); }

void mRightJustify(char* ptString) {
  const INT4 length = mStrLen(ptString);
  if (length == 0) return;
  const INT4 used = mLastNonblank(ptString);
  const INT4 shift = length - used;
  if (shift == 0) return;
  memmove(ptString + shift, ptString, static_cast<size_t>(used));
  memset(ptString, ' ', static_cast<size_t>(shift));
}

INT4 mStripTrailingWhiteSpace(char* ptString) {
  const INT4 length = mLastNonblank(ptString);
  if (ptString) ptString[length] = '\0';
  return length;
}

INT4 mTrim(char* ptString) { return mStripTrailingWhiteSpace(ptString); }

INT4 mLastNonblank(const char* ptString) {
  INT4 length = mStrLen(ptString);
  while (length > 0 && mIsSpace(static_cast<unsigned char>(ptString[length - 1]))) --length;
  return length;
}

INT4 mGetLastNonblank(const char* ptString) {
  INT4 i = mStrLen(ptString) - 1;
  while (i >= 0 && (ptString[i] == ' ' || ptString[i] == 20)) --i;
  return i;
}

INT4 mReplaceNonPrintableChars(char* ptString) {
  const INT4 length = mStrLen(ptString);
  for (INT4 i = 0; i < length; ++i) {
    if (!mIsPrint(static_cast<unsigned char>(ptString[i]))) ptString[i] = ' ';
  }
  return length;
}
