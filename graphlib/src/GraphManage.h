// The Manage Graphs dialog (mManageGraphs in qvxgraf.h) and its tiling of the
// selected graphs.
#pragma once
#include "qvxbase.h"

// The cells the selected graphs are tiled in: rows = floor(√n), columns = ceil(√n),
// one row more when that is too few.
struct MdiTileGrid {
  INT4 rows, columns;
};
MdiTileGrid mGraphTileGrid(INT4 n);
