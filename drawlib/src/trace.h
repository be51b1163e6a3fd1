// The call trace: with the environment variable QVXDRAW_TRACE naming a file,
// every routine of the library that is called, and every rendering and blit of
// a driver, is appended to it as one line, so that tests can check call
// sequences. The variable is read at the first trace and again at each reset
// of the system.
#pragma once

namespace qd {

void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ReloadTrace();

}  // namespace qd
