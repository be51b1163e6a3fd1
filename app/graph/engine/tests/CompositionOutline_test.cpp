// A graph composed by program and drawn for real (see graph_outline_test_support.h):
// the composition of a normal probability plot, with its scratch columns, panel,
// title, data region and symbol, run by CARUNPLOT; the tree under "?Picture" is
// read back and compared with places worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphComposition.h"
#include "graph/engine/request/RequestWriters.h"
#include "graph/engine/tests/graph_outline_test_support.h"
#include "worksheet/VariableRef.h"

namespace composition_outline_test {

using outlinetest::Lines;

// The two numbers of a "marker (u, v)" line.
std::vector<double> Point(const std::string& line) {
  double u = 0.0, v = 0.0;
  if (std::sscanf(line.c_str(), " marker (%lf, %lf)", &u, &v) != 2) return {};
  return {u, v};
}

class CompositionOutlineTest : public outlinetest::GraphOutlineTest {
 protected:
  // The panel of two scratch columns of the values; returns the first column.
  static INT4 Panel(const std::vector<double>& xs, const std::vector<double>& ys) {
    WorkArea& W = mWorkArea();
    const INT4 n = static_cast<INT4>(xs.size());
    INT4 cx = 0, dx = 0, cy = 0, dy = 0;
    CANEWCOL(n, cx, dx, W);
    CANEWCOL(n, cy, dy, W);
    for (INT4 i = 1; i <= n; ++i) {
      W.SetWord(dx + i, xs[static_cast<size_t>(i - 1)]);
      W.SetWord(dy + i, ys[static_cast<size_t>(i - 1)]);
    }
    INT4 q = 0;
    CAPANEL(q, cx, cy, dx, dy, n, 0, 0, W);
    return cx;
  }
};

// Scores -1, 0, 1 against residuals 10, 20, 30. The scales are the plot's nice
// scales: -1..1 becomes -1.06..1.06 and 10..30 becomes 9.4..30.6 (margins of 0.03
// of the range on either side), carried by the data region 0.2..0.8 less its
// margins 0.01. A point sits in the data segment's own window, the area that
// carries the scales taken as -1..1 (times 0.99995): the middle point at (0, 0),
// the ends at (2 x 0.06 / 2.12 - 1) x 0.99995 = -0.943350 and its mirror. The
// title is centred (window x 0).
TEST_F(CompositionOutlineTest, NormalProbabilityPlot) {
  WorkArea& W = mWorkArea();
  CAOPEN(0, W);
  ASSERT_EQ(CAROOM(1000, W), 1);
  CAWTITLE("Normal Probability Plot<");
  CARESET();
  const INT4 cx = Panel({-1, 0, 1}, {10, 20, 30});
  INT4 p = 0;
  CASTART(p, W);
  CATITLE(p, "Normal Probability Plot<", W);
  CAREGION(p, 18, 0.2, 0.8, 0.2, 0.8, W);
  CASYMBOL(p, 0, 0, W);
  CARUNPLOT(W);
  ASSERT_EQ(mErrorState().IERROR, 0);
  const Lines outline = PictureOutline(true);
  CACLOSE(W);
  EXPECT_FALSE(mIsRCInUse(VT_COL, cx));
  EXPECT_EQ(OpenSegments(), 0);

  std::vector<std::vector<double>> points;
  bool title = false;
  for (const std::string& line : outline) {
    if (const auto point = Point(line); !point.empty()) points.push_back(point);
    if (line.find("\"Normal Probability Plot\"") != std::string::npos)
      title = line.find("text (0.00000, ") != std::string::npos;
  }
  EXPECT_TRUE(title) << ::testing::PrintToString(outline);
  const double end = (2.0 * 0.06 / 2.12 - 1.0) * 0.99995;
  const std::vector<std::vector<double>> want = {{end, end}, {0.0, 0.0}, {-end, -end}};
  ASSERT_EQ(points.size(), want.size()) << ::testing::PrintToString(outline);
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(points[i][0], want[i][0], 1e-4);
    EXPECT_NEAR(points[i][1], want[i][1], 1e-4);
  }
}

