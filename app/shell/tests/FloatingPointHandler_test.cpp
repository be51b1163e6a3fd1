// Floating-point faults: the program's masked mode, faults found from the status
// flags, the report's box and preferences, the pumps that look, and message 113 on
// the command that raised a fault.
#include <gtest/gtest.h>
#include <windows.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "compute/FloatingPointFaults.h"
#include "compute/SessionInteraction.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/DispatchSwitches.h"
#include "interp/FrameRequests.h"
#include "interp/MainLoop.h"
#include "interp/SessionServices.h"
#include "interp/TranscriptHost.h"
#include "qvxservice.h"
#include "session/SessionGenerated.h"
#include "session/SessionShell.h"
#include "session/SessionSwitches.h"
#include "shell/FloatingPointHandler.h"
#include "shell/GeneralPrefs.h"
#include "shell/ProgramServices.h"
#include "shell/ShellServices.h"
#include "shell/ShellWindowServices.h"
#include "shell/WaitPump.h"
#include "shell/YieldPump.h"
#include "shell/tests/program_prompts_test_support.h"
#include "test_support.h"
#include "worksheet/tests/session_state_test_support.h"

namespace {

// Arithmetic the compiler can neither fold nor drop, so the unit really does it.
double Divide(double a, double b) {
  volatile double x = a;
  volatile double y = b;
  volatile double result = x / y;
  return result;
}
double Multiply(double a, double b) {
  volatile double x = a;
  volatile double y = b;
  volatile double result = x * y;
  return result;
}

// The x87 control word and the SSE control and status register.
struct UnitMode {
  std::uint16_t x87;
  std::uint32_t sse;
};
UnitMode ReadMode() {
  UnitMode mode{};
  asm volatile("fnstcw %0\n\tstmxcsr %1" : "=m"(mode.x87), "=m"(mode.sse));
  return mode;
}
void SetMode(UnitMode mode) { asm volatile("fldcw %0\n\tldmxcsr %1" : : "m"(mode.x87), "m"(mode.sse)); }

std::string BoxText(const char* reason) {
  return std::string("Unexpected floating point error:\n\n") + reason + "\n\nResults may be unpredictable.";
}

// The General page's float traps and MoreNumericalErrorInfo, put back afterwards.
class FloatFaultTest : public qvxtest::FreshSessionTest {
 protected:
  void SetUp() override {
    mInstallFloatHandler();
  }
  static void Preferences(INT4 trapZeroDivide, INT4 moreInfo) {
    GeneralPrefs& prefs = mGeneralPrefsApplied();
    prefs.floatTraps.fill(1);
    prefs.floatTraps[2] = trapZeroDivide;  // code 131 is the third trap
    prefs.moreNumericalErrorInfo = moreInfo;
  }
};

TEST_F(FloatFaultTest, EachCodeHasItsTextInTheBox) {
  Preferences(1, 1);
  const struct {
    INT4 code;
    const char* text;
  } cases[] = {
      {129, "Invalid floating point instruction/operation/number."},
      {130, "Denormal number. A number has become too small to represent."},
      {131, "Attempt to divide by zero."},
      {132, "Overflow. A number has become too large to represent."},
      {133, "Underflow. A number has become too small to represent."},
      {134, "Inexact result."},
      {135, "Floating point operation not supported/emulated."},
      {136, "Attempt to take square root of a negative number"},
      {137, "Unrecognized internal floating point error."},  // no text of its own; its trap reads as on
      {138, "Internal overflow in Floating Point Coprocessor stack."},
      {139, "Internal underflow in Floating Point Coprocessor stack."},
      {140, "Unrecognized internal floating point error."},
  };
  const HWND focus = CreateWindowExA(0, "STATIC", "focus", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100,
                                     nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  SetFocus(focus);
  for (const auto& c : cases) {
    qvxtest::ProgramPromptRecorder boxes;
    mSetFloatingPointFault(0);
    mShowFloatingPointError(c.code);
    ASSERT_EQ(boxes.count(), 1u) << c.code;
    EXPECT_EQ(boxes.last().text, BoxText(c.text)) << c.code;
    EXPECT_EQ(boxes.last().caption, "QUORVEX");
    EXPECT_EQ(boxes.last().style & MB_ICONMASK, static_cast<UINT4>(MB_ICONEXCLAMATION));
    EXPECT_EQ(boxes.last().owner, static_cast<MHWND>(focus));
    EXPECT_EQ(mFGetPendingFlag(), c.code);
  }
  DestroyWindow(focus);
}

TEST_F(FloatFaultTest, TheBoxIsForTheFirstFaultWithBothPreferencesOnAndTheCodeIsRecordedAlways) {
  const struct {
    INT4 trap;
    INT4 moreInfo;
    INT4 recordedBefore;
    bool box;
  } cases[] = {
      {1, 1, 0, true},
      {0, 1, 0, false},    // the zero-divide trap is off
      {1, 0, 0, false},    // MoreNumericalErrorInfo is off (its default)
      {1, 1, 132, false},  // an earlier fault is still recorded
  };
  for (const auto& c : cases) {
    qvxtest::ProgramPromptRecorder boxes;
    Preferences(c.trap, c.moreInfo);
    mSetFloatingPointFault(c.recordedBefore);
    mShowFloatingPointError(131);
    EXPECT_EQ(boxes.count(), c.box ? 1u : 0u) << c.trap << c.moreInfo << c.recordedBefore;
    EXPECT_EQ(mFTakePendingFlag(), 131) << c.trap << c.moreInfo << c.recordedBefore;
  }
}

TEST_F(FloatFaultTest, TheUnitRunsMaskedAndOnlyZeroDivideAndOverflowAreFaults) {
  Preferences(1, 1);
  qvxtest::ProgramPromptRecorder boxes;
  // The program goes on with IEEE results; nothing traps.
  EXPECT_EQ(Divide(1.0, 0.0), HUGE_VAL);
  EXPECT_EQ(Divide(-1.0, 0.0), -HUGE_VAL);
  EXPECT_EQ(Multiply(1e300, 1e300), HUGE_VAL);
  EXPECT_TRUE(std::isnan(Divide(0.0, 0.0)));

  const struct {
    const char* what;
    double (*raise)();
    INT4 code;
  } cases[] = {
      {"1/0", [] { return Divide(1.0, 0.0); }, 131},
      {"1E300*1E300", [] { return Multiply(1e300, 1e300); }, 132},
      {"0/0 (invalid)", [] { return Divide(0.0, 0.0); }, 0},
      {"1E-300*1E-300 (underflow)", [] { return Multiply(1e-300, 1e-300); }, 0},
      {"1/3 (inexact)", [] { return Divide(1.0, 3.0); }, 0},
  };
  for (const auto& c : cases) {
    mClearFloatingPointFaults();
    boxes.clear();
    c.raise();
    EXPECT_EQ(mCheckFloatingPointFaults(), c.code) << c.what;
    EXPECT_EQ(boxes.count(), c.code != 0 ? 1u : 0u) << c.what;
    // The flags were cleared: a second look finds nothing and shows nothing.
    EXPECT_EQ(mCheckFloatingPointFaults(), 0) << c.what;
    EXPECT_EQ(boxes.count(), c.code != 0 ? 1u : 0u) << c.what;
    EXPECT_EQ(mFTakePendingFlag(), c.code) << c.what;
    EXPECT_EQ(mFTakePendingFlag(), 0) << c.what;
  }
}

TEST_F(FloatFaultTest, FaultsUntilTheWordIsTakenGetOneBoxAndTheLastCodeIsKept) {
  Preferences(1, 1);
  qvxtest::ProgramPromptRecorder boxes;
  Divide(1.0, 0.0);
  EXPECT_EQ(mFGetPendingFlag(), 131);  // reading finds the fault and keeps it
  Multiply(1e300, 1e300);
  EXPECT_EQ(mFGetPendingFlag(), 132);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, BoxText("Attempt to divide by zero."));
  EXPECT_EQ(mFTakePendingFlag(), 132);
  Divide(1.0, 0.0);
  EXPECT_EQ(mFTakePendingFlag(), 131);
  EXPECT_EQ(boxes.count(), 2u);  // the word was taken: the next fault is a first one again
}

TEST_F(FloatFaultTest, TheResetPutsBackTheProgramsMode) {
  // Another mode, as foreign code might leave it: rounding upwards, 53-bit x87
  // precision, the zero-divide exception unmasked on both units (nothing divides by
  // zero until the reset), flags raised.
  Multiply(1e300, 1e300);
  const UnitMode before = ReadMode();
  SetMode({static_cast<std::uint16_t>((before.x87 & ~0x0F04u) | 0x0A00u), (before.sse & ~0x6200u) | 0x4000u});
  ASSERT_EQ(std::fegetround(), FE_UPWARD);

  mResetFloatingPoint();
  const UnitMode after = ReadMode();
  EXPECT_EQ(after.x87 & 0x0F3Fu, 0x033Fu);  // all masked, 64-bit precision, to nearest
  EXPECT_EQ(after.sse, 0x1F80u);            // all masked, to nearest, no flush to zero, flags clear
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  EXPECT_EQ(Divide(1.0, 0.0), HUGE_VAL);

  // The installed handler puts the mode back when it finds a fault.
  mClearFloatingPointFaults();
  std::fesetround(FE_UPWARD);
  Divide(1.0, 0.0);
  EXPECT_EQ(mCheckFloatingPointFaults(), 131);
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
  EXPECT_EQ(ReadMode().sse, 0x1F80u);
}

TEST_F(FloatFaultTest, InstallingClearsTheWordAndTheFlags) {
  mSetFloatingPointFault(132);
  Divide(1.0, 0.0);
  mInstallFloatHandler();
  EXPECT_EQ(mFGetPendingFlag(), 0);
}

// The pumps look at the flags where they used to clear them: each yield step and the
// interpreter's first-wait call.
TEST_F(FloatFaultTest, TheYieldAndTheIdleTimerCallFindAFault) {
  Preferences(1, 0);
  mSetYieldOn(MFALSE);  // the flags are looked at even when nothing is pumped
  Divide(1.0, 0.0);
  mYieldStep();
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  EXPECT_EQ(mFTakePendingFlag(), 131);
  mSetYieldOn(MTRUE);

  mInstallShellPumps();
  Multiply(1e300, 1e300);
  mStartIdleTimer();
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  EXPECT_EQ(mFTakePendingFlag(), 132);
  mSetFrameRequestCalls(nullptr);
  mSetSessionShellCalls(nullptr);
  mSetMessagePump(nullptr);
  mSetShellWindowNotices(nullptr);
}

// A window whose work divides by zero and then hands the interpreter a command, as
// a dialog's generated command text does.
LRESULT CALLBACK DividingWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_USER) return DefWindowProcA(window, message, wParam, lParam);
  Divide(1.0, 0.0);
  mSessionSetGeneratedTextPending(true);
  return 0;
}

