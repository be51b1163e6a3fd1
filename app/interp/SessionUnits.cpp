// The session files' units (see SessionUnits.h).
#include "interp/SessionUnits.h"

#include <windows.h>
#include <io.h>
#include <share.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstring>
#include <map>
#include <string>

#include "qvxservice.h"

namespace {

constinit ServiceSlot<UnitLineWriter> g_writer;
std::map<INT4, std::FILE*> g_units;
std::map<INT4, std::string> g_names;

// The system's error number of the last failure, never 0.
INT4 LastError() { return errno != 0 ? errno : EIO; }

// The bytes the caller may still write in the folder of the file (the most there is
// when the system cannot tell).
long long RoomLeft(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
  ULARGE_INTEGER room{};
  if (!GetDiskFreeSpaceExA(folder.c_str(), &room, nullptr, nullptr)) return LLONG_MAX;
  return room.QuadPart > static_cast<ULONGLONG>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(room.QuadPart);
}

// The error of a failed write of count bytes to the unit's file. The run-time
// library does not always say that the disk is full (a write refused for want of
// room can leave EINVAL, or no error number at all), so the failure is a full disk
// when the file's folder has less room left than the write needed.
INT4 WriteError(INT4 unit, long long count) {
  if (errno == ENOSPC) return ENOSPC;
  const auto name = g_names.find(unit);
  if (name != g_names.end() && RoomLeft(name->second) < count) return ENOSPC;
  return LastError();
}

// The system's handle of an open file.
HANDLE HandleOf(std::FILE* file) { return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))); }

// The names the system keeps for devices, in any folder and with any extension:
// opening one reaches the device (a serial port, the console) instead of a file.
bool IsDeviceName(const char* path) {
  std::string name = path;
  const size_t slash = name.find_last_of("\\/:");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  name = name.substr(0, name.find('.'));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
  for (const char* device : kDevices)
    if (name == device) return true;
  return name.size() == 4 && (name.compare(0, 3, "COM") == 0 || name.compare(0, 3, "LPT") == 0) &&
         name[3] >= '1' && name[3] <= '9';
}

// 0 when the path names something a session file may be: a disk file or a name
// not yet in use; else the status that refuses it (EISDIR a folder, ENODEV a
// device or a pipe). Nothing is opened, so a device cannot make the check wait.
INT4 CheckDiskPath(const char* path) {
  if (IsDeviceName(path) || std::strncmp(path, "\\\\.\\", 4) == 0 || std::strncmp(path, "//./", 4) == 0)
    return ENODEV;
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return EISDIR;
  return 0;
}

uint64_t FileTime(const FILETIME& t) { return uint64_t{t.dwHighDateTime} << 32 | t.dwLowDateTime; }

// Refuses an open file that is not a disk file (a pipe or a device the name did
// not show): it is closed again and the status is ENODEV.
INT4 KeepDiskFile(std::FILE*& file) {
  if (GetFileType(HandleOf(file)) == FILE_TYPE_DISK) return 0;
  std::fclose(file);
  file = nullptr;
  return ENODEV;
}

// The identity of a file (its volume and index); false when it cannot be had.
bool IdentityOf(HANDLE handle, BY_HANDLE_FILE_INFORMATION& info) {
  return handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &info) != 0;
}

// True when the existing file at path is open on one of the units.
bool OpenOnAUnit(const char* path) {
  const HANDLE probe = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION target;
  const bool known = IdentityOf(probe, target);
  CloseHandle(probe);
  if (!known) return false;
  for (const auto& [unit, file] : g_units) {
    BY_HANDLE_FILE_INFORMATION open;
    if (IdentityOf(HandleOf(file), open) && open.dwVolumeSerialNumber == target.dwVolumeSerialNumber &&
        open.nFileIndexHigh == target.nFileIndexHigh && open.nFileIndexLow == target.nFileIndexLow)
      return true;
  }
  return false;
}

// A text file may begin with the UTF-8 byte-order mark; reading starts after it.
void SkipByteOrderMark(std::FILE* file) {
  unsigned char head[3] = {0, 0, 0};
  const size_t n = std::fread(head, 1, sizeof head, file);
  if (n == 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) return;
  std::rewind(file);
}

}  // namespace

UnitLineWriter& mUnitLineWriter() { return g_writer.get(); }
void mSetUnitLineWriter(UnitLineWriter* writer) { g_writer.install(writer); }

INT4 mUnitOpenOutput(const INT4& unit, const char* path, const MBOOL& append, UnitSharing sharing) {
  mUnitClose(unit);
  if (const INT4 refused = CheckDiskPath(path)) return refused;
  if (OpenOnAUnit(path)) return kUnitFileInUse;
  errno = 0;
  std::FILE* file = _fsopen(path, append ? "ab" : "wb", sharing == UnitSharing::kShared ? _SH_DENYNO : _SH_DENYWR);
  if (file == nullptr) return LastError();
  if (const INT4 refused = KeepDiskFile(file)) return refused;
  g_units[unit] = file;
  g_names[unit] = path;
  return 0;
}

INT4 mUnitOpenInput(const INT4& unit, const char* path) {
  mUnitClose(unit);
  if (const INT4 refused = CheckDiskPath(path)) return refused;
  errno = 0;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return LastError();
  if (const INT4 refused = KeepDiskFile(file)) return refused;
  SkipByteOrderMark(file);
  g_units[unit] = file;
  g_names[unit] = path;
  return 0;
}

