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
  if (!settingsPath.empty()) std::remove(settingsPath.c_str());
  std::string path = rememberedName;
  if (path.find_first_of("\\/:") == std::string::npos) {
    char folder[MAX_PATH + 1] = {};
    const DWORD n = GetTempPathA(sizeof folder, folder);
    if (n == 0 || n > MAX_PATH) return {};
    path = std::string(folder, n) + path;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return {};
  bool written = true;
  for (size_t at = 0; at < stream.size() && written; at += kPiece)
    written = std::fwrite(stream.data() + at, 1, std::min(kPiece, stream.size() - at), f) == std::min(kPiece, stream.size() - at);
  written = std::fclose(f) == 0 && written;
  if (!written) std::remove(path.c_str());
  return written ? path : std::string();
}
