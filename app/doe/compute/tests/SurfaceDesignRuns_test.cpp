// The runs of the Box-Behnken and central composite designs, against the
// published tables (Box and Behnken 1960; the NIST/SEMATECH e-Handbook, 5.3.3.6)
// and against the properties that make them response-surface designs: balanced
// and orthogonal factor columns, every pair of factors varied together, and
// blocks orthogonal to every column of the full quadratic model.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "doe/compute/SurfaceDesign.h"

namespace surfacedesignruns_test {

std::vector<INT4> Row(const DesignArray& d, INT4 i) {
  std::vector<INT4> r;
  for (INT4 j = 1; j <= d.columns; ++j) r.push_back(d.at(i, j));
  return r;
}

// The factor values of a run (after the block column when blocked), alpha for
// the star codes.
std::vector<double> Factors(const DesignArray& d, INT4 i, INT4 first, double alpha) {
  std::vector<double> x;
  for (INT4 j = first; j <= d.columns; ++j) {
    const INT4 v = d.at(i, j);
    x.push_back(v == kStarLow ? -alpha : v == kStarHigh ? alpha : v);
  }
  return x;
}

// The columns of the full quadratic model: linear, squares, two-factor products.
std::vector<double> ModelColumns(const std::vector<double>& x) {
  std::vector<double> m = x;
  for (const double v : x) m.push_back(v * v);
  for (size_t a = 0; a < x.size(); ++a)
    for (size_t b = a + 1; b < x.size(); ++b) m.push_back(x[a] * x[b]);
  return m;
}

// The largest difference, over blocks and model columns, between a column's mean
// within a block and its mean over the design: zero when every block indicator
// has zero correlation with every model column after centring.
double BlockImbalance(const DesignArray& d, INT4 blocks, double alpha) {
  std::vector<std::vector<double>> rows;
  for (INT4 i = 1; i <= d.rows; ++i) rows.push_back(ModelColumns(Factors(d, i, 2, alpha)));
  const size_t M = rows[0].size();
  double worst = 0;
  for (size_t m = 0; m < M; ++m) {
    double total = 0;
    for (const auto& r : rows) total += r[m];
    const double mean = total / d.rows;
    for (INT4 b = 1; b <= blocks; ++b) {
      double sum = 0;
      INT4 n = 0;
      for (INT4 i = 1; i <= d.rows; ++i)
        if (d.at(i, 1) == b) sum += rows[static_cast<size_t>(i - 1)][m], ++n;
      EXPECT_GT(n, 0) << "block " << b << " is empty";
      if (n > 0) worst = std::fmax(worst, std::fabs(sum / n - mean));
    }
  }
  return worst;
}

// The NIST table of the three-factor Box-Behnken design (5.3.3.6.2), in its order.
TEST(BoxBehnkenRuns, ThreeFactorsMatchThePublishedTable) {
  const std::vector<std::vector<INT4>> expected = {
      {-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1},
      {0, -1, -1}, {0, 1, -1}, {0, -1, 1}, {0, 1, 1}, {0, 0, 0},   {0, 0, 0},  {0, 0, 0}};
  const DesignArray d = BBDEBUILD(3, 3, false);
  ASSERT_EQ(d.rows, 15);
  for (INT4 i = 1; i <= 15; ++i) EXPECT_EQ(Row(d, i), expected[static_cast<size_t>(i - 1)]) << "run " << i;
}

// Runs with the default centre points 3, 3, 6, 6, 6 (Box and Behnken 1960: 15,
// 27, 46, 54, 62); each factor column balanced and orthogonal to the others and
// to every two-factor product; every pair of factors varied together in some run;
// each run varies 2 factors (3 to 5 factors) or 3 (6 and 7 factors).
TEST(BoxBehnkenRuns, EveryDesignIsBalancedOrthogonalAndCoversEveryPair) {
  struct Case { INT4 K, centre, runs, varied; };
  for (const Case c : {Case{3, 3, 15, 2}, Case{4, 3, 27, 2}, Case{5, 6, 46, 2}, Case{6, 6, 54, 3}, Case{7, 6, 62, 3}}) {
    SCOPED_TRACE(c.K);
    const DesignArray d = BBDEBUILD(c.K, c.centre, false);
    ASSERT_EQ(d.rows, c.runs);
    EXPECT_EQ(mBoxBehnkenFactorialRuns(c.K), c.runs - c.centre);
    std::vector<std::vector<bool>> together(8, std::vector<bool>(8, false));
    for (INT4 i = 1; i <= d.rows; ++i) {
      INT4 nonzero = 0;
      for (INT4 a = 1; a <= c.K; ++a) {
        if (d.at(i, a) != 0) ++nonzero;
        for (INT4 b = a + 1; b <= c.K; ++b)
          if (d.at(i, a) != 0 && d.at(i, b) != 0) together[a][b] = true;
      }
      EXPECT_EQ(nonzero, i <= c.runs - c.centre ? c.varied : 0) << "run " << i;
    }
    for (INT4 a = 1; a <= c.K; ++a) {
      INT4 sum = 0;
      for (INT4 i = 1; i <= d.rows; ++i) sum += d.at(i, a);
      EXPECT_EQ(sum, 0) << "factor " << a;
      for (INT4 b = a + 1; b <= c.K; ++b) {
        EXPECT_TRUE(together[a][b]) << "factors " << a << " and " << b;
        INT4 cross = 0;
        for (INT4 i = 1; i <= d.rows; ++i) cross += d.at(i, a) * d.at(i, b);
        EXPECT_EQ(cross, 0);
        for (INT4 e = 1; e <= c.K; ++e) {
          INT4 triple = 0;
          for (INT4 i = 1; i <= d.rows; ++i) triple += d.at(i, a) * d.at(i, b) * d.at(i, e);
          EXPECT_EQ(triple, 0) << "factor " << e << " against " << a << "*" << b;
        }
      }
    }
  }
}

// Blocks: 3 of 9 runs for 4 factors, 2 for 5 to 7; every block indicator
// uncorrelated with every column of the quadratic model.
TEST(BoxBehnkenRuns, BlocksAreOrthogonalToTheQuadraticModel) {
  struct Case { INT4 K, centre, blocks, perBlock; };
  for (const Case c : {Case{4, 3, 3, 9}, Case{5, 6, 2, 23}, Case{6, 6, 2, 27}, Case{7, 6, 2, 31}}) {
    SCOPED_TRACE(c.K);
    DesignArray d = BBDEBUILD(c.K, c.centre, true);
    BBDEBLOCK(c.K, d);
    for (INT4 i = 1; i <= d.rows; ++i) EXPECT_EQ(d.at(i, 1), (i - 1) / c.perBlock + 1) << "sorted by block, row " << i;
    EXPECT_EQ(BlockImbalance(d, c.blocks, 1.0), 0.0);
  }
}

// Five factors: rows 1-20 and the odd centre points in block 1, in their order.
// Six factors: each 8-run sub-design split by the sign of its three factors'
// product (-1 block 1).
TEST(BoxBehnkenRuns, BlockAssignmentsFollowTheRowsAndSigns) {
  const DesignArray plain5 = BBDEBUILD(5, 6, true);
  DesignArray d5 = plain5;
  BBDEBLOCK(5, d5);
  // Row i of the sorted design is row `was` of the unsorted one, in `block`.
  const auto same = [&](INT4 i, INT4 was, INT4 block) {
    std::vector<INT4> expected = Row(plain5, was);
    expected[0] = block;
    EXPECT_EQ(Row(d5, i), expected) << "row " << i;
  };
  for (INT4 i = 1; i <= 20; ++i) same(i, i, 1);
  for (INT4 k = 1; k <= 3; ++k) same(20 + k, 40 + 2 * k - 1, 1);
  for (INT4 i = 24; i <= 43; ++i) same(i, i - 3, 2);
  for (INT4 k = 1; k <= 3; ++k) same(43 + k, 40 + 2 * k, 2);

  DesignArray d6 = BBDEBUILD(6, 6, true);
  BBDEBLOCK(6, d6);
  for (INT4 i = 1; i <= 48 + 6; ++i) {
    INT4 product = 1;
    bool centre = true;
    for (INT4 j = 2; j <= 7; ++j)
      if (d6.at(i, j) != 0) product *= d6.at(i, j), centre = false;
    if (!centre) {
      EXPECT_EQ(d6.at(i, 1), product < 0 ? 1 : 2) << "row " << i;
    }
  }
  // The first block starts with the runs of 124 whose product is -1: (-1,-1,-1),
  // (1,1,-1), (1,-1,1), (-1,1,1) in the sub-design's standard order.
  EXPECT_EQ(Row(d6, 1), (std::vector<INT4>{1, -1, -1, 0, -1, 0, 0}));
  EXPECT_EQ(Row(d6, 2), (std::vector<INT4>{1, 1, 1, 0, -1, 0, 0}));
  EXPECT_EQ(Row(d6, 3), (std::vector<INT4>{1, 1, -1, 0, 1, 0, 0}));
  EXPECT_EQ(Row(d6, 4), (std::vector<INT4>{1, -1, 1, 0, 1, 0, 0}));
}

// Two factors: the cube in standard order, the star points of A then B, 5 centre
// points.
TEST(CentralCompositeRuns, TwoFactorsCubeStarAndCentre) {
  const DesignArray d = CCDEBUILD(2, 4, 5, false);
  const std::vector<std::vector<INT4>> expected = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-2, 0}, {2, 0}, {0, -2},
                                                   {0, 2},   {0, 0},  {0, 0},  {0, 0}, {0, 0},  {0, 0}};
  ASSERT_EQ(d.rows, 13);
  for (INT4 i = 1; i <= 13; ++i) EXPECT_EQ(Row(d, i), expected[static_cast<size_t>(i - 1)]) << "run " << i;
}

