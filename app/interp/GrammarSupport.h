// What the two argument grammars share: reading the input line by position,
// adding one argument to the list, the reference rule for argument values, and the
// fixed texts and codes of the grammars' messages.
//
// Positions count from 1 like the input line's own columns. A position outside
// the line's buffer reads as a blank, so a scan that runs to the end of the line
// never reads past it.
#pragma once
#include <initializer_list>
#include <string>

#include "compute/ErrorRecorder.h"
#include "compute/WorkArea.h"
#include "interp/ParsedCommand.h"
#include "qvxconsts.h"

namespace grammar {

// The value of a text argument (the missing value negated) and the unset marker
// of stored constants.
constexpr double kTextValue = -kMissingValue;
constexpr double kUnsetConstant = kSystemConstants.UNSET;

// Severities of the grammars' error reports.

// Module name of the grammars' internal checks (eight characters, blank padded).
inline const char* const kCheckModule = "FREEREAD";

// The character at position p of the input line; a blank outside the buffer.
inline char LineChar(INT4 p) {
  const ParsedCommand& cmd = mParsedCommand();
  return p >= 1 && p <= kInputLineLength ? cmd.InputLine[static_cast<size_t>(p - 1)] : ' ';
}

// The four-character command word (or the main command word) as a text.
inline std::string Word4(const std::array<char, kCommandWordLength>& word) {
  return std::string(word.begin(), word.end());
}
inline bool WordIsOneOf(const std::array<char, kCommandWordLength>& word, std::initializer_list<const char*> list) {
  const std::string w = Word4(word);
  for (const char* item : list)
    if (w == item) return true;
  return false;
}

// A value turned into an argument reference: clamped to 1..MaxVariableNumber
// (1..MaxMatrixNumber for a matrix) and rounded by adding 0.5 and truncating.
INT4 ArgumentReference(double value, INT4 kind);

// True when the list is full; then error 72 (severity 4) is recorded.
bool ArgumentListFull();

// Appends one argument (the caller has checked ArgumentListFull): the kind, the
// value (kept in the work area's argument slot) and the group; the reference is
// the value's ArgumentReference unless one is given.
void AppendArgument(INT4 kind, double value, INT4 group);
void AppendArgumentWithReference(INT4 kind, double value, INT4 reference, INT4 group);

// The text-column check at the end of a line: the first column argument that is a
// text column makes CommandState -1 and records error 95.
void RefuseTextColumns();

// The internal check of the grammars: the assertion line with module FREEREAD and
// the six-character location, message 63 with severity 4.
void GrammarCheck(const char* location);

}  // namespace grammar
