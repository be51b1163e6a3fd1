// RowMask: the row selection of the current subset, a member of every worksheet.
// One bit per row, 32 rows to a word; a set bit selects its row; rows beyond the
// mask's length count as selected. The data commands that build and use it come
// with their own subsystem.
#pragma once
#include <vector>

#include "qvxtypes.h"

struct RowMask {
  std::vector<UINT4> bits;  // the bit words
  INT4 rows = 0;            // length of the mask in rows; 0 when no mask is in force
  INT4 firstSelected = 0;   // first selected row, 0 when none
  INT4 lastSelected = 0;    // last selected row
};

// Makes the mask empty: no bit array, no rows.
void mRowMaskInit(RowMask* mask);

// 1 when the current worksheet's row mask selects the row (counted from 1); rows
// beyond the mask's length, and every row without a current worksheet, count as
// selected. Bit (r - 1) mod 32, counted from the lowest, of word (r - 1) / 32
// stands for row r.
MBOOL mRowMaskTest(const INT4& row);
