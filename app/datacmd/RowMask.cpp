/*
 * Resets a mask to no rows and asks for its memory back.
 */
#include "datacmd/RowMask.h"

void mRowMaskInit(RowMask* mask) {
  mask->bits.clear();
  mask->bits.shrink_to_fit();
  mask->rows = 0;
  mask->firstSelected = 0;
  mask->lastSelected = 0;
}