// The rows of the plotted points given by the composing command: each brushable
// point's segment carries its worksheet row as its user value (rows 4, 9 and 11
// for the three points); with no rows given, point i stands for row i.
TEST_F(CompositionOutlineTest, RowsOfThePlottedPoints) {
  WorkArea& W = mWorkArea();
  for (const bool given : {true, false}) {
    CAOPEN(0, W);
    CAWTITLE("Rows<");
    CARESET();
    Panel({1, 2, 3}, {1, 4, 9});
    INT4 rows = 0;
    WRKGET(3, kWorkDoubles, rows, W);
    const double listed[] = {4, 9, 11};
    for (INT4 i = 0; i < 3; ++i) W.SetWord(rows + i, listed[i]);
    if (given) mGraphOptions().other.pointRows = rows;
    mGraphOptions().switches.brushing = 1;
    INT4 p = 0;
    CASTART(p, W);
    CAREGION(p, 18, 0.2, 0.8, 0.2, 0.8, W);
    CASYMBOL(p, 0, 0, W);
    CARUNPLOT(W);
    ASSERT_EQ(mErrorState().IERROR, 0);
    const Lines outline = PictureOutline(true);
    CACLOSE(W);
    std::vector<int> values;
    for (const std::string& line : outline) {
      const size_t at = line.find("(unnamed) value ");
      if (at != std::string::npos) values.push_back(std::stoi(line.substr(at + 16)));
    }
    EXPECT_EQ(values, given ? (std::vector<int>{4, 9, 11}) : (std::vector<int>{1, 2, 3}))
        << ::testing::PrintToString(outline);
  }
}

}  // namespace composition_outline_test

namespace composition_outline_test {

// A composition of n x n panels drawn by CARUNMATR: the lower-left triangle of
// the grid, names on the diagonal. With two columns a, b the panels are (a, a),
// (a, b), (b, a), (b, b); only cell (2, 1) lies below the diagonal: one point
// set of three markers. Three panels for n = 2 are an internal check failure.
class CompositionMatrixTest : public outlinetest::GraphOutlineTest {
 protected:
  static void Panels(INT4 count, WorkArea& W) {
    INT4 ca = 0, da = 0, cb = 0, db = 0;
    CANEWCOL(3, ca, da, W);
    CANEWCOL(3, cb, db, W);
    for (INT4 i = 1; i <= 3; ++i) {
      W.SetWord(da + i, static_cast<double>(i));
      W.SetWord(db + i, static_cast<double>(4 - i));
    }
    const INT4 pairs[4][4] = {{ca, ca, da, da}, {ca, cb, da, db}, {cb, ca, db, da}, {cb, cb, db, db}};
    INT4 q = 0, p = 0;
    for (INT4 k = 0; k < count; ++k) {
      const INT4* c = pairs[k];
      CAPANEL(q, c[1], c[0], c[3], c[2], 3, 0, 0, W);
    }
    CASTART(p, W);
  }
};

TEST_F(CompositionMatrixTest, DrawsTheLowerLeftTriangle) {
  WorkArea& W = mWorkArea();
  CAOPEN(0, W);
  CARESET();
  Panels(4, W);
  CARUNMATR(2, W);
  ASSERT_EQ(mErrorState().IERROR, 0);
  const Lines outline = PictureOutline(true);
  CACLOSE(W);
  EXPECT_EQ(OpenSegments(), 0);
  INT4 markers = 0;
  for (const std::string& line : outline) markers += !Point(line).empty() ? 1 : 0;
  EXPECT_EQ(markers, 3) << ::testing::PrintToString(outline);
}

TEST_F(CompositionMatrixTest, PanelsNotFillingTheGridAreAnInternalFault) {
  WorkArea& W = mWorkArea();
  CAOPEN(0, W);
  CARESET();
  Panels(3, W);
  CARUNMATR(2, W);
  EXPECT_GE(mErrorState().IERROR, 1);
  CACLOSE(W);
  EXPECT_EQ(OpenSegments(), 0);
}

}  // namespace composition_outline_test
