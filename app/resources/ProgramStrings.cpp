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

// The text of `id` from the string table, converted from wide characters; false when
// the table has no text of that number.
bool LoadText(UINT4 id, std::string& text) {
  const WCHAR* wide = nullptr;
  // With a length of 0 the loader hands back the address of the text in the table,
  // whatever its length, instead of copying it.
  const int length = LoadStringW(TableModule(), id, reinterpret_cast<LPWSTR>(&wide), 0);
  if (length <= 0 || wide == nullptr) return false;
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
