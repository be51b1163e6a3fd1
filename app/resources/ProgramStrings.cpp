// The program's texts (see ProgramStrings.h), read from the string table linked into
// the module that holds this code.
#include "resources/ProgramStrings.h"

#include <windows.h>

#include <mutex>
#include <string>
#include <unordered_map>

namespace {

// String numbers are 16 bits wide; the loader would read a larger number as its low
// 16 bits and give another number's text.
constexpr UINT4 kLargestStringNumber = 0xFFFF;

// An address inside this module, to find the module by.
const char kModuleAnchor = 0;

HMODULE TableModule() {
  static const HMODULE module = [] {
    HMODULE found = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&kModuleAnchor), &found);
    return found;
  }();
  return module;
}

// The texts loaded so far, in the program's 8-bit character set. Map nodes never
// move, so a text handed out stays where it is; the cache is never freed, so the
// texts outlive every caller, those run at exit included.
struct TextCache {
  std::mutex lock;
  std::unordered_map<UINT4, std::string> texts;
};

TextCache& Cache() {
  static TextCache* cache = new TextCache;
  return *cache;
}

// The text of `id` in the string table, in place, and its length in wide characters;
// nullptr when the table has no text of that number. The table is kept in blocks of
// sixteen texts, block n holding the numbers 16(n-1) to 16n-1, each text a count of
// wide characters followed by them (a count of 0 for a number without a text).
const WCHAR* TableText(UINT4 id, int& length) {
  const HMODULE module = TableModule();
  const HRSRC block = FindResourceW(module, MAKEINTRESOURCEW((id >> 4) + 1), MAKEINTRESOURCEW(6));  // RT_STRING
  const HGLOBAL loaded = block ? LoadResource(module, block) : nullptr;
  const WCHAR* p = loaded ? static_cast<const WCHAR*>(LockResource(loaded)) : nullptr;
  if (!p) return nullptr;
  const WCHAR* end = p + SizeofResource(module, block) / sizeof(WCHAR);
  for (UINT4 skip = id & 15; skip > 0 && p < end; --skip) p += 1 + *p;
  if (p >= end || *p == 0 || p + 1 + *p > end) return nullptr;
  length = *p;
  return p + 1;
}

// The text of `id` from the string table, converted from wide characters; false when
// the table has no text of that number.
bool LoadText(UINT4 id, std::string& text) {
  int length = 0;
  const WCHAR* wide = TableText(id, length);
  if (wide == nullptr) return false;
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return false;
  text.assign(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide, length, text.data(), bytes, nullptr, nullptr);
  return true;
}

}  // namespace

const char* mProgramString(UINT4 id) {
  if (id > kLargestStringNumber) return "";
  TextCache& cache = Cache();
  std::lock_guard<std::mutex> hold(cache.lock);
  if (auto found = cache.texts.find(id); found != cache.texts.end()) return found->second.c_str();
  std::string text;
  if (!LoadText(id, text)) return "";
  return cache.texts.emplace(id, std::move(text)).first->second.c_str();
}
