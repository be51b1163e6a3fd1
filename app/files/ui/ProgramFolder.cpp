// Files in the program's own folder (see ProgramFolder.h).
#include "files/ui/ProgramFolder.h"

#include <windows.h>

#include <cstring>

#include "qvxbase.h"

namespace {

// The name's file name and extension after the folder.
std::string InFolder(const std::string& folder, const char* name) {
  std::string file(name ? name : "");
  const size_t own = file.find_last_of("\\/:");
  if (own != std::string::npos) file.erase(0, own + 1);
  return folder + file;
}

}  // namespace

void mGetProgramFolder(char* buffer, INT4& length) {
  char module[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(nullptr, module, MAX_PATH);
  std::string folder(module, n < MAX_PATH ? n : 0);
  const size_t slash = folder.find_last_of("\\/");
  folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
  std::memcpy(buffer, folder.c_str(), folder.size() + 1);
  length = static_cast<INT4>(folder.size());
}

std::string mMakeProgramDirPath(const char* name) {
  char folder[MAX_PATH + 1] = {};
  INT4 length = 0;
  mGetProgramFolder(folder, length);
  return InFolder(std::string(folder, static_cast<size_t>(length)), name);
}

std::string mMakeTempDirPath(const char* name) {
  char folder[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathA(MAX_PATH + 1, folder);
  return InFolder(n > 0 && n <= MAX_PATH ? std::string(folder, n) : std::string(), name);
}

INT4 mFileExists(const char* name) {
  if (name == nullptr || *name == '\0') return 0;
  const HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  CloseHandle(file);
  return 1;
}

void mFileNotFoundBox(const char* name, INT4 show) {
  if (!show) return;
  std::string text(name ? name : "");
  text += "\nFile not found in current directory, PATH, or directory from which QUORVEX was started";
  mMessageBox(text.c_str(), "QUORVEX", MB_OK | MB_ICONEXCLAMATION);
}
