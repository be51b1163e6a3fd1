// What every command uses to report and to print: the one command kit.
//
// A command includes this header and nothing of its own for these jobs:
// - severities of error reports: sev::kNote, sev::kError, sev::kSevere with REPERR
//   and a message name of qvxmessages.h (compute/ErrorRecorder.h has the rules);
// - the count of errors of the running command (mErrorCount) and Failed();
// - the output forms of text: a text put on the output line, a whole line, a line
//   that must be seen, and an error line;
// - the missing-value test;
// - the arguments of the command line, counted from 1 as the user wrote them;
// - the subcommand reader (interp/SubcommandReader.h).
#pragma once
#include <string_view>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandReader.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "qvxtypes.h"
#include "worksheet/VariableRef.h"

// Errors of severity 3 or more counted for the running command (IERROR).
inline INT4 mErrorCount() { return mErrorState().IERROR; }

// The missing value, and anything above it, is missing; every other value present.
inline bool mIsMissingValue(double x) { return x >= kMissingValue; }
inline bool mIsPresentValue(double x) { return x < kMissingValue; }

// The arguments of the line being carried out (ParsedCommand.h tells what the
// grammars store). Argument n counts from 1, as the user wrote them: n is 1 to
// mArgCount() for an argument of the line, never above ArgLimit.
inline INT4 mArgCount() { return mParsedCommand().ArgCount; }
// Sets the count of arguments (0 to ArgLimit), for a command that builds or cuts
// its own argument list; the arguments past it are left as they are.
inline void mSetArgCount(INT4 count) { mParsedCommand().ArgCount = count; }
// Kind of argument n: VT_VALUE a value (number, missing value or quoted text),
// VT_CONST stored constant, VT_COL column, VT_MAT matrix.
inline INT4 mArgKind(INT4 n) { return mParsedCommand().ArgKind[n - 1]; }
// Whether argument n is a value: a number, missing value or quoted text typed on
// the line (VT_VALUE) or a stored constant (VT_CONST), not a column or matrix.
inline bool mArgIsValue(INT4 n) { return mArgKind(n) == VT_VALUE || mArgKind(n) == VT_CONST; }
// Reference of argument n: the variable number for kinds 2 to 4; for a number, the
// number rounded and clamped to 1..MaxVariableNumber; for a text, the work-area
// word that starts its packed form (UNPACKTXT).
inline INT4 mArgRef(INT4 n) { return mParsedCommand().ArgRef[n - 1]; }
// Parenthesised group of argument n: 0 outside parentheses, k for the k-th "( )"
// group of the line, -1 for every argument when the parentheses are nested or
// unbalanced.
inline INT4 mArgGroup(INT4 n) { return mParsedCommand().ArgGroup[n - 1]; }
inline void mSetArgGroup(INT4 n, INT4 group) { mParsedCommand().ArgGroup[n - 1] = group; }
// The value of a number argument n, typed or stored, is mArgNumber(n) (a stored
// constant's value; interp/ParsedCommand.h tells its forms). The slot the grammar
// filled, the number typed or a stored constant's, column's or matrix's variable
// number, is mArgTypedOrVariableNumber(n): for moving an argument or telling a text
// (its slot the negated missing value), never for a number meant.
// References of arguments first to last in order (every argument of the line by
// default); empty when last < first.
std::vector<INT4> mArgRefs(INT4 first = 1, INT4 last = mArgCount());
// Sets the kind, reference and value of argument n (its group is left as it is):
// for the grammars that append arguments and for a command that builds or
// rearranges its own argument list before the argument checks read it.
inline void mSetArgument(INT4 n, INT4 kind, INT4 ref, double value) {
  mParsedCommand().ArgKind[n - 1] = kind;
  mParsedCommand().ArgRef[n - 1] = ref;
  mSetArgTypedOrVariableNumber(n, value);
}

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
