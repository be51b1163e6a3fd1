// The most blocks into which a two-level factorial design can be split and its
// resolution, by its number of factors and runs, and the link that gives the power of two-level
// designs (basic statistics) this table.
#pragma once
#include "qvxtypes.h"

// The largest number of blocks of the two-level factorial design with k factors in
// r runs; 0 for a combination without a blocked design.
INT2 mDOEGetMaxBlocks(INT2 k, INT2 r);

// The resolution of the two-level factorial design with k factors in r runs that
// the design catalogue provides: 999 for a full factorial, 0 for no such design.
INT2 mDOEResolution(INT2 k, INT2 r);

// Installs the table for the power of two-level designs; called at start-up.
void mInstallDesignBlocksLink();
