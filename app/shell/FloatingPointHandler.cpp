// The program's floating-point unit and its fault report (see FloatingPointHandler.h).
#include "shell/FloatingPointHandler.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "compute/FloatingPointFaults.h"
#include "qvxbase.h"
#include "shell/ProgramPrompts.h"
#include "shell/ShellFrame.h"
#include "shell/ShellWindowServices.h"

namespace {

// x87 control word: the six exception masks set (bits 0-5), precision control 11
// (64-bit significand, bits 8-9), rounding control 00 (to nearest, bits 10-11).
constexpr std::uint16_t kX87ProgramMode = 0x037F;
// MXCSR: the six exception masks set (bits 7-12), rounding to nearest, flush to
// zero and denormals-are-zero off, every flag (bits 0-5) clear.
constexpr std::uint32_t kSseProgramMode = 0x1F80;

struct FaultText {
  INT4 code;
  const char* text;
};
constexpr FaultText kFaultTexts[] = {
    {129, "Invalid floating point instruction/operation/number."},
    {130, "Denormal number. A number has become too small to represent."},
    {131, "Attempt to divide by zero."},
    {132, "Overflow. A number has become too large to represent."},
    {133, "Underflow. A number has become too small to represent."},
    {134, "Inexact result."},
    {135, "Floating point operation not supported/emulated."},
    {136, "Attempt to take square root of a negative number"},
    {138, "Internal overflow in Floating Point Coprocessor stack."},
    {139, "Internal underflow in Floating Point Coprocessor stack."},
};

// The shell's report of a fault found in the status flags: the unit is put back in
// the program's mode (foreign code may have left it otherwise), then the fault is
// reported.
class ShellFaultReport final : public FloatingPointFaultReport {
 public:
  void report(INT4 code) override {
    mResetFloatingPoint();
    mShowFloatingPointError(code);
  }
};
ShellFaultReport g_report;

}  // namespace

void mResetFloatingPoint() {
  const std::uint16_t control = kX87ProgramMode;
  const std::uint32_t csr = kSseProgramMode;
  // fnclex clears the x87 flags; the SSE flags go with the new MXCSR.
  asm volatile("fnclex\n\tfldcw %0" : : "m"(control));
  asm volatile("ldmxcsr %0" : : "m"(csr));
}

void mInstallFloatHandler() {
  mResetFloatingPoint();
  mSetFloatingPointFaultReport(&g_report);
  mSetFloatingPointFault(0);
}

const char* mFloatingPointErrorText(INT4 code) {
  for (const FaultText& entry : kFaultTexts)
    if (entry.code == code) return entry.text;
  return "Unrecognized internal floating point error.";
}

void mFloatingPointErrorBox(INT4 code) {
  char text[256];
  std::snprintf(text, sizeof text, "Unexpected floating point error:\n\n%s\n\nResults may be unpredictable.",
                mFloatingPointErrorText(code));
  mProgramPrompts().box({GetFocus(), text, kProductName, MB_OK | MB_ICONEXCLAMATION});
}
