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
#include <vector>

#include "qvxservice.h"

namespace {

// An open unit: its file and, for reading, the bytes fetched from the file ahead of
// the reader. Lines are taken from blocks of the file, one locked call of the
// run-time library a block instead of one a line or a character; the byte
// routines take the bytes fetched ahead first, so that the position a caller sees is
// where its reading stopped.
struct Unit {
  explicit Unit(std::FILE* f = nullptr) : file(f) {}

  std::FILE* file;
  std::vector<char> ahead;  // the block fetched last (empty until the first line is read)
  size_t at = 0;            // its next byte not taken yet
  size_t end = 0;           // the bytes it holds

  size_t Waiting() const { return end - at; }
  void DropAhead() { at = end = 0; }
};

// Bytes fetched from a file at a time for its lines.
constexpr size_t kReadBlock = 64 * 1024;

constinit ServiceSlot<UnitLineWriter> g_writer;
std::map<INT4, Unit> g_units;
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
  for (const auto& [unit, open_unit] : g_units) {
    BY_HANDLE_FILE_INFORMATION open;
    if (IdentityOf(HandleOf(open_unit.file), open) && open.dwVolumeSerialNumber == target.dwVolumeSerialNumber &&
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
  g_units[unit] = Unit(file);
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
  g_units[unit] = Unit(file);
  g_names[unit] = path;
  return 0;
}

namespace {

Unit* FindUnit(INT4 unit) {
  const auto found = g_units.find(unit);
  return found == g_units.end() ? nullptr : &found->second;
}

// Fetches the unit's next block: 0 when it holds bytes, -1 at the end of the file,
// else the I/O status (the block then holds nothing).
INT4 FetchBlock(Unit& u) {
  u.ahead.resize(kReadBlock);
  errno = 0;
  u.at = 0;
  u.end = std::fread(u.ahead.data(), 1, kReadBlock, u.file);
  if (std::ferror(u.file)) {
    u.DropAhead();
    return LastError();
  }
  return u.end > 0 ? 0 : -1;
}

}  // namespace

INT4 mUnitReadLine(const INT4& unit, char* text, const INT4& capacity, INT4& length) {
  length = 0;
  Unit* u = FindUnit(unit);
  if (u == nullptr) return EBADF;
  const size_t room = capacity > 0 ? static_cast<size_t>(capacity) : 0;
  size_t kept = 0;
  bool any = false;
  for (;;) {
    if (u->Waiting() == 0) {
      const INT4 status = FetchBlock(*u);
      if (status > 0) return status;
      if (status < 0) {
        if (!any) return -1;
        break;  // the last line has no line feed
      }
    }
    any = true;
    const char* from = u->ahead.data() + u->at;
    const char* feed = static_cast<const char*>(std::memchr(from, '\n', u->Waiting()));
    const size_t piece = feed ? static_cast<size_t>(feed - from) : u->Waiting();
    const size_t copied = std::min(piece, room - kept);
    std::memcpy(text + kept, from, copied);
    kept += copied;
    u->at += piece + (feed ? 1 : 0);
    if (feed) break;
  }
  length = static_cast<INT4>(kept);
  if (length > 0 && text[length - 1] == '\r') --length;
  return 0;
}

INT4 mUnitRewind(const INT4& unit) {
  Unit* u = FindUnit(unit);
  if (u == nullptr) return EBADF;
  u->DropAhead();
  std::rewind(u->file);
  SkipByteOrderMark(u->file);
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
  const Unit* u = FindUnit(unit);
  if (u == nullptr) return EBADF;
  std::FILE* file = u->file;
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
  const int result = std::fclose(found->second.file);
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

INT4 mUnitReadBytes(const INT4& unit, void* buffer, INT4 count, INT4& got) {
  got = 0;
  Unit* u = FindUnit(unit);
  if (u == nullptr) return EBADF;
  if (count <= 0) return 0;
  // The bytes fetched ahead for lines come first.
  const size_t waiting = std::min(u->Waiting(), static_cast<size_t>(count));
  std::memcpy(buffer, u->ahead.data() + u->at, waiting);
  u->at += waiting;
  errno = 0;
  const size_t rest = static_cast<size_t>(count) - waiting;
  const size_t read = rest > 0 ? std::fread(static_cast<char*>(buffer) + waiting, 1, rest, u->file) : 0;
  got = static_cast<INT4>(waiting + read);
  if (got == count) return 0;
  return std::ferror(u->file) ? LastError() : -1;
}

INT4 mUnitWriteBytes(const INT4& unit, const void* buffer, INT4 count) {
  const Unit* u = FindUnit(unit);
  if (u == nullptr) return EBADF;
  if (count <= 0) return 0;
  errno = 0;
  return std::fwrite(buffer, 1, static_cast<size_t>(count), u->file) == static_cast<size_t>(count)
             ? 0
             : WriteError(unit, count);
}

namespace {

// The bytes of the file past the position of its stream (those fetched ahead not
// counted).
long long FileBytesLeft(std::FILE* file) {
  const long long at = _ftelli64(file);
  const long long size = _filelengthi64(_fileno(file));
  return at < 0 || size < at ? 0 : size - at;
}

}  // namespace

long long mUnitBytesLeft(const INT4& unit) {
  const Unit* u = FindUnit(unit);
  if (u == nullptr) return 0;
  return static_cast<long long>(u->Waiting()) + FileBytesLeft(u->file);
}

INT4 mUnitSkipBytes(const INT4& unit, long long count) {
  Unit* u = FindUnit(unit);
  if (u == nullptr) return EBADF;
  if (count <= 0) return 0;
  const long long waiting = std::min(static_cast<long long>(u->Waiting()), count);
  u->at += static_cast<size_t>(waiting);
  count -= waiting;
  if (count == 0) return 0;
  const long long left = FileBytesLeft(u->file);
  errno = 0;
  if (_fseeki64(u->file, count <= left ? count : left, SEEK_CUR) != 0) return LastError();
  return count <= left ? 0 : -1;
}
