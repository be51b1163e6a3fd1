// Output appended to a Session window: 1,000,000 lines of 72 characters through
// mSessionWriteText into a Session window of 15000 lines that discards its first
// half when full, timed in processor time over the first 100,000 lines and over all of them. Appending
// stays linear when the time per line is the same at both counts. Needs a display.
#include <windows.h>

#include <cstdio>
#include <string>

#include "interp/SessionServices.h"
#include "session/SessionOverflow.h"
#include "session/SessionWindow.h"
#include "session/editor/TerEditor.h"
#include "shell/ProgramServices.h"

namespace {

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static HWND client = nullptr;
  if (message == WM_CREATE) {
    CLIENTCREATESTRUCT ccs{};
    ccs.idFirstChild = 1000;
    client = CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 0, 0, window,
                             nullptr, GetModuleHandleA(nullptr), &ccs);
  }
  return DefFrameProcA(window, client, message, wParam, lParam);
}

// A Session window in an MDI frame, its editor set up as the program does; null
// without a display.
HWND CreateSessionWindow(INT4 capacity) {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA editor{};
  editor.style = CS_DBLCLKS;
  editor.lpfnWndProc = TerWndProc;
  editor.hInstance = instance;
  editor.lpszClassName = "TerClass";
  RegisterClassA(&editor);
  WNDCLASSA frameClass{};
  frameClass.lpfnWndProc = FrameProc;
  frameClass.hInstance = instance;
  frameClass.lpszClassName = "QvxBenchFrame";
  RegisterClassA(&frameClass);
  HWND frame = CreateWindowExA(0, "QvxBenchFrame", "Quorvex", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 800, 600,
                               nullptr, nullptr, instance, nullptr);
  if (!frame) return nullptr;
  HWND client = FindWindowExA(frame, nullptr, "MDICLIENT", nullptr);
  ShowWindow(frame, SW_SHOW);
  MDICREATESTRUCTA mcs{};
  mcs.szClass = "TerClass";
  mcs.szTitle = "Session";
  mcs.hOwner = instance;
  mcs.x = mcs.y = mcs.cx = mcs.cy = CW_USEDEFAULT;
  mcs.style = WS_VSCROLL | WS_HSCROLL;
  HWND session = reinterpret_cast<HWND>(SendMessageA(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
  if (!session || !mSessionSetupEditor(session, frame, client, capacity)) return nullptr;
  return session;
}

// The process's processor time in seconds (the display server's work is not in it).
double ProcessorSeconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  const auto seconds = [](const FILETIME& t) {
    return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) * 1e-7;
  };
  return seconds(kernel) + seconds(user);
}

double WriteLines(long count, const std::string& text) {
  FSTRING line{const_cast<char*>(text.c_str()), static_cast<INT4>(text.size())};
  const INT4 length = static_cast<INT4>(text.size());
  const INT4 lineEnd = 1;
  const double start = ProcessorSeconds();
  for (long i = 0; i < count; ++i) mSessionWriteText(line, length, lineEnd);
  mSessionFlushOutput();
  return ProcessorSeconds() - start;
}

}  // namespace

int main() {
  mInstallProgramServices();
  mSessionSetOverflowOptions(kOverflowDiscard);
  if (!CreateSessionWindow(15000)) {
    std::fprintf(stderr, "cannot create a Session window (is there a display?)\n");
    return 1;
  }
  const std::string text(72, 'x');
  const long small = 100000, large = 1000000;
  const double first = WriteLines(small, text);
  const double all = first + WriteLines(large - small, text);
  const double perSmall = first / small * 1e6, perLarge = all / large * 1e6;
  std::printf("Session window, 72-character lines: %ld lines %8.1f ms processor time (%.2f us a line)\n", small, first * 1e3,
              perSmall);
  std::printf("Session window, 72-character lines: %ld lines %8.1f ms processor time (%.2f us a line)  ratio %.2f\n", large,
              all * 1e3, perLarge, perLarge / perSmall);
  return 0;
}
