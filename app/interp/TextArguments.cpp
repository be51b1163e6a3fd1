// Reading back a text argument kept in the work area (see TextArguments.h).
#include "interp/TextArguments.h"

#include <algorithm>

namespace {

constexpr INT4 kWordChars = NCHWRD;

// Word k of the work area, or null when it lies outside it.
const char* WordAt(const WorkArea& WORK, INT4 k) {
  return WORK.base && k >= 1 && k <= WORK.size ? WORK.WordChars(k) : nullptr;
}

}  // namespace

void UNPACKTXT(const INT4& r, const INT4& length, FSTRING text, INT4& got, WorkArea& WORK) {
  got = 0;
  if (!WordAt(WORK, r)) return;
  const double stored = WORK.Word(r);
  const INT4 count = stored >= 1.0 && stored <= WORK.size * double(kWordChars) ? static_cast<INT4>(stored) : 0;
  const INT4 room = text.ptText ? std::min(length, text.lLength) : 0;
  const INT4 n = std::max(0, std::min(count, room));
  for (INT4 k = 0; k < n; ++k) {
    const char* word = WordAt(WORK, r + 1 + k / kWordChars);
    if (!word) break;
    text.ptText[k] = word[k % kWordChars];
    got = k + 1;
  }
}
