// The optimizer dialog's scratch columns (see MROptScratch.h).
#include "doe/optimize/MROptScratch.h"

#include <algorithm>

#include "compute/ColumnStorage.h"
#include "worksheet/VariableRef.h"

// Built on the first call and shared by every caller through the reference, so changes made
// through it persist.
MROptScratch& mMROptScratch() {
  static MROptScratch scratch;
  return scratch;
}

void mMROptScratchReset() { mMROptScratch() = MROptScratch(); }

void mMROptEraseScratchColumns(INT4 m) {
  MROptScratch& s = mMROptScratch();
  if (s.MROptScratchPending) {
    // A negative m is raised to 0 before the unsigned cast, which would otherwise turn it into a
    // huge count.
    const size_t count = std::min(s.MROptScratchColumns.size(), static_cast<size_t>(std::max(m, 0)));
    for (size_t i = 0; i < count; ++i) mEraseVariable(VT_COL, s.MROptScratchColumns[i]);
  }
  mMROptScratchReset();
}

void mMROptGeneratedTextEnded() {
  mMROptEraseScratchColumns(static_cast<INT4>(mMROptScratch().MROptScratchColumns.size()));
}
