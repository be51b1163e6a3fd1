// Which cells of a matrix plot show their ticks and tick labels on each axis side:
// only the outer edge of the grid, and in a triangle with names on the diagonal
// neither the diagonal's corner on the triangle's side nor the corner cell
// opposite the triangle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/engine/frame/TickDrawing.h"
#include "graph/engine/plot/MatrixPlotCommand.h"
#include "graph/engine/request/ItemLoader.h"

namespace matrix_ticks_test {

namespace mp = matrixplot;
using Rows = std::vector<std::string>;

// One letter per cell, row by row from the top: 'x' ticks shown, '.' hidden.
Rows Shown(INT4 axis, INT4 side) {
  MatrixPlotState& m = mMatrixPlot();
  Rows rows;
  for (INT4 r = 1; r <= m.layout.rows; ++r) {
    std::string row;
    for (INT4 c = 1; c <= m.layout.columns; ++c) {
      m.row = r;
      m.column = c;
      row += mMatrixTicksHidden(axis, side) ? '.' : 'x';
    }
    rows.push_back(row);
  }
  return rows;
}

class MatrixTicks : public ::testing::Test {
 protected:
  void SetUp() override {
    mItemLoaderContext() = ItemLoaderContext{};
    mItemLoaderContext().matrixPlot = 1;
    mMatrixPlot() = MatrixPlotState{};
  }
  void TearDown() override {
    mItemLoaderContext() = ItemLoaderContext{};
    mMatrixPlot() = MatrixPlotState{};
  }
  static void Grid(INT4 n, INT4 form, INT4 labelMode) {
    mp::Layout& l = mMatrixPlot().layout;
    l.rows = l.columns = n;
    l.square = 1;
    l.form = form;
    l.labelMode = labelMode;
    mp::MLAYOUT(l);
  }
};

TEST_F(MatrixTicks, OnlyTheOuterEdgeOfTheGrid) {
  struct Case {
    const char* name;
    INT4 form, labelMode;
    Rows xBottom, xTop, yLeft, yRight;
  };
  const Case cases[] = {
      {"FULL, names on the diagonal", mp::kFull, mp::kDiagonal,
       {"....", "....", "....", "xxxx"}, {"xxxx", "....", "....", "...."},
       {"x...", "x...", "x...", "x..."}, {"...x", "...x", "...x", "...x"}},
      {"FULL, names on the boundary", mp::kFull, mp::kBoundary,
       {"....", "....", "....", "xxxx"}, {"xxxx", "....", "....", "...."},
       {"x...", "x...", "x...", "x..."}, {"...x", "...x", "...x", "...x"}},
      // Lower-left: the corners (1, 1) and (4, 4) lose side 1, (1, 4) everything.
      {"LL, names on the diagonal", mp::kLowerLeft, mp::kDiagonal,
       {"....", "....", "....", "xxx."}, {"xxx.", "....", "....", "...."},
       {"....", "x...", "x...", "x..."}, {"....", "...x", "...x", "...x"}},
      // Upper-right: the corners (1, 1) and (4, 4) lose side 2, (4, 1) everything.
      {"UR, names on the diagonal", mp::kUpperRight, mp::kDiagonal,
       {"....", "....", "....", ".xxx"}, {".xxx", "....", "....", "...."},
       {"x...", "x...", "x...", "...."}, {"...x", "...x", "...x", "...."}},
      // Without the diagonal the 3 x 3 grid has only the edge rule.
      {"LL, names on the boundary", mp::kLowerLeft, mp::kBoundary,
       {"...", "...", "xxx"}, {"xxx", "...", "..."}, {"x..", "x..", "x.."}, {"..x", "..x", "..x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Grid(4, c.form, c.labelMode);
    EXPECT_EQ(Shown(1, 1), c.xBottom);
    EXPECT_EQ(Shown(1, 2), c.xTop);
    EXPECT_EQ(Shown(2, 1), c.yLeft);
    EXPECT_EQ(Shown(2, 2), c.yRight);
  }
}

TEST_F(MatrixTicks, AProductGridAndGraphsOutsideAMatrixPlot) {
  // (C1 C2)*(C3 C4 C5): 2 x 3 cells; a DIAG request is withdrawn.
  mp::Layout& l = mMatrixPlot().layout;
  l.rows = 2;
  l.columns = 3;
  l.labelMode = mp::kDiagonal;
  mp::MLAYOUT(l);
  EXPECT_EQ(Shown(1, 1), (Rows{"...", "xxx"}));
  EXPECT_EQ(Shown(2, 1), (Rows{"x..", "x.."}));
  EXPECT_EQ(Shown(2, 2), (Rows{"..x", "..x"}));
  mItemLoaderContext().matrixPlot = 0;
  EXPECT_EQ(Shown(1, 1), (Rows{"xxx", "xxx"}));
  EXPECT_EQ(Shown(2, 2), (Rows{"xxx", "xxx"}));
}

}  // namespace matrix_ticks_test
