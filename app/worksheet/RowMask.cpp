// The row mask of the current subset (see RowMask.h).
#include "worksheet/RowMask.h"

#include <algorithm>
#include <bit>
#include <new>

#include "worksheet/WorkBook.h"

namespace {

constexpr INT4 kBitsPerWord = 32;

RowMask* CurrentMask() {
  Worksheet* worksheet = mGetCurrentWorksheet();
  return worksheet ? &worksheet->rowMask : nullptr;
}

// Walks the indicators once, setting the bits and following the consecutive
// block: the first selected row opens it, the run that starts there closes it, and
// a selected row after the run has ended means the rows are not consecutive.
template <typename Indicator>
MBOOL Build(RowMask& mask, INT4 n, const Indicator* indicators) {
  mRowMaskInit(&mask);
  if (n < 1) return MTRUE;
  try {
    mask.bits.assign(static_cast<size_t>((n - 1) / kBitsPerWord + 1), 0u);
  } catch (const std::bad_alloc&) {
    mRowMaskInit(&mask);
    return MFALSE;
  }
  mask.rows = n;
  INT4 first = 0;
  INT4 last = 0;
  bool broken = false;
  for (INT4 r = 1; r <= n; ++r) {
    if (indicators[r - 1] == Indicator{0}) continue;
    mask.bits[static_cast<size_t>((r - 1) / kBitsPerWord)] |= 1u << ((r - 1) % kBitsPerWord);
    if (broken) continue;
    if (first == 0) {
      first = last = r;
    } else if (r == last + 1) {
      last = r;
    } else {
      broken = true;
    }
  }
  if (!broken) {
    mask.firstSelected = first;
    mask.lastSelected = last;
  }
  return MTRUE;
}

}  // namespace

void mRowMaskInit(RowMask* mask) {
  mask->bits.clear();
  mask->bits.shrink_to_fit();
  mask->rows = 0;
  mask->firstSelected = 0;
  mask->lastSelected = 0;
}

MBOOL mRowMaskBuild(RowMask& mask, INT4 n, const INT4* indicators) { return Build(mask, n, indicators); }

MBOOL mRowMaskBuild(RowMask& mask, INT4 n, const double* indicators) { return Build(mask, n, indicators); }

void mRowMaskFromColumn(const double* values, const INT4& n, INT4& status) {
  RowMask* mask = CurrentMask();
  status = mask && mRowMaskBuild(*mask, n, values) ? 1 : 0;
}

void mRowMaskClear(INT4& status) {
  if (RowMask* mask = CurrentMask()) mRowMaskInit(mask);
  status = 1;
}

MBOOL mRowMaskInForce() {
  const RowMask* mask = CurrentMask();
  return mask && mask->rows > 0 ? MTRUE : MFALSE;
}

bool mRowMaskSelects(const RowMask& mask, INT4 row) {
  if (row > mask.rows || row < 1) return true;
  const size_t word = static_cast<size_t>(row - 1) / kBitsPerWord;
  if (word >= mask.bits.size()) return true;
  return ((mask.bits[word] >> ((row - 1) % kBitsPerWord)) & 1u) != 0;
}

INT4 mRowMaskCountOf(const RowMask& mask, INT4 n) {
  const INT4 covered = std::min(n, mask.rows);
  if (covered < 1) return n;
  // Whole words first, then the bits of the last partial word.
  const INT4 fullWords = covered / kBitsPerWord;
  INT4 selected = 0;
  for (INT4 w = 0; w < fullWords; ++w) selected += std::popcount(mask.bits[static_cast<size_t>(w)]);
  const INT4 rest = covered % kBitsPerWord;
  if (rest > 0) selected += std::popcount(mask.bits[static_cast<size_t>(fullWords)] & ((1u << rest) - 1u));
  return n - (covered - selected);
}

MBOOL mRowMaskTest(const INT4& row) {
  const RowMask* mask = CurrentMask();
  if (!mask) return MTRUE;
  return mRowMaskSelects(*mask, row) ? MTRUE : MFALSE;
}

INT4 mRowMaskCount(const INT4& n) {
  const RowMask* mask = CurrentMask();
  return mask ? mRowMaskCountOf(*mask, n) : n;
}
