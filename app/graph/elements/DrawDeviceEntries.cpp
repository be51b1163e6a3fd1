// Stand-ins for the drawing library's device entries (see DrawDeviceEntries.h).
#include "graph/elements/DrawDeviceEntries.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "graph/elements/DrawWrappers.h"
#include "qvxdraw.h"

namespace {
INT4 CopyText(const std::string& text, char* buffer, INT4 size) {
  const INT4 limit = size > 0 ? size : 256;
  const INT4 n = std::min(static_cast<INT4>(text.size()), limit - 1);
  std::memcpy(buffer, text.data(), static_cast<size_t>(n));
  buffer[n] = 0;
  return n;
}
}  // namespace

void mDrawUpdateDisplay() {}
void mDrawUpdateOneDisplay(const char*) {}
void mDrawControlUpdate(const char*, const char*) {}

INT4 mDrawShowDeviceInfo(const char*, const char* item, char* buffer, INT4 size) {
  std::string answer;
  if (_stricmp(item, "driver version") == 0) {
    answer = "1.0";
  } else if (_stricmp(item, "colors") == 0) {
    HDC screen = GetDC(nullptr);
    const int numColors = GetDeviceCaps(screen, NUMCOLORS);
    const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    ReleaseDC(nullptr, screen);
    const long colors = numColors > 0 ? numColors : 1L << std::min(bits, 24);
    answer = std::to_string(colors);
  }
  return CopyText(answer, buffer, size);
}

void mDrawSetSettingsSource(const char* keyName, const char* source) {
  if (_stricmp(source, "REGISTRY") != 0) return;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, keyName, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  char value[256] = {};
  DWORD type = 0;
  DWORD bytes = sizeof value - 1;  // room for a terminator the value may lack
  const LONG status = RegQueryValueExA(key, "HOOPS_PICTURE", nullptr, &type,
                                       reinterpret_cast<BYTE*>(value), &bytes);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || type != REG_SZ || value[0] == 0) return;
  qd_define_alias("?Picture", (std::string("/driver/") + value).c_str());
}

DLErrorHandler mDLDefaultErrorReporter() {
  // A routine taken from an import library is the library's entry itself only when
  // asked of the loaded module; linked statically (tests), the local one is it.
  if (HMODULE draw = GetModuleHandleA("qvxdraw.dll")) {
    if (FARPROC reporter = GetProcAddress(draw, "qd_report_error"))
      return reinterpret_cast<DLErrorHandler>(reinterpret_cast<void*>(reporter));
  }
  return &qd_report_error;
}
