// Ridges of the composite desirability (see MROptRidge.h).
#include "doe/optimize/MROptRidge.h"

#include <algorithm>
#include <cmath>

#include "doe/optimize/MROptEval.h"

namespace {
constexpr INT4 kMinimize = 1;
constexpr INT4 kMaximize = 3;
// Newton rounds over all listed responses; a quadratic reaches its target in a few.
constexpr INT4 kMostRounds = 20;
// A prediction this near its target, relative to the acceptable range, is on it.
constexpr double kOnTarget = 1e-13;

// The acceptable range of response r on the side of its target where y lies.
double SideRange(const MROptimizer& o, INT4 r, double y) {
  const double T = o.dTarget[r];
  if (o.i4Goal[r] == kMaximize) return T - o.dMinAccept[r];
  if (o.i4Goal[r] == kMinimize) return o.dMaxAccept[r] - T;
  return y < T ? T - o.dMinAccept[r] : o.dMaxAccept[r] - T;
}

// One Newton step of response r toward its target; false when it is there already
// (or, for a one-sided goal, beyond it), or no factor can move.
bool StepOnto(const MROptimizer& o, INT4 r, std::span<double> x, std::vector<double>& gradient) {
  const INT4 k = o.i4FactorCt;
  const MROptQuadratic q = mMROptPartialQuadratic(o, r, 0, x);
  const double gap = o.dTarget[r] - (q.a + q.b * x[0] + q.c * x[0] * x[0]);
  if ((o.i4Goal[r] == kMaximize && gap <= 0.0) || (o.i4Goal[r] == kMinimize && gap >= 0.0)) return false;
  if (std::fabs(gap) <= kOnTarget * SideRange(o, r, o.dTarget[r] - gap)) return false;
  double norm = 0.0;
  for (INT4 i = 0; i < k; ++i) {
    const MROptQuadratic p = i == 0 ? q : mMROptPartialQuadratic(o, r, i, x);
    gradient[i] = p.b + 2.0 * p.c * x[i];
    const bool out = (x[i] >= o.pFactorMax[i] && gap * gradient[i] > 0.0) ||
                     (x[i] <= o.pFactorMin[i] && gap * gradient[i] < 0.0);
    if (out) gradient[i] = 0.0;
    norm += gradient[i] * gradient[i];
  }
  if (!(norm > 0.0)) return false;
  for (INT4 i = 0; i < k; ++i) x[i] += gap * gradient[i] / norm;
  mMROptIntoDesignSpace(o, x);
  return true;
}
}  // namespace

void mMROptIntoDesignSpace(const MROptimizer& o, std::span<double> x) {
  for (INT4 i = 0; i < o.i4FactorCt; ++i) x[i] = std::min(std::max(x[i], o.pFactorMin[i]), o.pFactorMax[i]);
}

std::vector<INT4> mMROptRidges(const MROptimizer& o, std::span<const double> y) {
  std::vector<INT4> ridges;
  for (INT4 r = 0; r < o.i4ResponseCt; ++r)
    if (std::fabs(y[r] - o.dTarget[r]) <= kMROptRidgeBand * SideRange(o, r, y[r])) ridges.push_back(r);
  return ridges;
}

void mMROptOntoRidges(const MROptimizer& o, std::span<const INT4> ridges, std::span<double> x) {
  std::vector<double> gradient(static_cast<size_t>(o.i4FactorCt));
  mMROptIntoDesignSpace(o, x);
  for (INT4 round = 0; round < kMostRounds; ++round) {
    bool moved = false;
    for (INT4 r : ridges) moved = StepOnto(o, r, x, gradient) || moved;
    if (!moved) return;
  }
}
