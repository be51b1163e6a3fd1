// Number parsing of typed input: the library's own reader of decimal numbers with
// the user's input decimal separator, the missing-value mark "*" and a bounded
// exponent, plus the smaller tests and conversions that dialogs use for plain
// integers and ranges of two numbers.
#define QVX_MODULE "StringManip"

#include <cstdint>
#include <cstring>
#include <string>

#include "baseint.h"
#include "qvxconsts.h"
#include "qvxdecimal.h"

namespace {

constexpr const char* kModule = "StringManip";
constexpr INT4 kWorkChars = 163;  // the reader's work area: 163 characters and the terminator
constexpr INT4 kExponentLimit = 300;

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// States of the number reader.
enum class Scan { S0, S1, S11, S2, S3, S4, S5, S6, S7, S8, S9 };

// The scanner's state and the number in the plain form of mDecimalValue, which
// gives its value (the text fits the work area, so the plain form does too).
struct Reader {
  Scan state = Scan::S0;
  INT4 exponentSign = 1;
  bool integerZero = true;  // no integer digit other than 0 yet
  INT4 exponent = 0;
  INT4 digitCount = 0;
  char plain[kWorkChars + 1] = {};
  size_t length = 0;

  void Put(char c) { plain[length++] = c; }
};

void IntegerDigit(Reader& r, int digit) {
  r.integerZero = r.integerZero && digit == 0;
  // Leading zeros count as one digit.
  r.digitCount = r.integerZero ? 1 : r.digitCount + 1;
  r.Put(static_cast<char>('0' + digit));
  r.state = Scan::S2;
}

void FractionDigit(Reader& r, int digit, Scan next) {
  r.Put(static_cast<char>('0' + digit));
  r.state = next;
}

// An exponent digit; false when the exponent leaves the accepted range.
bool ExponentDigit(Reader& r, int digit) {
  r.exponent = r.exponent * 10 + digit;
  r.Put(static_cast<char>('0' + digit));
  r.state = Scan::S8;
  if (r.exponentSign > 0) return r.digitCount + r.exponent <= kExponentLimit;
  return r.exponent - r.digitCount <= kExponentLimit;
}

// One character of the text (already mapped: the input decimal separator reads as
// '.'). False rejects the text.
bool Step(Reader& r, char c) {
  const Scan s = r.state;
  if (IsDigit(c)) {
    const int digit = c - '0';
    switch (s) {
      case Scan::S0: case Scan::S1: case Scan::S2: case Scan::S11: IntegerDigit(r, digit); return true;
      case Scan::S3: case Scan::S4: FractionDigit(r, digit, Scan::S4); return true;
      case Scan::S5: FractionDigit(r, digit, Scan::S5); return true;
      case Scan::S6: case Scan::S7: case Scan::S8: return ExponentDigit(r, digit);
      case Scan::S9: return true;  // digits after '*' are ignored
    }
    return false;
  }
  switch (c) {
    case '*': if (s != Scan::S0) return false; r.state = Scan::S9; return true;
    case '+':
      if (s == Scan::S0) r.state = Scan::S11;
      else if (s == Scan::S6) r.state = Scan::S8;
      else return false;
      if (s == Scan::S6) r.Put('+');
      return true;
    case '-':
      if (s == Scan::S0) { r.state = Scan::S1; }
      else if (s == Scan::S6) { r.state = Scan::S7; r.exponentSign = -1; }
      else return false;
      r.Put('-');
      return true;
    case '.':
      if (s == Scan::S0 || s == Scan::S1) r.state = Scan::S3;
      else if (s == Scan::S2) r.state = Scan::S5;
      else return false;
      r.Put('.');
      return true;
    case 'D': case 'E': case 'd': case 'e':
      if (s != Scan::S2 && s != Scan::S4 && s != Scan::S5) return false;
      r.Put('e');
      r.state = Scan::S6;
      return true;
    default:
      return false;
  }
}

bool AcceptsEnd(const Reader& r) {
  switch (r.state) {
    case Scan::S2: case Scan::S4: case Scan::S5: case Scan::S8: case Scan::S9: return true;
    default: return false;
  }
}

// Reads the trimmed text; false when it is not a number.
bool ReadNumber(const char* text, double* value) {
  const char decimal = mGetInputDecimal();
  Reader r;
  for (const char* p = text; *p; ++p) {
    const char c = (*p == decimal) ? '.' : *p;
    if (!Step(r, c)) return false;
  }
  if (!AcceptsEnd(r)) return false;
  if (r.state == Scan::S9) {
    *value = kMissingValue;
    return true;
  }
  // The nearest double to the decimal number; the exponent bounds keep it finite.
  return mDecimalValue(std::string_view(r.plain, r.length), *value);
}

// Copies the text without its leading blanks and tabs and its trailing white space
// into the work area; false when what remains does not fit the work area.
bool TrimmedCopy(const char* text, char (&work)[kWorkChars + 1]) {
  while (IsBlankOrTab(*text)) ++text;
  size_t length = strlen(text);
  while (length > 0 && mIsSpace(static_cast<unsigned char>(text[length - 1]))) --length;
  if (length > static_cast<size_t>(kWorkChars)) return false;
  memcpy(work, text, length);
  work[length] = '\0';
  return true;
}

// Stores the value of a range token; false when the token is not a valid bound.
bool RangeValue(const char* token, double low, double high, const char* keyword, double* value) {
  if (keyword && strcmp(token, keyword) == 0) {
    *value = high;
    return true;
  }
  if (!mIsNumeric(token)) return false;
  if (!mIsNumber(token, value, nullptr, MFALSE)) return false;
  return *value >= low && *value <= high;
}

}  // namespace

