// The document types' registry entries and the web browser (see DocumentTypes.h).
#include "shell/DocumentTypes.h"

#include <cstring>

namespace {

constexpr const char* kAutomationKey = "Quorvex.Application";
// Written as the automation key's default value and compared with it on later runs. Changing this
// text makes the next registration write the keys of all types again.
constexpr const char* kRelease = "Release 12";
// The byte count offered to the query. The array is one byte longer and zeroed, so a value stored
// without a terminator still ends; a longer value makes the query fail and counts as another
// release.
constexpr DWORD kReleaseBuffer = 39;
constexpr DWORD kHtmClassBuffer = 38;

// Opens the key if it exists and otherwise creates it with any missing parents, so a deep path
// such as "Quorvex.qxw\shell\open\command" needs one call. The caller closes the handle.
HKEY CreateKey(HKEY root, const std::string& name) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  if (RegCreateKeyExA(root, name.c_str(), 0, const_cast<char*>("REG_SZ"), REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                      nullptr, &key, &disposition) != ERROR_SUCCESS)
    return nullptr;
  return key;
}

// Sets the key's default value, terminator counted.
bool SetDefault(HKEY key, const std::string& value) {
  return RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

// Creates the key and sets its default value; a key that cannot be created is skipped.
void WriteKey(HKEY root, const std::string& name, const std::string& value) {
  if (const HKEY key = CreateKey(root, name)) {
    SetDefault(key, value);
    RegCloseKey(key);
  }
}

// The default value of a key below root, at most size - 1 characters; false when the
// key or its value cannot be read.
bool ReadDefault(HKEY root, const std::string& name, char* buffer, DWORD size) {
  buffer[0] = '\0';
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, name.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  DWORD type = 0, bytes = size;
  // bytes goes in as the buffer's size and comes back as the count stored, normally with the
  // terminator. A value that does not fit is an error, not a shortened text.
  const LONG read = RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes);
  RegCloseKey(key);
  // Only a plain string counts; for another type the buffer may already hold data, so it is
  // emptied again.
  if (read != ERROR_SUCCESS || type != REG_SZ) {
    buffer[0] = '\0';
    return false;
  }
  // The registry may hold a string without its terminator. For "abc" stored with one, bytes is 4
  // and this writes buffer[4]; when the value fills the buffer, the last byte is overwritten
  // instead.
  buffer[bytes < size ? bytes : size - 1] = '\0';
  // An empty default value is reported like a missing one.
  return buffer[0] != '\0';
}

// Removes blanks only, not tabs. For " ab " first is 1 and the last non-blank is 2, so two
// characters are kept.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A folder of that name does not count.
bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ProgramPath() {
  char path[MAX_PATH + 1] = {0};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}

}  // namespace

INT4 mRegisterDocumentType(HKEY root, const char* extension, const char* typeName, const std::string& openCommand,
                           const std::string& printCommand, INT4 iconIndex, const std::string& programPath) {
  // For "qxw" this is "Quorvex.qxw": the key ".qxw" points to it by its default value, and the
  // commands and the icon lie below it.
  const std::string typeKey = std::string("Quorvex.") + extension;
  WriteKey(root, std::string(".") + extension, typeKey);
  WriteKey(root, typeKey, typeName);
  if (!openCommand.empty()) WriteKey(root, typeKey + "\\shell\\open\\command", openCommand);
  if (!printCommand.empty()) WriteKey(root, typeKey + "\\shell\\print\\command", printCommand);
  // The icon is given as the program path, a comma and the index, such as "C:\Apps\prog.exe,7".
  WriteKey(root, typeKey + "\\DefaultIcon", programPath + "," + std::to_string(iconIndex));
  return 1;
}

