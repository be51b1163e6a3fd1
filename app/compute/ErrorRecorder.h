// The error recorder of the statistical side.
//
// Every command reports a problem as an error report: a message number of the
// interpreter's message catalogue and a severity. The recorder prints nothing; it
// keeps, for the command that is running, up to five distinct message numbers with
// their repeat count and worst severity, and the counters that decide whether the
// command has failed (IERROR) and whether its results may still be stored (NOSTOR).
// After the command the interpreter's message printer (ERFLUSH) prints the held
// messages and clears the table.
//
// Severities: 1 is taken as 4; 0 and 2 are notes (held and printed, the command
// goes on); 3 is an error (the command fails); 4 and above also block storing.
// A report with message number 0 counts but holds no message.
//
// Command code reads and writes the counters directly (mErrorState().IERROR ...),
// for instance saving both counters and setting them to 0 around a step whose
// errors it wants to ignore.
#pragma once
#include "qvxseverities.h"  // the severities a report is given with (the rules above), by name
#include "qvxtypes.h"

// Number of distinct message numbers held per command.
constexpr INT4 kErrorSlots = 5;

// The error state: one shared block of 32-bit counts. Slot k (1 to 5) of the
// table is element k - 1 of ERNUM, ERSEV and ERCNT.
struct ErrorState {
  INT4 IERROR;  // reports of severity >= 3 since the last reset; > 0: the command failed
  INT4 NOSTOR;  // reports of severity >= 4; > 0: the command must not store results
  INT4 NOSTCR;  // carried no-store count: the value IERROR and NOSTOR are reset to
  INT4 ERMODE;  // carry mode set by command code (3, or 4 to carry severe errors on)
  INT4 MSGPND;  // 1 after any report, 0 after a reset or after printing
  INT4 ERSEV0;  // highest severity of reports with number 0 since the last reset
  INT4 ERNUM[kErrorSlots];  // held message numbers, filled from slot 1; 0 = free slot
  INT4 ERSEV[kErrorSlots];  // highest severity reported for the number in the slot
  INT4 ERCNT[kErrorSlots];  // times the number in the slot was reported
};

// The one error state of the program.
ErrorState& mErrorState();

// Records one error report (see the rules above). A sixth distinct number in one
// command is counted but not held. The numbers are named in qvxmessages.h.
void REPERR(const INT4& number, const INT4& severity);

// Whether the running command has failed: a report of severity 3 or more was
// counted since the last reset (IERROR > 0).
inline bool Failed() { return mErrorState().IERROR > 0; }

// Resets the error state for a new attempt: IERROR and NOSTOR become NOSTCR (not
// 0), MSGPND and ERSEV0 become 0 and all slots are emptied.
void RESERR();

// Prints one message now, whatever the output level, and counts its severity like
// REPERR (number 0, severity), without holding the message: slot 1 and ERSEV0 are
// left as they were, the counters keep their new values.
void REPERK(const INT4& number, const INT4& severity);

// RESERR for the graph library, which finds it by name among the program's exports.
extern "C" __declspec(dllexport) void mResetIERROR(void);
