// Text into character arrays and upper-case names (see NameText.h).
#include <algorithm>

#include "compute/CharacterServices.h"
#include "compute/UtilityCheck.h"
#include "compute/NameText.h"

void TXTARR(FSTRING text, const INT4& textLength, char* array, const INT4& n) {
  if (n < 1) {
    UtilityInternalError("047900");
    return;
  }
  // Past the end of the text the blank-padded form reads as blanks.
  const INT4 available = text.ptText ? std::clamp(textLength, 0, n) : 0;
  std::copy(text.ptText, text.ptText + available, array);
  std::fill(array + available, array + n, ' ');
}

char UPCHAR(FSTRING text, const INT4& textLength) { return static_cast<char>(mFToUpper(text, textLength)); }

UpperName UPNAME(FSTRING text, const INT4& textLength, const INT4& n) {
  UpperName name;
  name.fill(' ');
  if (n > kUpperNameLength) UtilityInternalError("153400");
  const INT4 count = text.ptText ? std::min({n, kUpperNameLength, textLength}) : 0;
  for (INT4 i = 0; i < count; ++i) {
    if (text.ptText[i] == '\0') break;
    const INT4 one = 1;
    name[static_cast<size_t>(i)] = UPCHAR(FSTRING{text.ptText + i, one}, one);
  }
  return name;
}
