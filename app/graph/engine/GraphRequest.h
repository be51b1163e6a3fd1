// What the statistical commands use to compose their graphs: the programmatic
// builder (request/GraphComposition.h) with the request writers, the histogram
// interval rule of the histogram drawer (GHISTINT), and MEANCI's interval.
#pragma once
#include <string_view>
#include <vector>

#include "compute/WorkArea.h"
#include "graph/engine/request/GraphComposition.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/request/RequestWriters.h"
#include "qvxtypes.h"

// The intervals the histogram drawer's rule chooses for a column's values: their
// number k and their k equally spaced positions.
void GHISTINT(INT4 column, INT4& k, std::vector<double>& positions, WorkArea& WORK);

// Over the column's nonmissing values (all rows): centre = their mean; kinds 1 to 4
// half-width = -t(alpha/2; m - 1) s / sqrt(m), kinds 5 to 8 -z(alpha/2) sigma /
// sqrt(m); lower and upper = centre -/+ half-width. With m <= 1 the centre is the
// missing value and the limits are left as they were.
void MEANCI(INT4 kind, INT4 column, double halfAlpha, double sigma, double& centre, double& lower, double& upper,
            WorkArea& WORK);
