// The directory services of the operating-system commands (see DirectoryServices.h).
#include "interp/DirectoryServices.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "interp/cdl/CDLNeighbours.h"

namespace {

// Drops every double quotation mark wherever it stands, not just an enclosing pair.
std::string WithoutQuotes(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '"') out += c;
  return out;
}

// The full path of the text, at most `most` characters; false when none can be made.
bool FullPath(const std::string& text, DWORD most, std::string& full) {
  char buffer[MAX_PATH + 1] = {};
  const DWORD n = GetFullPathNameA(text.c_str(), most, buffer, nullptr);
  // A result of `most` or more is the size the path would need, not a length, so the buffer then
  // holds no usable path.
  if (n == 0 || n >= most) return false;
  full.assign(buffer, n);
  return true;
}

bool Listed(const WIN32_FIND_DATAA& found) {
  if (found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY))
    return false;
  // "." and ".." carry the folder attribute like real folders, so only their names can exclude
  // them.
  return std::strcmp(found.cFileName, ".") != 0 && std::strcmp(found.cFileName, "..") != 0;
}

}  // namespace

std::string mCurrentDirectoryText() {
  char folder[MAX_PATH + 1] = {};
  const DWORD n = GetCurrentDirectoryA(MAX_PATH, folder);
  // When the path does not fit, the call returns the size needed, which is above MAX_PATH; the
  // text is then empty.
  std::string text(folder, n <= MAX_PATH ? n : 0);
  return text.substr(0, 66);
}

INT4 mFGetCurrentFolder(FSTRING folder, const INT4& length) {
  char buffer[MAX_PATH + 1] = {};
  const DWORD n = GetCurrentDirectoryA(MAX_PATH, buffer);
  if (n == 0 || n > MAX_PATH) return 0;
  if (folder.ptText && length > 0) {
    std::memset(folder.ptText, ' ', static_cast<size_t>(length));
    std::memcpy(folder.ptText, buffer, std::min<size_t>(n, static_cast<size_t>(length)));
  }
  // The whole length is returned even when the field took less, so a result above `length` tells
  // the caller that the folder was cut.
  return static_cast<INT4>(n);
}

