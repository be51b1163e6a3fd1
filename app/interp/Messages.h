// The deferred messages of the statistical side and their catalogue.
//
// While a command runs, its checks record a message number and a severity with the
// error recorder (REPERR, compute/ErrorRecorder.h) instead of printing. After the
// command, ERFLUSH prints every recorded message from the numbered catalogue,
// then the batch warning when a severe error ends a non-interactive session's
// work, and clears the record.
//
// A message starts on a fresh line: "* ERROR * " (severity 3 and 4) or
// "* NOTE  * " (below 3) and its first line, then its continuation lines after 8
// or 10 blank columns. Every line goes out as a forced line of the output line
// (OutputLine.h), so messages are seen whatever the BRIEF level, after a cancel,
// and in the Session window while an output file is open with the terminal off.
//
// The comments here call the error record's fields (ErrorState,
// compute/ErrorRecorder.h) by what they hold: PreCommandErrors is NOSTOR,
// CarriedErrors NOSTCR, CommandSeverity ERMODE, UnnumberedSeverity ERSEV0,
// ErrorReported MSGPND.
#pragma once
#include "qvxtypes.h"

// Prints the catalogue message of the number held in slot k (1 to 5) of the error
// record, with the slot's severity and repeat count. Nothing for a free slot (number
// 0 or below) or a k outside 1 to 5. A number without a text of its own prints the
// text of its catalogue page's first message (1, 26, 51, 76, 101, 160 or 231); a
// number above 239 prints the text of 231.
void ERMSG(const INT4& k);

// Prints the messages recorded for the command and clears the record:
// 1. with CommandSeverity below 4, PreCommandErrors returns to CarriedErrors;
// 2. slots 1 to 5 in order through ERMSG, except notes (severity below 3) at
//    BRIEF 0;
// 3. in a non-interactive session with no errors carried from before, when a slot
//    or an unnumbered report reached severity 3: "*** REMAINING COMMANDS WILL NOT
//    BE EXECUTED ********************" as a forced line;
// 4. CarriedErrors = PreCommandErrors; the slots, UnnumberedSeverity and
//    ErrorReported cleared;
// 5. the current line ended (an empty line when nothing is pending), which
//    separates the command's output from the next prompt.
void ERFLUSH();
