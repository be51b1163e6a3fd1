// Checked string functions: the window side's only way to copy, join, measure,
// compare and change the case of terminated texts. Each takes the caller's module
// and line last, reports a null argument with the library assertion box naming
// the caller, and then returns a neutral value instead of touching memory.
// Comparisons and case changes follow the system's rules for the user's locale.
#include <windows.h>

#include <cstring>

#include "baseint.h"

namespace {

constexpr const char* kModule = "FString";
constexpr UINT4 kWorkCategory = 9;  // memory category of string work buffers

// The failure value of every comparison: callers must never read it as "equal".
constexpr INT4 kCompareFailed = 2;

// The system's linguistic comparison for the user's locale, mapped to negative,
// 0 or positive. A comparison the system cannot make gives the failure value.
INT4 SystemCompare(const char* text1, const char* text2, DWORD flags) {
  int result = CompareStringA(LOCALE_USER_DEFAULT, flags, text1, -1, text2, -1);
  if (result == 0) return kCompareFailed;
  return result - CSTR_EQUAL;  // CSTR_LESS_THAN 1, CSTR_EQUAL 2, CSTR_GREATER_THAN 3
}

// Copies at most count characters of the source; the rest of the count is filled
// with zero bytes. No terminator is written when the source has count or more
// characters.
void BoundedCopy(char* dest, const char* source, INT4 count) {
  INT4 i = 0;
  for (; i < count && source[i] != '\0'; ++i) dest[i] = source[i];
  for (; i < count; ++i) dest[i] = '\0';
}

// A work buffer of count + 1 bytes holding at most count characters of the text,
// always terminated. The handle stays locked while the buffer is in use.
class TruncatedCopy {
 public:
  TruncatedCopy(const char* text, INT4 count) {
    handle_ = mAlloc(kWorkCategory, static_cast<size_t>(count) + 1, MEM_MAY_FAIL);
    if (!handle_) return;
    text_ = static_cast<char*>(mLockInternal(handle_, 0, kModule, __LINE__));
    if (!text_) return;
    BoundedCopy(text_, text, count);
    text_[count] = '\0';
  }
  ~TruncatedCopy() {
    if (!handle_) return;
    if (text_) mUnlockInternal(handle_, kModule, __LINE__);
    mFreeInternal(handle_, kModule, __LINE__);
  }
  TruncatedCopy(const TruncatedCopy&) = delete;
  TruncatedCopy& operator=(const TruncatedCopy&) = delete;
  const char* text() const { return text_; }

 private:
  MHANDLE handle_ = nullptr;
  char* text_ = nullptr;
};

// Both checks of a comparison are made (each null argument gets its own box).
bool CheckCompareArgs(const char* text1, const char* text2, const char* module, UINT4 line) {
  bool ok = LCHECK(text1 != nullptr, "ptString1", module, line, kModule);
  return LCHECK(text2 != nullptr, "ptString2", module, line, kModule) && ok;
}

// Comparison of at most count characters of each text. Any failed check gives the
// failure value 2, never 0, so a caller never takes a failure for a match.
INT4 BoundedCompare(const char* text1, const char* text2, INT4 count, DWORD flags, const char* module,
                    UINT4 line) {
  bool ok = CheckCompareArgs(text1, text2, module, line);
  ok = LCHECK(count > 0, "i4N", module, line, kModule) && ok;
  if (!ok) return kCompareFailed;
  TruncatedCopy copy1(text1, count);
  if (!BCHECK(copy1.text() != nullptr, "ptTruncString1", kModule)) return kCompareFailed;
  TruncatedCopy copy2(text2, count);
  if (!BCHECK(copy2.text() != nullptr, "ptTruncString2", kModule)) return kCompareFailed;
  return SystemCompare(copy1.text(), copy2.text(), flags);
}

}  // namespace

char* mStrUpperInternal(char* ptString, const char* module, UINT4 line) {
  if (!LCHECK(ptString != nullptr, "ptString", module, line, kModule)) return nullptr;
  CharUpperBuffA(ptString, static_cast<DWORD>(strlen(ptString)));
  return ptString;
}

char* mStrLowerInternal(char* ptString, const char* module, UINT4 line) {
  if (!LCHECK(ptString != nullptr, "ptString", module, line, kModule)) return nullptr;
  CharLowerBuffA(ptString, static_cast<DWORD>(strlen(ptString)));
  return ptString;
}

INT4 mStrCompareInternal(const char* ptString1, const char* ptString2, const char* module, UINT4 line) {
  if (!CheckCompareArgs(ptString1, ptString2, module, line)) return kCompareFailed;
  return SystemCompare(ptString1, ptString2, 0);
}

INT4 mStrCompareIgnoreInternal(const char* ptString1, const char* ptString2, const char* module,
                               UINT4 line) {
  if (!CheckCompareArgs(ptString1, ptString2, module, line)) return kCompareFailed;
  return SystemCompare(ptString1, ptString2, NORM_IGNORECASE);
}

char* mStrCatInternal(char* ptBase, const char* ptAdd, const char* module, UINT4 line) {
  bool ok = LCHECK(ptBase != nullptr, "ptBase", module, line, kModule);
  ok = LCHECK(ptAdd != nullptr, "ptAdd", module, line, kModule) && ok;
  if (!ok) return nullptr;
  return strcat(ptBase, ptAdd);
}

INT4 mStrLenInternal(const char* ptString, const char* module, UINT4 line) {
  if (!LCHECK(ptString != nullptr, "ptString", module, line, kModule)) return 0;
  return static_cast<INT4>(strlen(ptString));
}

char* mStrCopyInternal(char* ptDest, const char* ptSource, const char* module, UINT4 line) {
  bool ok = LCHECK(ptDest != nullptr, "ptDest", module, line, kModule);
  ok = LCHECK(ptSource != nullptr, "ptSource", module, line, kModule) && ok;
  if (!ok) return nullptr;
  return strcpy(ptDest, ptSource);
}

INT4 mStrNCompareInternal(const char* ptString1, const char* ptString2, INT4 i4N, const char* module,
                          UINT4 line) {
  return BoundedCompare(ptString1, ptString2, i4N, 0, module, line);
}

INT4 mStrNCompareIgnoreInternal(const char* ptString1, const char* ptString2, INT4 i4N, const char* module,
                                UINT4 line) {
  return BoundedCompare(ptString1, ptString2, i4N, NORM_IGNORECASE, module, line);
}

char* mStrNCatInternal(char* ptBase, const char* ptAdd, INT4 i4N, const char* module, UINT4 line) {
  bool ok = LCHECK(ptBase != nullptr, "ptBase", module, line, kModule);
  ok = LCHECK(ptAdd != nullptr, "ptAdd", module, line, kModule) && ok;
  ok = LCHECK(i4N > 0, "i4N", module, line, kModule) && ok;
  if (!ok) return nullptr;
  TruncatedCopy addition(ptAdd, i4N);
  if (!BCHECK(addition.text() != nullptr, "ptTruncAdd", kModule)) return nullptr;
  return strcat(ptBase, addition.text());
}

char* mStrNCopyInternal(char* ptDest, const char* ptSource, INT4 i4N, const char* module, UINT4 line) {
  if (!LCHECK(ptDest != nullptr, "ptDest", module, line, kModule)) return nullptr;
  if (!ptSource || i4N <= 0) {
    ptDest[0] = '\0';
    return ptDest;
  }
  BoundedCopy(ptDest, ptSource, i4N);
  return ptDest;
}
