// The call trace (see trace.h).
#include "trace.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace qd {
namespace {

struct TraceFile {
  bool loaded = false;
  std::string path;
};

TraceFile& File() {
  static TraceFile file;
  if (!file.loaded) {
    // The process environment as the platform keeps it (the C library's copy
    // misses changes made after start-up).
    char path[MAX_PATH];
    DWORD n = GetEnvironmentVariableA("QVXDRAW_TRACE", path, sizeof path);
    file.path = (n > 0 && n < sizeof path) ? path : "";
    file.loaded = true;
  }
  return file;
}

}  // namespace

void ReloadTrace() { File().loaded = false; }

void Trace(const char* format, ...) {
  const std::string& path = File().path;
  if (path.empty()) return;
  FILE* f = std::fopen(path.c_str(), "a");
  if (!f) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(f, format, args);
  va_end(args);
  std::fputc('\n', f);
  std::fclose(f);
}

}  // namespace qd
