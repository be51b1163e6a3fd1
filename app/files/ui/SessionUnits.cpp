// The session files' units (see SessionUnits.h).
#include "files/ui/SessionUnits.h"

#include <cerrno>
#include <cstdio>
#include <map>

namespace {

SessionUnitHooks g_hooks;
// A unit is in this map exactly while its file is open: a failed open stores nothing, and a close
// removes the entry.
std::map<INT4, std::FILE*> g_units;

// The system's error number of the last failure, never 0.
INT4 LastError() { return errno != 0 ? errno : EIO; }

}  // namespace

SessionUnitHooks& mSessionUnitHooks() { return g_hooks; }

INT4 mUnitOpenOutput(const INT4& unit, const char* path, const MBOOL& append) {
  // Closing first keeps a reused unit's old stream from being lost when its map entry is
  // overwritten; if the new open then fails, the unit stays closed.
  mUnitClose(unit);
  errno = 0;
  std::FILE* file = std::fopen(path, append ? "ab" : "wb");
  if (file == nullptr) return LastError();
  g_units[unit] = file;
  return 0;
}

INT4 mUnitWriteLine(const INT4& unit, const char* text, const INT4& length) {
  // An installed hook takes the line before the unit is looked up, so the unit need not be open
  // here.
  if (g_hooks.writeLine) return g_hooks.writeLine(unit, text, length);
  const auto found = g_units.find(unit);
  if (found == g_units.end()) return EBADF;
  std::FILE* file = found->second;
  errno = 0;
  const size_t n = length > 0 ? static_cast<size_t>(length) : 0;
  // Flushing after each line makes a failed disk write show up in the call that wrote the line. A
  // zero or negative length writes just the line end.
  if (std::fwrite(text, 1, n, file) != n || std::fputs("\r\n", file) == EOF || std::fflush(file) != 0)
    return LastError();
  return 0;
}

INT4 mUnitClose(const INT4& unit) {
  const auto found = g_units.find(unit);
  if (found == g_units.end()) return 0;
  errno = 0;
  const int result = std::fclose(found->second);
  // The entry goes even when fclose fails, because the stream can't be used after that call either
  // way.
  g_units.erase(found);
  return result == 0 ? 0 : LastError();
}

MBOOL mUnitIsOpen(const INT4& unit) { return g_units.count(unit) ? MTRUE : MFALSE; }
