// The sort of a design's worksheet rows into standard or run order.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Sorts the rows of every column in use that has nrows rows, except the excluded
// ones, by the key column (which moves with them), ascending. Errors of the work
// area end it with the error recorded.
void DSGSORT(WorkArea& WORK, INT4 nrows, INT4 key, const std::vector<INT4>& excluded);

struct DOEHolder;

// What an accepted Display Design does to the worksheet: the factor columns are
// converted to the units the current analysis settings chose, the rows sorted
// into standard or run order (the columns of the sort-exclusion text left alone,
// at most 1000 of them), and the current design record keeps order and units.
// false, with nothing sorted or kept, when the conversion fails.
bool mDOEApplyDisplay(DOEHolder& holder);