// Half fractions: E = ABCD of 16 runs for 5 factors, F = ABCDE of 32 for 6; the
// cube columns are orthogonal and no two-factor product equals a factor column.
TEST(CentralCompositeRuns, HalfFractionsUseTheirGenerators) {
  for (const INT4 K : {5, 6}) {
    const INT4 cube = INT4{1} << (K - 1);
    const DesignArray d = CCDEBUILD(K, cube, 0, false);
    ASSERT_EQ(d.rows, cube + 2 * K);
    for (INT4 i = 1; i <= cube; ++i) {
      INT4 product = 1;
      for (INT4 j = 1; j < K; ++j) product *= d.at(i, j);
      EXPECT_EQ(d.at(i, K), product) << "run " << i;
    }
    for (INT4 a = 1; a <= K; ++a)
      for (INT4 b = a + 1; b <= K; ++b) {
        INT4 cross = 0;
        for (INT4 i = 1; i <= cube; ++i) cross += d.at(i, a) * d.at(i, b);
        EXPECT_EQ(cross, 0);
        for (INT4 e = 1; e <= K; ++e) {
          INT4 alias = 0;
          for (INT4 i = 1; i <= cube; ++i) alias += d.at(i, a) * d.at(i, b) * d.at(i, e);
          EXPECT_EQ(alias, 0) << a << "*" << b << " against " << e;
        }
      }
  }
}

