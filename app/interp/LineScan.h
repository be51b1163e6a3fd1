// Scans of the input line that every command makes (the comment mark, the last
// character that is not a blank). The line is 2050 characters, blank-filled past its
// text, and is scanned several times a command: the scans look at eight characters
// at a time, so that a short command does not pay for the whole line.
#pragma once
#include <cstdint>
#include <cstring>

#include "qvxtypes.h"

namespace linescan {

namespace detail {
constexpr uint64_t kOnes = 0x0101010101010101ULL;
constexpr uint64_t kHighs = 0x8080808080808080ULL;

inline uint64_t Load(const char* at) {
  uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}
// Nonzero when some byte of the word is zero (the usual test; exact on whether any is).
inline bool HasZeroByte(uint64_t word) { return ((word - kOnes) & ~word & kHighs) != 0; }
}  // namespace detail

// The index (from 0) of the first `mark` among text[0..n), or n when there is none.
inline INT4 FirstOf(const char* text, INT4 n, char mark) {
  const uint64_t marks = detail::kOnes * static_cast<unsigned char>(mark);
  INT4 i = 0;
  for (; i + 8 <= n; i += 8)
    if (detail::HasZeroByte(detail::Load(text + i) ^ marks)) break;
  for (; i < n; ++i)
    if (text[i] == mark) return i;
  return n;
}

// The length of text[0..n) without its trailing blanks.
inline INT4 LengthWithoutTrailingBlanks(const char* text, INT4 n) {
  constexpr uint64_t kBlanks = detail::kOnes * static_cast<unsigned char>(' ');
  while (n >= 8 && detail::Load(text + n - 8) == kBlanks) n -= 8;
  while (n > 0 && text[n - 1] == ' ') --n;
  return n;
}

}  // namespace linescan
