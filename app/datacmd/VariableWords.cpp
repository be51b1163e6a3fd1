// The variable a word of a data-command line names (see VariableWords.h).
#include "datacmd/VariableWords.h"

#include "macro/MacroNames.h"
#include "qvxbase.h"

namespace {

// C, K or M followed by digits only: its kind and number (at most 999999999, so
// a longer run of digits cannot wrap onto a small number); kind 0 for any other word.
void DigitReference(const char* word, INT4 length, INT4& kind, INT4& number) {
  kind = 0;
  number = 0;
  if (length < 2) return;
  for (INT4 k = 1; k < length; ++k)
    if (word[k] < '0' || word[k] > '9') return;
  constexpr INT4 kBeyondAny = 999999999;
  INT4 value = 0;
  for (INT4 k = 1; k < length; ++k) {
    if (value >= kBeyondAny / 10) {
      value = kBeyondAny;
      break;
    }
    value = value * 10 + (word[k] - '0');
  }
  if (mIsCharColumnAbbr(word[0])) kind = 3;
  else if (mIsCharKonstantAbbr(word[0])) kind = 2;
  else if (mIsCharMatrixAbbr(word[0])) kind = 4;
  if (kind != 0) number = value;
}

}  // namespace

void mResolveVariableWord(const char* word, INT4 length, INT4& kind, INT4& number) {
  INT4 base = 0, suffixLength = 0, suffix = 0;
  PARSESUFFIX(word, length, base, suffixLength, suffix);
  RESOLVESUFFIX(word, length, base, suffix, kind, number);
  if (kind > 0) return;
  DigitReference(word, length, kind, number);
}