// The blocked designs with their default centre points and alphas block
// orthogonally: the star block's sum of squares per run equals the cube blocks'
// (alpha^2 = 8/3 for three factors gives 1.633). Centre points split as the
// blocks' integer shares; the star block is last.
TEST(CentralCompositeRuns, DefaultBlockedDesignsBlockOrthogonally) {
  struct Case { INT4 K, cube, cubeCentre, starCentre, blocks; double alpha; };
  const Case cases[] = {
      {2, 4, 3, 3, 2, 1.4142135381698608}, {3, 8, 4, 2, 2, 1.633}, {3, 8, 4, 2, 3, 1.633},
      {4, 16, 4, 2, 3, 2.0},               {5, 16, 6, 1, 2, 2.0},  {5, 32, 8, 4, 3, 2.366},
      {6, 32, 8, 2, 3, 2.366},             {6, 64, 8, 6, 2, 2.8284270763397217},
      {6, 64, 8, 6, 5, 2.8284270763397217}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.K << " factors, " << c.cube << " cube runs, " << c.blocks << " blocks");
    DesignArray d = CCDEBUILD(c.K, c.cube, c.cubeCentre + c.starCentre, true);
    CCDEBLOCK(c.blocks, c.K, c.cube, c.cubeCentre, d);
    EXPECT_LT(BlockImbalance(d, c.blocks, c.alpha), 2e-3);
    const INT4 starRows = 2 * c.K + c.starCentre;
    INT4 lastCentre = 0;
    for (INT4 i = 1; i <= d.rows; ++i) {
      EXPECT_EQ(d.at(i, 1) == c.blocks, i > d.rows - starRows) << "row " << i;
      bool centre = true;
      for (INT4 j = 2; j <= d.columns; ++j) centre = centre && d.at(i, j) == 0;
      if (centre && d.at(i, 1) < c.blocks) {
        EXPECT_GE(d.at(i, 1), lastCentre);
        lastCentre = d.at(i, 1);
      }
    }
  }
}

// Three blocks of the three-factor cube: ABC = -1 in block 1 with the first 2 of
// the 4 cube centre points; ABC = +1 in block 2 with the other 2; the star block
// with its 2 centre points.
TEST(CentralCompositeRuns, ThreeBlocksSplitTheCubeBySignOfABC) {
  DesignArray d = CCDEBUILD(3, 8, 6, true);
  CCDEBLOCK(3, 3, 8, 4, d);
  const std::vector<std::vector<INT4>> expected = {
      {1, -1, -1, -1}, {1, 1, 1, -1},  {1, 1, -1, 1},  {1, -1, 1, 1}, {1, 0, 0, 0},  {1, 0, 0, 0},
      {2, 1, -1, -1},  {2, -1, 1, -1}, {2, -1, -1, 1}, {2, 1, 1, 1},  {2, 0, 0, 0},  {2, 0, 0, 0},
      {3, -2, 0, 0},   {3, 2, 0, 0},   {3, 0, -2, 0},  {3, 0, 2, 0},  {3, 0, 0, -2}, {3, 0, 0, 2},
      {3, 0, 0, 0},    {3, 0, 0, 0}};
  ASSERT_EQ(d.rows, 20);
  for (INT4 i = 1; i <= 20; ++i) EXPECT_EQ(Row(d, i), expected[static_cast<size_t>(i - 1)]) << "run " << i;
}

}  // namespace surfacedesignruns_test
