// The optimizer's kernels on objects filled by hand: individual and composite
// desirabilities, the partial quadratic of one factor, the regular simplex and its
// placement in the design space, and the climb itself.
//
// Desirability and composite values are the worked cases of the desirability rules
// (by hand). The climb's vertices, D values and counters come from
// mropt_reference.R beside this file, a second implementation of the same steps
// written apart from the product code; they agree to 1e-12 relative (both sum the
// same few terms in double precision, so only the last bits may differ).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "doe/optimize/MROptEval.h"
#include "doe/optimize/MROptSearch.h"
#include "doe/optimize/MROptStart.h"
#include "doe/optimize/MROptimizer.h"
#include "doe/optimize/QuadraticColumn.h"

namespace {

using Values = std::vector<double>;

void ExpectClose(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, 1e-12 * std::max(1.0, std::fabs(expected))) << what;
}

// One response: goal, L, T, U, weight, importance 1.
MROptimizer OneResponse(INT4 goal, double L, double T, double U, double w) {
  MROptimizer o;
  o.i4ResponseCt = 1;
  o.i4Goal = {goal};
  o.dMinAccept = {L};
  o.dTarget = {T};
  o.dMaxAccept = {U};
  o.dWeight = {w};
  o.dImportance = {1.0};
  o.dImportanceSum = 1.0;
  return o;
}

// y = x maximized toward 10 over one factor from 0 to 1 (model terms: the
// constant, x and x squared), allocated and ready to place or climb.
MROptimizer IdentityToTen() {
  MROptimizer o = OneResponse(3, 0, 10, 10, 1);
  o.i4FactorCt = 1;
  o.i4TermCt = 3;
  EXPECT_EQ(mMROptAllocate(o), 1);
  o.pCoef[0] = {0, 1, 0};
  o.pFactorMin = {0};
  o.pFactorMax = {1};
  return o;
}

TEST(MROptKernels, FreshObjectDefaults) {
  MROptimizer* o = mMROptInit();
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->i4MaxShrinks, 50);
  EXPECT_EQ(o->dCodedSpan, 2.0);
  EXPECT_EQ(o->dStepDivisor, 10.0);
  EXPECT_EQ(o->dExpansion, 2.0);
  EXPECT_EQ(o->dContraction, 0.5);
  EXPECT_EQ(o->dTolerance, 1e-5);
  EXPECT_EQ(o->dBestGridD, -1.0);
  EXPECT_EQ(o->bStart | o->bDStore | o->bOptiPlot | o->bArithmetic, 0);
  EXPECT_EQ(mMROptGetResponse(*o, 0), nullptr);
  // Reservation is a hint: more entries than reserved still go in.
  mMROptReserveResponses(*o, 1);
  for (double v : {1.0, 2.0, 3.0}) mMROptAddTarget(*o, v);
  EXPECT_EQ(o->dTarget, (Values{1, 2, 3}));
  EXPECT_EQ(mMROptGetResponseCt(*o), 1);
  mMROptFree(o);
  mMROptFree(nullptr);
}

TEST(MROptKernels, IndividualDesirability) {
  struct Case {
    INT4 goal;
    double L, T, U, w, y, d;
  } cases[] = {
      // maximize, L 10, T 20
      {3, 10, 20, 99, 1, 15, 0.5},
      {3, 10, 20, 99, 1, 25, 1},
      {3, 10, 20, 99, 1, 9, 0},
      {3, 10, 20, 99, 2, 15, 0.25},
      {3, 10, 20, 99, 1, 10, 0},
      {3, 10, 20, 99, 1, 20, 1},
      // minimize, T 5, U 15 (L plays no part)
      {1, -99, 5, 15, 1, 5, 1},
      {1, -99, 5, 15, 1, 10, 0.5},
      {1, -99, 5, 15, 1, 15, 0},
      {1, -99, 5, 15, 1, 16, 0},
      {1, -99, 5, 15, 1, -100, 1},
      {1, -99, 5, 15, 0.5, 10, std::sqrt(0.5)},
      // target, L 0, T 10, U 30; one weight for both sides
      {2, 0, 10, 30, 1, 5, 0.5},
      {2, 0, 10, 30, 1, 20, 0.5},
      {2, 0, 10, 30, 1, 10, 1},
      {2, 0, 10, 30, 1, 31, 0},
      {2, 0, 10, 30, 1, -1, 0},
      {2, 0, 10, 30, 2, 20, 0.25},
      // an unknown goal
      {0, 0, 10, 30, 1, 10, 0},
  };
  for (const Case& c : cases) {
    const MROptimizer o = OneResponse(c.goal, c.L, c.T, c.U, c.w);
    EXPECT_DOUBLE_EQ(mMROptDesirability(o, c.y, 0), c.d) << "goal " << c.goal << " y " << c.y;
  }
}

