// Three-dimensional graphs and matrix plots drawn in a region of the page (a
// FIGURE region, the panels of a layout page), and time-series plots drawn after a
// grouped plot, as a user sees them: commands typed at the Session prompt with a
// shown MDI frame as the graph library's host, and the pictures of their windows
// rendered by the drawing library and read pixel by pixel.
//
// Where things are, by hand (see graph_picture_test_support.h for the page): a 3-D
// graph in a region is the graph of the whole page shrunk into the region. A matrix
// plot of R rows and C columns divides the data region (0.2 to 0.8 of its figure
// each way, W = H = 0.6) into cells: the column spacing xs = 0.03 W / (0.6 C), the
// row spacing ys = 0.03 H / (0.6 R), a cell pw = (W - (C - 1) xs) / C wide and ph =
// (H - (R - 1) ys) / R high; the cell of row r (1 at the top) and column c runs from
// 0.2 + (c - 1)(pw + xs) across and from 0.2 + (R - r)(ph + ys) up, all in fractions
// of the figure, and has its box drawn around it when it is a data cell.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/tests/graph_picture_test_support.h"

namespace graph_panel_pictures_test {

using graphpictures::Across;
using graphpictures::Down;
using graphpictures::ExpectAxesOnTheFrame;
using graphpictures::Extent;
using graphpictures::kHeight;
using graphpictures::kWidth;
using graphpictures::Picture;
using graphpictures::Region;

// The lines typed, one graph window each where a comment says so (in order).
const char* const kLines[] = {
    // A surface over a 5 x 5 grid.
    "SET C5", "5(1:5)", "END", "SET C6", "(1:5)5", "END", "LET C7 = C5**2 + C6**2",
    // Graphs 1 to 3: a 3-D scatter plot and a surface in a FIGURE region, and the
    // scatter plot on the whole page.
    "PltX C7*C6*C5;", "  Figure 0.1 0.6 0.1 0.7.",
    "Surface C7*C6*C5;", "  Figure 0.1 0.6 0.1 0.7.",
    "PltX C7*C6*C5.",
    // Graph 4: a page of two panels, the 3-D plot on the left and a plot on the right.
    "Layout.",
    "PltX C7*C6*C5;", "  Figure 0 0.5 0 1.",
    "Plot C7*C5;", "  Figure 0.5 1 0 1.",
    "EndLayout.",
    // Graph 5: a page of four panels, two of them 3-D plots and one a surface.
    "Layout.",
    "PltX C7*C6*C5;", "  Figure 0 0.5 0.5 1.",
    "Surface C7*C6*C5;", "  Figure 0.5 1 0.5 1.",
    "Plot C7*C5;", "  Figure 0 0.5 0 0.5.",
    "PltX C7*C6*C5;", "  Figure 0.5 1 0 0.5.",
    "EndLayout.",
    // Five columns of twenty rows for the matrix plots.
    "SET C1", "1:20", "END",
    "SET C2", "2 4 3 5 7 6 8 9 7 10 12 11 13 12 15 14 16 18 17 19", "END",
    "LET C3 = 30 - C1", "LET C4 = 25 - C2 + C1/2", "LET C8 = C1 + C2",
    // Graphs 6 and 7: a square matrix plot and a product one in a FIGURE region.
    "MatrixPlot C1 C2 C4;", "  Figure 0.1 0.6 0.1 0.7.",
    "MatrixPlot (C1 C2)*(C3 C4 C8);", "  Figure 0.1 0.6 0.1 0.7.",
    // Graphs 8 and 9: each in the left panel of a page, a plot in the right one.
    "Layout.",
    "MatrixPlot C1 C2 C4;", "  Figure 0 0.5 0 1.",
    "Plot C2*C1;", "  Figure 0.5 1 0 1.",
    "EndLayout.",
    "Layout.",
    "MatrixPlot (C1 C2)*(C3 C4 C8);", "  Figure 0 0.5 0 1.",
    "Plot C2*C1;", "  Figure 0.5 1 0 1.",
    "EndLayout.",
    // Graphs 10 to 14: a series plotted alone, a plot grouped by symbols and
    // connect lines (its legend names the groups), the series again, the plot
    // without groups, and the series once more after the grouping column is erased.
    "SET C21", "1 1 1 2 2 2", "END",
    "SET C22", "1 2 3 1 2 3", "END",
    "LET C23 = 10*C21 + C22",
    "TSPlot C23.",
    "Plot C23*C22;", "  Symbol C21;", "  Connect C21.",
    "TSPlot C23.",
    "Plot C23*C22.",
    "Erase C21",
    "TSPlot C23.",
    // Graph 15: the lower triangle without the diagonal of four columns, a grid of
    // three by three (C2, C4, C8 against C1, C2, C4), in a FIGURE region.
    "MatrixPlot C1 C2 C4 C8;", "  LL;", "  Boundary;", "  Figure 0.1 0.6 0.1 0.7.",
};
constexpr size_t kGraphs = 15;
enum Graph : size_t {
  k3DInFigure, kSurfaceInFigure, k3DOnPage, k3DTwoPanels, k3DFourPanels,
  kMatrixInFigure, kProductInFigure, kMatrixPage, kProductPage,
  kSeries, kGroupedPlot, kSeriesAfterGroups, kPlotAfterGroups, kSeriesAfterErase,
  kLowerTriangleInFigure
};

// The box of the cell of row r and column c of a matrix plot of R rows and C
// columns, in fractions of the figure, by hand as above.
struct CellBox {
  double left, right, bottom, top;
};
CellBox Cell(int R, int C, int r, int c) {
  const double W = 0.6, H = 0.6;
  const double xs = 0.03 * W / (0.6 * C), ys = 0.03 * H / (0.6 * R);
  const double pw = (W - (C - 1) * xs) / C, ph = (H - (R - 1) * ys) / R;
  const double left = 0.2 + (c - 1) * (pw + xs), bottom = 0.2 + (R - r) * (ph + ys);
  return {left, left + pw, bottom, bottom + ph};
}

class GraphPanelPictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(graphsession::Run(session_, "PanelPicturesFrame", kLines)) << graphsession::Boxes();
    pictures_ = graphpictures::Pictures();
  }
  static void TearDownTestSuite() { graphsession::End(session_); }
  void SetUp() override {
    for (const char* fault : {"ERROR", "ASSERTION", "Error in Quorvex system"})
      ASSERT_EQ(session_.transcript.find(fault), std::string::npos) << session_.transcript;
    ASSERT_EQ(pictures_.size(), kGraphs) << session_.transcript << graphsession::Boxes();
  }

  static const Picture& Of(Graph g) { return pictures_[g]; }

  // Dark pixels in the rectangle of the page given in fractions of a region.
  static int DarkInPart(const Picture& p, const Region& r, double fx0, double fx1, double fy0, double fy1) {
    return p.DarkIn(static_cast<int>(r.PageX(fx0) + 0.5), static_cast<int>(r.PageX(fx1) + 0.5),
                    static_cast<int>(r.PageY(fy1) + 0.5), static_cast<int>(r.PageY(fy0) + 0.5));
  }

  // The 3-D graph of the whole page, shrunk into the region, is what the region
  // shows: the extent of its dark pixels is the page's extent mapped into the
  // region (within a few pixels). A 3-D
  // picture keeps its proportions: it is scaled by the smaller side of where it is
  // shown, the page's 640 pixels of height or the region's smaller side, about the
  // middle of each.
  static void ExpectThePageShrunkInto(const Picture& p, const Region& r, const std::string& what) {
    SCOPED_TRACE(what);
    const Extent page = Of(k3DOnPage).DarkExtent(0, kWidth - 1, 0, kHeight - 1);
    ASSERT_FALSE(page.Empty());
    const int x0 = Across(r.x0), x1 = Across(r.x1) - 1, y0 = Down(r.y1), y1 = Down(r.y0) - 1;
    const Extent e = p.DarkExtent(x0, x1, y0, y1);
    ASSERT_FALSE(e.Empty()) << "nothing drawn in the region";
    const double scale = std::min(x1 - x0 + 1, y1 - y0 + 1) / double(std::min(kWidth, kHeight));
    const double cx = (x0 + x1 + 1) / 2.0, cy = (y0 + y1 + 1) / 2.0;
    const auto acrossAt = [&](int x) { return cx + scale * (x - kWidth / 2.0); };
    const auto downAt = [&](int y) { return cy + scale * (y - kHeight / 2.0); };
    const double slack = 3.0;
    EXPECT_NEAR(e.left, acrossAt(page.left), slack) << "left";
    EXPECT_NEAR(e.right, acrossAt(page.right), slack) << "right";
    EXPECT_NEAR(e.top, downAt(page.top), slack) << "top";
    EXPECT_NEAR(e.bottom, downAt(page.bottom), slack) << "bottom";
  }

  // Which cells of a grid are data cells: all of them, all but the diagonal (which
  // holds the names), or the lower triangle with its diagonal.
  enum class Cells { kAll, kOffDiagonal, kLowerTriangle };
  static bool DataCell(Cells cells, int row, int column) {
    return cells == Cells::kAll || (cells == Cells::kOffDiagonal ? row != column : row >= column);
  }

  // Each cell of a matrix plot of R x C cells in the region: a data cell has its
  // box drawn where the region puts it (its four edges lines over nearly their
  // whole length) and its points inside the box.
  static void ExpectCells(const Picture& p, const Region& r, int R, int C, Cells cells, const std::string& what) {
    SCOPED_TRACE(what);
    for (int row = 1; row <= R; ++row)
      for (int column = 1; column <= C; ++column) {
        if (!DataCell(cells, row, column)) continue;
        SCOPED_TRACE("cell " + std::to_string(row) + "," + std::to_string(column));
        const CellBox b = Cell(R, C, row, column);
        const int left = static_cast<int>(r.PageX(b.left) + 0.5), right = static_cast<int>(r.PageX(b.right) + 0.5);
        const int top = static_cast<int>(r.PageY(b.top) + 0.5), bottom = static_cast<int>(r.PageY(b.bottom) + 0.5);
        const int height = bottom - top, width = right - left;
        EXPECT_GT(p.DarkIn(left - 1, left + 1, top, bottom), height * 9 / 10) << "left edge";
        EXPECT_GT(p.DarkIn(right - 1, right + 1, top, bottom), height * 9 / 10) << "right edge";
        EXPECT_GT(p.DarkIn(left, right, top - 1, top + 1), width * 9 / 10) << "top edge";
        EXPECT_GT(p.DarkIn(left, right, bottom - 1, bottom + 1), width * 9 / 10) << "bottom edge";
        EXPECT_GT(p.DarkIn(left + 3, right - 3, top + 3, bottom - 3), 10) << "points inside";
      }
  }

  static inline graphsession::GraphSession session_;
  static inline std::vector<Picture> pictures_;
};

