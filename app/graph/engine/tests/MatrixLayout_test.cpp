// The grid of a matrix plot: which cells are drawn and which carry the ticks,
// tick labels and variable names for each form and label mode, and the boxes of
// the cells worked by hand.
#include "graph/engine/plot/MatrixLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace matrix_layout_test {

using namespace matrixplot;

// One letter per cell of a flag, row by row from the top: 'x' set, '.' not.
std::vector<std::string> Picture(const Layout& l, INT4 Cell::*flag) {
  std::vector<std::string> rows;
  for (INT4 r = 1; r <= l.rows; ++r) {
    std::string row;
    for (INT4 c = 1; c <= l.columns; ++c) row += l.At(r, c).*flag != 0 ? 'x' : '.';
    rows.push_back(row);
  }
  return rows;
}

Layout Square(INT4 n, INT4 form, INT4 labelMode) {
  Layout l;
  l.rows = l.columns = n;
  l.square = 1;
  l.form = form;
  l.labelMode = labelMode;
  MLAYOUT(l);
  return l;
}

using Rows = std::vector<std::string>;

// MATRIXPLOT C1-C4: FULL and DIAG by default; twelve cells drawn around an empty
// diagonal, the names on the diagonal, tick labels in the first column and the
// last row.
TEST(MatrixLayout, SquareGridDefaultsToFullWithNamesOnTheDiagonal) {
  const Layout l = Square(4, kUnset, 0);
  EXPECT_EQ(l.form, kFull);
  EXPECT_EQ(l.labelMode, kDiagonal);
  EXPECT_EQ(l.axisSide, 1);
  EXPECT_EQ(Picture(l, &Cell::drawn), (Rows{".xxx", "x.xx", "xx.x", "xxx."}));
  EXPECT_EQ(Picture(l, &Cell::yTickLabels), (Rows{"x...", "x...", "x...", "x..."}));
  EXPECT_EQ(Picture(l, &Cell::xTickLabels), (Rows{"....", "....", "....", "xxxx"}));
  EXPECT_EQ(Picture(l, &Cell::xAxisLabel), (Rows{"x...", ".x..", "..x.", "...x"}));
  EXPECT_EQ(Picture(l, &Cell::yAxisLabel), (Rows{"x...", "....", "....", "...."}));
  EXPECT_EQ(l.graphs.size(), 16u);
  EXPECT_EQ(l.lastGraph, 16);
}

TEST(MatrixLayout, FullWithBoundaryNamesTheEdges) {
  const Layout l = Square(3, kFull, kBoundary);
  EXPECT_EQ(Picture(l, &Cell::xAxisLabel), (Rows{"...", "...", "xxx"}));
  EXPECT_EQ(Picture(l, &Cell::yAxisLabel), (Rows{"x..", "x..", "x.."}));
}

// LL draws the six cells below the diagonal; UR the six above it, with the y
// tick labels on the right and the x tick labels on top.
TEST(MatrixLayout, TrianglesDrawSixCellsOfFour) {
  const Layout ll = Square(4, kLowerLeft, kDiagonal);
  EXPECT_EQ(ll.axisSide, 1);
  EXPECT_EQ(Picture(ll, &Cell::drawn), (Rows{"....", "x...", "xx..", "xxx."}));
  EXPECT_EQ(Picture(ll, &Cell::yTickLabels), (Rows{"....", "x...", "x...", "x..."}));
  EXPECT_EQ(Picture(ll, &Cell::xTickLabels), (Rows{"....", "....", "....", "xxx."}));
  EXPECT_EQ(Picture(ll, &Cell::xAxisLabel), (Rows{"x...", ".x..", "..x.", "...x"}));
  EXPECT_EQ(Picture(ll, &Cell::yAxisLabel), (Rows{"....", "....", "....", "...."}));

  const Layout ur = Square(4, kUpperRight, kDiagonal);
  EXPECT_EQ(ur.axisSide, 2);
  EXPECT_EQ(Picture(ur, &Cell::drawn), (Rows{".xxx", "..xx", "...x", "...."}));
  EXPECT_EQ(Picture(ur, &Cell::yTickLabels), (Rows{"...x", "...x", "...x", "...."}));
  EXPECT_EQ(Picture(ur, &Cell::xTickLabels), (Rows{".xxx", "....", "....", "...."}));
}

