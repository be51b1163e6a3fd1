// Starting point and initial simplex (see MROptStart.h).
#include "doe/optimize/MROptStart.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "doe/optimize/MROptEval.h"
#include "worksheet/CurrentVariables.h"
#include "qvxconsts.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkVariable.h"

namespace {
// Picks the point the climb starts from and lays simplexes around it. mMROptMakeSimplex runs the
// two steps in order: mMROptStartPoint scores the design runs and the diagonal grid, leaving the
// winner in pStartX and the other candidates in pOtherStarts, then mMROptPlaceSimplex writes
// pVertexX around that winner. A restart skips the choice and has mMROptPlaceRestartSimplex
// overwrite pVertexX around a given point. Only coordinates are set here; the vertices are not
// scored.
constexpr double kSmallDifference = 1e-12;
constexpr double kFirstGridStep = 0.1;
constexpr double kGridStep = 0.1;
// Nine steps, t = 0.1 to 0.9. The limit lies a little above 0.9 so that rounding in the repeated
// additions neither drops the ninth point nor lets in a tenth at the corner.
constexpr double kLastGridStep = 0.91;

// Work arrays shared by all evaluations of one start search; the term and response counts must be
// set before it is built.
struct Scratch {
  std::vector<double> terms, y, d;
  explicit Scratch(const MROptimizer& o)
      : terms(static_cast<size_t>(o.i4TermCt)), y(static_cast<size_t>(o.i4ResponseCt)),
        d(static_cast<size_t>(o.i4ResponseCt)) {}
};

INT4 RowCount(const WorkVariable* column) { return column ? column->cmVarData.mGetRowCt() : 0; }

// The factor values of design run r into x; false when one of them is missing.
bool ReadRun(const MROptimizer& o, INT4 r, std::span<double> x) {
  bool complete = true;
  for (INT4 p = 0; p < o.i4FactorCt; ++p) {
    const WorkVariable* column = mFindRCVariable(VT_COL, o.i4FactorCols[p]);
    // A null column counts as missing, so every run is then incomplete and none can become the
    // start.
    x[p] = column ? column->cmVarData.mGetNumericValue(r, 1) : kMissingValue;
    if (x[p] >= kMissingValue) complete = false;
  }
  return complete;
}
}  // namespace

// dBestGridD is not reset here: it must be negative on entry, or the last branch, the centre of
// the design space, cannot be reached.
void mMROptStartPoint(MROptimizer& o, std::span<double> x) {
  const INT4 k = o.i4FactorCt;
  Scratch s(o);
  o.pOtherStarts.clear();
  if (o.bStart) {
    for (INT4 p = 0; p < k; ++p) x[p] = o.pStartX[p] = o.dStart[p];
    // With START the runs are still scored when DSTORE is wanted, but they change neither the
    // start nor pOtherStarts.
    if (!o.bDStore) return;
  }
  const INT4 runs = RowCount(o.pResponseCols.empty() ? nullptr : o.pResponseCols[0]);
  if (o.bDStore) o.pDStoreCol->mClearVariable(1);
  // Starting below 0 lets a run that scores 0 become the start, while pOtherStarts takes only
  // scores above 0. Among equal runs the first one stays.
  double bestDesign = -1.0;
  INT4 bestRun = 0;
  std::vector<double> run(static_cast<size_t>(k));
  for (INT4 r = 1; r <= runs; ++r) {
    const bool complete = ReadRun(o, r, run);
    const double D = complete ? mMROptEvalPoint(o, run, s.terms, s.y, s.d) : kMissingValue;
    if (o.bDStore) o.pDStoreCol->cmVarData.mSetNumericValue(r, 1, D, 1);
    // Repeated runs (centre points) are one point to climb from.
    const bool seen = std::find(o.pOtherStarts.begin(), o.pOtherStarts.end(), run) != o.pOtherStarts.end();
    if (complete && !o.bStart && D > 0.0 && !seen) o.pOtherStarts.push_back(run);
    if (complete && !o.bStart && D > bestDesign) {
      bestDesign = D;
      bestRun = r;
    }
  }
  if (o.bStart) {
    for (INT4 p = 0; p < k; ++p) x[p] = o.pStartX[p];
    return;
  }
  if (k <= kMROptMostGridFactors) {
    std::vector<double> signs(static_cast<size_t>(k), 0.0);
    mMROptGridSearch(o, -1, 0, signs, s.terms, s.y, s.d);
  }
  // A tie goes to the design run; with no run evaluated there is none to take.
  if (bestRun > 0 && o.dBestGridD <= bestDesign) {
    // The run is read again because the buffer holds the last row by now, and pStartX is
    // overwritten because the grid may have left its own best point there.
    ReadRun(o, bestRun, x);
    for (INT4 p = 0; p < k; ++p) o.pStartX[p] = x[p];
  } else if (o.dBestGridD >= 0.0) {
    for (INT4 p = 0; p < k; ++p) x[p] = o.pStartX[p];
  } else {
    // No run could be evaluated and no grid was searched: the centre of the design space.
    for (INT4 p = 0; p < k; ++p) x[p] = o.pStartX[p] = (o.pFactorMin[p] + o.pFactorMax[p]) / 2.0;
  }
}