INT4 mUnitReadLine(const INT4& unit, char* text, const INT4& capacity, INT4& length) {
  length = 0;
  const auto found = g_units.find(unit);
  if (found == g_units.end()) return EBADF;
  std::FILE* file = found->second;
  errno = 0;
  // The file is locked once for the line and its characters taken unlocked: a
  // locked call per character was most of the time of reading a data file.
  _lock_file(file);
  int c = _getc_nolock(file);
  const bool atEnd = c == EOF;
  for (; c != EOF && c != '\n'; c = _getc_nolock(file))
    if (length < capacity) text[length++] = static_cast<char>(c);
  const bool failed = std::ferror(file) != 0;
  _unlock_file(file);
  if (failed) return LastError();
  if (atEnd) return -1;
  if (length > 0 && length <= capacity && text[length - 1] == '\r') --length;
  return 0;
}

INT4 mUnitRewind(const INT4& unit) {
  const auto found = g_units.find(unit);
  if (found == g_units.end()) return EBADF;
  std::rewind(found->second);
  SkipByteOrderMark(found->second);
  return 0;
}

const char* mUnitFileName(const INT4& unit) {
  const auto found = g_names.find(unit);
  return found == g_names.end() ? "" : found->second.c_str();
}

INT4 mUnitFree() {
  // Units 30 to 54 are the help files', the input levels' and the output slots'.
  INT4 unit = 20;
  while (g_units.count(unit) || (unit >= 30 && unit <= 54)) ++unit;
  return unit;
}

INT4 mUnitWriteLine(const INT4& unit, const char* text, const INT4& length) {
  return mUnitLineWriter().writeLine(unit, text, length);
}

INT4 UnitLineWriter::writeLine(INT4 unit, const char* text, INT4 length) {
  const auto found = g_units.find(unit);
  if (found == g_units.end()) return EBADF;
  std::FILE* file = found->second;
  errno = 0;
  const size_t n = length > 0 ? static_cast<size_t>(length) : 0;
  if (std::fwrite(text, 1, n, file) != n || std::fputs("\r\n", file) == EOF || std::fflush(file) != 0)
    return WriteError(unit, static_cast<long long>(n) + 2);
  return 0;
}

INT4 mUnitClose(const INT4& unit) {
  const auto found = g_units.find(unit);
  if (found == g_units.end()) return 0;
  errno = 0;
  const int result = std::fclose(found->second);
  // A close fails when the last of a written file cannot be written: on a disk
  // without room left that is a full disk.
  const INT4 status = result == 0 ? 0 : WriteError(unit, 1);
  g_units.erase(found);
  g_names.erase(unit);
  return status;
}

MBOOL mUnitIsOpen(const INT4& unit) { return g_units.count(unit) ? MTRUE : MFALSE; }
INT4 mUnitCheckDiskPath(const char* path) { return path == nullptr ? ENOENT : CheckDiskPath(path); }

bool mUnitFileStamp(const char* path, FileStamp& stamp) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (path == nullptr || !GetFileAttributesExA(path, GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return false;
  stamp.name = path;
  stamp.size = uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow;
  stamp.created = FileTime(data.ftCreationTime);
  stamp.lastWrite = FileTime(data.ftLastWriteTime);
  stamp.attributes = data.dwFileAttributes;
  return true;
}

bool mFileStampSettled(const FileStamp& stamp) {
  // Three seconds: more than the coarsest step (FAT's two seconds) of any time kept.
  constexpr uint64_t kSettled = 30000000;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return std::max(stamp.created, stamp.lastWrite) + kSettled <= FileTime(now);
}

MBOOL mUnitPathIsOpen(const char* path) { return path != nullptr && OpenOnAUnit(path) ? MTRUE : MFALSE; }

namespace {

std::FILE* UnitFile(INT4 unit) {
  const auto found = g_units.find(unit);
  return found == g_units.end() ? nullptr : found->second;
}

}  // namespace

INT4 mUnitReadBytes(const INT4& unit, void* buffer, INT4 count, INT4& got) {
  got = 0;
  std::FILE* file = UnitFile(unit);
  if (file == nullptr) return EBADF;
  if (count <= 0) return 0;
  errno = 0;
  got = static_cast<INT4>(std::fread(buffer, 1, static_cast<size_t>(count), file));
  if (got == count) return 0;
  return std::ferror(file) ? LastError() : -1;
}

INT4 mUnitWriteBytes(const INT4& unit, const void* buffer, INT4 count) {
  std::FILE* file = UnitFile(unit);
  if (file == nullptr) return EBADF;
  if (count <= 0) return 0;
  errno = 0;
  return std::fwrite(buffer, 1, static_cast<size_t>(count), file) == static_cast<size_t>(count) ? 0
                                                                                               : WriteError(unit, count);
}

long long mUnitBytesLeft(const INT4& unit) {
  std::FILE* file = UnitFile(unit);
  if (file == nullptr) return 0;
  const long long at = _ftelli64(file);
  const long long size = _filelengthi64(_fileno(file));
  return at < 0 || size < at ? 0 : size - at;
}

INT4 mUnitSkipBytes(const INT4& unit, long long count) {
  std::FILE* file = UnitFile(unit);
  if (file == nullptr) return EBADF;
  if (count <= 0) return 0;
  const long long left = mUnitBytesLeft(unit);
  errno = 0;
  if (_fseeki64(file, count <= left ? count : left, SEEK_CUR) != 0) return LastError();
  return count <= left ? 0 : -1;
}
