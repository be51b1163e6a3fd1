// The scratch columns of the optimizer dialog: its generated regressions store
// their quadratic models in free columns, listed here with the pending mark; the
// search that follows erases them and clears the mark. A typed MROP command finds
// the mark clear and erases nothing.
#pragma once
#include <vector>

#include "qvxtypes.h"

struct MROptScratch {
  std::vector<INT4> MROptScratchColumns;
  MBOOL MROptScratchPending = 0;
};

// The program's one record; mMROptScratchReset empties it.
MROptScratch& mMROptScratch();
void mMROptScratchReset();
// When the mark is set, erases at most the first m listed columns (never past the
// end of the list); then, in any case, clears the mark and empties the list.
void mMROptEraseScratchColumns(INT4 m);
