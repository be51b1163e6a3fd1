// Accessors of the interpreter's state (see InterpreterAccess.h).
#include "compute/InterpreterAccess.h"

namespace {
constexpr INT4 kWordLength = 4;
char g_graphCommandWord[kWordLength] = {' ', ' ', ' ', ' '};
}  // namespace

INT4 GETGCMD(FSTRING text, const INT4& length) {
  for (INT4 i = 0; i < kWordLength && i < length && text.ptText; ++i) {
    text.ptText[i] = g_graphCommandWord[i];
    // The test follows the copy, so the blank is written too: "AB" gives A, B and one blank, the
    // fourth character stays untouched, and the result is still 4.
    if (g_graphCommandWord[i] == ' ') break;
  }
  return kWordLength;
}

void mSetGraphCommandWord(const char* word) {
  INT4 i = 0;
  // A null word skips this loop, leaving four blanks.
  for (; word && word[i] != '\0' && i < kWordLength; ++i) g_graphCommandWord[i] = word[i];
  for (; i < kWordLength; ++i) g_graphCommandWord[i] = ' ';
}
