// The message pumps on a clock the test turns: the yield pump's 100 ms throttle,
// the idle and timer tables, busy mode's "Yielding." window, and the wait for input
// ending at WM_QUIT.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "dialogs/CommandTextSlots.h"
#include "interp/FrameRequests.h"
#include "interp/GraphCancel.h"
#include "interp/InterpreterShell.h"
#include "interp/RunTimeErrors.h"
#include "interp/StopQuestion.h"
#include "session/SessionShell.h"
#include "shell/ProgramServices.h"
#include "shell/ShellServices.h"
#include "interp/DispatchSwitches.h"
#include "qvxservice.h"
#include "session/SessionGenerated.h"
#include "session/SessionSwitches.h"
#include "shell/WaitPump.h"
#include "shell/YieldPump.h"
#include "worksheet/tests/session_state_test_support.h"

namespace pumps_test {

// A clock the test sets, a queue that counts its pumps, and a busy window that is
// only counted.
class TestPlatform : public PumpPlatform {
 public:
  DWORD now = 100000;
  int pumps = 0;       // passes over the queue (each ends with an empty peek)
  int busyOpened = 0;
  DWORD ticks() override { return now; }
  bool insideSentMessage() override { return false; }
  bool peek(MSG&) override {
    ++pumps;
    return false;
  }
  void dispatch(MSG&) override {}
  HWND openBusyWindow() override {
    ++busyOpened;
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));
  }
  void closeBusyWindow(HWND) override {}
};

std::vector<INT4> g_calls;
void Record(INT4 reason) { g_calls.push_back(reason); }

class PumpTest : public qvxtest::FreshSessionTest {
 protected:
  void SetUp() override { g_calls.clear(); }
  TestPlatform platform;
  ServiceOverride<PumpPlatform> guard{mPumpPlatform, mSetPumpPlatform, platform};
};

TEST_F(PumpTest, TwoYieldsWithinTheIntervalPumpOnce) {
  mYieldStep();
  platform.now += 50;
  mYieldStep();
  EXPECT_EQ(platform.pumps, 1);
  platform.now += 50;  // 100 ms after the first
  mYieldStep();
  EXPECT_EQ(platform.pumps, 2);
}

TEST_F(PumpTest, NothingIsPumpedWithTheYieldSwitchOffUnlessBusy) {
  mSetYieldOn(MFALSE);
  mYieldStep();
  EXPECT_EQ(platform.pumps, 0);
  mSetBusyMode(true);
  mYieldStep();
  EXPECT_EQ(platform.pumps, 1);
}

TEST_F(PumpTest, ATimerFiresOnceAfterItsIntervalUntilReset) {
  ASSERT_EQ(mSetTimerCallback(3, 1000, &Record), 0);
  const DWORD start = platform.now;
  // (time since the timer was set, calls expected so far); the steps lie at least
  // the pump interval apart.
  const std::pair<DWORD, std::vector<INT4>> steps[] = {
      {900, {}},
      {1000, {}},   // exactly the interval: not yet
      {1100, {1}},  // fires
      {2500, {1}},  // fired timers stay quiet
  };
  for (const auto& [elapsed, calls] : steps) {
    platform.now = start + elapsed;
    mYieldStep();
    EXPECT_EQ(g_calls, calls) << elapsed;
  }
  EXPECT_EQ(mResetTimerCallback(3), 0);  // a fired timer hears 0 at its reset
  EXPECT_EQ(g_calls, (std::vector<INT4>{1, 0}));
  platform.now = start + 3501;  // 1001 ms after the reset
  mYieldStep();
  EXPECT_EQ(g_calls, (std::vector<INT4>{1, 0, 1}));
}

TEST_F(PumpTest, TimerAndIdleSlotCodes) {
  EXPECT_EQ(mSetTimerCallback(-1, 10, &Record), 1);
  EXPECT_EQ(mSetTimerCallback(10, 10, &Record), 1);
  EXPECT_EQ(mSetTimerCallback(9, 10, &Record), 0);
  EXPECT_EQ(mSetTimerCallback(9, 10, &Record), 2);
  EXPECT_EQ(mRemoveTimerCallback(8), 1);
  EXPECT_EQ(mResetTimerCallback(10), 1);
  EXPECT_EQ(mRemoveTimerCallback(9), 0);
  EXPECT_TRUE(g_calls.empty());  // a timer that had not fired is removed quietly
  EXPECT_EQ(mRemoveIdleCallback(10), 2);
  EXPECT_EQ(mRemoveIdleCallback(0), 2);
}

TEST_F(PumpTest, TheEleventhIdleCallbackIsRefused) {
  INT4 slot = -1;
  for (INT4 i = 0; i < kPumpSlots; ++i) {
    ASSERT_EQ(mAddIdleCallback(&Record, slot), 0);
    EXPECT_EQ(slot, i);
  }
  slot = -1;
  EXPECT_EQ(mAddIdleCallback(&Record, slot), 1);
  EXPECT_EQ(slot, -1);
  EXPECT_EQ(mRemoveIdleCallback(4), 0);  // the removed callback hears 0
  EXPECT_EQ(g_calls, (std::vector<INT4>{0}));
  EXPECT_EQ(mAddIdleCallback(&Record, slot), 0);
  EXPECT_EQ(slot, 4);
}

