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
#include "session/testhost/SessionTestFrame.h"
#include "shell/ProgramServices.h"

namespace {

// A Session window in an MDI frame, its editor set up as the program does; null
// without a display.
HWND CreateSessionWindow(INT4 capacity) {
  const sessionframe::TestFrame f = sessionframe::CreateTestFrame();
  if (!f.session || !mSessionSetupEditor(f.session, f.frame, f.client, capacity)) return nullptr;
  return f.session;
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
