// The memory table of the About box and the text of the system information box (see
// AboutBox.h). Memory and disk figures are shown in thousands of bytes.
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "qvxbase.h"
#include "shell/AboutBox.h"
#include "shell/WorksheetFaultFilter.h"

namespace {

constexpr int kWindowTitleLength = 511;

// An available page file larger than its total counts as none available.
uint64_t PageFileAvailable(const MemoryFigures& m) {
  // Without this the used figure would turn negative: a total of 4000000 with 5000000 available is
  // shown as 0 available and 4000 used.
  return m.pageFileAvailable > m.pageFileTotal ? 0 : m.pageFileAvailable;
}

// The attribute lets the compiler check the arguments against a literal format; it stands on a
// separate declaration because GCC does not accept it on a definition.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A result longer than 1023 characters is cut off, so text of unknown length, such as paths, is
// appended by the callers as strings instead.
std::string Format(const char* format, ...) {
  char line[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  return line;
}

// The format must take one %s and two %u in this order. The upper 16 bits of the version word are
// printed first, then the lower: 0x0004000A gives 4 and 10.
std::string VersionLine(const char* format) {
  UINT4 word = 0;
  char name[64] = {0};
  mGetWindowsVersion(&word, name);
  return Format(format, name, static_cast<unsigned>(word >> 16), static_cast<unsigned>(word & 0xFFFF));
}

// LPARAM carries the address of the caller's string; returning TRUE keeps the enumeration going to
// the next window.
BOOL CALLBACK AddTopLevelWindow(HWND window, LPARAM text) {
  mAddWindowTitleLine(window, *reinterpret_cast<std::string*>(text));
  return TRUE;
}

// A value of the Windows profile (win.ini, or the named file) as "key = value" CR LF.
void AddProfileLine(std::string& text, const char* section, const char* key, const char* file) {
  char value[512] = {0};
  if (file) GetPrivateProfileStringA(section, key, "", value, sizeof value, file);
  else GetProfileStringA(section, key, "", value, sizeof value);
  // A missing key reads as the empty default and adds no line.
  if (value[0]) text += std::string(key) + " = " + value + "\r\n";
}

}  // namespace

MemoryFigures mCurrentMemoryFigures() {
  MEMORYSTATUSEX status{};
  // Windows requires the structure's size to be filled in before the call. If the call fails, the
  // zero-initialized figures are returned.
  status.dwLength = sizeof status;
  GlobalMemoryStatusEx(&status);
  return {status.ullTotalPhys, status.ullAvailPhys, status.ullTotalPageFile, status.ullAvailPageFile};
}

// Used is the difference of the figures already cut to thousands, so each row adds up as shown:
// 10500 bytes in total and 1700 available print as 10, 1 and 9, although 8800 bytes alone would
// give 8.
std::string mMemoryUsageTable(const MemoryFigures& m) {
  const auto k = [](uint64_t bytes) { return static_cast<long long>(bytes / 1000); };
  const uint64_t pageAvailable = PageFileAvailable(m);
  std::string table = "                  Total:       Avail:        Used:\n";
  table += Format("Physical Ram    %8lld     %8lld     %8lld\n", k(m.physicalTotal), k(m.physicalAvailable),
                  k(m.physicalTotal) - k(m.physicalAvailable));
  table += Format("Page File       %8lld     %8lld     %8lld\n", k(m.pageFileTotal), k(pageAvailable),
                  k(m.pageFileTotal) - k(pageAvailable));
  return table;
}

void mShowMemoryUsage(HWND dialog) {
  if (const HWND text = GetDlgItem(dialog, kAboutText)) {
    // The table is lined up with blanks, so its columns meet only in a fixed-width font. A stock
    // font needs no release.
    SendMessageA(text, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), FALSE);
    SetWindowTextA(text, mMemoryUsageTable(mCurrentMemoryFigures()).c_str());
  }
  SetDlgItemTextA(dialog, kAboutCaption, "Memory Usage ( K-bytes ):");
  char product[256] = {0};
  // The product line is read from the dialog before it is replaced, because its present text
  // becomes the start of the new line.
  GetDlgItemTextA(dialog, kAboutProductLine, product, sizeof product);
  // The product line is its own text followed by the version and the stack in use.
  std::string line = std::string(product) + "  " + VersionLine("%s %u.%u");
  line += Format("  StackUse: %llu", static_cast<unsigned long long>(mGetStackSize()));
  SetDlgItemTextA(dialog, kAboutProductLine, line.c_str());
}

