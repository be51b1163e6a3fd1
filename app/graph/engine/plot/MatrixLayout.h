// The grid of a matrix plot: which cells are drawn and which carry ticks, tick
// labels and axis labels (MLAYOUT), and the box of every cell in the figure
// (MGEOM's computation). Panel p (1-based, in model order, the X variable
// varying fastest) sits in row (p - 1) div C + 1 and column (p - 1) mod C + 1;
// row 1 is the top row.
#pragma once
#include <array>
#include <vector>

#include "qvxtypes.h"

namespace matrixplot {

constexpr INT4 kMostCells = 20;  // rows and columns each
enum Form : INT4 { kUnset = 0, kFull = 1, kLowerLeft = 2, kUpperRight = 3 };
enum LabelMode : INT4 { kDiagonal = 1, kBoundary = 2 };

struct Cell {
  INT4 drawn = 0;  // its frame and data are drawn
  INT4 xTickLabels = 0, yTickLabels = 0;
  INT4 xTicks = 0, yTicks = 0;  // the axis shows ticks (also on a cell not drawn: the grid's edge)
  INT4 xAxisLabel = 0, yAxisLabel = 0;  // the variable's name is the axis label
};

struct Layout {
  INT4 rows = 0, columns = 0;
  INT4 square = 0;     // the model was one list: a symmetric grid
  INT4 form = kUnset;  // FULL, LL or UR (square grids only)
  INT4 labelMode = 0;  // DIAG or BOUNDARY
  INT4 axisSide = 1;   // 1: x at the bottom, y at the left; 2: x on top, y on the right (UR)
  std::array<std::array<Cell, kMostCells>, kMostCells> cells{};
  // The graph numbers drawn, in grid order; listed: an explicit list (the
  // diagonal dropped), else the identity.
  std::vector<INT4> graphs;
  INT4 listed = 0;
  INT4 lastGraph = 0;
  // DIAG was asked for a product of two lists: withdrawn, with a note.
  INT4 diagonalWithdrawn = 0;

  Cell& At(INT4 row, INT4 column) { return cells[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)]; }
  const Cell& At(INT4 row, INT4 column) const {
    return cells[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)];
  }
};

// Fills the cell tables from rows, columns, square, form and labelMode of the
// layout (MLAYOUT).
void MLAYOUT(Layout& layout);

// A box in figure units.
struct Box {
  double left = 0.0, bottom = 0.0, right = 0.0, top = 0.0;
};
struct CellBoxes {
  Box outer, inner;
  double horizontalMargin = 0.0, verticalMargin = 0.0;
};
struct Geometry {
  std::vector<CellBoxes> cells;  // row by row from the top, rows x columns
  double textFactor = 1.0;       // the graph's text factor is multiplied by it
  double panelScale = 1.0;       // the panel width times five thirds
  INT4 spacingTooLarge = 0;      // "rscpace value too large": automatic spacing used
  INT4 marginsTooLarge = 0;      // "Margin values too large": default margins used
  const CellBoxes& At(INT4 row, INT4 column, INT4 columns) const {
    return cells[static_cast<size_t>((row - 1) * columns + (column - 1))];
  }
};
// The boxes of every cell of a rows x columns grid in the data region (x0, y0) ..
// (x1, y1); spacings negative for automatic; the graph's second horizontal and
// vertical margin settings (0.01 when not set).
Geometry mMatrixGeometry(INT4 rows, INT4 columns, const Box& region, double rowSpacing, double columnSpacing,
                         double horizontalMargin, double verticalMargin);

}  // namespace matrixplot
