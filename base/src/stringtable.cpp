// String tables with the US-English fallback, and conversions between the
// system's 8-bit character set and wide text.
#include <windows.h>

#include <cstring>
#include <string>

#include "baseint.h"

namespace {

constexpr LCID kFallbackLocale = 1033;  // US English
constexpr int kRotatingBuffers = 10;
constexpr int kRotatingBufferSize = 256;
constexpr size_t kStringHandleSize = 2048;

char g_rotating[kRotatingBuffers][kRotatingBufferSize];
int g_nextRotating = 0;

// The text with the id in the string table of one language, as wide characters.
// Returns its length (0 when the table or the text is absent).
int FindTableText(HMODULE module, UINT id, LANGID language, const WCHAR** text) {
  HRSRC block = FindResourceExW(module, reinterpret_cast<LPCWSTR>(RT_STRING),
                                MAKEINTRESOURCEW((id >> 4) + 1), language);
  if (!block) return 0;
  HGLOBAL loaded = LoadResource(module, block);
  if (!loaded) return 0;
  const WCHAR* entry = static_cast<const WCHAR*>(LockResource(loaded));
  DWORD size = SizeofResource(module, block) / sizeof(WCHAR);
  const WCHAR* end = entry + size;
  // A block holds 16 texts, each a count of characters followed by the characters.
  for (UINT i = 0; i < (id & 15); ++i) {
    if (entry >= end) return 0;
    entry += 1 + *entry;
  }
  if (entry >= end || entry + 1 + *entry > end) return 0;
  *text = entry + 1;
  return *entry;
}

// Loads the text for one locale: its own language, else its primary language,
// else the neutral table. At most size - 1 characters, always terminated.
int LoadForLocale(HMODULE module, UINT id, LCID locale, char* buffer, int size) {
  // A buffer of one byte holds only the terminator. (The conversion below must not
  // be asked with an output size of 0: it then reports the size it needs, which
  // would be taken as the number of characters written.)
  if (size <= 1) {
    buffer[0] = '\0';
    return 0;
  }
  LANGID language = LANGIDFROMLCID(locale);
  const LANGID tries[] = {language, MAKELANGID(PRIMARYLANGID(language), SUBLANG_NEUTRAL),
                          MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL)};
  for (LANGID attempt : tries) {
    const WCHAR* text = nullptr;
    int length = FindTableText(module, id, attempt, &text);
    if (length <= 0) continue;
    int written = WideCharToMultiByte(CP_ACP, 0, text, length, buffer, size - 1, nullptr, nullptr);
    if (written <= 0) {
      // The text does not fit: convert as many whole characters as do.
      int fit = length;
      while (fit > 0 && written <= 0) {
        --fit;
        written = WideCharToMultiByte(CP_ACP, 0, text, fit, buffer, size - 1, nullptr, nullptr);
      }
      if (written < 0) written = 0;
    }
    buffer[written] = '\0';
    return written;
  }
  buffer[0] = '\0';
  return 0;
}

// Loads with the fallback: when the thread's locale has no text for the id, the
// thread's locale is switched to US English for one more try and switched back.
int LoadWithFallback(MMODULE module, UINT id, char* buffer, int size) {
  if (!buffer || size < 1) return 0;
  HMODULE hModule = static_cast<HMODULE>(module);
  LCID locale = GetThreadLocale();
  int length = LoadForLocale(hModule, id, locale, buffer, size);
  if (length == 0 && locale != kFallbackLocale) {
    SetThreadLocale(kFallbackLocale);
    length = LoadForLocale(hModule, id, GetThreadLocale(), buffer, size);
    SetThreadLocale(locale);
  }
  return length;
}

}  // namespace

char* mGetStringPointer(MMODULE module, UINT4 id) {
  char* buffer = g_rotating[g_nextRotating];
  g_nextRotating = (g_nextRotating + 1) % kRotatingBuffers;
  memset(buffer, 0, kRotatingBufferSize);
  LoadWithFallback(module, id & 0xFFFF, buffer, kRotatingBufferSize);
  return buffer;
}

MHANDLE mGetStringHandle(MMODULE module, UINT4 id) {
  MHANDLE handle = mAlloc(9, kStringHandleSize, MEM_MAY_FAIL);
  if (!BCHECK(handle != nullptr, "hMem", "String")) return nullptr;
  char* text = static_cast<char*>(mLockInternal(handle, 0, "String", __LINE__));
  int length = LoadWithFallback(module, id & 0xFFFF, text, 256);
  mUnlockInternal(handle, "String", __LINE__);
  if (length == 0) {
    mFreeInternal(handle, "String", __LINE__);
    return nullptr;
  }
  return handle;
}

MBOOL mGetString(MMODULE module, UINT4 id, char* buffer, UINT2 bufferSize) {
  return LoadWithFallback(module, id & 0xFFFF, buffer, bufferSize) > 0 ? MTRUE : MFALSE;
}

char* mWCharToChar(const wchar_t* wide, char* buffer, INT4 bufferBytes) {
  if (!buffer || bufferBytes <= 0) return buffer;
  memset(buffer, 0, bufferBytes);
  if (!wide) return buffer;
  if (WideCharToMultiByte(CP_ACP, 0, wide, -1, buffer, bufferBytes, nullptr, nullptr) > 0) return buffer;
  // The text does not fit: keep as many whole characters as leave room for the terminator.
  int needed = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return buffer;
  std::string whole(needed, '\0');
  WideCharToMultiByte(CP_ACP, 0, wide, -1, whole.data(), needed, nullptr, nullptr);
  int keep = 0;
  while (keep < bufferBytes - 1) {
    int step = IsDBCSLeadByte(static_cast<BYTE>(whole[keep])) ? 2 : 1;
    if (keep + step > bufferBytes - 1) break;
    keep += step;
  }
  memcpy(buffer, whole.data(), keep);
  buffer[keep] = '\0';
  return buffer;
}

wchar_t* mCharToWChar(const char* text, wchar_t* wide, INT4 bufferBytes) {
  if (!wide || bufferBytes <= 0) return wide;
  memset(wide, 0, bufferBytes);
  // At most size / 2 - 1 characters, so that the wide text always stays terminated.
  int room = bufferBytes / 2 - 1;
  int length = text ? static_cast<int>(strlen(text)) : 0;
  if (length > room) length = room;
  if (length > 0) MultiByteToWideChar(CP_ACP, 0, text, length, wide, room);
  return wide;
}

INT4 ConvertStringToW(const char* text, wchar_t* wide) {
  if (!text || !wide) return 0;
  int length = static_cast<int>(strlen(text));
  return MultiByteToWideChar(CP_ACP, 0, text, -1, wide, length + 1);
}

INT4 ConvertStringToA(const wchar_t* wide, char* buffer) {
  if (!wide || !buffer) return 0;
  int length = static_cast<int>(wcslen(wide));
  return WideCharToMultiByte(CP_ACP, 0, wide, -1, buffer, length + 1, nullptr, nullptr);
}
