// Seams of the regression-type commands' model line that the life-data commands
// call: MODELRD's responses-only form (a list of numeric columns) and BYLEVELS.
// Until the logistic regressions build the whole model-line reader and the level
// numbering of the grouping service, these do the real work of those two forms.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// MODELRD with the responses-only flag: parses the rest of the command line (strict
// grammar) as a list of columns into `responses`. Not a column: message 11; a text
// column: "Variable(s) cannot be a text column."; a column named twice: "Repeated
// column." (both as error lines). False after an error.
bool MODELRD(std::vector<INT4>& responses, WorkArea& WORK);

// BYLEVELS: the distinct values of a numeric BY column among the listed rows
// (1-based), ascending; values equal within 1e-12 |value| + 1e-14 x the largest
// magnitude are one level. The levels are numbered 1, 2, ... in that order.
std::vector<double> BYLEVELS(const std::vector<double>& column, const std::vector<INT4>& rows);
