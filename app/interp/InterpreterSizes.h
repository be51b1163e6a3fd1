// Sizes of the interpreter's buffers and tables, and the blank text they start as.
#pragma once
#include <array>
#include <cstddef>

#include "qvxtypes.h"

constexpr INT4 kCommandWordLength = 4;    // the command word, blank-padded
constexpr INT4 kArgumentSlots = 1000;     // arguments of one command (MAXARG)
constexpr INT4 kInputLineLength = 2050;   // the input line
constexpr INT4 kLastCommandLength = 80;   // the last command line
constexpr INT4 kFileNameLength = 260;     // the file-name buffer
constexpr INT4 kCommandFileUnits = 10;    // command files open at once (the most the file layer keeps open)

// A text buffer of N characters filled with blanks.
template <size_t N>
constexpr std::array<char, N> BlankText() {
  std::array<char, N> text{};
  text.fill(' ');
  return text;
}
