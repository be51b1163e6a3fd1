// GRPNAM and the order-preserving builder LEVORD (see LevelLists.h).
#include <algorithm>
#include <array>
#include <utility>

#include "compute/ColumnValueLists.h"
#include "compute/LevelListInternal.h"
#include "compute/LevelLists.h"
#include "compute/WorkText.h"

using namespace levellist;

namespace {

constexpr INT4 kLongestText = 128;  // longer than any text width (at most 80)

// The level j of the text row (identical words), 0 when none.
INT4 SameLevel(const WorkArea& WORK, INT4 D, INT4 L, INT4 start, INT4 words, INT4 row) {
  for (INT4 j = 1; j <= L; ++j)
    if (SameWords(WORK, start, words, row, IntField(WORK, D + j))) return j;
  return 0;
}

// Sorts the levels by the rank of their text in the column's value order, equal
// ranks by row number, by the exchange sort; the ranks lie in L scratch words.
void SortByValueOrder(WorkArea& WORK, INT4 D, INT4 L, INT4 column, INT4 start, INT4 width) {
  INT4 P = 0;
  WRKGET(L, kWorkDoubles, P, WORK);
  if (Failed()) return;
  std::array<char, kLongestText> text;
  const INT4 length = std::min(width, kLongestText);
  for (INT4 j = 1; j <= L; ++j) {
    const INT4 row = IntField(WORK, D + j);
    TXAGET(start, row, width, length, FSTRING{text.data(), length}, WORK);
    WORK.SetWord(P + j - 1, mFGetColTextRank(column, FSTRING{text.data(), length}, length));
  }
  for (INT4 i = 1; i < L; ++i) {
    for (INT4 j = i + 1; j <= L; ++j) {
      const double pi = WORK.Word(P + i - 1);
      const double pj = WORK.Word(P + j - 1);
      const double ri = WORK.Word(D + i);
      const double rj = WORK.Word(D + j);
      if (pj < pi || (pj == pi && rj < ri)) {
        WORK.SetWord(P + i - 1, pj);
        WORK.SetWord(P + j - 1, pi);
        WORK.SetWord(D + i, rj);
        WORK.SetWord(D + j, ri);
      }
    }
  }
  if (!Failed()) WRKREL(L, kWorkDoubles, L, WORK);
}

}  // namespace

void GRPNAM(const INT4& start, const INT4& column, const INT4& n, const INT4& userows, const INT4* rows,
            const INT4& nrows, const INT4& multiplier, const INT4& width, const INT4& addcodes, INT4* codes, INT4& L,
            INT4& D, WorkArea& WORK) {
  const bool alphabetical = width == 0 || (column > 0 && mFIsColOrderKind0(column));
  if (alphabetical)
    LEVSRT(start, n, userows, rows, nrows, multiplier, width, addcodes, codes, L, D, WORK);
  else
    LEVORD(start, column, n, userows, rows, nrows, multiplier, width, addcodes, codes, L, D, WORK);
}

void LEVORD(const INT4& start, const INT4& column, const INT4& n, const INT4& userows, const INT4* rows,
            const INT4& nrows, const INT4& multiplier, const INT4& width, const INT4& addcodes, INT4* codes, INT4& L,
            INT4& D, WorkArea& WORK) {
  L = 0;
  const Examined examined = ExaminedRows(n, userows, rows, nrows);
  const INT4 m = examined.count;
  const INT4 taken = m + kTrailingWords;
  WRKGET(taken, kWorkDoubles, D, WORK);
  if (Failed()) return;
  const bool userOrder = column > 0 && mFHasColTextOrder(column);
  const bool codesNow = addcodes == 1 && codes && !userOrder;
  const INT4 words = RowWords(width);

  // Pass 1: levels in the order of their first appearance.
  for (INT4 i = 1; i <= m; ++i) {
    const INT4 r = examined.Row(i);
    INT4 j = SameLevel(WORK, D, L, start, words, r);
    if (j == 0) {
      InsertLevel(WORK, D, L, L + 1, r);
      j = L;
    }
    if (codesNow) codes[r - 1] += (j - 1) * multiplier;
  }
  if (!GRPCHK(L)) return;
  const double noTolerance = 0.0;
  Finish(WORK, D, L, m, width, noTolerance, start, n);
  if (!userOrder) return;

  // The column's own value order: the levels in its order, then the codes.
  SortByValueOrder(WORK, D, L, column, start, width);
  if (Failed() || addcodes != 1 || !codes) return;
  for (INT4 i = 1; i <= m; ++i) {
    const INT4 r = examined.Row(i);
    const INT4 j = SameLevel(WORK, D, L, start, words, r);
    if (j > 0) codes[r - 1] += (j - 1) * multiplier;
  }
}