// Windows without a title add nothing, which keeps empty lines out of the list. Titles longer than
// 511 characters are cut.
void mAddWindowTitleLine(HWND window, std::string& text) {
  char title[kWindowTitleLength + 1] = {0};
  if (GetWindowTextA(window, title, sizeof title) <= 0 || !title[0]) return;
  text += "  ";
  text += title;
  text += "\r\n";
}

// Builds the whole report in the caller's string; the text control is only checked for and not
// written here. If it is missing, the string is left empty.
void mShowSystemInfo(HWND dialog, std::string& text) {
  text.clear();
  if (!GetDlgItem(dialog, kAboutText)) {
    mAssert("hEdit = GetDlgItem( hWnd, IDS_OWNEDBY )", __FILE__, __LINE__, MFALSE, 0);
    return;
  }
  char value[MAX_PATH + 1] = {0};
  GetModuleFileNameA(nullptr, value, MAX_PATH);
  text += std::string("Quorvex program file: \t ") + value + "\r\n";
  text += VersionLine("Operating system: \t %s %u.%u\r\n");

  GetSystemDirectoryA(value, MAX_PATH);
  text += std::string("System Directory: \t ") + value + "\r\n";
  GetCurrentDirectoryA(MAX_PATH, value);
  text += std::string("Current Directory: \t ") + value + "\r\n";
  GetTempPathA(MAX_PATH, value);
  text += std::string("Temp Directory: \t ") + value + "\r\n";
  DWORD size = MAX_PATH;
  value[0] = '\0';
  GetComputerNameA(value, &size);
  text += std::string("Computer Name: \t\t ") + value + "\r\n";
  // The size goes in as the buffer's capacity and comes back as the name's length, so it must be
  // set again before the next call. Emptying the buffer keeps the computer name from appearing as
  // the user name if that call fails.
  size = MAX_PATH;
  value[0] = '\0';
  GetUserNameA(value, &size);
  text += std::string("User Name: \t\t ") + value + "\r\n";
  text += std::string("Command line: \t\t ") + GetCommandLineA() + "\r\n";

  const MemoryFigures m = mCurrentMemoryFigures();
  text += Format("Ram total: \t\t %lld (k-bytes)\r\n", static_cast<long long>(m.physicalTotal / 1000));
  text += Format("Ram available: \t\t %lld (k-bytes)\r\n", static_cast<long long>(m.physicalAvailable / 1000));
  text += Format("Page file total: \t %lld (k-bytes)\r\n", static_cast<long long>(m.pageFileTotal / 1000));
  text += Format("Page file avail: \t %lld (k-bytes)\r\n", static_cast<long long>(PageFileAvailable(m) / 1000));

  // Disk sizes in 64 bits: a large disk overflows 32.
  DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
  // The null path means the disk of the current directory. When the query fails, both disk lines
  // are left out.
  if (GetDiskFreeSpaceA(nullptr, &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters)) {
    // The leading 1ull makes the whole product 64-bit. With 64 sectors of 512 bytes a cluster has
    // 32768 bytes, and 1000000 clusters print as 32768000.
    const unsigned long long cluster = 1ull * sectorsPerCluster * bytesPerSector;
    text += Format("Current disk size: \t %llu (k-bytes)\r\n", clusters * cluster / 1000);
    text += Format("Current disk free space: %llu (k-bytes)\r\n", freeClusters * cluster / 1000);
  }

  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  text += Format("Stack used: \t\t %llu\r\n", static_cast<unsigned long long>(mGetStackSize()));
  text += Format("Memory page size: \t %lu\r\n", static_cast<unsigned long>(system.dwPageSize));
  text += Format("Number of processors: \t %lu\r\n", static_cast<unsigned long>(system.dwNumberOfProcessors));
  text += Format("Processor type: \t %lu\r\n", static_cast<unsigned long>(system.dwProcessorType));

  text += "Top level windows list:\r\n";
  // EnumWindows returns only after the last callback, so passing the address of the string is
  // sound.
  EnumWindows(AddTopLevelWindow, reinterpret_cast<LPARAM>(&text));

  // The start-up entries of win.ini and system.ini are listed only when the version call reports
  // Windows 95.
  if (mGetWindowsVersion(nullptr, nullptr) == WINVER_WIN95) {
    AddProfileLine(text, "Windows", "load", nullptr);
    AddProfileLine(text, "Windows", "run", nullptr);
    AddProfileLine(text, "Boot", "shell", "system.ini");
  }
  SetFocus(GetDlgItem(dialog, IDOK));
}