TEST_F(PumpTest, IdleCallbacksRunAfterEachPumpInSlotOrder) {
  INT4 slot = 0;
  mYieldStep();  // the timers' own idle callback takes slot 0
  ASSERT_EQ(mAddIdleCallback(&Record, slot), 0);
  EXPECT_EQ(slot, 1);
  platform.now += 100;
  mYieldStep();
  platform.now += 10;
  mYieldStep();  // throttled: no pump, no idle call
  EXPECT_EQ(g_calls, (std::vector<INT4>{1}));
}

// The yield a long command makes for every value (RAND, SAMPLE and the kernels call
// the interpreter's shell), through what the program installs at start-up: values
// coming every quarter of a millisecond for 250 ms take the messages at 0, 100 and
// 200 ms only.
TEST_F(PumpTest, ThePerValueYieldOfACommandTakesTheMessagesAtMostEvery100Ms) {
  mInstallShellPumps();
  mInstallInterpreterServices();
  const DWORD start = platform.now;
  for (DWORD value = 0; value < 1000; ++value) {
    platform.now = start + value / 4;
    mInterpreterShell().yield();  // as RAND's Yield() and the kernels' reports call it
  }
  EXPECT_EQ(platform.pumps, 3);
  mSetInterpreterShell(nullptr);
  mSetControlKeyState(nullptr);
  mSetStopQuestion(nullptr);
  mSetGraphUnderConstruction(nullptr);
  mSetSessionShellCalls(nullptr);
  mSetFrameRequestCalls(nullptr);
  mSetMessagePump(nullptr);
  mSetShellWindowNotices(nullptr);
}

TEST_F(PumpTest, YieldingShowsAfterMoreThanFiveSecondsAndNothingIsPumpedMeanwhile) {
  mSetBusyMode(true);
  mArmBusyTimeout(true);
  const DWORD start = platform.now;
  for (DWORD elapsed : {0u, 100u, 2500u, 5000u}) {
    platform.now = start + elapsed;
    mYieldStep();
    EXPECT_EQ(platform.busyOpened, 0) << elapsed;
  }
  platform.now = start + 5001;
  mYieldStep();
  EXPECT_EQ(platform.busyOpened, 1);
  EXPECT_TRUE(mBusyWindowOpen());
  EXPECT_EQ(platform.pumps, 0);
  platform.now += 200;  // the watch is disarmed: pumping goes on
  mYieldStep();
  EXPECT_EQ(platform.busyOpened, 1);
  EXPECT_EQ(platform.pumps, 1);
  mEndBusyTimeout();
  EXPECT_FALSE(mBusyWindowOpen());
}

TEST(WaitPump, AQuitEndsTheWaitWithZero) {
  qvxtest::SessionStateGuard guard;
  mSessionInputReady(0);
  mSessionSetGeneratedTextPending(false);
  PostQuitMessage(0);
  EXPECT_EQ(mWaitForInputPump(), 0);
  EXPECT_TRUE(mWaitSawQuit());
  // The session is asked to stop, so that the interpreter's loop ends.
  EXPECT_TRUE(mSessionGeneratedTextPending());
  EXPECT_EQ(mClgCommandText(0), "Stop.\n");
  EXPECT_EQ(mWaitForInputPump(), 0);  // later waits end at once
  mSessionFreeTextSlots();
  mSessionSetGeneratedTextPending(false);
}

// The graph library's modal loops take one message per call: two posted messages
// need two calls, and a quit is dispatched like any other message rather than
// ending anything.
TEST(ModalPump, EachCallRoutesExactlyOneMessage) {
  static std::vector<UINT> seen;
  seen.clear();
  WNDCLASSA wc{};
  wc.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m >= WM_USER) seen.push_back(m);
    return DefWindowProcA(w, m, wp, lp);
  };
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "ModalPumpTest";
  RegisterClassA(&wc);
  const HWND window = CreateWindowExA(0, "ModalPumpTest", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  PostMessageA(window, WM_USER + 1, 0, 0);
  PostMessageA(window, WM_USER + 2, 0, 0);
  mProcessModalDlgMsg();
  EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 1}));
  mProcessModalDlgMsg();
  EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
  PostQuitMessage(0);
  PostMessageA(window, WM_USER + 3, 0, 0);
  mProcessModalDlgMsg();  // takes the posted message; the quit stays behind
  mProcessModalDlgMsg();  // the quit: nothing to dispatch it to, and no loop ends
  EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_USER + 3}));
  MSG left;
  EXPECT_FALSE(PeekMessageA(&left, nullptr, 0, 0, PM_REMOVE));
  DestroyWindow(window);
  UnregisterClassA("ModalPumpTest", wc.hInstance);
}

}  // namespace pumps_test
