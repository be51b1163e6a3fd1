// Default styles of groups (see GroupStyles.h).
#include "graph/engine/styles/GroupStyles.h"

#include <array>

namespace {

// The graph tools' numbers of line, fill and symbol types.
constexpr INT4 kLineTypes = 7;
constexpr INT4 kFillTypes = 9;
constexpr INT4 kSymbolTypes = 30;

constexpr INT4 kSolid = 1;
constexpr INT4 kHatched = 3;

// The position of k in a cycle of n: 1..n, a remainder of 0 counting as n.
INT4 CyclePosition(INT4 k, INT4 n) {
  const INT4 r = k % n;
  return r == 0 ? n : r;
}

}  // namespace

void GLTYPEK(const INT4& k, INT4& lineType) { lineType = CyclePosition(k, kLineTypes); }

void GFILLK(const INT4& k, INT4& fillType, INT4& pattern) {
  // The first six hatches are reordered so that neighbouring groups differ most.
  static constexpr std::array<INT4, 8> kHatches = {4, 5, 6, 1, 2, 3, 7, 8};
  const INT4 c = CyclePosition(k, kFillTypes);
  if (c == 1) {
    fillType = kSolid;
    pattern = 0;
    return;
  }
  fillType = kHatched;
  pattern = kHatches[static_cast<size_t>(c - 2)];
}

void GSYMTYPEK(const INT4& k, INT4& symbolType) {
  // The first five symbols are reordered; 6..30 keep their numbers.
  static constexpr std::array<INT4, 5> kFirst = {4, 2, 5, 3, 1};
  const INT4 s = CyclePosition(k, kSymbolTypes);
  symbolType = s <= 5 ? kFirst[static_cast<size_t>(s - 1)] : s;
}
