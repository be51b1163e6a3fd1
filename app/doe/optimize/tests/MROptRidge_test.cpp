// The ridges of the composite desirability: which predictions lie at the kink of
// their desirability, and the move of a trial point onto such a ridge. Expected
// points are worked by hand from the quadratics given.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "doe/optimize/MROptEval.h"
#include "doe/optimize/MROptRidge.h"
#include "doe/optimize/MROptSearch.h"
#include "doe/optimize/MROptimizer.h"

namespace {

using Values = std::vector<double>;

struct Goal {
  INT4 goal;
  double L, T, U;
};

// Responses of two factors (terms 1, x1, x2, x1^2, x2^2, x1 x2) with the goals
// given, over the design space lo to hi.
MROptimizer TwoFactors(const std::vector<Goal>& goals, const std::vector<Values>& coef, const Values& lo,
                       const Values& hi) {
  MROptimizer o;
  o.i4FactorCt = 2;
  o.i4TermCt = 6;
  o.i4ResponseCt = static_cast<INT4>(goals.size());
  for (const Goal& g : goals) {
    o.i4Goal.push_back(g.goal);
    o.dMinAccept.push_back(g.L);
    o.dTarget.push_back(g.T);
    o.dMaxAccept.push_back(g.U);
    o.dWeight.push_back(1.0);
    o.dImportance.push_back(1.0);
  }
  o.dImportanceSum = static_cast<double>(goals.size());
  EXPECT_EQ(mMROptAllocate(o), 1);
  o.pCoef = coef;
  o.pFactorMin = lo;
  o.pFactorMax = hi;
  return o;
}

double Predict(const MROptimizer& o, INT4 r, const Values& x) {
  Values terms(static_cast<size_t>(o.i4TermCt)), y(static_cast<size_t>(o.i4ResponseCt)), d(y.size());
  mMROptEvalPoint(o, x, terms, y, d);
  return y[static_cast<size_t>(r)];
}

// A larger-is-better response (10, target 20), a target (0, 10, 30) and a
// smaller-is-better one (target 5, 15): a prediction lies at its kink within 1E-4
// of the acceptable range on its side of the target (0.001, 0.001 below and 0.002
// above, 0.001); far on the far side of a one-sided target it does not.
TEST(MROptRidge, PredictionsAtTheirKinks) {
  const MROptimizer o = TwoFactors({{3, 10, 20, 21}, {2, 0, 10, 30}, {1, 4, 5, 15}}, {}, {-1, -1}, {1, 1});
  const struct {
    Values y;
    std::vector<INT4> ridges;
  } cases[] = {
      {{20, 10, 5}, {0, 1, 2}},
      {{19.9995, 10.0019, 5.0009}, {0, 1, 2}},
      {{20.0009, 9.9991, 4.9991}, {0, 1, 2}},
      {{19.998, 9.9985, 5.0011}, {}},
      {{19.998, 10.0025, 5.0011}, {}},
      {{25, 10, 3}, {1}},
  };
  for (const auto& c : cases) EXPECT_EQ(mMROptRidges(o, c.y), c.ridges) << c.y[0] << " " << c.y[1] << " " << c.y[2];
}

// y = x1^2 + x2 on target 1: from (1.5, 0.5) the Newton steps end on the curve
// y = 1; from (1, 0.5) with x1 at its lowest value 1, the step would take x1 below
// it, so x1 stays and x2 falls to 0, where y is 1.
TEST(MROptRidge, TrialPointMovedOntoTheTarget) {
  const Values parabola = {0, 0, 1, 1, 0, 0};
  MROptimizer free = TwoFactors({{2, 0, 1, 3}}, {parabola}, {-2, -2}, {2, 2});
  const std::vector<INT4> ridges = {0};
  Values x = {1.5, 0.5};
  mMROptOntoRidges(free, ridges, x);
  EXPECT_NEAR(Predict(free, 0, x), 1.0, 1e-12);
  EXPECT_LT(x[0], 1.5);

  MROptimizer edge = TwoFactors({{2, 0, 1, 3}}, {parabola}, {1, -2}, {2, 2});
  x = {1, 0.5};
  mMROptOntoRidges(edge, ridges, x);
  EXPECT_EQ(x[0], 1.0);
  EXPECT_NEAR(x[1], 0.0, 1e-15);
}

// y = x1 + x2 larger-is-better toward 1: a point short of the target moves along
// the gradient (1, 1) onto it, (0.25, 0.25) to (0.5, 0.5); one beyond it stays; a
// point outside the design space comes onto its edge first: (-3, 0.5) to (-1, 0.5),
// then along (1, 1) to (-0.25, 1.25), back onto the edge x2 = 1, and with x2 held
// there along x1 alone to (0, 1).
TEST(MROptRidge, OneSidedGoalMovesOnlyFromTheShortSide) {
  MROptimizer o = TwoFactors({{3, 0, 1, 2}}, {{0, 1, 1, 0, 0, 0}}, {-1, -1}, {1, 1});
  const std::vector<INT4> ridges = {0};
  const struct {
    Values from, to;
  } cases[] = {
      {{0.25, 0.25}, {0.5, 0.5}},
      {{0.75, 0.75}, {0.75, 0.75}},
      {{1.5, 0.5}, {1, 0.5}},
      {{-3, 0.5}, {0, 1}},
  };
  for (const auto& c : cases) {
    Values x = c.from;
    mMROptOntoRidges(o, ridges, x);
    EXPECT_NEAR(x[0], c.to[0], 1e-15) << c.from[0] << " " << c.from[1];
    EXPECT_NEAR(x[1], c.to[1], 1e-15) << c.from[0] << " " << c.from[1];
  }
}

}  // namespace
