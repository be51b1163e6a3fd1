// The command-introspection exports (see CommandIntrospection.h).
#include "interp/CommandIntrospection.h"

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/ParsedCommand.h"

namespace {

// The argument number *i when it names an argument of the current line, else 0.
INT4 ArgumentNumber(const INT4* i) {
  if (i == nullptr) return 0;
  return *i >= 1 && *i <= mParsedCommand().ArgCount ? *i : 0;
}

}  // namespace

void mWriteError(INT4* number, INT4* severity) {
  if (number == nullptr || severity == nullptr) return;
  REPERR(*number, *severity);
}

INT4 mAreSubcommands(void) {
  const ParsedCommand& command = mParsedCommand();
  const INT4 end = command.InputEnd;
  // InputEnd counts from 1, so the last character sits at InputEnd - 1; an empty line or an end
  // beyond the buffer answers 0 before the array is read.
  if (end < 1 || end > kInputLineLength) return 0;
  return command.InputLine[end - 1] == ';' ? 1 : 0;
}

INT4 mGetCommandName(FSTRING name) {
  const auto& word = mParsedCommand().CommandWord;
  // For "OW" padded with blanks the scan stops at 2 and the blank makes it 3; a word that fills
  // the array has no blank, so the count stays at kCommandWordLength.
  INT4 count = 0;
  while (count < kCommandWordLength && word[count] != ' ') ++count;
  if (count < kCommandWordLength) ++count;  // the blank is copied too
  if (name.ptText == nullptr || name.lLength < count) return 0;
  for (INT4 k = 0; k < count; ++k) name.ptText[k] = word[k];
  return count;
}

INT4 mGetNumberOfArgs(void) { return mParsedCommand().ArgCount; }

INT4 mGetArgumentKind(INT4* i) {
  const INT4 n = ArgumentNumber(i);
  return n > 0 ? mParsedCommand().ArgKind[n - 1] : 0;
}

INT4 mGetArgumentIndex(INT4* i) {
  const INT4 n = ArgumentNumber(i);
  // mArgRef subtracts 1 itself, so n goes in unshifted, unlike the direct ArgKind access above.
  return n > 0 ? mArgRef(n) : 0;
}