MBOOL mIsNumber(const char* ptString, double* pdValue, const char* ptMissing, MBOOL bCompare) {
  if (!BCHECK(ptString != nullptr, "ptString", kModule)) return MFALSE;
  double value = 0.0;
  if (bCompare && mStrCompare(ptString, ptMissing) == 0) {
    value = kMissingValue;
  } else {
    char work[kWorkChars + 1];
    if (!TrimmedCopy(ptString, work)) return MFALSE;
    if (!ReadNumber(work, &value)) return MFALSE;
  }
  if (pdValue) *pdValue = value;
  return MTRUE;
}

MBOOL mIsNumeric(const char* ptString) {
  if (!BCHECK(ptString != nullptr, "ptString", kModule)) return MFALSE;
  const char decimal = mGetInputDecimal();
  bool sign = false, separator = false, digit = false;
  for (const char* p = ptString; *p; ++p) {
    if (IsDigit(*p)) {
      digit = true;
    } else if (*p == decimal && !separator) {
      separator = true;
    } else if ((*p == '+' || *p == '-') && p == ptString) {
      sign = true;
    } else {
      return MFALSE;
    }
  }
  if ((sign || separator) && !digit) return MFALSE;
  return MTRUE;
}

MBOOL mStringToNum(char* ptString, INT4* pi4Value) {
  if (!BCHECK(ptString != nullptr, "ptString", kModule)) return MFALSE;
  if (*ptString == '\0') return MFALSE;
  mStripLeadingBlanks(ptString);
  mStripTrailingWhiteSpace(ptString);
  for (const char* p = ptString; *p; ++p) {
    if (!IsDigit(*p) && *p != '+' && *p != '-') return MFALSE;
  }
  const char* p = ptString;
  int64_t sign = 1;
  if (*p == '+' || *p == '-') sign = (*p++ == '-') ? -1 : 1;
  int64_t value = 0;
  for (; IsDigit(*p); ++p) {
    value = value * 10 + (*p - '0');
    // A number beyond the 32-bit range is no integer of this kind: nothing is stored.
    if (value * sign > INT32_MAX || value * sign < INT32_MIN) return MFALSE;
  }
  const INT4 result = static_cast<INT4>(value * sign);
  if (pi4Value) *pi4Value = result;
  return result != 0 ? MTRUE : MFALSE;
}

MBOOL mValidateNumberRange(const char* ptString, double dLow, double dHigh, const char* ptKeyword,
                           double* pdFirst, double* pdSecond) {
  if (!BCHECK(ptString != nullptr, "ptString", kModule)) return MFALSE;
  if (*ptString == '\0') return MFALSE;
  std::string line(ptString);
  MBOOL result = MTRUE;
  INT4 tokens = 0;
  for (;;) {
    MHANDLE hToken = nullptr;
    mGetToken("..", MFALSE, MTRUE, MTRUE, line.data(), &hToken);
    if (!hToken) break;  // the line is used up
    ++tokens;
    // A token emptied by the removal of its quotes still comes in a handle; it is
    // no number and fails below.
    if (const char* token = static_cast<const char*>(mLock(hToken))) {
      double value = 0.0;
      if (result && tokens <= 2 && RangeValue(token, dLow, dHigh, ptKeyword, &value)) {
        double* target = tokens == 1 ? pdFirst : pdSecond;
        if (target) *target = value;
      } else {
        result = MFALSE;
      }
      mUnlock(hToken);
    } else {
      result = MFALSE;
    }
    mFree(hToken);
  }
  // A text without any number (only blanks or delimiters) is no range.
  if (tokens == 0) return MFALSE;
  if (result && pdFirst && pdSecond && *pdSecond < *pdFirst) result = MFALSE;
  return result;
}
