// The scratch columns of the optimizer dialog: its generated regressions store
// their quadratic models in free columns, listed here with the pending mark; the
// search that follows erases them and clears the mark. A typed MROP command finds
// the mark clear and erases nothing.
//
// The mark belongs to the generated text it was set with: when that text has run,
// whatever it listed is erased and the mark cleared, whether or not its
// MROptimize ran (a refused one leaves them), so no later command finds it set.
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
// The generated text has run: when the mark is still set, erases every listed
// column; then clears the mark and empties the list.
void mMROptGeneratedTextEnded();