TEST(MROptKernels, CompositeDesirability) {
  struct Case {
    Values d, importance;
    MBOOL arithmetic;
    double D;
  } cases[] = {
      {{0.5, 1.0}, {1, 1}, 0, std::sqrt(0.5)},
      {{0.5, 1.0}, {1, 1}, 1, 0.75},
      {{0.5, 1.0}, {2, 1}, 0, std::pow(0.5, 2.0 / 3.0)},
      {{0.5, 1.0}, {2, 1}, 1, 2.0 / 3.0},
      {{0.5, 0.0}, {1, 1}, 0, 0.0},
      {{0.5, 0.0}, {1, 1}, 1, 0.0},
      {{1.0, 1.0, 1.0}, {0.1, 10, 3}, 0, 1.0},
  };
  for (const Case& c : cases) {
    MROptimizer o;
    o.i4ResponseCt = static_cast<INT4>(c.d.size());
    o.dImportance = c.importance;
    for (double i : c.importance) o.dImportanceSum += i;
    o.bArithmetic = c.arithmetic;
    EXPECT_DOUBLE_EQ(mMROptComposite(o, c.d), c.D) << c.d[0] << " " << c.d[1] << " arithmetic " << c.arithmetic;
  }
}

// The partial quadratic of each factor reproduces the full prediction at three
// values of that factor (a second way of evaluating the same model).
TEST(MROptKernels, PartialQuadraticAgreesWithTheModel) {
  MROptimizer o = OneResponse(3, 0, 1, 2, 1);
  o.i4FactorCt = 3;
  o.i4TermCt = 10;
  o.pCoef = {{1.5, -2, 3, 0.25, -1, 2, 0.5, 4, -3, 1.25}};
  const Values x = {0.3, -1.2, 2.0};
  for (INT4 j = 0; j < 3; ++j) {
    const MROptQuadratic q = mMROptPartialQuadratic(o, 0, j, x);
    EXPECT_EQ(q.c, o.pCoef[0][static_cast<size_t>(4 + j)]);
    for (double v : {-1.0, 0.5, 3.0}) {
      Values point = x;
      point[static_cast<size_t>(j)] = v;
      Values t(10), y(1), d(1);
      mMROptEvalPoint(o, point, t, y, d);
      EXPECT_NEAR(q.a + q.b * v + q.c * v * v, y[0], 1e-12) << "factor " << j << " at " << v;
    }
  }
}

TEST(MROptKernels, RegularSimplexHasUnitEdges) {
  for (INT4 k = 1; k <= 9; ++k) {
    const MROptMatrix x = mMROptRegularSimplex(k);
    for (INT4 i = 0; i < k; ++i) EXPECT_EQ(x[i][0], 0.0);
    for (INT4 v = 0; v <= k; ++v)
      for (INT4 u = v + 1; u <= k; ++u) {
        double s = 0.0;
        for (INT4 i = 0; i < k; ++i) s += (x[i][v] - x[i][u]) * (x[i][v] - x[i][u]);
        EXPECT_NEAR(std::sqrt(s), 1.0, 1e-14) << "k " << k << " vertices " << v << " " << u;
      }
  }
  EXPECT_DOUBLE_EQ(mMROptRegularSimplex(1)[0][1], 1.0);  // P = 1 for one factor
}

TEST(MROptKernels, SimplexPlacedInTheDesignSpace) {
  struct Case {
    const char* what;
    double L, U, start;
    Values vertices;
  } cases[] = {
      // coded start 0; edge 0.2 coded = a tenth of the range
      {"middle", 0, 10, 5, {5, 6}},
      // vertex 0 at L: shifted up by a tenth of the range
      {"at the lower bound", 0, 10, 0, {1, 2}},
      // vertex 1 reaches U: shifted down
      {"near the upper bound", 0, 10, 9, {8, 9}},
      // one value everywhere: c = 1 and every coordinate U
      {"empty range", 4, 4, 4, {4, 4}},
  };
  for (const Case& c : cases) {
    MROptimizer o;
    o.i4FactorCt = 1;
    o.pFactorMin = {c.L};
    o.pFactorMax = {c.U};
    const Values s = {c.start};
    mMROptPlaceSimplex(o, s);
    ASSERT_EQ(o.pVertexX.size(), 1u);
    EXPECT_NEAR(o.pVertexX[0][0], c.vertices[0], 1e-12) << c.what;
    EXPECT_NEAR(o.pVertexX[0][1], c.vertices[1], 1e-12) << c.what;
  }
}