// LL with BOUNDARY: the diagonal leaves the grid; rows C2..C4 against columns
// C1..C3, the lower triangle with the reduced diagonal, graphs numbered in the
// 4 x 4 grid.
TEST(MatrixLayout, BoundaryTrianglesDropTheDiagonal) {
  const Layout ll = Square(4, kLowerLeft, kBoundary);
  EXPECT_EQ(ll.rows, 3);
  EXPECT_EQ(ll.columns, 3);
  EXPECT_EQ(ll.listed, 1);
  EXPECT_EQ(ll.graphs, (std::vector<INT4>{5, 6, 7, 9, 10, 11, 13, 14, 15}));
  EXPECT_EQ(Picture(ll, &Cell::drawn), (Rows{"x..", "xx.", "xxx"}));
  EXPECT_EQ(Picture(ll, &Cell::xAxisLabel), (Rows{"...", "...", "xxx"}));
  EXPECT_EQ(Picture(ll, &Cell::yAxisLabel), (Rows{"x..", "x..", "x.."}));
  EXPECT_EQ(ll.lastGraph, 15);

  const Layout ur = Square(4, kUpperRight, kBoundary);
  EXPECT_EQ(ur.graphs, (std::vector<INT4>{2, 3, 4, 6, 7, 8, 10, 11, 12}));
  EXPECT_EQ(Picture(ur, &Cell::drawn), (Rows{"xxx", ".xx", "..x"}));
  EXPECT_EQ(Picture(ur, &Cell::yAxisLabel), (Rows{"..x", "..x", "..x"}));
  EXPECT_EQ(Picture(ur, &Cell::xAxisLabel), (Rows{"xxx", "...", "..."}));
}

// (C1 C2)*(C3 C4 C5): a 2 x 3 grid of six cells; DIAG is withdrawn (the note)
// and a form is ignored.
TEST(MatrixLayout, ProductGridDrawsEveryCell) {
  Layout l;
  l.rows = 2;
  l.columns = 3;
  l.form = kLowerLeft;
  l.labelMode = kDiagonal;
  MLAYOUT(l);
  EXPECT_EQ(l.diagonalWithdrawn, 1);
  EXPECT_EQ(l.labelMode, 0);
  EXPECT_EQ(l.axisSide, 1);
  EXPECT_EQ(Picture(l, &Cell::drawn), (Rows{"xxx", "xxx"}));
  EXPECT_EQ(Picture(l, &Cell::xAxisLabel), (Rows{"...", "xxx"}));
  EXPECT_EQ(Picture(l, &Cell::yTickLabels), (Rows{"x..", "x.."}));
  EXPECT_EQ(l.graphs, (std::vector<INT4>{1, 2, 3, 4, 5, 6}));
}

