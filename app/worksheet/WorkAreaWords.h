// The work area's words: the one array of 8-byte words in which the current
// worksheet's columns, matrices and stored constants are held while commands run on
// it, and all command code of the statistical side works.
//
// Words are indexed from 1 (WORK(1) lies at `base`). Words 1 to MAXCON are the
// stored-constant positions, words MAXCON+1 to MAXCON+MAXARG the argument value
// slots of the current command, and above them (from bottom + 1 = 2001) a stack up
// to `top`. The stack operations, compaction and resets belong to the access layer
// (compute/WorkArea.h); the worksheet model reads and writes its variables' words
// here and asks the access layer for storage (WorksheetWorkArea.h).
//
// The same memory has three views: doubles (word k), 4-byte integers (integer j
// lies in word (j + 1) / 2; word k begins with integer 2k - 1) and characters
// (eight to a word). The structure reads and writes the integer view through
// memcpy and the character view through char pointers, so no view aliases another
// through an unrelated pointer type; runs of doubles are handed out as double
// pointers for the kernels to work on in place.
#pragma once
#include <cstddef>
#include <cstring>

#include "qvxtypes.h"

// Fixed sizes.
constexpr INT4 MAXCON = 1000;  // stored constants K1 to K1000 and their positions
constexpr INT4 MAXARG = 1000;  // argument value slots
constexpr INT4 MAXCOL = 1000;  // columns C1 to C1000
constexpr INT4 MAXMAT = 100;   // matrices M1 to M100
constexpr INT4 NCHWRD = 8;     // characters per word
constexpr INT4 kWorkBottom = MAXCON + MAXARG;  // the stack begins above this word

struct WorkArea {
  char* base = nullptr;  // address of WORK(1); set by the shell at start-up
  INT4 size = 0;         // usable words; the guard word is size + 1
  INT4 limit = 0;        // highest index an allocation may reach
  INT4 top = 0;          // last word in use

  static constexpr size_t WordOffset(INT4 k) { return (static_cast<size_t>(k) - 1) * 8; }
  static constexpr size_t IntOffset(INT4 j) { return (static_cast<size_t>(j) - 1) * 4; }

  // Double view.
  double Word(INT4 k) const {
    double value;
    std::memcpy(&value, base + WordOffset(k), sizeof value);
    return value;
  }
  void SetWord(INT4 k, double value) { std::memcpy(base + WordOffset(k), &value, sizeof value); }
  // The run of doubles that begins with word k.
  double* Words(INT4 k) { return reinterpret_cast<double*>(base + WordOffset(k)); }
  const double* Words(INT4 k) const { return reinterpret_cast<const double*>(base + WordOffset(k)); }

  // Integer view.
  INT4 Int(INT4 j) const {
    INT4 value;
    std::memcpy(&value, base + IntOffset(j), sizeof value);
    return value;
  }
  void SetInt(INT4 j, INT4 value) { std::memcpy(base + IntOffset(j), &value, sizeof value); }

  // Character view: the characters of word k onward.
  char* WordChars(INT4 k) { return base + WordOffset(k); }
  const char* WordChars(INT4 k) const { return base + WordOffset(k); }

  // Moves n words from word `from` onward to word `to` onward (any overlap).
  void MoveWords(INT4 to, INT4 from, INT4 n) {
    if (n > 0 && to != from) std::memmove(base + WordOffset(to), base + WordOffset(from), static_cast<size_t>(n) * 8);
  }
  // Writes the value into the n words from word k onward.
  void FillWords(INT4 k, INT4 n, double value) {
    double* words = Words(k);
    for (INT4 i = 0; i < n; ++i) words[i] = value;
  }
};

// The one work area of the program.
WorkArea& mWorkArea();
