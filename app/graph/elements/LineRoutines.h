// The small line routines the connect, project, area, lowess and bar elements
// share: ordering a group's points along an axis, turning them into the corner
// points of a step function, the default base of projections, areas and bars,
// mapping points into the data region and drawing one group's polyline. A
// group's points are held as two coordinate lists of equal length.
#pragma once
#include <span>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// The permutation (0-based positions) that sorts the values ascending with the
// grouping kernel's stable index sort: values within its tolerance count as equal
// and keep their order.
std::vector<INT4> mAscendingOrder(std::span<const double> values, WorkArea& WORK);

// Reorders both lists by x (order 1) or by y (order 2); other orders keep them.
void GORDERPTS(std::vector<double>& x, std::vector<double>& y, INT4 order, WorkArea& WORK);

// Replaces the points (two or more; fewer are left) by the corner points of the
// step function of step kind -1, 0 (centred) or 1. The step runs along x with the
// levels in y, or along y when the order is 2 or, in a transposed graph, 0.
// Consecutive equal levels make one run; control charts extend centred steps
// half a step beyond both ends.
void GSTEPPTS(std::vector<double>& x, std::vector<double>& y, INT4 order, INT4 stepKind);

// The default base of direction 1 (horizontal axis), 2 (vertical) or 3 (depth),
// from the current panel's scale of that axis.
double GDEFBASE(INT4 direction, WorkArea& WORK);

// Maps the points into the data region's figure coordinates: a horizontally and b
// vertically, or exchanged (b horizontally, a vertically).
void GMAPPTS(std::span<const double> a, std::span<const double> b, INT4 exchange, std::span<double> outX,
             std::span<double> outY);

// Group k's default line type (the cycle of the drawing layer's line types)
// becomes the current one.
void mDefaultLineType(INT4 k);

// Group k's line attributes for its line or legend key: its default line type when
// no line types are listed, then the group's attributes from the request (W).
void mGroupLineAttributes(INT4 k, const double* W);

// Draws one polyline of group k (-1: ungrouped) with the line attributes of the
// group or, ungrouped, of the current data set.
void GCONNLINE(std::span<const double> x, std::span<const double> y, INT4 k, WorkArea& WORK);