// A 2 x 2 grid in the data region 0.2 .. 0.8: automatic spacing 0.03 x 0.6 /
// (0.6 x 2) = 0.015, panels (0.6 - 0.015) / 2 = 0.2925 wide and high, margins
// max(0.01 x 0.2925 x 5/3, 0.005) = 0.005; the text keeps its size (4 x 0.4875
// is above 1).
TEST(MatrixLayout, BoxesOfATwoByTwoGrid) {
  const Box region{0.2, 0.2, 0.8, 0.8};
  const Geometry g = mMatrixGeometry(2, 2, region, -1.0, -1.0, 0.01f, 0.01f);
  ASSERT_EQ(g.cells.size(), 4u);
  struct Want {
    INT4 r, c;
    double left, bottom, right, top;
  };
  const Want wants[] = {{1, 1, 0.2, 0.5075, 0.4925, 0.8},
                        {1, 2, 0.5075, 0.5075, 0.8, 0.8},
                        {2, 1, 0.2, 0.2, 0.4925, 0.4925},
                        {2, 2, 0.5075, 0.2, 0.8, 0.4925}};
  for (const Want& w : wants) {
    const CellBoxes& b = g.At(w.r, w.c, 2);
    EXPECT_NEAR(b.outer.left, w.left, 1e-12) << w.r << w.c;
    EXPECT_NEAR(b.outer.bottom, w.bottom, 1e-12) << w.r << w.c;
    EXPECT_NEAR(b.outer.right, w.right, 1e-12) << w.r << w.c;
    EXPECT_NEAR(b.outer.top, w.top, 1e-12) << w.r << w.c;
    EXPECT_NEAR(b.inner.left, w.left + 0.005, 1e-12);
    EXPECT_NEAR(b.inner.top, w.top - 0.005, 1e-12);
  }
  EXPECT_DOUBLE_EQ(g.textFactor, 1.0);
  EXPECT_EQ(g.spacingTooLarge, 0);
  EXPECT_EQ(g.marginsTooLarge, 0);
}

// RCSPACE 0 0: the panels touch. RCSPACE 0.5 over five columns does not fit in
// 0.6: the automatic spacing with the note. Panels of five columns are 0.1152
// wide, so the text shrinks to 4 x 0.1128 x 5/3.
TEST(MatrixLayout, SpacingGivenOrTooLarge) {
  const Box region{0.2, 0.2, 0.8, 0.8};
  const Geometry touching = mMatrixGeometry(2, 2, region, 0.0, 0.0, 0.01f, 0.01f);
  EXPECT_DOUBLE_EQ(touching.At(1, 1, 2).outer.right, touching.At(1, 2, 2).outer.left);
  EXPECT_NEAR(touching.At(1, 1, 2).outer.right, 0.5, 1e-12);
  EXPECT_NEAR(touching.At(2, 1, 2).outer.top, 0.5, 1e-12);

  const Geometry wide = mMatrixGeometry(5, 5, region, 0.5, 0.5, 0.01f, 0.01f);
  EXPECT_EQ(wide.spacingTooLarge, 1);
  const double xs = 0.03 * 0.6 / (0.6 * 5);  // 0.006
  const double pw = (0.6 - 4 * xs) / 5;      // 0.1152
  EXPECT_NEAR(wide.At(1, 2, 5).outer.left - wide.At(1, 1, 5).outer.right, xs, 1e-12);
  EXPECT_NEAR(wide.At(1, 1, 5).outer.right - wide.At(1, 1, 5).outer.left, pw, 1e-12);
  EXPECT_NEAR(wide.textFactor, 4 * pw * 1.6666666f, 1e-12);
}

// Margins given that leave no room: the default margins with the note.
TEST(MatrixLayout, MarginsTooLargeFallBack) {
  const Box region{0.2, 0.2, 0.8, 0.8};
  const Geometry g = mMatrixGeometry(2, 2, region, -1.0, -1.0, 0.2, 0.01f);
  EXPECT_EQ(g.marginsTooLarge, 1);
  EXPECT_DOUBLE_EQ(g.At(1, 1, 2).horizontalMargin, 0.005);
  const Geometry kept = mMatrixGeometry(2, 2, region, -1.0, -1.0, 0.02, 0.03);
  EXPECT_EQ(kept.marginsTooLarge, 0);
  EXPECT_DOUBLE_EQ(kept.At(1, 1, 2).horizontalMargin, 0.02);
  EXPECT_DOUBLE_EQ(kept.At(1, 1, 2).verticalMargin, 0.03);
}

}  // namespace matrix_layout_test
