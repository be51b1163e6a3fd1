// The yes/no answer reader and the immediate message routines (see
// AnswerRoutines.h).
#include "interp/AnswerRoutines.h"

#include <array>

#include "compute/ArrayTextRoutines.h"
#include "compute/ErrorRecorder.h"
#include "interp/InterpreterSizes.h"
#include "interp/ReaderState.h"
#include "interp/Messages.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/SessionServices.h"

namespace {

// A yes/no answer is read by borrowing the command reader, and held messages or plain text are
// written at once. PARSNM saves the input unit, journal flag, reading flag and read mode, changes
// them for one GETINLN call and puts them back. The line stays in the shared buffer until the next
// answer overwrites it, which is what mAnswerLine exposes.
constexpr INT4 kAnswerLength = AnswerBuffer::kLength;
constexpr INT4 kAnswerReadMode = 22;  // the reader's mode for an answer line

INT4 Classify(const std::array<char, kAnswerLength>& line) {
  // The first non-blank character decides, so "nothing" counts as no and "sure" as an unknown
  // answer.
  for (char c : line) {
    if (c == ' ') continue;
    if (c == 'Y' || c == 'y') return 1;
    if (c == 'N' || c == 'n') return 0;
    if (c == 'H' || c == 'h' || c == '?') return -2;
    return -3;
  }
  return -1;
}

}  // namespace

AnswerBuffer& mAnswerBuffer() {
  static AnswerBuffer answer;
  return answer;
}

const char* mAnswerLine() { return mAnswerBuffer().text.data(); }
INT4 mAnswerLineLength() { return kAnswerLength; }

void PARSNM(INT4& answer, const INT4& echo) {
  ParsedCommand& pc = mParsedCommand();
  OutputLine& o = mOutputLine();

  // The answer comes from the terminal, is not journalled and shows no prompt (the
  // caller has written the question).
  const INT4 inputUnit = o.InputUnit;
  const INT4 journal = mReaderState().JournalThisLine;
  o.InputUnit = o.KeyboardUnit;
  mReaderState().JournalThisLine = 0;
  SHOWPROMPT(-1);

  const INT4 reading = mReaderState().ReadingInput;
  mReaderState().ReadingInput = 1;
  auto& answerLine = mAnswerBuffer().text;
  answerLine.fill(' ');
  const INT4 readMode = pc.ReadMode;
  pc.ReadMode = kAnswerReadMode;
  GETINLN(answerLine.data(), kAnswerLength, kAnswerLength, 0, mWorkArea());
  if (echo == 1) ECHOCMDLN();

  // Restored after the echo, which therefore still runs in answer mode with the terminal as input
  // unit.
  pc.ReadMode = readMode;
  o.InputUnit = inputUnit;
  mReaderState().JournalThisLine = journal;

  // The end of input is tested first, so the buffer is not taken for an answer then.
  answer = mReaderState().EndOfInput != 0 ? -1 : Classify(answerLine);
  mReaderState().ReadingInput = reading;
}

void ERRFLS() {
  for (INT4 k = 1; k <= kErrorSlots; ++k) ERMSG(k);
  // The reset has to follow the loop, or ERMSG would no longer find the held messages.
  RESERR();
}

void PRTERRS() { ERRFLS(); }

void PRTLIN(FSTRING text, const INT4& length) {
  const INT4 n = LENTRM(text, length);
  const INT4 lineEnd = 1;
  mSessionWriteText(text, n, lineEnd);
}
