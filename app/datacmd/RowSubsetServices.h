// The data commands' current row subset, as the session restart sees it.
//
// The row-subset commands are not built yet: the subset state holds nothing but its
// reset count, which tests read.
#pragma once

// Resets the current row subset to its defaults (all rows selected).
void mResetRowSubsetState();
int mRowSubsetResetCount();
