// The distances between variables that CLUV clusters: one minus their
// correlation, or one minus its absolute value, over the rows in which none of
// the variables is missing.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"
#include "stats/multivar/ClusterKernels.h"

// CLUVDIST: the packed table of the p variables of `data` (distance 1 absolute
// correlation, 2 correlation; a distance not above 0 becomes 0). Rows holding
// a missing value are left out. False after the forced line naming a nearly
// constant column (then message 24, severity 4).
bool CLUVDIST(const ClusterData& data, INT4 distance, const std::vector<INT4>& columns, std::vector<double>& table,
              WorkArea& WORK);
