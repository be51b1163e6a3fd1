// The optimization plot window: a grid of unit cells, one column per factor and
// one row per response, with label segments on the left ("xlabels") and on top
// ("ylabels"), a corner block ("dlabel") and the cells in "plot". When there are
// more factors or responses than visible places the window scrolls by whole
// cells: the cameras of the plot and of the label segments move with the scroll
// positions.
#pragma once
#include "qvxbase.h"

// The counts: F factors and R responses in all, f and r visible.
struct OptiCounts {
  INT4 factors = 6, responses = 4, visibleFactors = 6, visibleResponses = 4;
};

// The window of "plot" in the picture's -1 to 1 space: the cells keep their size
// when there are fewer factors or responses than visible places.
struct OptiRegion {
  float left, right, bottom, top;
};
OptiRegion mOptiPlotRegion(const OptiCounts& counts);

// One scroll message of a bar (vertical: rows, horizontal: columns) at position
// p with `visible` of `total` places: the new position (p when nothing moves).
// SB_THUMBTRACK moves nothing (it only marks the tracking).
INT4 mOptiScrollPosition(bool vertical, INT4 code, INT4 thumb, INT4 p, INT4 visible, INT4 total);

// The counts kept on the current graph's picture (the defaults, with the
// assertion "MFALSE", for one that cannot be read).
OptiCounts mOptiReadCounts();
// Places the cameras of "xlabels", "ylabels" and "plot" of the current graph for
// the scroll positions (columns, rows); 0 and 0 is home.
void mOptiPlaceCameras(const OptiCounts& counts, INT4 column, INT4 row);
// The scroll bars of an optimization plot window: the message of a bar applied.
void mOptiPlotScroll(MHWND window, bool vertical, INT4 code, INT4 thumb);
// Brings an optimization plot window home (cameras and scroll bars at 0), as
// before it is saved.
void mOptiPlotHome(MHWND window);
