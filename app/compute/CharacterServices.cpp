// Character and text services of the statistical side (see CharacterServices.h).
#define QVX_MODULE "CharServices"
#include "compute/CharacterServices.h"

#include <windows.h>

#include <cstring>

namespace {

// A terminated copy of a text field from the string pool, one byte longer than the
// field, released when it goes out of scope.
class FieldCopy {
 public:
  FieldCopy(FSTRING text, INT4 length, MBOOL strip) : size_(length > 0 ? length + 1 : 1) {
    buffer_ = static_cast<char*>(mStringPoolAlloc(static_cast<size_t>(size_)));
    if (buffer_) mFStringGet(text, length, buffer_, size_, strip);
  }
  ~FieldCopy() {
    if (buffer_) mStringPoolFree(buffer_);
  }
  FieldCopy(const FieldCopy&) = delete;
  FieldCopy& operator=(const FieldCopy&) = delete;
  char* Text() { return buffer_; }
  bool Ok() const { return buffer_ != nullptr; }

 private:
  INT4 size_;
  char* buffer_ = nullptr;
};

// The first character of the field; a blank for a field without characters.
char FirstChar(FSTRING text, INT4 length) { return length >= 1 && text.ptText ? text.ptText[0] : ' '; }

INT4 Code(char c) { return static_cast<unsigned char>(c); }
INT4 SignedCode(char c) { return static_cast<signed char>(c); }

// Converts the field in place with a whole-text case routine of the base library.
void ConvertField(FSTRING text, INT4 length, char* (*convert)(char*)) {
  if (length <= 0 || !text.ptText) return;
  FieldCopy copy(text, length, MTRUE);
  if (!copy.Ok()) return;
  convert(copy.Text());
  mFStringSet(text, length, copy.Text());
}

}  // namespace

// ------------------------------------------------------------------- separators

INT4 mFGetInputDecimal() { return Code(mGetInputDecimal()); }
INT4 mFGetInputListSeparator() { return Code(mGetInputListSeparator()); }
INT4 mFGetOutputDecimal() { return Code(mGetOutputDecimal()); }
INT4 mFGetOutputListSeparator() { return Code(mGetOutputListSeparator()); }
INT4 mCGetInputDecimal() { return mFGetInputDecimal(); }
INT4 mCGetInputListSeparator() { return mFGetInputListSeparator(); }

void mFSetInputDecimal(FSTRING text, const INT4& length) { mSetInputDecimal(FirstChar(text, length)); }
void mFSetInputListSeparator(FSTRING text, const INT4& length) { mSetInputListSeparator(FirstChar(text, length)); }
void mFSetOutputDecimal(FSTRING text, const INT4& length) { mSetOutputDecimal(FirstChar(text, length)); }
void mFSetOutputListSeparator(FSTRING text, const INT4& length) { mSetOutputListSeparator(FirstChar(text, length)); }

// ------------------------------------------------------------ character classes

INT4 mFIsCharAlpha(FSTRING text, const INT4& length) { return mIsCharAlpha(FirstChar(text, length)) ? 1 : 0; }
INT4 mFIsCharAlphaNumeric(FSTRING text, const INT4& length) {
  return mIsCharAlphaNumeric(FirstChar(text, length)) ? 1 : 0;
}
INT4 mFIsCharUpper(FSTRING text, const INT4& length) { return mIsCharUpper(FirstChar(text, length)) ? 1 : 0; }
INT4 mFIsCharLower(FSTRING text, const INT4& length) { return mIsCharLower(FirstChar(text, length)) ? 1 : 0; }
INT4 mFIsCharDigit(FSTRING text, const INT4& length) { return mIsCharDigit(FirstChar(text, length)) ? 1 : 0; }
// The base library's answer is already 1 or 0 and is handed back unchanged.
INT4 mFIsCharColumnAbbr(FSTRING text, const INT4& length) { return mIsCharColumnAbbr(FirstChar(text, length)); }
INT4 mFIsCharMatrixAbbr(FSTRING text, const INT4& length) {
  return mIsCharMatrixAbbr(FirstChar(text, length)) ? 1 : 0;
}
INT4 mFIsCharKonstantAbbr(FSTRING text, const INT4& length) {
  return mIsCharKonstantAbbr(FirstChar(text, length)) ? 1 : 0;
}

INT4 mFGetColumnAbbr() { return SignedCode(mGetColumnAbbr()); }
INT4 mFGetMatrixAbbr() { return SignedCode(mGetMatrixAbbr()); }
INT4 mFGetKonstantAbbr() { return SignedCode(mGetKonstantAbbr()); }

// ------------------------------------------------------------------------- case

INT4 mFToUpper(FSTRING text, const INT4& length) { return SignedCode(mToUpper(FirstChar(text, length))); }
INT4 mFToLower(FSTRING text, const INT4& length) { return SignedCode(mToLower(FirstChar(text, length))); }

void mFStringToUpper(FSTRING text, const INT4& length) { ConvertField(text, length, mStringToUpper); }
void mFStringToLower(FSTRING text, const INT4& length) { ConvertField(text, length, mStringToLower); }

// --------------------------------------------------------------------- END line

INT4 mFIsEndLine(FSTRING text, const INT4& length) {
  if (length < 1 || !text.ptText) return 0;
  // The field is read in place (every command asks this of its command word): a
  // zero character of the field ends it, and positions past it count as the end
  // of the text.
  const char* line = text.ptText;
  const void* zero = std::memchr(line, '\0', static_cast<size_t>(length));
  const INT4 n = zero ? static_cast<INT4>(static_cast<const char*>(zero) - line) : length;
  INT4 i = 0;
  while (i < n && mIsSpace(static_cast<unsigned char>(line[i]))) ++i;
  if (i + 3 > n) return 0;
  if (mToUpper(line[i]) != 'E' || mToUpper(line[i + 1]) != 'N' || mToUpper(line[i + 2]) != 'D') return 0;
  if (i + 3 >= n) return 0;  // nothing follows END within the field
  return mIsSpace(static_cast<unsigned char>(line[i + 3])) ? 1 : 0;
}

INT4 mFStringToUpperTrim(const char* text, const INT4& length) {
  return mFIsEndLine(FSTRING{const_cast<char*>(text), length}, length);
}

// ------------------------------------------------------------------ month names

void mFGetMonthName(const INT4& n, FSTRING text, const INT4& length) {
  if (length <= 0 || !text.ptText) return;
  if (n >= 1 && n <= 12) {
    // The whole name is asked for and then cut to the field, so that a name of
    // exactly the field's length is not lost to the terminator.
    char name[256] = {0};
    const LCTYPE item = static_cast<LCTYPE>(LOCALE_SMONTHNAME1 + (n - 1));
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, item, name, static_cast<int>(sizeof name)) > 0) {
      const INT4 count = static_cast<INT4>(std::strlen(name));
      mFStringSetBytes(text, length, name, count < length ? count : length);
      return;
    }
  }
  FieldCopy copy(text, length, MTRUE);
  if (copy.Ok()) mFStringSet(text, length, copy.Text());
}
