// A temporary initialisation file with the program's preference store on it, for
// the preference pages' tests: each Open writes a new file (so that no cached copy
// of an earlier one is read) and makes a store on it with the program's own string
// table.
#pragma once
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "qvxbase.h"

namespace preftest {

class PrefFile {
 public:
  explicit PrefFile(std::string stem) : stem_(std::move(stem)) {}
  ~PrefFile() { Close(); }
  PrefFile(const PrefFile&) = delete;
  PrefFile& operator=(const PrefFile&) = delete;

  MHANDLE Open(const std::string& text) {
    Close();
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    path_ = std::string(folder) + stem_ + std::to_string(++files_) + ".ini";
    std::ofstream(path_, std::ios::binary) << text;
    store_ = mPREF_Initialize(GetModuleHandleA(nullptr), path_.c_str());
    return store_;
  }
  void Close() {
    if (store_) mPREF_Terminate(store_);
    store_ = nullptr;
    if (!path_.empty()) std::remove(path_.c_str());
  }
  MHANDLE store() const { return store_; }

  // A key's text, "(absent)" when the file lacks it.
  std::string Value(const char* section, const char* key) const {
    char text[300] = {};
    GetPrivateProfileStringA(section, key, "(absent)", text, sizeof text, path_.c_str());
    return text;
  }
  // Every "key=value" line of a section, in the file's order.
  std::vector<std::string> Section(const char* section) const {
    std::vector<char> buffer(32768);
    const DWORD length =
        GetPrivateProfileSectionA(section, buffer.data(), static_cast<DWORD>(buffer.size()), path_.c_str());
    std::vector<std::string> lines;
    for (DWORD at = 0; at < length && buffer[at];) {
      lines.emplace_back(&buffer[at]);
      at += static_cast<DWORD>(lines.back().size()) + 1;
    }
    return lines;
  }

 private:
  std::string stem_;
  std::string path_;
  MHANDLE store_ = nullptr;
  int files_ = 0;
};

}  // namespace preftest
