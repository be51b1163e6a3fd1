// The factor columns after a design's factor levels were edited, and the value
// orders of its text factors' columns.
#pragma once
#include "doe/design/DesignRecord.h"

struct DOEHolder;

// Rewrites the current design's factor columns from the old record's levels to
// the new record's: a numeric factor (uncoded units) maps its values linearly (a
// general full factorial: old level j to new level j); a mixture component keeps
// its pseudo-component value under the new lower bounds (amounts and proportions
// only); a text factor (uncoded units) takes new level j where old level j stood.
// Every value is worked out first and the columns are written only when all are,
// so a refusal changes nothing. 1, or 0 after message 7312.
MBOOL mDOERewriteFactorColumns(DOEHolder& holder, const DOEDesign& before, const DOEDesign& after);
// Gives each text factor's column the value order of its levels (low, high; a
// general full factorial's level values in their order).
void mDOESetTextValueOrders(DOEHolder& holder);
