// The items of one code in a graph request, in request order.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// The item indexes (W(p + 1) the item's code) of every item of the code, found
// with GRQFIND; the work area's top is left where it was.
std::vector<INT4> mRequestItems(INT4 code, WorkArea& WORK);

// The request as the item loader reads it: W[i] is the work-area word i.
const double* mRequestWords(WorkArea& WORK);
