// The yes/no answer reader and the immediate printing of held messages, for the
// interpreter and the commands above it.
//
// Every argument is passed by reference; a character argument is a blank-padded
// FSTRING followed by its length.
#pragma once
#include <array>

#include "interp/InterpreterSizes.h"
#include "qvxbase.h"

// The answer line PARSNM read last, blank at start.
struct AnswerBuffer {
  static constexpr INT4 kLength = 512;
  std::array<char, kLength> text = BlankText<kLength>();
};
AnswerBuffer& mAnswerBuffer();

// Reads one answer line from the terminal input (whatever the current input unit),
// without a prompt, journal entry or history entry, echoing it when echo is 1, and
// classifies its first non-blank character: 1 for Y or y, 0 for N or n, -2 for H,
// h or "?" (help), -3 for any other; -1 for a blank line or when the input ended.
void PARSNM(INT4& answer, const INT4& echo);
// The answer line PARSNM read last: mAnswerLineLength() characters, blank padded.
const char* mAnswerLine();
INT4 mAnswerLineLength();

// Prints the messages held in the error recorder's five slots now, slot 1 first,
// then resets the error state (RESERR).
void ERRFLS();
// The same service under the name the subcommand reader calls.
void PRTERRS();
// Writes the text without its trailing blanks to the Session window as one line.
void PRTLIN(FSTRING text, const INT4& length);
