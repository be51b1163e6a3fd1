// The session files' units (see SessionUnits.h).
#include "interp/SessionUnits.h"

#include <cerrno>
#include <cstdio>
#include <map>
#include <string>

#include "qvxservice.h"

namespace {

constinit ServiceSlot<UnitLineWriter> g_writer;
std::map<INT4, std::FILE*> g_units;
std::map<INT4, std::string> g_names;

// The system's error number of the last failure, never 0.
INT4 LastError() { return errno != 0 ? errno : EIO; }

}  // namespace

UnitLineWriter& mUnitLineWriter() { return g_writer.get(); }
void mSetUnitLineWriter(UnitLineWriter* writer) { g_writer.install(writer); }

INT4 mUnitOpenOutput(const INT4& unit, const char* path, const MBOOL& append) {
  mUnitClose(unit);
  errno = 0;
  std::FILE* file = std::fopen(path, append ? "ab" : "wb");
  if (file == nullptr) return LastError();
  g_units[unit] = file;
  g_names[unit] = path;
  return 0;
}

INT4 mUnitOpenInput(const INT4& unit, const char* path) {
  mUnitClose(unit);
  errno = 0;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return LastError();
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
  int c = std::getc(file);
  if (c == EOF) return std::ferror(file) ? LastError() : -1;
  for (; c != EOF && c != '\n'; c = std::getc(file))
    if (length < capacity) text[length++] = static_cast<char>(c);
  if (std::ferror(file)) return LastError();
  if (length > 0 && length <= capacity && text[length - 1] == '\r') --length;
  return 0;
}

INT4 mUnitRewind(const INT4& unit) {
  const auto found = g_units.find(unit);
  if (found == g_units.end()) return EBADF;
  std::rewind(found->second);
  return 0;
}

const char* mUnitFileName(const INT4& unit) {
  const auto found = g_names.find(unit);
  return found == g_names.end() ? "" : found->second.c_str();
}

INT4 mUnitFree() {
  INT4 unit = 20;
  while (g_units.count(unit)) ++unit;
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
    return LastError();
  return 0;
}

INT4 mUnitClose(const INT4& unit) {
  const auto found = g_units.find(unit);
  if (found == g_units.end()) return 0;
  errno = 0;
  const int result = std::fclose(found->second);
  g_units.erase(found);
  g_names.erase(unit);
  return result == 0 ? 0 : LastError();
}

MBOOL mUnitIsOpen(const INT4& unit) { return g_units.count(unit) ? MTRUE : MFALSE; }
