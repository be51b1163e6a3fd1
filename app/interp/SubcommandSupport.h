// What the parts of the subcommand reader share (see Subcommands.h): the input
// source test, the line's last significant character and the word comparisons.
#pragma once
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"

namespace subc {

// Lines come from the Session window: an interactive session reading the keyboard.
inline bool FromKeyboard() {
  const OutputLine& o = mOutputLine();
  return o.Interactive != 0 && o.InputUnit == o.KeyboardUnit;
}

// The last significant character of the current line (a blank for an empty line).
inline char LastChar() {
  const ParsedCommand& pc = mParsedCommand();
  return pc.InputEnd >= 1 && pc.InputEnd <= kInputLineLength ? pc.InputLine[static_cast<size_t>(pc.InputEnd - 1)]
                                                              : ' ';
}

// The command word is the four characters given (blank padded).
inline bool WordIs(const char* word) { return std::memcmp(mParsedCommand().CommandWord.data(), word, 4) == 0; }
inline bool MainWordIs(const char* word) { return std::memcmp(mParsedCommand().MainCommandWord.data(), word, 4) == 0; }

// The reader's internal check: module FREEREAD and the six-character location.
void Check(const char* location);

}  // namespace subc
