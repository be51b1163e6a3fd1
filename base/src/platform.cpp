// Loading libraries by name with a readable error, the Windows version and
// user-interface generation, and temporary file names.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "baseint.h"
#include "resource.h"

namespace {

constexpr size_t kTempDirLimit = 511;
constexpr unsigned long kTempTriesInDirectory = 500;
constexpr unsigned long kTempNameLimit = 0x1000000;  // six hexadecimal digits

struct VersionInfo {
  bool known = false;
  INT4 code = 0;
  UINT4 word = 0;
};
VersionInfo g_version;
INT4 g_uiVersion = 0;

const char* VersionName(INT4 code) {
  switch (code) {
    case WINVER_WIN3X: return "Win3X";
    case WINVER_WFW: return "WFW";
    case WINVER_WIN95: return "Win32C";
    case WINVER_NT_WS: return "WinNT";
    case WINVER_NT_AS: return "WinNTAS";
    default: return "";
  }
}

// "Winnt" in the product options means a workstation; anything else a server.
INT4 NtProductCode() {
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\ProductOptions", 0, KEY_READ,
                    &key) != ERROR_SUCCESS)
    return WINVER_NT_AS;
  char value[129] = {};
  DWORD size = 128;
  DWORD type = 0;
  LONG status = RegQueryValueExA(key, "ProductType", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return WINVER_NT_AS;
  return lstrcmpiA(value, "Winnt") == 0 ? WINVER_NT_WS : WINVER_NT_AS;
}

void WorkOutVersion() {
  if (g_version.known) return;
  OSVERSIONINFOEXA info = {};
  info.dwOSVersionInfoSize = sizeof info;
  GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info));
  g_version.word = (info.dwMajorVersion << 16) | (info.dwMinorVersion & 0xFFFF);
  if (info.dwPlatformId == VER_PLATFORM_WIN32_NT)
    g_version.code = NtProductCode();
  else
    g_version.code = info.dwMajorVersion == 3 ? WINVER_WIN32S : WINVER_WIN95;
  g_version.known = true;
}

bool FileExists(const std::string& name) {
  FILE* file = fopen(name.c_str(), "rb");
  if (!file) return false;
  fclose(file);
  return true;
}

}  // namespace

MMODULE mLoadLibrary(const char* fileName, const char* explanation) {
  HMODULE module = LoadLibraryA(fileName);
  if (module) return module;
  DWORD error = GetLastError();
  UINT4 textId = IDS_LOADLIB_FAILED;
  if (error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY || error == ERROR_INVALID_PARAMETER)
    textId = IDS_LOADLIB_NOMEMORY;
  else if (error == ERROR_MOD_NOT_FOUND)
    textId = IDS_LOADLIB_NOTFOUND;
  char format[256];
  mGetString(qvxbase::LibraryModule(), textId, format, sizeof format);
  char text[1024];
  snprintf(text, sizeof text, format, static_cast<long>(error), fileName ? fileName : "",
           explanation ? explanation : "");
  qvxbase::ShowPrompt(GetActiveWindow(), text, "QUORVEX", MB_ICONHAND);
  return nullptr;
}

INT4 mGetWindowsVersion(UINT4* versionWord, char* versionName) {
  WorkOutVersion();
  if (versionWord) *versionWord = g_version.word;
  if (versionName) strcpy(versionName, VersionName(g_version.code));  // names fit the caller's 8 bytes
  return g_version.code;
}

INT4 mGetUIVersion(void) {
  if (g_uiVersion) return g_uiVersion;
  WorkOutVersion();
  UINT4 major = g_version.word >> 16;
  switch (g_version.code) {
    case WINVER_WIN95: g_uiVersion = 2; break;
    case WINVER_NT_WS:
    case WINVER_NT_AS: g_uiVersion = major >= 4 ? 2 : 1; break;
    default: g_uiVersion = 1; break;
  }
  return g_uiVersion;
}

// A name for a temporary file that does not exist yet: TM000000.TMP, TM000001.TMP ...
// in the TEMP (or TMP) folder, else in the root of the current drive. The file is
// not created. A folder name too long to use, or no free name, fails cleanly: the
// buffer is left empty and the result is null.
char* mMakeTempName(char* buffer) {
  if (!buffer) return nullptr;
  buffer[0] = '\0';
  const char* folder = getenv("TEMP");
  if (!folder || !*folder) folder = getenv("TMP");
  if (folder && *folder) {
    if (strlen(folder) > kTempDirLimit) return nullptr;
    char directory[kTempDirLimit + 1];
    strcpy(directory, folder);
    StripTrailingBackslash(directory);
    for (unsigned long n = 0; n < kTempTriesInDirectory; ++n) {
      char name[kTempDirLimit + 16];
      snprintf(name, sizeof name, "%s\\TM%06lX.TMP", directory, n);
      if (!FileExists(name)) return strcpy(buffer, name);
    }
  }
  for (unsigned long n = 0; n < kTempNameLimit; ++n) {
    char name[16];
    snprintf(name, sizeof name, "\\TM%06lX.TMP", n);
    if (!FileExists(name)) return strcpy(buffer, name);
  }
  return nullptr;
}

void StripTrailingBackslash(char* path) {
  if (!path) return;
  size_t length = strlen(path);
  while (length > 0 && path[length - 1] == '\\') path[--length] = '\0';
}
