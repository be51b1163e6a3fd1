// The window side's numbered messages.
//
// A PendingMessage holds one message of a window-side operation (the
// definition-driven parser and argument checks, worksheet files, the Split, Subset
// and Merge worksheet commands, the response optimizer) and gives it out later or
// at once.
// - Codes from 5000 are the window side's own: they are printed straight into the
//   Session window through the output line, behind "* NOTE *", "* WARNING *" or
//   "* ERROR *" (severity 0, 1, 2) and one blank, followed by an empty line; an
//   error also counts an error for the running command (message 0 with severity 4),
//   so the command stops.
// - Lower codes belong to the interpreter's message catalogue: they are recorded
//   with severity 4 in the error recorder, either to be printed with the command's
//   other messages after it (mode 0: REPERR) or printed at once (mode 1: REPERK).
// A message given with now other than 1 is only kept; Flush (or a later Report or
// Record with now = 1) gives it out.
#pragma once
#include "qvxtypes.h"

// Severities of the window side's own messages.
constexpr INT4 kPendingNote = 0;
constexpr INT4 kPendingWarning = 1;
constexpr INT4 kPendingError = 2;

class PendingMessage {
 public:
  PendingMessage() = default;

  // now <> 1: keeps code as pending. now = 1: records the pending code (or, when
  // none is pending, the given one) with severity 4: mode 1 prints it at once
  // (REPERK), any other mode holds it for the end of the command (REPERR). Nothing
  // is pending afterwards.
  void Record(INT4 code, INT4 mode, INT4 now);
  // now <> 1: keeps code, value and severity as pending. now = 1: gives out the
  // pending message (or, when none is pending, the given one): a code from 5000 is
  // printed, a lower one recorded as by Record. Nothing is pending afterwards.
  void Report(INT4 code, INT4 mode, INT4 value, INT4 severity, INT4 now);
  // Gives out the pending message, if any (mode 1, now 1); 1 when there was one,
  // else 0.
  INT4 Flush();

  INT4 Code = 0;      // the message waiting to be given out; 0 or below: none
  INT4 Value = 0;     // a number the message prints (a count, a column number, a limit)
  INT4 Severity = 0;  // 0 note, 1 warning, 2 error (codes from 5000 only)
  INT4 Reported = 0;  // 1 once a message was given out through this object

 private:
  void Print(INT4 code, INT4 value, INT4 severity);
};