TEST_F(GraphPanelPictures, A3DGraphInAFigureRegionIsThePageShrunkIntoIt) {
  const Region region{0.1, 0.6, 0.1, 0.7};
  ExpectThePageShrunkInto(Of(k3DInFigure), region, "3-D plot");
  EXPECT_EQ(region.DarkOutside(Of(k3DInFigure)), 0) << "3-D plot";
  // The surface has its own picture: its place is checked.
  EXPECT_EQ(region.DarkOutside(Of(kSurfaceInFigure)), 0) << "surface";
  EXPECT_GT(DarkInPart(Of(kSurfaceInFigure), region, 0.0, 1.0, 0.0, 1.0), 500) << "surface";
}

TEST_F(GraphPanelPictures, A3DGraphIsDrawnInItsLayoutPanel) {
  ExpectThePageShrunkInto(Of(k3DTwoPanels), {0.0, 0.5, 0.0, 1.0}, "two panels: the 3-D plot");
  ExpectAxesOnTheFrame(Of(k3DTwoPanels), {0.5, 1.0, 0.0, 1.0}, "two panels: the plot");

  const Picture& four = Of(k3DFourPanels);
  ExpectThePageShrunkInto(four, {0.0, 0.5, 0.5, 1.0}, "four panels: the 3-D plot at the top left");
  ExpectThePageShrunkInto(four, {0.5, 1.0, 0.0, 0.5}, "four panels: the 3-D plot at the bottom right");
  ExpectAxesOnTheFrame(four, {0.0, 0.5, 0.0, 0.5}, "four panels: the plot at the bottom left");
  const Region surface{0.5, 1.0, 0.5, 1.0};
  EXPECT_GT(DarkInPart(four, surface, 0.0, 1.0, 0.0, 1.0), 500) << "four panels: the surface at the top right";
}

