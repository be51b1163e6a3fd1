// A test program that does not end after its last test: its one test passes but
// leaves a window and a clean-up that waits for ever at the process's exit.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

void WaitForever() { Sleep(INFINITE); }

TEST(ExitDeadlineFixture, LeavesAWaitAtExit) {
  const HWND window = CreateWindowExA(0, "STATIC", "a window left open", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(std::atexit(&WaitForever), 0);
}

}  // namespace
