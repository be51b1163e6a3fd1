// What every command uses to report and to print: the one command kit.
//
// A command includes this header and nothing of its own for these jobs:
// - severities of error reports: sev::kNote, sev::kError, sev::kSevere with REPERR
//   and a message name of qvxmessages.h (compute/ErrorRecorder.h has the rules);
// - the count of errors of the running command (mErrorCount) and Failed();
// - the output forms of text: a text put on the output line, a whole line, a line
//   that must be seen, and an error line;
// - the missing-value test;
// - the subcommand reader (interp/SubcommandReader.h).
#pragma once
#include <string_view>

#include "compute/ErrorRecorder.h"
#include "interp/OutputLine.h"
#include "interp/SubcommandReader.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "qvxtypes.h"

// Errors of severity 3 or more counted for the running command (IERROR).
inline INT4 mErrorCount() { return mErrorState().IERROR; }

// The missing value, and anything above it, is missing; every other value present.
inline bool mIsMissingValue(double x) { return x >= kMissingValue; }
inline bool mIsPresentValue(double x) { return x < kMissingValue; }

// Puts the text at the current column of the output line.
void mPutText(std::string_view text);
// Puts the text and ends the line.
void mPutLine(std::string_view text);
// Puts the text and ends the line as a forced line: it is seen whatever the output
// level, and records no error.
void mPutForcedLine(std::string_view text);
// Prints "* ERROR * " and the text as a forced line and counts a severe error for
// the running command (OUTERROR).
void mPutError(std::string_view text);
