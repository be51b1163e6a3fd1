// Floating-point faults found from the status flags (see FloatingPointFaults.h).
#include "compute/FloatingPointFaults.h"

#include <cfenv>

#include "compute/WindowSideState.h"
#include "qvxfloatflags.h"
#include "qvxservice.h"

namespace {

constinit ServiceSlot<FloatingPointFaultReport> g_report;

}  // namespace

void FloatingPointFaultReport::report(INT4 code) { mSetFloatingPointFault(code); }
FloatingPointFaultReport& mFloatingPointFaultReport() { return g_report.get(); }
void mSetFloatingPointFaultReport(FloatingPointFaultReport* report) { g_report.install(report); }

INT4 mFloatingPointFlagsFault() {
  const int raised = qvxFloatFlags() & (FE_DIVBYZERO | FE_OVERFLOW);
  if (raised & FE_DIVBYZERO) return kFloatFaultZeroDivide;
  if (raised & FE_OVERFLOW) return kFloatFaultOverflow;
  return 0;
}

INT4 mCheckFloatingPointFaults() {
  const INT4 code = mFloatingPointFlagsFault();
  if (code != 0) mFloatingPointFaultReport().report(code);
  // Cleared after the report, so whatever its box raised is not taken for a
  // second fault.
  qvxClearFloatFlags();
  return code;
}

void mClearFloatingPointFaults() {
  qvxClearFloatFlags();
  mSetFloatingPointFault(0);
}
