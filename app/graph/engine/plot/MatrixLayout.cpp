// The grid of a matrix plot and the boxes of its cells (see MatrixLayout.h).
#include "graph/engine/plot/MatrixLayout.h"

#include <algorithm>
#include <cmath>

#include "graph/engine/options/GraphOptionState.h"

namespace matrixplot {

namespace {

// A product of two lists pairs different variables, so no diagonal is free for names: a DIAG
// request is only recorded, for the note in MPLOTSUB, and labelMode is cleared. Ticks and labels
// go to the bottom row and the left column alone.
void ProductForm(Layout& l) {
  if (l.labelMode == kDiagonal) l.diagonalWithdrawn = 1;
  l.labelMode = 0;
  l.axisSide = 1;
  for (INT4 r = 1; r <= l.rows; ++r)
    for (INT4 c = 1; c <= l.columns; ++c) {
      Cell& cell = l.At(r, c);
      cell.drawn = 1;
      cell.xTickLabels = cell.xTicks = cell.xAxisLabel = r == l.rows ? 1 : 0;
      cell.yTickLabels = cell.yTicks = cell.yAxisLabel = c == 1 ? 1 : 0;
    }
}

void FullForm(Layout& l) {
  l.axisSide = 1;
  for (INT4 r = 1; r <= l.rows; ++r)
    for (INT4 c = 1; c <= l.columns; ++c) {
      Cell& cell = l.At(r, c);
      cell.drawn = r != c ? 1 : 0;
      cell.yTickLabels = cell.yTicks = c == 1 ? 1 : 0;
      cell.xTickLabels = cell.xTicks = r == l.rows ? 1 : 0;
      // With names on the diagonal, the undrawn cell (d, d) carries its variable's name as the x
      // label, and only cell (1, 1) has a y label as well. Otherwise the names follow the ticks at
      // the grid's edge.
      if (l.labelMode == kDiagonal) {
        cell.xAxisLabel = r == c ? 1 : 0;
        cell.yAxisLabel = r == 1 && c == 1 ? 1 : 0;
      } else {
        cell.xAxisLabel = cell.xTicks;
        cell.yAxisLabel = cell.yTicks;
      }
    }
}

// LL and UR with BOUNDARY: the diagonal leaves the grid, which shrinks by one.
void DropDiagonal(Layout& l) {
  const INT4 n = l.rows;
  const bool lower = l.form == kLowerLeft;
  l.graphs.clear();
  // For n = 4 the lower form lists graphs 5 6 7, 9 10 11, 13 14 15 and the upper form 2 3 4, 6 7
  // 8, 10 11 12. The list fills the whole smaller square, undrawn cells included, so that an
  // entry's position gives its cell. Graph 1 is never in it.
  for (INT4 r = lower ? 2 : 1; r <= (lower ? n : n - 1); ++r)
    for (INT4 c = lower ? 1 : 2; c <= (lower ? n - 1 : n); ++c) l.graphs.push_back((r - 1) * n + c);
  l.rows = l.columns = n - 1;
  l.listed = 1;
}

void Triangle(Layout& l) {
  for (auto& row : l.cells) row.fill(Cell{});
  const bool diagonal = l.labelMode == kDiagonal;
  if (diagonal)
    for (INT4 d = 1; d <= std::min(l.rows, l.columns); ++d) l.At(d, d).xAxisLabel = 1;
  // In a shrunk grid, cell (d, d) holds a pair of different variables and must be drawn, so
  // marking starts on the diagonal; in the full-size grid it starts one cell off it.
  const INT4 from = l.listed != 0 ? 0 : 1;
  const auto mark = [&](INT4 r, INT4 c, bool yEdge, bool xEdge) {
    Cell& cell = l.At(r, c);
    cell.drawn = 1;
    cell.yTickLabels = cell.yTicks = yEdge ? 1 : 0;
    cell.xTickLabels = cell.xTicks = xEdge ? 1 : 0;
    if (!diagonal) {
      cell.xAxisLabel = cell.xTicks;
      cell.yAxisLabel = cell.yTicks;
    }
  };
  if (l.form == kLowerLeft) {
    l.axisSide = 1;
    for (INT4 c = 1; c <= l.columns; ++c)
      for (INT4 r = c + from; r <= l.rows; ++r) mark(r, c, c == 1, r == l.rows);
    return;
  }
  l.axisSide = 2;
  for (INT4 r = 1; r <= l.rows - from; ++r)
    for (INT4 c = r + from; c <= l.columns; ++c) mark(r, c, c == l.columns, r == 1);
}

}  // namespace

void MLAYOUT(Layout& l) {
  l.listed = 0;
  l.graphs.clear();
  if (l.square == 0) {
    ProductForm(l);
  } else {
    if (l.form == kUnset) l.form = kFull;
    if (l.labelMode == 0) l.labelMode = kDiagonal;
    if (l.form == kFull) {
      FullForm(l);
    } else {
      // DropDiagonal has to run first, because Triangle works from the reduced rows and columns
      // and from listed.
      if (l.labelMode == kBoundary) DropDiagonal(l);
      Triangle(l);
    }
  }
  if (l.listed == 0)
    for (INT4 g = 1; g <= l.rows * l.columns; ++g) l.graphs.push_back(g);
  l.lastGraph = l.graphs.empty() ? 0 : l.graphs.back();
}

Geometry mMatrixGeometry(INT4 rows, INT4 columns, const Box& region, double rowSpacing, double columnSpacing,
                         double horizontalMargin, double verticalMargin) {
  using graphopt::F;
  Geometry g;
  const double W = region.right - region.left, H = region.top - region.bottom;
  const double R = rows, C = columns;
  const double autoX = 0.03 * W / (0.6 * C), autoY = 0.03 * H / (0.6 * R);
  double xs = columnSpacing, ys = rowSpacing;
  // The sign of the column spacing alone decides: when it is negative, the row spacing is replaced
  // too. A width of 0.8 with 4 columns gives 0.03 x 0.8 / 2.4 = 0.01.
  if (xs < 0.0) {
    xs = autoX, ys = autoY;
  } else if (W < (C - 1) * xs || H < (R - 1) * ys) {
    g.spacingTooLarge = 1;
    xs = autoX, ys = autoY;
  }
  const double pw = (W - (C - 1) * xs) / C, ph = (H - (R - 1) * ys) / R;
  const double f = pw * F(1.6666666f);
  g.panelScale = f;
  // Text shrinks only for panels narrower than 0.15, where 4 x 0.15 x 5/3 = 1; a panel 0.09 wide
  // gives 0.6.
  g.textFactor = std::min(4.0 * f, 1.0);
  const double m = std::max(0.01 * f, 0.005);
  const double unset = F(0.01f);
  double hm = horizontalMargin != unset ? horizontalMargin : m;
  double vm = verticalMargin != unset ? verticalMargin : m;
  // One margin that leaves no room inside the panel resets both, so the inner box keeps to a
  // single default.
  if (pw <= 2.0 * hm || ph <= 2.0 * vm) {
    g.marginsTooLarge = 1;
    hm = vm = m;
  }
  for (INT4 r = 1; r <= rows; ++r)
    for (INT4 c = 1; c <= columns; ++c) {
      CellBoxes b;
      // Rows count from the top but the coordinates rise from the bottom, so a cell is placed by
      // the number of rows below it. The cells must be appended row by row, as Geometry::At
      // computes its index that way.
      const double up = R - r;
      b.outer.bottom = (ys + ph) * up + region.bottom;
      b.outer.top = up * ys + (up + 1) * ph + region.bottom;
      b.outer.left = (xs + pw) * (c - 1) + region.left;
      b.outer.right = c * pw + (c - 1) * xs + region.left;
      b.inner = {b.outer.left + hm, b.outer.bottom + vm, b.outer.right - hm, b.outer.top - vm};
      b.horizontalMargin = hm;
      b.verticalMargin = vm;
      g.cells.push_back(b);
    }
  return g;
}

}  // namespace matrixplot
