// Files in the program's own folder (see ProgramFolder.h).
#include "files/ui/ProgramFolder.h"

#include <objbase.h>
#include <windows.h>

#include <cstring>
#include <vector>

#include "qvxbase.h"
#include "qvxlateload.h"

namespace {

// The name's file name and extension after the folder.
std::string InFolder(const std::string& folder, const char* name) {
  std::string file(name ? name : "");
  const size_t own = file.find_last_of("\\/:");
  // Cutting through the last separator leaves the bare name: "C:\data\a.dat" and "C:a.dat" both
  // give "a.dat". A name without a separator is used whole.
  if (own != std::string::npos) file.erase(0, own + 1);
  return folder + file;
}

}  // namespace

void mGetProgramFolder(char* buffer, INT4& length) {
  char module[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(nullptr, module, MAX_PATH);
  // GetModuleFileNameA returns the buffer size when it had to cut the path and 0 on failure. Both
  // are taken as no path, which ends as an empty folder of length 0.
  std::string folder(module, n < MAX_PATH ? n : 0);
  const size_t slash = folder.find_last_of("\\/");
  // The final separator is kept because InFolder appends the name with nothing between: for
  // "C:\app\q.exe" the last "\" is at 6, so the 7 characters "C:\app\" remain.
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
  // A result over MAX_PATH is the size GetTempPathA would need, not a length. In that case, as on
  // failure, the bare name comes back and means a file in the current folder.
  return InFolder(n > 0 && n <= MAX_PATH ? std::string(folder, n) : std::string(), name);
}

INT4 mFileExists(const char* name) {
  if (name == nullptr || *name == '\0') return 0;
  // Sharing for read and write lets a file that another program is writing still count as
  // existing.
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

namespace {

// The full path of the file when it exists at path; empty otherwise.
std::string ExistingFullPath(const char* path) {
  const DWORD a = GetFileAttributesA(path);
  if (a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_DIRECTORY)) return {};
  // The first call returns the size with the terminator, the second the length without it. So got
  // >= n means the path grew between the two calls, and it is dropped.
  const DWORD n = GetFullPathNameA(path, 0, nullptr, nullptr);
  if (n == 0) return {};
  std::vector<char> full(n);
  const DWORD got = GetFullPathNameA(path, n, full.data(), nullptr);
  return got == 0 || got >= n ? std::string() : std::string(full.data(), got);
}

// The file by the system's search; empty when not found.
std::string SearchedFullPath(const char* name) {
  const DWORD n = SearchPathA(nullptr, name, nullptr, 0, nullptr, nullptr);
  if (n == 0) return {};
  std::vector<char> full(n);
  const DWORD got = SearchPathA(nullptr, name, nullptr, n, full.data(), nullptr);
  if (got == 0 || got >= n) return {};
  const DWORD a = GetFileAttributesA(full.data());
  return a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_DIRECTORY) ? std::string() : std::string(full.data(), got);
}

}  // namespace

INT4 mFindFileOnPath(char* buffer, size_t capacity) {
  if (buffer == nullptr || capacity == 0 || *buffer == '\0') return 0;
  std::string found = ExistingFullPath(buffer);
  if (found.empty()) found = SearchedFullPath(buffer);
  // The extra 1 is the terminator: a path of 100 characters needs a capacity of 101. The buffer is
  // written only after this test.
  if (found.empty() || found.size() + 1 > capacity) return 0;
  std::memcpy(buffer, found.c_str(), found.size() + 1);
  return 1;
}

INT4 mCanCreateStorageIn(const char* fileName) {
  if (fileName == nullptr || *fileName == '\0') return 0;
  const std::string trial = mMakeTempDirPath(fileName);
  const int n = MultiByteToWideChar(CP_ACP, 0, trial.c_str(), -1, nullptr, 0);
  if (n <= 0) return 0;
  std::vector<wchar_t> wide(static_cast<size_t>(n));
  MultiByteToWideChar(CP_ACP, 0, trial.c_str(), -1, wide.data(), n);
  IStorage* storage = nullptr;
  // STGM_FAILIFTHERE keeps a file already there from being overwritten, so the deletion below only
  // meets a file created by this call.
  const HRESULT hr = qvxlate::StgCreateDocfile(wide.data(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_FAILIFTHERE, 0, &storage);
  if (hr == STG_E_FILEALREADYEXISTS) return 1;
  if (FAILED(hr) || storage == nullptr) return 0;
  // The storage is open exclusively, so it has to be released before its file can be deleted.
  storage->Release();
  DeleteFileW(wide.data());
  return 1;
}
