#include "worksheet/RowMask.h"

#include "worksheet/WorkBook.h"

void mRowMaskInit(RowMask* mask) {
  mask->bits.clear();
  mask->bits.shrink_to_fit();
  mask->rows = 0;
  mask->firstSelected = 0;
  mask->lastSelected = 0;
}

MBOOL mRowMaskTest(const INT4& row) {
  const Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet || row > worksheet->rowMask.rows || row < 1) return MTRUE;
  const size_t word = static_cast<size_t>(row - 1) / 32;
  const std::vector<UINT4>& bits = worksheet->rowMask.bits;
  if (word >= bits.size()) return MTRUE;
  return (bits[word] >> ((row - 1) % 32)) & 1u ? MTRUE : MFALSE;
}
