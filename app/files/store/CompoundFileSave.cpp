// Creating a compound file for a save (see CompoundFileSave.h).
#include "files/store/CompoundFileSave.h"

#include <windows.h>
#include <objbase.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "files/store/CompoundFiles.h"
#include "qvxbase.h"
#include "qvxservice.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// Builds a compound file under a temporary name and puts it in place of the target with one
// rename. mSaveCompoundFile probes the target, has CreateTemporary open a file beside it, passes
// that handle to WriteInto and renames once the handle is closed. System errors travel as HRESULT
// values made by LastError, which has to run before another system call overwrites the thread's
// error. Refuse shows a box for refusals ahead of the writing; later failures come back as a
// status alone.
constinit ServiceSlot<FileWriter> g_writer;

constexpr char kReadOnlyText[] = "* ERROR * The file '%s' is Read-Only.  Please use another name.";
constexpr char kBusyText[] = "* ERROR * Could not access file '%s'.  File may be open by another process.";
constexpr char kDeniedText[] = "* ERROR * Access denied. Check access privileges for target location.";
constexpr char kNoFolderText[] = "* ERROR * The folder '%s' does not exist.";

// A zero error code would become HRESULT 0, which callers read as success, so E_FAIL takes its
// place.
HRESULT LastError() {
  const DWORD error = GetLastError();
  return error ? HRESULT_FROM_WIN32(error) : E_FAIL;
}

void Refuse(const char* format, const std::string& name) {
  // kBusyText is the longest of the formats, so its size plus the name bounds them all; a longer
  // format needs this bound changed.
  std::string text(sizeof kBusyText + name.size() + 8, '\0');
  const int n = std::snprintf(text.data(), text.size(), format, name.c_str());
  text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  mMessageBox(text.c_str(), mProgramTitle(), MB_OK | MB_ICONINFORMATION);
}

// The folder part of a path, with its final separator ("" for a bare name).
std::wstring FolderOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  // The separator stays so that a file name can be appended directly; a bare name gives "", which
  // puts the temporary file in the current folder.
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// Whether the folder part of a path names no folder ("" is the current folder).
bool FolderMissing(const std::wstring& folder) {
  if (folder.empty()) return false;
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  return attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The folder part of a path, without its final separator.
std::string FolderNamed(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Creates a new, empty temporary file in the folder; INVALID_HANDLE_VALUE when none
// can be made.
HANDLE CreateTemporary(const std::wstring& folder, std::wstring& name) {
  // Shared by all saves of the process, so saves running at once take different numbers.
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 16; ++attempt) {
    // Process id 0x1A2B and counter 3 give ~qvx1a2b0003.tmp.
    wchar_t part[64];
    std::swprintf(part, 64, L"~qvx%04lx%04x.tmp", static_cast<unsigned long>(GetCurrentProcessId() & 0xFFFF),
                  counter.fetch_add(1) & 0xFFFF);
    name = folder + part;
    HANDLE file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    // Only a name already taken is worth another attempt; other errors would repeat. The error
    // code is left in place for the caller's LastError.
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  return INVALID_HANDLE_VALUE;
}

// Writes the compound file into the open temporary file; 0 or a status.
INT4 WriteInto(HANDLE file, const std::function<INT4(IStorage*)>& write) {
  IStorage* storage = nullptr;
  HRESULT status = mCreateCompoundFile(file, &storage);
  if (FAILED(status)) return status;
  INT4 result = write(storage);
  // Any nonzero result from write, positive ones included, skips the commit and makes the caller
  // delete the temporary file.
  if (result == 0) {
    status = storage->Commit(STGC_DEFAULT);
    if (FAILED(status)) result = status;
  }
  storage->Release();
  if (result == 0 && !FlushFileBuffers(file)) result = LastError();
  return result;
}

}  // namespace

std::wstring mWidePath(const std::string& path) {
  // The length -1 makes the size count the terminator: "a.qxw" gives 6, and pop_back leaves 5
  // characters.
  const int size = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
  if (size <= 0) return {};
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), size);
  wide.pop_back();  // the terminator
  return wide;
}

bool FileWriter::write(void* file, const void* bytes, UINT4 count) {
  DWORD written = 0;
  return WriteFile(static_cast<HANDLE>(file), bytes, count, &written, nullptr) && written == count;
}

FileWriter& mFileWriter() { return g_writer.get(); }
void mSetFileWriter(FileWriter* writer) { g_writer.install(writer); }

CompoundSaveResult mSaveCompoundFile(const std::string& path, const std::string& shownName,
                                     const std::function<INT4(IStorage*)>& write) {
  CompoundSaveResult result;
  const std::wstring target = mWidePath(path);
  if (target.empty()) {
    result.status = STG_E_INVALIDNAME;
    return result;
  }
  const DWORD attributes = GetFileAttributesW(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  result.replaced = exists;
  if (exists) {
    // A folder with the target's name is refused with the read-only text as well.
    if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) {
      Refuse(kReadOnlyText, shownName);
      result.status = STG_E_ACCESSDENIED;
      result.refused = true;
      return result;
    }
    // Held open by another process: it could not be replaced either.
    HANDLE probe = CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    // The probe asks for no sharing, so a handle another process holds just for reading also makes
    // it fail.
    if (probe == INVALID_HANDLE_VALUE) {
      result.status = LastError();
      Refuse(kBusyText, shownName);
      result.refused = true;
      return result;
    }
    // An open probe handle would block the rename below.
    CloseHandle(probe);
  }
  std::wstring temporary;
  HANDLE file = CreateTemporary(FolderOf(target), temporary);
  if (file == INVALID_HANDLE_VALUE) {
    // Taken before FolderMissing, whose own system call may change the error code.
    result.status = LastError();
    if (FolderMissing(FolderOf(target)))
      Refuse(kNoFolderText, FolderNamed(path));
    else
      Refuse(kDeniedText, shownName);
    result.refused = true;
    return result;
  }
  INT4 status = WriteInto(file, write);
  // The temporary file was opened without sharing, so it must be closed before MoveFileExW can
  // rename it.
  CloseHandle(file);
  if (status == 0 && !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    status = LastError();
  if (status != 0) DeleteFileW(temporary.c_str());
  result.status = status;
  return result;
}
