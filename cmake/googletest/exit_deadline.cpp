// Every test program ends soon after its last test. What could keep it alive after
// that (a box or window that waits for a click, a thread or child process that
// never ends, a destructor or library clean-up that waits) would hold CTest until
// the program's time-out and hide the cause. So when the last test has run, a
// watch starts: if the process still runs after the deadline (QVX_TEST_EXIT_DEADLINE
// seconds, 60 unless set), it writes what is still there (this process's windows,
// its other threads, its child processes) and ends the process with status 3.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace test_exit_deadline {

constexpr DWORD kExitStatus = 3;
constexpr DWORD kDefaultSeconds = 60;

// Written straight to the standard error handle: the program's own output
// functions may be held by the code that keeps the process from ending.
void Write(const std::string& text) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

BOOL CALLBACK AddWindow(HWND window, LPARAM list) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId()) return TRUE;
  // InternalGetWindowText sends no message: the window's thread may be the one
  // that does not answer.
  wchar_t wide[128] = {};
  InternalGetWindowText(window, wide, 128);
  char caption[384] = {};
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, caption, sizeof caption, nullptr, nullptr);
  char className[128] = {};
  GetClassNameA(window, className, sizeof className);
  char text[640];
  std::snprintf(text, sizeof text, "  window \"%s\" (class %s%s)\n", caption, className,
                IsWindowVisible(window) ? ", shown" : "");
  *reinterpret_cast<std::string*>(list) += text;
  return TRUE;
}

// What is still there: this process's top-level and message-only windows, its
// threads other than the watch, and its child processes.
std::string StillThere() {
  std::string out;
  EnumWindows(&AddWindow, reinterpret_cast<LPARAM>(&out));
  for (HWND window = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
       window = FindWindowExA(HWND_MESSAGE, window, nullptr, nullptr))
    AddWindow(window, reinterpret_cast<LPARAM>(&out));
  const DWORD self = GetCurrentProcessId();
  if (HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD | TH32CS_SNAPPROCESS, 0);
      snapshot != INVALID_HANDLE_VALUE) {
    THREADENTRY32 thread{};
    thread.dwSize = sizeof thread;
    int threads = 0;
    for (BOOL more = Thread32First(snapshot, &thread); more; more = Thread32Next(snapshot, &thread))
      if (thread.th32OwnerProcessID == self) ++threads;
    out += "  " + std::to_string(threads > 0 ? threads - 1 : 0) + " thread(s) besides this watch\n";
    PROCESSENTRY32 process{};
    process.dwSize = sizeof process;
    for (BOOL more = Process32First(snapshot, &process); more; more = Process32Next(snapshot, &process))
      if (process.th32ParentProcessID == self)
        out += std::string("  child process ") + process.szExeFile + "\n";
    CloseHandle(snapshot);
  }
  return out;
}

DWORD Seconds() {
  const char* text = std::getenv("QVX_TEST_EXIT_DEADLINE");
  const long seconds = text ? std::strtol(text, nullptr, 10) : 0;
  return seconds > 0 && seconds < 3600 ? static_cast<DWORD>(seconds) : kDefaultSeconds;
}

DWORD WINAPI Watch(void* seconds) {
  const DWORD limit = static_cast<DWORD>(reinterpret_cast<uintptr_t>(seconds));
  Sleep(limit * 1000);
  Write("test program: the process did not end within " + std::to_string(limit) +
        " s after its last test; still there:\n" + StillThere());
  TerminateProcess(GetCurrentProcess(), kExitStatus);
  return 0;
}

// Starts the watch when the last test has run: at the end of the test program's run,
// once, however often the tests repeat.
class ExitDeadline : public ::testing::EmptyTestEventListener {
 public:
  void OnTestProgramEnd(const ::testing::UnitTest&) override {
    const DWORD seconds = Seconds();
    if (HANDLE thread = CreateThread(nullptr, 0, &Watch, reinterpret_cast<void*>(uintptr_t{seconds}), 0, nullptr))
      CloseHandle(thread);
  }
};

// Google Test owns the listener once it is added.
const bool g_added = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ExitDeadline);
  return true;
}();

}  // namespace test_exit_deadline
