// RowMask: the row selection of the current subset, a member of every worksheet.
// One bit per row, 32 rows to a word; a set bit selects its row; rows beyond the
// mask's length count as selected. The mask is built from indicator values (any
// nonzero value selects its row, the missing value included) and cleared by the
// data commands' subset definition and by the session restart; the statistics read
// it through mRowMaskTest and mRowMaskCount. The entries without a mask argument
// act on the mask of the workbook's current worksheet, so each worksheet keeps its
// own subset while another is current. A mask is never copied between worksheets.
#pragma once
#include <vector>

#include "qvxtypes.h"

struct RowMask {
  std::vector<UINT4> bits;  // the bit words: (rows - 1) / 32 + 1 of them once built
  INT4 rows = 0;            // length of the mask in rows; 0 when no mask is in force
  INT4 firstSelected = 0;   // first row of the selected block when the selected rows are consecutive, else 0
  INT4 lastSelected = 0;    // last row of that block, else 0
};

// Makes the mask empty: no bit array, no rows.
void mRowMaskInit(RowMask* mask);

// Rebuilds the mask from n indicators, indicator i standing for row i: a nonzero
// value selects the row (for doubles, any value that does not compare equal to 0.0).
// The first and last selected rows are recorded when the selected rows form one
// consecutive block. Result 1, or 0 when the bit words cannot be had (the mask is
// then left empty). n below 1 leaves an empty mask.
MBOOL mRowMaskBuild(RowMask& mask, INT4 n, const INT4* indicators);
MBOOL mRowMaskBuild(RowMask& mask, INT4 n, const double* indicators);

// The current worksheet's mask built from the n indicator values of a column;
// status 1 on success, 0 when the bit words cannot be had (the mask is then empty)
// or there is no current worksheet.
void mRowMaskFromColumn(const double* values, const INT4& n, INT4& status);

// Empties the current worksheet's mask (no current worksheet: nothing to do);
// status 1.
void mRowMaskClear(INT4& status);

// 1 when the current worksheet has a mask in force (a subset is defined).
MBOOL mRowMaskInForce();

// 1 when the current worksheet's row mask selects the row (counted from 1); rows
// beyond the mask's length, and every row without a current worksheet, count as
// selected. Bit (r - 1) mod 32, counted from the lowest, of word (r - 1) / 32
// stands for row r.
MBOOL mRowMaskTest(const INT4& row);

// The number of selected rows among rows 1 to n of the current worksheet: n when it
// has no mask, else n minus the unselected rows among the first min(n, mask rows).
INT4 mRowMaskCount(const INT4& n);

// The same two questions of a given mask.
bool mRowMaskSelects(const RowMask& mask, INT4 row);
INT4 mRowMaskCountOf(const RowMask& mask, INT4 n);
