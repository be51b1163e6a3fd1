// Text helpers of the statistical side (see ArrayTextRoutines.h).
#include <algorithm>
#include <cstring>

#include "compute/ArrayTextRoutines.h"

namespace {

constexpr char kBlank = ' ';

INT4 LastNonBlank(const char* text, INT4 length) {
  if (!text) return 0;
  while (length > 0 && text[length - 1] == kBlank) --length;
  return std::max<INT4>(length, 0);
}

char UpperLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Character i (from 1) of a field, a blank past its length.
char FieldChar(const FSTRING& text, INT4 length, INT4 i) { return i <= length && text.ptText ? text.ptText[i - 1] : kBlank; }

}  // namespace

INT4 LENTRM(FSTRING text, const INT4& length) { return LastNonBlank(text.ptText, length); }

void CATTRM(FSTRING a, const INT4& aLength, FSTRING b, const INT4& bLength, FSTRING out, const INT4& outLength) {
  if (!out.ptText || outLength < 1) return;
  // Each part is cut where the field ends, so that a short field is never overrun.
  const INT4 la = std::min(LastNonBlank(a.ptText, aLength), outLength);
  const INT4 lb = std::min(LastNonBlank(b.ptText, bLength), outLength - la);
  // memmove: the output field may be one of the inputs.
  if (la > 0) std::memmove(out.ptText, a.ptText, static_cast<size_t>(la));
  if (lb > 0) std::memmove(out.ptText + la, b.ptText, static_cast<size_t>(lb));
}

INT4 CMPUPC(FSTRING a, const INT4& aLength, FSTRING b, const INT4& bLength, const INT4& n) {
  for (INT4 i = 1; i <= n; ++i) {
    const auto ca = static_cast<unsigned char>(UpperLetter(FieldChar(a, aLength, i)));
    const auto cb = static_cast<unsigned char>(UpperLetter(FieldChar(b, bLength, i)));
    if (ca < cb) return -1;
    if (ca > cb) return 1;
  }
  return 0;
}

void TXTROWV(const INT4& start, const INT4& row, const INT4& width, INT4& result, WorkArea& WORK) {
  // Words are unpacked eight characters at a time; the walk below relies on it.
  static_assert(NCHWRD <= 10, "a work-area word holds at most 10 characters");
  const INT4 words = (width + NCHWRD - 1) / NCHWRD;
  const INT4 first = start + (row - 1) * words + 1;
  result = 0;
  for (INT4 k = 0; k < words; ++k) {
    const char* chars = WORK.WordChars(first + k);
    for (INT4 i = 0; i < NCHWRD; ++i) {
      const auto c = static_cast<unsigned char>(chars[i]);
      if (c == static_cast<unsigned char>(kBlank)) continue;
      result = c < static_cast<unsigned char>(kBlank) ? -1 : 1;
      return;
    }
  }
}
