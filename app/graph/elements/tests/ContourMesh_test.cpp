// The row of a regular grid's point at each mesh node, for the three orders the
// locator tries: x varying fastest, y fastest, and any other order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/elements/ContourElement.h"
#include "graph/elements/ContourMesh.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "interp/SessionServices.h"
#include "qvxmessages.h"

namespace contour_mesh_test {

using Reals = std::vector<double>;
using Rows = std::vector<INT4>;

// The session's lines since the last clear, trailing blanks dropped, blank lines
// left out.
std::vector<std::string> Printed() {
  std::vector<std::string> lines;
  for (const std::string& l : mSessionTranscript())
    if (l.find_first_not_of(' ') != std::string::npos) lines.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
  return lines;
}

class ContourMeshTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    mErrorState() = ErrorState{};
    mSessionClearTranscript();
    mGraphOptions() = graphopt::GraphOptionState{};
    mGraphCore().panelCount = 1;
  }
  // The points of the rows given, numbered from 1.
  static ContourPoints Points(const Reals& x, const Reals& y, const Reals& z = {}) {
    ContourPoints p{x, y, z.empty() ? Reals(x.size(), 0.0) : z, {}};
    for (size_t i = 0; i < x.size(); ++i) p.rows.push_back(static_cast<INT4>(i + 1));
    return p;
  }
  // The full grid of the x and y values, in the row order given by the pairs.
  static ContourPoints Grid(INT4 nx, INT4 ny) {
    Reals x, y;
    for (INT4 j = 1; j <= ny; ++j)
      for (INT4 i = 1; i <= nx; ++i) x.push_back(i), y.push_back(10.0 * j);
    return Points(x, y);
  }
};

