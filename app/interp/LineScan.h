// Scans of the input line that every command makes (the comment mark, the last
// character that is not a blank). The line is 2050 characters, blank-filled past its
// text, and is scanned several times a command: the scans look at sixteen characters
// at a time, so that a short command does not pay for the whole line.
#pragma once
#include <emmintrin.h>

#include "qvxtypes.h"

namespace linescan {

namespace detail {
inline __m128i Load(const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
// One bit for each of the sixteen characters at `at` that equals the character of `all`.
inline unsigned Matches(const char* at, __m128i all) {
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(Load(at), all)));
}
}  // namespace detail

// The index (from 0) of the first `mark` among text[0..n), or n when there is none.
inline INT4 FirstOf(const char* text, INT4 n, char mark) {
  const __m128i marks = _mm_set1_epi8(mark);
  INT4 i = 0;
  for (; i + 16 <= n; i += 16)
    if (const unsigned bits = detail::Matches(text + i, marks)) return i + __builtin_ctz(bits);
  for (; i < n; ++i)
    if (text[i] == mark) return i;
  return n;
}

// The length of text[0..n) without its trailing blanks.
inline INT4 LengthWithoutTrailingBlanks(const char* text, INT4 n) {
  const __m128i blanks = _mm_set1_epi8(' ');
  for (; n >= 16; n -= 16) {
    const unsigned others = ~detail::Matches(text + n - 16, blanks) & 0xFFFFu;
    if (others) return n - 16 + (32 - __builtin_clz(others));
  }
  while (n > 0 && text[n - 1] == ' ') --n;
  return n;
}

}  // namespace linescan