TEST_F(FloatFaultTest, WhatTheWindowsRaiseWhileTheProgramWaitsIsNoCommandsFault) {
  mSessionInputReady(0);
  mSessionSetGeneratedTextPending(true);
  mWaitForInputPump();  // the first wait, which installs the handler, ends at once
  mSessionSetGeneratedTextPending(false);

  WNDCLASSA kind{};
  kind.lpfnWndProc = &DividingWindow;
  kind.hInstance = GetModuleHandleA(nullptr);
  kind.lpszClassName = "QvxDividingWindow";
  RegisterClassA(&kind);
  const HWND window = CreateWindowExA(0, kind.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      kind.hInstance, nullptr);
  PostMessageA(window, WM_USER, 0, 0);
  mWaitForInputPump();
  EXPECT_TRUE(mSessionGeneratedTextPending());  // the window's work ran inside the wait
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  EXPECT_EQ(mFTakePendingFlag(), 0);
  DestroyWindow(window);
  UnregisterClassA(kind.lpszClassName, kind.hInstance);
  mSessionSetGeneratedTextPending(false);
}

// A command that divides by zero gets message 113 after its output; the next
// command, which raises nothing, gets none.
class FloatFaultSessionTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    mInstallInterpreterServices();
    mInstallFloatHandler();
  }
};

TEST_F(FloatFaultSessionTest, ACommandThatDividesByZeroGetsMessage113) {
  // The first command's first output line divides by zero, as a computation would,
  // then the program's yield step runs.
  struct DividingCommand : MessagePump {
    int yields = 0;
    void doYield() override {
      if (yields++ == 0) Divide(1.0, 0.0);
      mYieldStep();
    }
  } command;
  ServiceOverride installed(mMessagePump, mSetMessagePump, command);
  for (const char* line : {"XTA", "XTA"}) mTranscriptHost().QueueLine(line);
  mTranscriptHost().SetFinalLine("STOP");
  MAINLOOP(Work());
  EXPECT_EQ(mSessionTranscript(),
            (std::vector<std::string>{
                "QVX > XTA", "Greetings from local routine xta", "",
                "* ERROR * A numerical error has occurred.  Results of this command may be",
                "        * incorrect.  Please notify the Quorvex technical support department",
                "        * or your distributor of this problem.", "", "QVX > XTA",
                "Greetings from local routine xta", "QVX > STOP"}));
}

}  // namespace
