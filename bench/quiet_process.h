// Starting another program for a benchmark with its output discarded.
#pragma once
#include <windows.h>

#include <string>

namespace bench {

// Starts the command line with its standard output and error going to NUL (its input
// this program's); false when it could not be started. The caller waits for the
// process and closes both handles of pi.
inline bool StartQuietly(std::string commandLine, PROCESS_INFORMATION& pi) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE nul = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = nul;
  si.hStdError = nul;
  pi = PROCESS_INFORMATION{};
  const BOOL ok = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  if (nul != INVALID_HANDLE_VALUE) CloseHandle(nul);
  return ok != FALSE;
}

}  // namespace bench