// The worked example's models: C5 and C6 over C1 and C2, coded -1 to 1.
MROptimizer WorkedExample() {
  MROptimizer o;
  o.i4ResponseCt = 2;
  o.i4FactorCols = {1, 2};
  o.i4FactorCt = 2;
  o.i4TermCt = 6;
  o.i4Goal = {3, 2};
  o.dMinAccept = {50, 8};
  o.dTarget = {80, 10};
  o.dMaxAccept = {80, 12};
  o.dWeight = {1, 1};
  o.dImportance = {1, 1};
  o.dImportanceSum = 2;
  EXPECT_EQ(mMROptAllocate(o), 1);
  o.pCoef[0] = mQuadCoefficients(Values{2, 0, 0, 1, 2, 70, 5, 8, -6, -4, 2}, o.i4FactorCols);
  o.pCoef[1] = mQuadCoefficients(Values{2, 0, 0, 1, 2, 10, 1.5, -1, 0.5, 0.3, -0.8}, o.i4FactorCols);
  o.pFactorMin = {-1, -1};
  o.pFactorMax = {1, 1};
  return o;
}

struct Climbed {
  MROptClimbCounts counts;
  INT4 best;
  MROptMatrix x;
  Values D;
};

Climbed Climb(MROptimizer& o, const Values& start) {
  mMROptPlaceSimplex(o, start);
  mMROptEvalSimplex(o);
  Climbed c;
  c.counts = mMROptClimb(o);
  c.best = o.i4BestVertex;
  c.x = o.pVertexX;
  c.D = o.pVertexD;
  return c;
}

void ExpectVertices(const Climbed& c, const MROptMatrix& x, const Values& D) {
  for (size_t i = 0; i < x.size(); ++i)
    for (size_t v = 0; v < x[i].size(); ++v) ExpectClose(c.x[i][v], x[i][v], "vertex coordinate");
  for (size_t v = 0; v < D.size(); ++v) ExpectClose(c.D[v], D[v], "vertex D");
}

TEST(MROptKernels, WorkedExampleClimb) {
  MROptimizer o = WorkedExample();
  // The first simplex around the grid start (0.4, 0.4), edge 0.2 coded units.
  mMROptPlaceSimplex(o, Values{0.4, 0.4});
  ExpectClose(o.pVertexX[0][1], 0.59318516525781373, "simplex");
  ExpectClose(o.pVertexX[1][1], 0.45176380902050417, "simplex");
  ExpectClose(o.pVertexX[0][2], 0.45176380902050417, "simplex");
  ExpectClose(o.pVertexX[1][2], 0.59318516525781373, "simplex");

  // The climb goes on while its best vertex still rises, here until the 51st
  // shrink has closed the simplex in on (0.660609, 0.996184).
  const Climbed c = Climb(o, {0.4, 0.4});
  EXPECT_EQ(c.counts.iterations, 1594);
  EXPECT_EQ(c.counts.accepted, 1543);
  EXPECT_EQ(c.counts.shrinks, 51);
  EXPECT_EQ(c.best, 0);
  EXPECT_NEAR(c.x[0][0], 0.66060865726447926, 1e-9);
  EXPECT_NEAR(c.x[1][0], 0.99618355356734056, 1e-9);
  EXPECT_NEAR(c.D[0], 0.92727229737913441, 1e-12);
  EXPECT_NEAR(o.pVertexY[0][0], 76.000737196374388, 1e-7);
  EXPECT_NEAR(o.pVertexY[0][1], 9.9841758493063235, 1e-8);
  EXPECT_NEAR(o.pVertexDes[0][0], 0.86669123987914631, 1e-9);
  EXPECT_NEAR(o.pVertexDes[0][1], 0.99208792465316176, 1e-9);
}

