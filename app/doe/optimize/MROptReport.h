// The optimizer's report on the session output: the parameters of each response,
// the starting point, and the optimal solution with its predicted responses,
// individual desirabilities and the composite desirability, or a note that no
// solution was found.
//
// Numbers are right-justified in 8 columns and names left-justified in 12. A group
// of values shares one number of decimals: the smaller of what its largest value
// needs at 6 significant digits and its smallest at 4, at most 6.
#pragma once
#include <span>

#include "doe/optimize/MROptimizer.h"

// Decimals shared by a group of values.
INT4 mMROptGroupDecimals(std::span<const double> values);
void mMROptReportParameters(const MROptimizer& o);
void mMROptReportSolution(const MROptimizer& o);
