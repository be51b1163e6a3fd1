// Scratch columns of the design analyses (the fits and residuals their residual
// graphs need when the user stores none), taken from the graph engine's free
// columns and given back.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Takes `count` free columns into `list`; false (message 29, none kept) when no
// column is free.
bool mTakeScratchColumns(size_t count, std::vector<INT4>& list, WorkArea& WORK);
// Frees the columns of the list and empties it.
void mFreeScratchColumns(std::vector<INT4>& columns);
