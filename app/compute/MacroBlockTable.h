// The blocks the macro language keeps in the work area. The table is plain state
// that the macro executor fills and the work-area compaction moves; it starts empty.
#pragma once
#include <vector>

#include "qvxtypes.h"

// One block of the macro language in the work area. Both numbers are in 4-byte
// integer units; length 0 marks an unused entry.
struct MacroBlock {
  INT4 length = 0;
  INT4 start = 0;
};

// The macro language's table of work-area blocks: entry k (from 1) is element
// k - 1. The work-area compaction moves the blocks and rewrites their starts.
struct MacroBlockTable {
  std::vector<MacroBlock> entries;
};
MacroBlockTable& mMacroBlockTable();