// Each level sets its own entry of signs and then descends twice, so the last level sees each of
// the 2^k corners once. Seven factors give 128 corners and 1152 evaluations.
void mMROptGridSearch(MROptimizer& o, INT4 depth, INT4 sign, std::span<double> signs, std::span<double> terms,
                      std::span<double> y, std::span<double> d) {
  const INT4 k = o.i4FactorCt;
  if (depth >= 0) signs[depth] = sign == 0 ? -1.0 : 1.0;
  if (depth + 1 != k) {
    mMROptGridSearch(o, depth + 1, 0, signs, terms, y, d);
    mMROptGridSearch(o, depth + 1, 1, signs, terms, y, d);
    return;
  }
  // The best point of this segment is one more point to climb from (a hill of its own).
  std::vector<double> segmentBest;
  double segmentD = 0.0;
  for (double t = kFirstGridStep; t < kLastGridStep; t += kGridStep) {
    for (INT4 p = 0; p < k; ++p) {
      const double L = o.pFactorMin[p], U = o.pFactorMax[p];
      // Moves from the centre toward the corner by the fraction t: with L = 0, U = 10, t = 0.1 and
      // a positive sign, 4.5 + 1 = 5.5.
      o.pScratchX[p] = (L + U) * (1.0 - t) / 2.0 + t * (signs[p] > 0.0 ? U : L);
    }
    const double D = mMROptEvalPoint(o, o.pScratchX, terms, y, d);
    if (D > o.dBestGridD) {
      o.dBestGridD = D;
      o.pStartX = o.pScratchX;
    }
    if (D > segmentD) segmentD = D, segmentBest = o.pScratchX;
  }
  if (!segmentBest.empty()) o.pOtherStarts.push_back(std::move(segmentBest));
}

// Vertex v has P in coordinate v - 1 and Q in the others. P - Q is 1/sqrt(2), which makes every
// edge 1 long; for k = 2, P is about 0.966 and Q about 0.259.
MROptMatrix mMROptRegularSimplex(INT4 k) {
  MROptMatrix x(static_cast<size_t>(k), std::vector<double>(static_cast<size_t>(k + 1), 0.0));
  const double root = std::sqrt(static_cast<double>(k + 1));
  const double P = (root + k - 1) / (k * std::sqrt(2.0));
  const double Q = (root - 1) / (k * std::sqrt(2.0));
  for (INT4 v = 1; v <= k; ++v)
    for (INT4 i = 0; i < k; ++i) x[i][v] = v == i + 1 ? P : Q;
  return x;
}

void mMROptPlaceSimplex(MROptimizer& o, std::span<const double> s) {
  const INT4 k = o.i4FactorCt;
  o.pVertexX = mMROptRegularSimplex(k);
  const double scale = o.dCodedSpan / o.dStepDivisor;
  for (INT4 i = 0; i < k; ++i) {
    const double L = o.pFactorMin[i], U = o.pFactorMax[i];
    // The start in coded units, -1 at L and +1 at U. A factor with practically no range gets 1
    // instead of a division by almost zero.
    const double c = std::fabs(U - L) >= kSmallDifference ? 1.0 - 2.0 * (U - s[i]) / (U - L) : 1.0;
    std::vector<double>& row = o.pVertexX[i];
    for (double& v : row) v = ((v * scale + c - 1.0) / 2.0) * (U - L) + U;
    bool low = false, high = false;
    for (double v : row) {
      // Touching the edge counts too, so a start on the edge is moved along with the rest and is
      // then no vertex itself.
      if (v <= L) low = true;
      if (v >= U) high = true;
    }
    const double shift = (U - L) / o.dStepDivisor;
    // The whole row moves by the same amount, which keeps the simplex regular in coded units;
    // shifts for both sides cancel out.
    for (double& v : row) {
      if (low) v += shift;
      if (high) v -= shift;
    }
  }
}

void mMROptMakeSimplex(MROptimizer& o) {
  std::vector<double> s(static_cast<size_t>(o.i4FactorCt));
  mMROptStartPoint(o, s);
  mMROptPlaceSimplex(o, s);
}

void mMROptPlaceRestartSimplex(MROptimizer& o, std::span<const double> s, bool mirrored) {
  const INT4 k = o.i4FactorCt;
  o.pVertexX = mMROptRegularSimplex(k);
  const double scale = o.dCodedSpan / o.dStepDivisor;
  for (INT4 i = 0; i < k; ++i) {
    const double L = o.pFactorMin[i], U = o.pFactorMax[i];
    // A coded unit is half the factor's range; the unit simplex's coordinates are >= 0.
    const double step = scale * (U - L) / 2.0;
    // With L = 0, U = 10 and s = 8 there is more room below, so the sign is -1 and the vertices go
    // down; mirrored they go up and are cut off at 10. Vertex 0 has coordinate 0 and stays exactly
    // at s.
    const double sign = (U - s[i] >= s[i] - L) != mirrored ? 1.0 : -1.0;
    for (double& v : o.pVertexX[i]) v = std::min(std::max(s[i] + v * step * sign, L), U);
  }
}
