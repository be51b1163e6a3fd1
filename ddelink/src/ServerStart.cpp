// Starting a server program on demand: the offer to the user, the start (by name,
// or by a path the user finds), the wait for the program to register its service,
// and the time values of the library's initialisation file.
#include <windows.h>
#include <commdlg.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "LinkManager.h"
#include "resource.h"

namespace qvxlink {

namespace {

// Asks the user whether to start a server program, starts it, then pumps messages while it comes
// up. mIpcStartServerApp leads: it tries the given name first and, when no process results, lets
// the user pick a file and tries once more. Both tries take their command line from
// mServerCommandLine. Process creation, the file dialog and the wait go through one replaceable
// platform object shared by the whole library. The length of the wait comes from an INI file named
// after the module.
ServerStartPlatform g_realPlatform;
ServerStartPlatform* g_platform = &g_realPlatform;

std::string Text(UINT4 id) {
  char text[512] = {};
  if (!mGetString(Module(), id, text, sizeof text)) text[0] = '\0';
  return text;
}

// One argument as the program's command-line parser reads it back: in quotes, a
// quote written \", backslashes doubled where a quote follows them.
void AppendQuoted(std::string& line, const char* text) {
  line += '"';
  size_t backslashes = 0;
  for (const char* p = text; *p; ++p) {
    if (*p == '\\') {
      ++backslashes;
      continue;
    }
    // A backslash is special only before a quote, so a run is held back until the next character
    // is known. For a\"b the single backslash becomes three, 2 * 1 + 1, ahead of the quote; in a\b
    // it stays one.
    line.append(*p == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    line += *p;
  }
  // The closing quote follows, so a trailing run is doubled or it would escape that quote.
  line.append(2 * backslashes, '\\');
  line += '"';
}

bool Start(const char* program, const char* topic) {
  std::string line = mServerCommandLine(program, topic);
  if (line.empty()) return false;
  return mServerStartPlatform().CreateServerProcess(line.data());
}

}  // namespace

bool ServerStartPlatform::CreateServerProcess(char* commandLine) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOW;
  PROCESS_INFORMATION process{};
  // With no application name given, Windows takes the program from the quoted first argument and
  // searches for it, so a bare name can work.
  if (!CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

INT4 ServerStartPlatform::ShowOpenDialog(void* openFileName) {
  return GetOpenFileNameA(static_cast<OPENFILENAMEA*>(openFileName)) ? 1 : 0;
}

void ServerStartPlatform::Wait(UINT4 milliseconds) {
  // Elapsed time is compared, so a wrap of the tick count cannot stretch the wait.
  const DWORD start = GetTickCount();
  // Messages are dispatched during the wait because DDE itself travels in window messages. With 0
  // milliseconds the body never runs.
  while (GetTickCount() - start < milliseconds) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(1);
  }
}

ServerStartPlatform& mServerStartPlatform() { return *g_platform; }

ServerStartPlatform* mSetServerStartPlatform(ServerStartPlatform* platform) {
  ServerStartPlatform* previous = g_platform;
  // Null brings the real platform back, so g_platform is never null.
  g_platform = platform ? platform : &g_realPlatform;
  return previous;
}

std::string mIniFileOf(const std::string& modulePath) {
  const size_t name = modulePath.find_last_of("\\/:");
  const size_t dot = modulePath.rfind('.');
  // A dot counts only after the last separator: C:\a.b\link has no extension and gives
  // C:\a.b\link.INI.
  const bool hasExtension = dot != std::string::npos && (name == std::string::npos || dot > name);
  return (hasExtension ? modulePath.substr(0, dot) : modulePath) + ".INI";
}

std::string mLinkIniFile() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(static_cast<HMODULE>(Module()), path, MAX_PATH);
  return mIniFileOf(path);
}

UINT4 mReadIniMilliseconds(const std::string& iniFile, UINT4 keyId, UINT4 defaultId, INT4 low, INT4 high) {
  const std::string section = Text(IDS_INI_SECTION), key = Text(keyId), fallback = Text(defaultId);
  char value[64] = {};
  GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback.c_str(), value, sizeof value, iniFile.c_str());
  const long long number = strtoll(value, nullptr, 10);
  // strtoll saturates on overflow, so a huge value also ends at the default. Text without leading
  // digits reads as 0, which passes only where low permits it.
  if (number < low || number > high) return static_cast<UINT4>(strtoll(fallback.c_str(), nullptr, 10));
  return static_cast<UINT4>(number);
}

UINT4 mGetExecuteServerWait() {
  return mReadIniMilliseconds(mLinkIniFile(), IDS_INI_SERVER_WAIT, IDS_INI_SERVER_WAIT_DEFAULT, 0, 600000);
}

UINT4 mGetConnectTimeOut() {
  return mReadIniMilliseconds(mLinkIniFile(), IDS_INI_CONNECT_TIMEOUT, IDS_INI_CONNECT_TIMEOUT_DEFAULT, 1, 600000);
}

std::string mServerCommandLine(const char* program, const char* topic) {
  // A quote would end the quoted program name early. The empty result makes Start fail without
  // creating a process.
  if (!program || !*program || strchr(program, '"')) return {};
  std::string line = "\"";
  line += program;
  line += '"';
  if (topic && *topic && lstrcmpiA(topic, Text(IDS_SYSTEM_TOPIC).c_str()) != 0) {
    line += ' ';
    AppendQuoted(line, topic);
  }
  return line;
}

INT4 mFindServerExecutable(char (&name)[512]) {
  // One filter entry whose description and pattern are both the name.
  char filter[1026] = {};
  const size_t length = strnlen(name, sizeof name - 1);
  memcpy(filter, name, length);
  // The zeros already in filter end both strings and the list; two names of 511 characters need
  // 1025 bytes.
  memcpy(filter + length + 1, name, length);
  char folder[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, folder);
  char fileTitle[512] = {};
  const std::string title = Text(IDS_FIND_SERVER_TITLE);
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = GetActiveWindow();
  ofn.hInstance = static_cast<HINSTANCE>(Module());
  ofn.lpstrFilter = filter;
  ofn.nFilterIndex = 1;
  // The buffer is both the name first shown and the place where the chosen path comes back.
  ofn.lpstrFile = name;
  ofn.nMaxFile = sizeof name;
  ofn.lpstrFileTitle = fileTitle;
  ofn.nMaxFileTitle = sizeof fileTitle;
  ofn.lpstrInitialDir = folder;
  ofn.lpstrTitle = title.c_str();
  ofn.Flags = OFN_HIDEREADONLY | OFN_SHOWHELP | OFN_PATHMUSTEXIST;
  return mServerStartPlatform().ShowOpenDialog(&ofn);
}

INT4 mIpcStartServerApp(const char* application, const char* topic) {
  if (!application) return 0;
  const std::string format = Text(IDS_START_SERVER_OFFER);
  char message[4096] = {};
  snprintf(message, sizeof message, format.c_str(), application, topic ? topic : "");
  if (mMessageBox(message, Text(IDS_START_SERVER_CAPTION).c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;

  bool started = Start(application, topic);
  if (!started) {
    char name[512] = {};
    snprintf(name, sizeof name, "%s", application);
    if (!strchr(name, '.') && strlen(name) + 4 < sizeof name) strcat(name, ".EXE");
    if (mFindServerExecutable(name)) started = Start(name, topic);
  }
  if (!started) return 0;
  mServerStartPlatform().Wait(mGetExecuteServerWait());
  // Says that a process was created and the wait has passed, not that the service is registered.
  return 1;
}

}  // namespace qvxlink