// Rows sharing their (x, y) are one point: the first row stands for them with
// the mean z; the other points keep their rows, z and order.
TEST_F(ContourMeshTest, DuplicatePointsAreMergedIntoTheirFirstRowWithTheMeanZ) {
  struct Case {
    const char* name;
    Reals x, y, z;
    Reals keptX, keptY, keptZ;
    Rows keptRows;
  };
  const Case cases[] = {
      {"none", {1, 2, 3}, {1, 1, 2}, {5, 6, 7}, {1, 2, 3}, {1, 1, 2}, {5, 6, 7}, {1, 2, 3}},
      {"two with z 1 and 3", {1, 2, 1, 4}, {5, 5, 5, 6}, {1, 9, 3, 8}, {1, 2, 4}, {5, 5, 6}, {2, 9, 8}, {1, 2, 4}},
      {"three and two", {0, 1, 0, 1, 0, 2}, {0, 0, 0, 0, 0, 0}, {1, 10, 2, 20, 6, 7}, {0, 1, 2}, {0, 0, 0},
       {3, 15, 7}, {1, 2, 6}},
      {"same x, other y", {1, 1, 1}, {1, 2, 3}, {4, 5, 6}, {1, 1, 1}, {1, 2, 3}, {4, 5, 6}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    ContourPoints p = Points(c.x, c.y, c.z);
    EXPECT_EQ(GCDUPXY(p), static_cast<INT4>(c.keptX.size())) << c.name;
    EXPECT_EQ(p.x, c.keptX) << c.name;
    EXPECT_EQ(p.y, c.keptY) << c.name;
    EXPECT_EQ(p.z, c.keptZ) << c.name;
    EXPECT_EQ(p.rows, c.keptRows) << c.name;
  }
}

// A complete grid in any row order is regular and its distinct values are the
// mesh; without one point the note is written once and the flag cleared.
TEST_F(ContourMeshTest, ACompleteGridIsItsOwnMeshAndAGapMakesTheDataIrregular) {
  ContourPoints grid = Grid(5, 4);
  std::reverse(grid.x.begin(), grid.x.end());
  std::rotate(grid.y.begin(), grid.y.begin() + 7, grid.y.end());
  std::rotate(grid.x.begin(), grid.x.begin() + 7, grid.x.end());
  ContourMeshXY mesh;
  GCMESH(grid, mesh, mWorkArea());
  EXPECT_EQ(mGraphOptions().contour.flag, 1);
  EXPECT_EQ(mesh.x, (Reals{1, 2, 3, 4, 5}));
  EXPECT_EQ(mesh.y, (Reals{10, 20, 30, 40}));
  EXPECT_TRUE(Printed().empty());
  EXPECT_FALSE(Failed());

  ContourPoints gap = Grid(5, 4);
  gap.x.erase(gap.x.begin() + 6), gap.y.erase(gap.y.begin() + 6), gap.z.erase(gap.z.begin() + 6);
  gap.rows.pop_back();
  mesh = {};
  GCMESH(gap, mesh, mWorkArea());
  EXPECT_EQ(mGraphOptions().contour.flag, 0);
  EXPECT_EQ(Printed(), std::vector<std::string>{"* NOTE * Grid is irregular."});
  // The default 15 by 15 mesh over the data range: x 1..5 in steps of 4/14, y 10..40.
  ASSERT_EQ(mesh.x.size(), 15u);
  ASSERT_EQ(mesh.y.size(), 15u);
  EXPECT_DOUBLE_EQ(mesh.x[0], 1.0);
  EXPECT_DOUBLE_EQ(mesh.x[7], 3.0);
  EXPECT_DOUBLE_EQ(mesh.x[14], 5.0);
  EXPECT_DOUBLE_EQ(mesh.y[1], 10.0 + 30.0 / 14.0);
  EXPECT_DOUBLE_EQ(mesh.y[14], 40.0);
  EXPECT_FALSE(Failed());
}

// A regular grid needs 2 to 101 distinct values in each direction: one value
// is message 169, more than 101 message 162, both with severity 4.
TEST_F(ContourMeshTest, RegularDataWithOneOrTooManyDistinctValuesAreRefused) {
  struct Case {
    const char* name;
    ContourPoints points;
    INT4 message;
  };
  Reals wideX, wideY;
  for (INT4 j = 1; j <= 2; ++j)
    for (INT4 i = 1; i <= 150; ++i) wideX.push_back(i), wideY.push_back(j);
  Reals tallX, tallY;
  for (INT4 j = 1; j <= 102; ++j)
    for (INT4 i = 1; i <= 2; ++i) tallX.push_back(i), tallY.push_back(j);
  const Case cases[] = {
      {"one x", Points({1, 1, 1, 1, 1}, {1, 2, 3, 4, 5}), msg::kCollinearPoints},
      {"one y", Points({1, 2, 3}, {7, 7, 7}), msg::kCollinearPoints},
      {"150 x", Points(wideX, wideY), msg::kMeshValueCount},
      {"102 y", Points(tallX, tallY), msg::kMeshValueCount},
  };
  for (const Case& c : cases) {
    Reset();
    ContourMeshXY mesh;
    GCMESH(c.points, mesh, mWorkArea());
    EXPECT_EQ(mErrorState().ERNUM[0], c.message) << c.name;
    EXPECT_EQ(mErrorState().ERSEV[0], 4) << c.name;
    EXPECT_TRUE(Printed().empty()) << c.name;
  }
  // 101 distinct x values are a mesh.
  Reset();
  Reals x, y;
  for (INT4 j = 1; j <= 2; ++j)
    for (INT4 i = 1; i <= 101; ++i) x.push_back(i), y.push_back(j);
  ContourMeshXY mesh;
  GCMESH(Points(x, y), mesh, mWorkArea());
  EXPECT_FALSE(Failed());
  EXPECT_EQ(mesh.x.size(), 101u);
}

// Irregular data: the mesh counts and explicit values of the options, and the
// axis ends the user fixed, take the place of the data range's defaults.
TEST_F(ContourMeshTest, TheIrregularMeshFollowsTheOptionsAndTheFixedAxisEnds) {
  const ContourPoints points = Points({2, 10, 6, 4}, {1, 3, 2, 1});
  graphopt::GraphOptionState& o = mGraphOptions();
  o.contour.flag = 0;
  o.regions.rangeMin[0] = 0.0;  // a fixed x minimum of 0
  o.contour.block[1][0] = 3;    // NMESH 2 3
  ContourMeshXY mesh;
  GCMESH(points, mesh, mWorkArea());
  ASSERT_EQ(mesh.x.size(), 15u);
  EXPECT_DOUBLE_EQ(mesh.x[0], 0.0);
  EXPECT_DOUBLE_EQ(mesh.x[7], 5.0);
  EXPECT_DOUBLE_EQ(mesh.x[14], 10.0);
  EXPECT_EQ(mesh.y, (Reals{1, 2, 3}));

  // All on one y (nothing fixed for y): message 169.
  Reset();
  mGraphOptions().contour.flag = 0;
  mesh = {};
  GCMESH(Points({1, 2, 3}, {4, 4, 4}), mesh, mWorkArea());
  EXPECT_EQ(mErrorState().ERNUM[0], msg::kCollinearPoints);
}

// Given levels are followed by 1 + the larger of the top level and the largest
// z; chosen levels are the nice scale's values after its first, equally spaced.
TEST_F(ContourMeshTest, TheLevelArrayClosesTheTopBand) {
  EXPECT_EQ(ContourGivenLevels(Reals{10, 20, 30}, 35.0), (Reals{10, 20, 30, 36}));
  EXPECT_EQ(ContourGivenLevels(Reals{6, 9, 12}, 13.0), (Reals{6, 9, 12, 14}));
  EXPECT_EQ(ContourGivenLevels(Reals{10, 20, 30}, 5.0), (Reals{10, 20, 30, 31}));
  for (INT4 n = 2; n <= 15; ++n) {
    const Reals levels = ContourNiceLevels(-1.0, 1.0, n + 1, n + 1);
    ASSERT_EQ(levels.size(), static_cast<size_t>(n + 1)) << n;
    const double step = levels[1] - levels[0];
    EXPECT_GT(step, 0.0) << n;
    for (size_t k = 1; k < levels.size(); ++k)
      EXPECT_NEAR(levels[k] - levels[k - 1], step, 1e-9 * step) << n << " " << k;
    // A level at zero is exactly zero, not a rounding residue.
    for (double v : levels) EXPECT_FALSE(v != 0.0 && std::abs(v) < 1e-9 * step) << n;
  }
}

TEST(ContourMesh, TheLocatorFindsEachNodesRowInAnyOrder) {
  const Reals mx = {1, 2, 3}, my = {10, 20};
  struct Case {
    const char* name;
    Reals x, y;
  };
  const Case cases[] = {
      {"x fastest", {1, 2, 3, 1, 2, 3}, {10, 10, 10, 20, 20, 20}},
      {"y fastest", {1, 1, 2, 2, 3, 3}, {10, 20, 10, 20, 10, 20}},
      {"shuffled", {3, 1, 2, 2, 3, 1}, {20, 10, 20, 10, 10, 20}},
  };
  for (const Case& c : cases)
    for (INT4 j = 1; j <= 2; ++j)
      for (INT4 i = 1; i <= 3; ++i) {
        const INT4 row = GCLOCROW(i, mx, j, my, 3, 2, c.x, c.y);
        ASSERT_GE(row, 1) << c.name;
        EXPECT_EQ(c.x[static_cast<size_t>(row - 1)], mx[static_cast<size_t>(i - 1)]) << c.name << " " << i << "," << j;
        EXPECT_EQ(c.y[static_cast<size_t>(row - 1)], my[static_cast<size_t>(j - 1)]) << c.name << " " << i << "," << j;
      }
  // x fastest: node (2, 2) is row 2 + 3 = 5; y fastest: row (2 - 1) 2 + 2 = 4.
  EXPECT_EQ(GCLOCROW(2, mx, 2, my, 3, 2, cases[0].x, cases[0].y), 5);
  EXPECT_EQ(GCLOCROW(2, mx, 2, my, 3, 2, cases[1].x, cases[1].y), 4);
}

TEST(ContourMesh, ANodeWithoutAPointIsAnInternalError) {
  mErrorState() = ErrorState{};
  mSessionClearTranscript();
  const Reals mx = {1, 2}, my = {10, 20}, x = {1, 2, 1}, y = {10, 10, 20};
  EXPECT_EQ(GCLOCROW(2, mx, 2, my, 2, 2, x, y), 0);
  EXPECT_EQ(mErrorState().ERNUM[0], msg::kSystemError);
  std::vector<std::string> lines;
  for (const std::string& l : mSessionTranscript())
    if (!l.empty()) lines.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
  EXPECT_EQ(lines, std::vector<std::string>{"* ASSERTION FAILED IN MODULE GCONTOUR AT LINE 162800"});
  mErrorState() = ErrorState{};
  mSessionClearTranscript();
}

}  // namespace contour_mesh_test
