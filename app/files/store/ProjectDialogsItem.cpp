// The project's dialog settings item (see ProjectDialogsItem.h).
#include "files/store/ProjectDialogsItem.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

namespace {
constexpr size_t kPiece = 1024;
}  // namespace

bool mSaveProjectDialogs(const std::string& settingsPath, std::vector<uint8_t>& stream) {
  stream.clear();
  std::FILE* f = settingsPath.empty() ? nullptr : std::fopen(settingsPath.c_str(), "rb");
  if (!f) return false;
  uint8_t piece[kPiece];
  for (size_t n; (n = std::fread(piece, 1, kPiece, f)) > 0;) stream.insert(stream.end(), piece, piece + n);
  std::fclose(f);
  return true;
}

std::string mOpenProjectDialogs(const std::string& settingsPath, const std::string& rememberedName,
                                const std::vector<uint8_t>& stream) {
  // Only the name is taken from the project: a project never makes the program
  // write a file outside the temporary-files folder.
  const size_t slash = rememberedName.find_last_of("\\/:");
  const std::string name = slash == std::string::npos ? rememberedName : rememberedName.substr(slash + 1);
  if (name.empty()) return {};
  char folder[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathA(sizeof folder, folder);
  if (n == 0 || n > MAX_PATH) return {};
  const std::string path = std::string(folder, n) + name;
  // The new file is written beside the old one first; the old one goes only once
  // the new one is complete (unless the two are the same file).
  const std::string written = path + ".new";
  std::FILE* f = std::fopen(written.c_str(), "wb");
  if (!f) return {};
  bool ok = true;
  for (size_t at = 0; at < stream.size() && ok; at += kPiece) {
    const size_t count = std::min(kPiece, stream.size() - at);
    ok = std::fwrite(stream.data() + at, 1, count, f) == count;
  }
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    std::remove(written.c_str());
    return {};
  }
  if (!settingsPath.empty() && settingsPath != path) std::remove(settingsPath.c_str());
  if (!MoveFileExA(written.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    std::remove(written.c_str());
    return {};
  }
  return path;
}