TEST(MROptKernels, ArithmeticCompositeClimb) {
  MROptimizer o = WorkedExample();
  o.bArithmetic = 1;
  const Climbed c = Climb(o, {0.4, 0.4});
  EXPECT_EQ(c.counts.iterations, 413);
  EXPECT_EQ(c.counts.shrinks, 36);
  EXPECT_EQ(c.best, 0);
  EXPECT_NEAR(c.x[0][0], 0.67477270848673654, 1e-9);
  EXPECT_NEAR(c.x[1][0], 0.99999999999997757, 1e-9);
  for (double D : c.D) EXPECT_NEAR(D, 0.93319166184493274, 1e-12);
}

// Every prediction outside its acceptable range: all vertices score 0, no point
// the simplex reaches does better, and the search ends when the best D has stayed
// at 0 for 5 iterations per vertex.
TEST(MROptKernels, AllZeroSimplexEndsWhenTheBestNeverRises) {
  MROptimizer o = WorkedExample();
  o.dMinAccept = {500, 8};
  o.dTarget = {800, 10};
  o.dMaxAccept = {800, 12};
  const Climbed c = Climb(o, {0.4, 0.4});
  EXPECT_EQ(c.counts.iterations, 15);
  EXPECT_EQ(c.counts.accepted, 15);
  EXPECT_EQ(c.counts.shrinks, 0);
  EXPECT_EQ(c.best, 0);
  ExpectVertices(c, {}, {0, 0, 0});
}

// y = x maximized toward 10 over a design space of 0 to 1: reflections past 1
// score 0 and never replace a vertex that scores above 0; the search shrinks
// toward the edge instead and ends inside the design space, at the edge.
TEST(MROptKernels, PointsOutsideTheDesignSpaceScoreZero) {
  MROptimizer o = IdentityToTen();
  mMROptPlaceSimplex(o, Values{0.5});
  ExpectClose(o.pVertexX[0][1], 0.6, "simplex");
  const Climbed c = Climb(o, {0.5});
  EXPECT_EQ(c.counts.iterations, 12);
  EXPECT_EQ(c.counts.accepted, 2);
  EXPECT_EQ(c.counts.shrinks, 10);
  EXPECT_EQ(c.best, 1);
  ExpectVertices(c, {{0.99980468749999996, 0.99999999999999989}}, {0.099980468749999996, 0.099999999999999992});
  for (double x : c.x[0]) EXPECT_LE(x, 1.0);
}

// A vertex outside the design space scores 0 as every trial point there does, even
// where its model's D is the highest (a shrink can leave such a vertex outside): it
// never becomes the best vertex. y = x maximized toward 10 over 0 to 1 (D = x / 10)
// from the simplex {0.9, 1.3}, whose vertex 1.3 would score 0.13 by the model.
TEST(MROptKernels, AVertexOutsideTheDesignSpaceScoresZero) {
  MROptimizer o = IdentityToTen();
  o.pVertexX = {{0.9, 1.3}};
  mMROptEvalSimplex(o);
  mMROptClimb(o);
  const INT4 B = o.i4BestVertex;
  EXPECT_LE(o.pVertexX[0][B], 1.0);
  EXPECT_GE(o.pVertexX[0][B], 0.9);
  ExpectClose(o.pVertexD[B], o.pVertexX[0][B] / 10.0, "D");
  for (INT4 v = 0; v <= 1; ++v) EXPECT_TRUE(o.pVertexX[0][v] <= 1.0 || o.pVertexD[v] == 0.0) << "vertex " << v;
}

// The shrink after the most that i4MaxShrinks allows ends the search even while
// the best D still rises: the 4th with the most set to 3 (the worked example with
// the default 50 ends on the 51st, WorkedExampleClimb).
TEST(MROptKernels, TheShrinkAfterTheMostEndsTheSearch) {
  MROptimizer o = WorkedExample();
  o.i4MaxShrinks = 3;
  const Climbed c = Climb(o, {0.4, 0.4});
  EXPECT_EQ(c.counts.iterations, 9);
  EXPECT_EQ(c.counts.accepted, 5);
  EXPECT_EQ(c.counts.shrinks, 4);
  EXPECT_EQ(c.best, 1);
  ExpectVertices(c,
                 {{0.42104460720022086, 0.43311868002883414, 0.4256807444392649},
                  {0.63538635024739332, 0.63862158831117477, 0.64223219617764538}},
                 {0.91184012312632112, 0.91280881075231068, 0.91240824919801422});
}

