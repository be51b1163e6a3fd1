// Looking rows and values up in a level list, and checking a list (see LevelLists.h).
#include <algorithm>
#include <array>

#include "qvxconsts.h"
#include "compute/LevelListInternal.h"
#include "compute/LevelLists.h"
#include "compute/TextCompare.h"
#include "compute/UtilityCheck.h"
#include "compute/WorkText.h"

using namespace levellist;

namespace {

constexpr INT4 kUnpacked = 121;  // a level's text is unpacked into this many characters
constexpr INT4 kWidestCompared = 120;

// The first level that x belongs to; -1 when none.
INT4 ValueLevel(const WorkArea& WORK, INT4 D, const Fields& f, double x) {
  const double tx = ValueTolerance(x, f.tolerance);
  for (INT4 j = 1; j <= f.levels; ++j)
    if (Belongs(x, WORK.Word(D + j), tx)) return j;
  return -1;
}

}  // namespace

void GRPSET(const INT4& start, const INT4& row, INT4& level, const INT4& D, WorkArea& WORK) {
  const Fields f = Read(WORK, D);
  if (start != f.start) UtilityInternalError("235500");
  // A row outside the column or a level count that cannot be the list's is not
  // looked at: reading it could run past the work area.
  if (row < 1 || row > f.rows) {
    UtilityInternalError("235600");
    level = -1;
    return;
  }
  if (f.levels < 0 || f.levels > f.rows) {
    UtilityInternalError("235700");
    level = -1;
    return;
  }
  if (f.width > 0) {
    const INT4 words = RowWords(f.width);
    if (BlankWords(WORK, f.start, words, row)) {
      level = 0;
      return;
    }
    level = -1;
    for (INT4 j = 1; j <= f.levels && level < 0; ++j)
      if (SameWords(WORK, f.start, words, row, IntField(WORK, D + j))) level = j;
  } else {
    const double x = WORK.Word(f.start + row);
    if (x == kMissingValue) {
      level = 0;
      return;
    }
    level = ValueLevel(WORK, D, f, x);
  }
  if (level < 0) UtilityInternalError("241400");
}

void FACLEV(const INT4& mode, FSTRING text, const INT4& textLength, const double& x, INT4& level, const INT4& D,
            WorkArea& WORK) {
  const Fields f = Read(WORK, D);
  if (f.levels < 0) UtilityInternalError("247400");
  level = -1;
  if (f.width == 0) {
    if (x == kMissingValue)
      level = 0;
    else
      level = ValueLevel(WORK, D, f, x);
    return;
  }
  if (textLength < 1 || !text.ptText || text.ptText[0] == ' ') {
    level = 0;
    return;
  }
  if (f.width > kWidestCompared) UtilityInternalError("249400");
  const INT4 words = RowWords(f.width);
  std::array<char, kUnpacked> unpacked;
  const INT4 unpackedLength = kUnpacked;
  for (INT4 j = 1; j <= f.levels; ++j) {
    const INT4 row = IntField(WORK, D + j);
    TXTUNP(f.width, WORK.Words(f.start + (row - 1) * words + 1), FSTRING{unpacked.data(), unpackedLength},
           unpackedLength);
    const INT4 result = mCompareBlankPaddedText(unpacked.data(), unpackedLength, text.ptText, textLength);
    if (mode == 1 ? result == 0 : (result >= -1 && result <= 1)) {
      level = j;
      return;
    }
  }
}

INT4 LEVCHK(const INT4& D, WorkArea& WORK) {
  const Fields f = Read(WORK, D);
  if (f.levels < 0) UtilityInternalError("256300");
  if (f.tolerance < 0.0) UtilityInternalError("256400");
  if (f.start < 1) UtilityInternalError("256500");
  if (f.levels > f.rows) UtilityInternalError("256600");
  return f.levels;
}