void mListDirectory(const std::string& text) {
  std::string pattern = text;
  while (!pattern.empty() && pattern.back() == ' ') pattern.pop_back();
  // "AB*" becomes "AB*.*". A "." anywhere, even in a folder name, prevents this.
  if (pattern.find('*') != std::string::npos && pattern.find('.') == std::string::npos) pattern += ".*";
  // Runs on the pattern as extended above. "C:" becomes "C:*.*", which Windows resolves against
  // the current folder of that drive.
  if (pattern.empty() || pattern.back() == '\\' || pattern.back() == '/' || pattern.back() == ':') pattern += "*.*";
  std::string full;
  if (!FullPath(pattern, MAX_PATH - 1, full)) return mPutLine("Invalid file name");
  full = WithoutQuotes(full);
  // Must come before the split at the last slash: "C:\DATA" becomes "C:\DATA\*.*", so the part
  // split off is the folder itself and not its parent.
  if (mIsFolder(full)) full += "\\*.*";
  const size_t slash = full.find_last_of("\\/");
  const std::string folder = slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
  // Asked before the folder, because a missing drive would fail the folder test too and be
  // reported as "Invalid Directory".
  if (!mDriveExists(folder)) return mPutLine("Invalid Drive");
  if (!mIsFolderPath(folder)) return mPutLine("Invalid Directory");
  mPutLine(folder);
  mPutLine("");
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(full.c_str(), &found);
  INT4 listed = 0;
  if (search != INVALID_HANDLE_VALUE) {
    do {
      // In a do-while, `continue` goes to the condition, so the search still moves on to the next
      // entry.
      if (!Listed(found)) continue;
      // A folder is shown as "<name>".
      const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      std::string entry(isFolder ? "<" : "");
      entry.append(found.cFileName);
      if (isFolder) entry.push_back('>');
      // Only pads, never cuts: "<DATA>" gains six blanks, while a longer name keeps its full
      // length and widens its line.
      if (entry.size() < 12) entry.resize(12, ' ');
      mPutLine(" " + entry + " ");
      ++listed;
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  // Reached both when the search found nothing and when every match was filtered out.
  if (listed == 0) mPutLine("    No Files");
}

INT4 mIsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  // INVALID_FILE_ATTRIBUTES has all bits set, so the folder bit alone would make a missing path
  // look like a folder.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

INT4 mIsFolderPath(const std::string& path) {
  if (path.find_first_of("*?") != std::string::npos) return 0;
  // A root must keep its slash, since "C:" alone means the current folder of that drive. The disk
  // is not asked here; mListDirectory has tested the drive before.
  if (path.size() == 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) return 1;
  std::string folder = path;
  if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return mIsFolder(folder);
}

INT4 mDriveExists(const std::string& drive) {
  // A text without a drive letter, such as a network path, passes here and is left to the folder
  // test.
  if (drive.size() < 2 || drive[1] != ':') return 1;
  const std::string root = drive.substr(0, 2) + "\\";
  ULARGE_INTEGER free;
  return GetDiskFreeSpaceExA(root.c_str(), &free, nullptr, nullptr) ? 1 : 0;
}

INT4 mResolveProgram(std::string& text) {
  // Three steps lead to the program's word: the start of the command word, the blank after it, the
  // next non-blank. In "SYSTEM edit a.txt" `at` goes 0, 6, 7.
  size_t at = text.find_first_not_of(' ');
  at = at == std::string::npos ? text.size() : text.find(' ', at);
  at = at == std::string::npos ? text.size() : text.find_first_not_of(' ', at);
  if (at == std::string::npos || at >= text.size() || text[at] == '.') {
    text.clear();
    return 0;
  }
  const size_t blank = text.find(' ', at);
  const std::string word = text.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
  const std::string arguments = blank == std::string::npos ? std::string() : text.substr(blank);
  // A "." counts as an extension only after the last "\" or ":". In "C:\a.b\prog" the last mark is
  // a "\", so the three extensions are tried.
  const size_t mark = word.find_last_of("\\.:");
  std::string program;
  if (mark != std::string::npos && word[mark] == '.') {
    char found[MAX_PATH + 1] = {};
    // The search only proves that the file exists; the program keeps the name as typed, not the
    // path found.
    if (SearchPathA(nullptr, word.c_str(), nullptr, MAX_PATH, found, nullptr) != 0) program = word;
  } else {
    const bool hasFolder = word.find_first_of("\\:") != std::string::npos;
    for (const char* extension : {".exe", ".com", ".bat"}) {
      const std::string tried = word + extension;
      char buffer[128] = {};
      const bool found = hasFolder ? GetFileAttributesA(tried.c_str()) != INVALID_FILE_ATTRIBUTES
                                   : tried.size() <= 123 && (std::strcpy(buffer, tried.c_str()),
                                                             mCDLNeighbours().findFileOnPath(buffer) != 0);
      if (found) {
        program = tried;
        break;
      }
    }
  }
  // The text stays as it was, which lets a caller tell a program not found from none named, where
  // it is emptied.
  if (program.empty()) return 0;
  // The arguments still begin with their blank: "SYSTEM edit a.txt" gives "edit.exe a.txt" when
  // edit.exe is found.
  text = program + arguments;
  return 1;
}

INT4 mChangeDirectory(const char* text) {
  std::string folder;
  for (const char* c = text; c && *c; ++c)
    if (*c != '"') folder += *c;
  while (!folder.empty() && folder.back() == ' ') folder.pop_back();
  char full[MAX_PATH + 1] = {};
  if (GetFullPathNameA(folder.c_str(), MAX_PATH, full, nullptr) == 0) {
    mPutLine("Invalid folder name");
    return -1;
  }
  // A folder that cannot be entered gives -1 without a message; only the failure above prints one.
  return SetCurrentDirectoryA(full) ? 0 : -1;
}

void mSystemCommand(INT4& status) {
  // The escape to the system's command interpreter exists only before Windows 4.0;
  // every system this program runs on is later.
  status = 0;
}
