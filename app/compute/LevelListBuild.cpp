// The sorted level-list builders GRPBLD and LEVSRT (see LevelLists.h).
#include <array>
#include <cstdint>
#include <cstring>

#include "compute/ArrayTextRoutines.h"
#include "qvxconsts.h"
#include "compute/LevelListInternal.h"
#include "compute/LevelLists.h"
#include "compute/UtilityCheck.h"
#include "compute/WorkText.h"
#include "worksheet/RowMask.h"

using namespace levellist;

namespace {

// Puts x into the ascending levels 1..limit: before the first level that lies above
// it, nowhere when it belongs to one, else after level `limit` (levels after
// `limit` stay after it).
void InsertValue(WorkArea& WORK, INT4 D, INT4& L, INT4 limit, double x, double t) {
  const double tx = ValueTolerance(x, t);
  for (INT4 j = 1; j <= limit; ++j) {
    const double y = WORK.Word(D + j);
    if (Above(x, y, tx)) {
      InsertLevel(WORK, D, L, j, x);
      return;
    }
    if (Belongs(x, y, tx)) return;
  }
  InsertLevel(WORK, D, L, limit + 1, x);
}

// The numeric values already put into a list. Putting a value in again never
// changes the list (it belongs to the level it made or joined, and levels are
// only ever added), so a value found here is passed over. Direct-mapped by the
// value's bits; a slot taken by another value only means the value is put in again.
class SeenValues {
 public:
  SeenValues() { keys_.fill(Bits(kMissingValue)); }
  // true when x was seen; else remembers it.
  bool Check(double x) {
    const std::uint64_t bits = Bits(x);
    std::uint64_t& slot = keys_[(bits ^ (bits >> 29) ^ (bits >> 47)) & (kSlots - 1)];
    if (slot == bits) return true;
    slot = bits;
    return false;
  }

 private:
  static constexpr size_t kSlots = 1024;
  static std::uint64_t Bits(double x) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
  }
  std::array<std::uint64_t, kSlots> keys_{};
};

// TXTCMP of row `row` against the row of level j: negative when the row sorts first.
INT4 CompareWithLevel(WorkArea& WORK, INT4 D, INT4 j, INT4 start, INT4 n, INT4 width, INT4 row) {
  const INT4 levelRow = IntField(WORK, D + j);
  const INT4 unused = 0;
  INT4 result = 0;
  TXTCMP(start, n, width, row, levelRow, unused, result, WORK);
  return result;
}

// Puts text row `row` into the ascending text levels (identical texts only are one level).
void InsertText(WorkArea& WORK, INT4 D, INT4& L, INT4 start, INT4 n, INT4 width, INT4 row) {
  for (INT4 j = 1; j <= L; ++j) {
    const INT4 result = CompareWithLevel(WORK, D, j, start, n, width, row);
    if (result < 0) {
      InsertLevel(WORK, D, L, j, row);
      return;
    }
    if (result == 0) return;
  }
  InsertLevel(WORK, D, L, L + 1, row);
}

// The level of a numeric row in a LEVSRT list whose last level is the missing one
// when `missingLevel`; 0 (after the internal check) when there is none.
INT4 NumericLevel(WorkArea& WORK, INT4 D, INT4 L, bool missingLevel, double x, double t) {
  if (x == kMissingValue) {
    if (missingLevel) return L;
  } else {
    const double tx = ValueTolerance(x, t);
    const INT4 last = missingLevel ? L - 1 : L;
    for (INT4 j = 1; j <= last; ++j) {
      const double y = WORK.Word(D + j);
      if (Belongs(x, y, tx)) return j;
      if (Above(x, y, tx)) {
        UtilityInternalError("391800");
        return 0;
      }
    }
  }
  UtilityInternalError("393800");
  return 0;
}

INT4 TextLevel(WorkArea& WORK, INT4 D, INT4 L, INT4 start, INT4 n, INT4 width, INT4 row) {
  for (INT4 j = 1; j <= L; ++j) {
    const INT4 result = CompareWithLevel(WORK, D, j, start, n, width, row);
    if (result == 0) return j;
    if (result < 0) {
      UtilityInternalError("393200");
      return 0;
    }
  }
  UtilityInternalError("393800");
  return 0;
}

}  // namespace

void GRPBLD(const INT4& start, const INT4& n, const INT4& width, const INT4& subset, INT4& L, INT4& D,
            WorkArea& WORK, WorkArea&) {
  L = 0;
  const double t = width == 0 ? ColumnTolerance(WORK, start, n) : 0.0;
  const INT4 taken = n + kTrailingWords;
  WRKGET(taken, kWorkDoubles, D, WORK);
  if (Failed()) return;
  for (INT4 r = 1; r <= n; ++r) {
    if (subset != 0 && !mRowMaskTest(r)) continue;
    if (width == 0) {
      const double x = WORK.Word(start + r);
      if (x != kMissingValue) InsertValue(WORK, D, L, L, x, t);
    } else {
      INT4 filled = 0;
      TXTROWV(start, r, width, filled, WORK);
      if (filled != 0) InsertText(WORK, D, L, start, n, width, r);
    }
  }
  if (!GRPCHK(L)) return;
  Finish(WORK, D, L, n, width, t, start, n);
}

void LEVSRT(const INT4& start, const INT4& n, const INT4& userows, const INT4* rows, const INT4& nrows,
            const INT4& multiplier, const INT4& width, const INT4& addcodes, INT4* codes, INT4& L, INT4& D,
            WorkArea& WORK) {
  L = 0;
  const double t = width == 0 ? ColumnTolerance(WORK, start, n) : 0.0;
  const Examined examined = ExaminedRows(n, userows, rows, nrows);
  const INT4 m = examined.count;
  const INT4 taken = m + kTrailingWords;
  WRKGET(taken, kWorkDoubles, D, WORK);
  if (Failed()) return;

  // Pass 1: the levels, a missing value forming one level that stays last.
  bool missingLevel = false;
  SeenValues seen;
  for (INT4 i = 1; i <= m; ++i) {
    const INT4 r = examined.Row(i);
    if (width != 0) {
      InsertText(WORK, D, L, start, n, width, r);
      continue;
    }
    const double x = WORK.Word(start + r);
    if (x != kMissingValue) {
      if (!seen.Check(x)) InsertValue(WORK, D, L, missingLevel ? L - 1 : L, x, t);
    } else if (!missingLevel) {
      InsertLevel(WORK, D, L, L + 1, kMissingValue);
      missingLevel = true;
    }
  }
  if (!GRPCHK(L)) return;

  // Pass 2: every examined row's level into its group code.
  if (addcodes == 1 && codes) {
    for (INT4 i = 1; i <= m; ++i) {
      const INT4 r = examined.Row(i);
      const INT4 j = width == 0 ? NumericLevel(WORK, D, L, missingLevel, WORK.Word(start + r), t)
                                : TextLevel(WORK, D, L, start, n, width, r);
      if (j > 0) codes[r - 1] += (j - 1) * multiplier;
    }
  }
  Finish(WORK, D, L, m, width, t, start, n);
}
