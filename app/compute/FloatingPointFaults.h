// Floating-point faults, found from the unit's status flags.
//
// The program computes with every floating-point exception masked: a division by
// zero or an overflow gives an IEEE infinity and the computation goes on (commands
// rely on infinities, and an unmasked SSE exception would run the faulting
// instruction again each time a handler returned). A fault is therefore found after
// the event, from the sticky status flags, at the places that take or read the fault
// word and where the shell's pumps run. Only a division by zero (code 131) and an
// overflow (code 132) count as faults; an invalid operation, a denormal operand,
// underflow and an inexact result pass silently.
//
// A fault found is handed to the installed report, then every flag is cleared, so a
// fault is reported once. The default report records the code in the fault word
// (compute/WindowSideState.h); the shell installs one that may also show its box.
#pragma once
#include "qvxtypes.h"

inline constexpr INT4 kFloatFaultZeroDivide = 131;
inline constexpr INT4 kFloatFaultOverflow = 132;

// The fault the status flags show: 131 when a division by zero is flagged, else
// 132 when an overflow is, else 0. The flags stay as they are.
INT4 mFloatingPointFlagsFault();
// Hands the fault the flags show (if any) to the report and clears every status
// flag; the code found, 0 for none.
INT4 mCheckFloatingPointFaults();
// Clears the fault word and every status flag, reporting nothing.
void mClearFloatingPointFaults();

// --------------------------------------------------------- replaceable service
// (see qvxservice.h)

// What is done with a fault found in the flags; the default records its code in
// the fault word.
class FloatingPointFaultReport {
 public:
  virtual ~FloatingPointFaultReport() = default;
  virtual void report(INT4 code);
};
FloatingPointFaultReport& mFloatingPointFaultReport();
void mSetFloatingPointFaultReport(FloatingPointFaultReport* report);  // nullptr restores the default
