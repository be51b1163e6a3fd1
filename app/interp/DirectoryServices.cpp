// The directory services of the operating-system commands (see DirectoryServices.h).
#include "interp/DirectoryServices.h"

#include <windows.h>

#include <cstring>

#include "interp/OutputLine.h"

namespace {

void PrintLine(const std::string& text) {
  OUTTEXT(static_cast<INT4>(text.size()), text.c_str());
  OUTLINE();
}

bool DriveExists(const std::string& text) {
  if (text.size() < 2 || text[1] != ':') return true;
  const std::string root = text.substr(0, 2) + "\\";
  const UINT kind = GetDriveTypeA(root.c_str());
  return kind != DRIVE_NO_ROOT_DIR && kind != DRIVE_UNKNOWN;
}

}  // namespace

std::string mCurrentDirectoryText() {
  char folder[MAX_PATH + 1] = {};
  const DWORD n = GetCurrentDirectoryA(MAX_PATH, folder);
  std::string text(folder, n <= MAX_PATH ? n : 0);
  return text.substr(0, 66);
}

void mListDirectory(const std::string& text) {
  std::string pattern = text;
  while (!pattern.empty() && pattern.back() == ' ') pattern.pop_back();
  if (!DriveExists(pattern)) {
    PrintLine("Invalid Drive");
    return;
  }
  if (pattern.empty()) pattern = "*.*";
  const DWORD attributes = GetFileAttributesA(pattern.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    pattern += pattern.back() == '\\' || pattern.back() == '/' ? "*.*" : "\\*.*";
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    PrintLine("    No Files");
    return;
  }
  INT4 listed = 0;
  do {
    if (std::strcmp(found.cFileName, ".") == 0 || std::strcmp(found.cFileName, "..") == 0) continue;
    PrintLine(found.cFileName);
    ++listed;
  } while (FindNextFileA(search, &found));
  FindClose(search);
  if (listed == 0) PrintLine("    No Files");
}

INT4 mChangeDirectory(const char* text) {
  std::string folder;
  for (const char* c = text; c && *c; ++c)
    if (*c != '"') folder += *c;
  while (!folder.empty() && folder.back() == ' ') folder.pop_back();
  char full[MAX_PATH + 1] = {};
  if (GetFullPathNameA(folder.c_str(), MAX_PATH, full, nullptr) == 0) {
    PrintLine("Invalid folder name");
    return -1;
  }
  return SetCurrentDirectoryA(full) ? 0 : -1;
}

void mRunSystemCommand(INT4& status) {
  // The escape to the system's command interpreter exists only before Windows 4.0;
  // every system this program runs on is later.
  status = 0;
}