TEST_F(GraphPanelPictures, AMatrixPlotInAFigureRegionHasItsCellsThere) {
  const Region region{0.1, 0.6, 0.1, 0.7};
  ExpectCells(Of(kMatrixInFigure), region, 3, 3, Cells::kOffDiagonal, "C1 C2 C4");
  EXPECT_EQ(region.DarkOutside(Of(kMatrixInFigure)), 0) << "C1 C2 C4";
  ExpectCells(Of(kProductInFigure), region, 2, 3, Cells::kAll, "(C1 C2)*(C3 C4 C8)");
  EXPECT_EQ(region.DarkOutside(Of(kProductInFigure)), 0) << "(C1 C2)*(C3 C4 C8)";
  ExpectCells(Of(kLowerTriangleInFigure), region, 3, 3, Cells::kLowerTriangle, "C1 C2 C4 C8; LL; Boundary");
  EXPECT_EQ(region.DarkOutside(Of(kLowerTriangleInFigure)), 0) << "C1 C2 C4 C8; LL; Boundary";
}

TEST_F(GraphPanelPictures, AMatrixPlotInALayoutPanelLeavesTheNextPanelAlone) {
  const Region left{0.0, 0.5, 0.0, 1.0}, right{0.5, 1.0, 0.0, 1.0};
  ExpectCells(Of(kMatrixPage), left, 3, 3, Cells::kOffDiagonal, "C1 C2 C4");
  ExpectAxesOnTheFrame(Of(kMatrixPage), right, "the plot beside C1 C2 C4");
  ExpectCells(Of(kProductPage), left, 2, 3, Cells::kAll, "(C1 C2)*(C3 C4 C8)");
  ExpectAxesOnTheFrame(Of(kProductPage), right, "the plot beside (C1 C2)*(C3 C4 C8)");
  // Between the two panels' frames (from the left panel's frame to the right
  // panel's tick labels) the matrix draws nothing: its cells end at 0.8 of its
  // figure and nothing of it reaches past its figure's edge.
  for (Graph g : {kMatrixPage, kProductPage})
    EXPECT_EQ(Of(g).DarkIn(Across(0.45), Across(0.52), 0, kHeight - 1), 0) << g;
}

// A graph starts from the reset options: the series plotted after a grouped plot
// is the picture of the series plotted before it, with no legend beside its frame,
// and the plot without groups has none either.
TEST_F(GraphPanelPictures, ATimeSeriesPlotAfterAGroupedPlotHasNoLegend) {
  // The legend starts 0.02 right of the frame.
  const int legend = Across(0.82);
  EXPECT_GT(Of(kGroupedPlot).DarkIn(legend, kWidth - 1, 0, kHeight - 1), 50) << "the grouped plot's legend";
  EXPECT_EQ(Of(kSeries).DarkIn(legend, kWidth - 1, 0, kHeight - 1), 0);
  EXPECT_EQ(Of(kPlotAfterGroups).DarkIn(legend, kWidth - 1, 0, kHeight - 1), 0) << "the plot without groups";
  EXPECT_EQ(drawtest::Differing(Of(kSeriesAfterGroups).pixels, Of(kSeries).pixels), 0u) << "after the grouped plot";
  EXPECT_EQ(drawtest::Differing(Of(kSeriesAfterErase).pixels, Of(kSeries).pixels), 0u) << "after the erase";
}

}  // namespace graph_panel_pictures_test