INT4 mRegisterDocumentTypesUnder(HKEY root, const std::string& programPath) {
  HKEY automation = nullptr;
  if (RegOpenKeyExA(root, kAutomationKey, 0, KEY_ALL_ACCESS, &automation) != ERROR_SUCCESS) {
    automation = CreateKey(root, kAutomationKey);
    if (!automation) return 0;
  }
  char release[kReleaseBuffer + 1] = {0};
  DWORD type = 0, bytes = kReleaseBuffer;
  if (RegQueryValueExA(automation, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(release), &bytes) ==
          ERROR_SUCCESS &&
      type == REG_SZ && _stricmp(release, kRelease) == 0) {
    RegCloseKey(automation);
    return 0;
  }
  // The release text goes in before the types' keys; if it cannot be written, no type is
  // registered and the result is 0.
  const bool set = SetDefault(automation, kRelease);
  RegCloseKey(automation);
  if (!set) return 0;

  const std::string program = "\"" + programPath + "\"";
  // For C:\My Apps\prog.exe this gives "C:\My Apps\prog.exe" "%1", with both pairs of quotes; the
  // shell puts the document's path in place of %1.
  const std::string open = program + " \"%1\"";
  const std::string print = program + " /p \"%1\"";
  mRegisterDocumentType(root, "qxg", "Quorvex Graph", open, print, 9, programPath);
  // Journals are opened by the program but printed through Notepad.
  mRegisterDocumentType(root, "qxn", "Quorvex Journal", open, "NOTEPAD.EXE /p \"%1\"", 8, programPath);
  mRegisterDocumentType(root, "qxt", "Quorvex Portable Worksheet", open, print, 7, programPath);
  mRegisterDocumentType(root, "qxw", "Quorvex Worksheet", open, print, 7, programPath);
  // The empty print command leaves projects without a print key.
  mRegisterDocumentType(root, "qxj", "Quorvex Project", open, "", 7, programPath);
  return 1;
}

INT4 mRegisterDocumentTypes() { return mRegisterDocumentTypesUnder(HKEY_CLASSES_ROOT, ProgramPath()); }

// With the Windows folder C:\Windows, the command "%SystemDrive%\Web\browser.exe" -url "%1"
// becomes C:\Web\browser.exe.
std::string mBrowserPathFromCommand(const std::string& command, const std::string& windowsFolder) {
  std::string text = command;
  for (char& c : text) {
    if (c == '"') c = ' ';
  }
  size_t exe = text.find(".exe");
  if (exe == std::string::npos) exe = text.find(".EXE");
  // The 4 keeps the extension itself and drops the arguments after it.
  if (exe != std::string::npos) text.erase(exe + 4);
  // Must come before the %SystemDrive% test, which looks at position 0: an opening quote has just
  // become a blank there.
  text = Trimmed(text);
  const std::string systemDrive = "%SystemDrive%";
  if (text.compare(0, systemDrive.size(), systemDrive) == 0) text.replace(0, systemDrive.size(), windowsFolder.substr(0, 2));
  return text;
}

INT4 mFindWebBrowserUnder(HKEY root, char* buffer, INT4 size) {
  if (!buffer || size < 1) return 0;
  buffer[0] = '\0';
  char htmClass[kHtmClassBuffer + 1] = {0};
  if (!ReadDefault(root, ".htm", htmClass, kHtmClassBuffer + 1)) return 0;
  // The command is read with the caller's size, so that size has to hold the whole registered
  // command with its arguments, not just the path; otherwise the result is 0.
  std::string command(static_cast<size_t>(size), '\0');
  if (!ReadDefault(root, std::string(htmClass) + "\\shell\\open\\command", command.data(), static_cast<DWORD>(size)))
    return 0;
  // Drops the zero padding, which would otherwise count as text in the search and the trimming.
  command.resize(std::strlen(command.c_str()));
  char windows[MAX_PATH + 1] = {0};
  GetWindowsDirectoryA(windows, MAX_PATH);
  const std::string path = mBrowserPathFromCommand(command, windows);
  // Leaves room for the terminator: with size 10, a path of 9 characters is copied whole and one
  // of 12 is cut to 9.
  const size_t n = path.size() < static_cast<size_t>(size) ? path.size() : static_cast<size_t>(size - 1);
  std::memcpy(buffer, path.data(), n);
  buffer[n] = '\0';
  // The path stays in the buffer even when the file is not found and the result is 0.
  return FileExists(buffer) ? 1 : 0;
}

INT4 mFindWebBrowser(char* buffer, INT4 size) { return mFindWebBrowserUnder(HKEY_CLASSES_ROOT, buffer, size); }

INT4 mOpenWebPage(const char* address) {
  char browser[512] = {0};
  if (!mFindWebBrowser(browser, sizeof browser)) return 0;
  const HCURSOR was = SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
  // The browser is named on its own and quoted, so that a blank in its path never
  // lets the system try a shorter program name.
  std::string commandLine = std::string("\"") + browser + "\" " + (address ? address : "");
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  if (CreateProcessA(browser, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    // Closing the handles does not end the browser; it only releases this program's references to
    // it.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  SetCursor(was);
  return 1;
}
