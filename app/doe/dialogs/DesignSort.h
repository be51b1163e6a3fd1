// The sort of a design's worksheet rows into standard or run order.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Sorts the rows of every column in use that has nrows rows, except the excluded
// ones, by the key column (which moves with them), ascending. Errors of the work
// area end it with the error recorded.
void DSGSORT(WorkArea& WORK, INT4 nrows, INT4 key, const std::vector<INT4>& excluded);