// A point scored on the way that beats the final best vertex becomes the solution:
// here the start itself, handed over after a climb that ended below it.
TEST(MROptKernels, ABetterPointSeenReplacesTheBestVertex) {
  MROptimizer o = IdentityToTen();
  o.pVertexX = {{0.2, 0.4}};
  mMROptEvalSimplex(o);
  o.i4BestVertex = 1;
  mMROptKeepBetter(o, Values{0.3}, 0.03);  // worse: nothing changes
  EXPECT_EQ(o.pVertexX[0][1], 0.4);
  mMROptKeepBetter(o, Values{0.9}, 0.09);
  EXPECT_EQ(o.i4BestVertex, 1);
  EXPECT_EQ(o.pVertexX[0][1], 0.9);
  ExpectClose(o.pVertexD[1], 0.09, "D");
  ExpectClose(o.pVertexY[1][0], 0.9, "prediction");
  ExpectClose(o.pVertexDes[1][0], 0.09, "desirability");
}

// The climb against a fine grid search over the design space (mropt_grid.R beside
// this file, written apart from the optimizer): from every start it reaches at
// least the grid's best composite desirability (less 1e-9) within one grid step of
// the grid's best point. The surfaces: the peak of y = 10 + 2 x1 + x2 - x1^2 - x2^2
// at (1, 0.5) maximized toward 11.25 (D 1 there); two responses of three factors
// traded off inside the design space; and a minimized response whose best lies on
// the edge x1 = -1 of the design space.
TEST(MROptKernels, ClimbReachesTheGridOptimum) {
  struct Surface {
    const char* name;
    MROptMatrix coef;
    std::vector<INT4> goal;
    Values L, T, U, w, importance, lo, hi;
    std::vector<Values> starts;
    double gridD;
    Values gridX;
    double step;
  };
  const double a = std::sqrt(2.0), b = std::pow(2.0, 0.75);
  const std::vector<Surface> surfaces = {
      {"peak", {{10, 2, 1, -1, -1, 0}}, {3}, {5}, {11.25}, {12}, {1}, {1}, {-a, -a}, {a, a},
       {{-1, -1}, {0.7071, 0.7071}, {a, 0}, {-a, a}}, 0.99999993252410124,
       {0.9998489885977786, 0.50063160108007576}, 0.0014142135623730952},
      {"tradeoff",
       {{50, 3, -2, 1, -2, -1, -1.5, 0.5, 0, 0}, {30, -2, 1, 0.5, -1, -0.5, -1, 0, 0.3, 0}},
       {3, 3}, {40, 20}, {60, 35}, {60, 35}, {1, 1}, {1, 2}, {-b, -b, -b}, {b, b, b},
       {{0, 0, 0}, {-1, 1, -1}, {1.5, 1.5, 1.5}, {-1.6, -1.6, 1.6}}, 0.61226849307423525,
       {-0.10090756983044558, -0.033635856610148451, 0.28590478118626317}, 0.016817928305074292},
      {"edge", {{5.09, 2, -0.6, 0, 1, 0}}, {1}, {1}, {1}, {9}, {1}, {1}, {-1, -1}, {1, 1},
       {{0, 0}, {1, 1}, {0.5, -0.9}, {-1, -1}}, 0.75, {-1, 0.30000000000000004}, 0.001},
  };
  for (const Surface& s : surfaces) {
    for (const Values& start : s.starts) {
      MROptimizer o;
      o.i4ResponseCt = static_cast<INT4>(s.goal.size());
      o.i4FactorCt = static_cast<INT4>(s.lo.size());
      o.i4TermCt = static_cast<INT4>(s.coef[0].size());
      o.i4Goal = s.goal;
      o.dMinAccept = s.L;
      o.dTarget = s.T;
      o.dMaxAccept = s.U;
      o.dWeight = s.w;
      o.dImportance = s.importance;
      o.dImportanceSum = 0;
      for (double i : s.importance) o.dImportanceSum += i;
      ASSERT_EQ(mMROptAllocate(o), 1);
      o.pCoef = s.coef;
      o.pFactorMin = s.lo;
      o.pFactorMax = s.hi;
      const Climbed c = Climb(o, start);
      const std::string where = std::string(s.name) + " from " + std::to_string(start[0]);
      EXPECT_GE(c.D[c.best], s.gridD - 1e-9) << where;
      for (size_t i = 0; i < s.lo.size(); ++i) EXPECT_NEAR(c.x[i][c.best], s.gridX[i], s.step) << where;
    }
  }
}

}  // namespace
