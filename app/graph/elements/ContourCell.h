// One mesh cell of the contour picture (see ContourTrace.h): its bicubic patch,
// the crossings of the levels with its sides, the level curves followed through
// it, the band borders built from them, and the quadrilateral of whole cells that
// is pending along a row.
#pragma once
#include <span>
#include <vector>

#include "graph/elements/ContourTrace.h"
#include "qvxtypes.h"

// The four corners: 1 = (X(i), Y(j)), 2 = (X(i-1), Y(j)), 3 = (X(i-1), Y(j-1)),
// 4 = (X(i), Y(j-1)) at index 0..3, each with its value and derivatives.
struct ContourCorners {
  double x[4], y[4], z[4], zx[4], zy[4], zxy[4];
};

// A crossing of a level with a side. The cell is worked in its own unit square
// (u, w from 0 to 1 across its width and height, origin at corner 3), so every
// tolerance is relative to the cell's size. pos runs counterclockwise around the
// border: side 1 (bottom) from 0 to 1, side 2 (right) 1 to 2, side 3 (top) 2 to
// 3, side 4 (left) 3 to 4.
struct ContourCrossing {
  double pos = 0;
  INT4 level = 0;      // 1-based
  double slope = 0;    // the partial derivative across the side's axis (u or w)
  double u = 0, w = 0;
};

// The run of whole cells of one band along the current row, drawn as one
// quadrilateral when the run ends.
struct ContourPendingQuad {
  bool pending = false;
  INT4 band = 0;
  double x[4] = {}, y[4] = {};  // corners 3, 4, 1, 2 of the run
};

// The state that lives from one cell to the next.
struct ContourCellState {
  std::vector<ContourCrossing> previousSide2;  // the right side's crossings of the last cell
  ContourPendingQuad quad;
  bool stop = false;  // an error ended the picture
};

// One cell; allSides false takes side 4's crossings over from the previous
// cell's side 2.
void GCCELL(const ContourCorners& c, std::span<const double> LEVELS, std::span<const INT4> BANDS, INT4 NLEV,
            INT4 MODE, bool allSides, ContourCellState& state, ContourPieces& out);

// The pending quadrilateral: a new one, widened to a cell's right side, drawn.
void GCQPUT(const double x4[4], const double y4[4], std::span<const INT4> BANDS, INT4 band, ContourCellState& state,
            ContourPieces& out);
void GCQJOIN(const double x4[4], const double y4[4], ContourCellState& state);
void GCQFLUSH(std::span<const INT4> BANDS, ContourCellState& state, ContourPieces& out);
