// The link that gives the power of two-level designs (basic statistics) the
// design records' table of the most blocks of a two-level design (mDOEMaxBlocks).
#pragma once
#include "qvxtypes.h"

// Installs the table for the power of two-level designs; called at start-up.
void mInstallDesignBlocksLink();
