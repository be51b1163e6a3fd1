// The simplex search (see MROptSearch.h).
#include "doe/optimize/MROptSearch.h"

#include <algorithm>
#include <new>
#include <vector>

#include "doe/optimize/MROptEval.h"
#include "doe/optimize/MROptReport.h"
#include "doe/optimize/MROptRidge.h"
#include "doe/optimize/MROptScratch.h"
#include "doe/optimize/MROptStart.h"
#include "doe/optimize/OptiPlot.h"
#include "graph/engine/layout/GraphBuild.h"
#include "doe/optimize/QuadraticColumn.h"
#include "interp/PendingMessage.h"
#include "qvxmessages.h"
#include "worksheet/CurrentVariables.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkVariable.h"

namespace {

// Iterations per vertex of the simplex for which the best composite desirability
// may stay where it is before the search ends: a climb often needs a few rounds of
// contractions around its best vertex before that vertex moves again.
constexpr INT4 kPatiencePerVertex = 5;

// The scratch space of one climb: the trial points, one evaluation's arrays, and
// the best point inside the design space scored so far with its D (-1: none).
struct Work {
  std::vector<double> centroid, reflected, expanded, contracted, terms, y, d, best;
  double bestD = -1.0;
  // A restart's climb moves a trial point outside the design space onto its edge
  // (the nearest point inside) instead of scoring it 0, so that it can follow an
  // optimum that lies on the edge.
  bool toEdge = false;
  // A climb along ridges moves a trial point onto the ridges of these responses
  // (and into the design space) as well.
  std::span<const INT4> ridges;
  // With START a climb along ridges keeps to the hill it starts on: a point counts
  // only where the way to it from the best vertex, or from the point the climb
  // starts from (`anchor`, whose D is anchorD), does not dip.
  bool onHill = false;
  std::vector<double> anchor, along;
  double anchorD = 0.0;
  explicit Work(const MROptimizer& o)
      : centroid(static_cast<size_t>(o.i4FactorCt)), reflected(centroid.size()), expanded(centroid.size()),
        contracted(centroid.size()), terms(static_cast<size_t>(o.i4TermCt)), y(static_cast<size_t>(o.i4ResponseCt)),
        d(y.size()), best(centroid.size()), onHill(o.bStart != 0), anchor(centroid.size()), along(centroid.size()) {}
  void Anchor(const MROptimizer& o, INT4 B) {
    for (INT4 i = 0; i < o.i4FactorCt; ++i) anchor[i] = o.pVertexX[i][B];
    anchorD = o.pVertexD[B];
  }
};

// Points of the way from the anchor to a point, besides its ends, that are looked at.
constexpr INT4 kWaySamples = 16;

INT4 BestVertex(const MROptimizer& o) {
  INT4 B = 0;
  double value = -1.0;
  for (INT4 v = 0; v <= o.i4FactorCt; ++v)
    if (o.pVertexD[v] > value) value = o.pVertexD[v], B = v;
  return B;
}

bool Inside(const MROptimizer& o, std::span<const double> x) {
  for (INT4 i = 0; i < o.i4FactorCt; ++i)
    if (!(o.pFactorMin[i] <= x[i] && x[i] <= o.pFactorMax[i])) return false;
  return true;
}

// A trial point moved as the climb moves it: onto the ridges it follows, or in a
// restart's climb onto the edge of the design space.
void MoveTrialPoint(const MROptimizer& o, std::span<double> x, const Work& w) {
  if (!w.ridges.empty())
    mMROptOntoRidges(o, w.ridges, x);
  else if (w.toEdge)
    mMROptIntoDesignSpace(o, x);
}

// Whether x, of composite desirability D, lies on the anchor's hill: no point of
// the straight way between them (each moved as the climb moves a trial point, so
// that along a ridge the way follows the ridge) is outside the design space or
// below the lower of their two values by more than the search's tolerance. Two
// hills are parted by a valley, which such a way into the other one crosses.
bool OnAnchorsHill(const MROptimizer& o, const std::vector<double>& x, double D, Work& w) {
  const double floor = std::min(D, w.anchorD) * (1.0 - o.dTolerance);
  if (!(floor > 0.0)) return true;
  for (INT4 s = 1; s <= kWaySamples; ++s) {
    const double t = static_cast<double>(s) / (kWaySamples + 1);
    for (INT4 i = 0; i < o.i4FactorCt; ++i) w.along[i] = w.anchor[i] + t * (x[i] - w.anchor[i]);
    MoveTrialPoint(o, w.along, w);
    if (!Inside(o, w.along) || mMROptEvalPoint(o, w.along, w.terms, w.y, w.d) < floor) return false;
  }
  return true;
}

// D of a trial point: 0 outside the design space, or in a restart's climb the D of
// the point moved onto its edge, or onto the ridges it follows (which becomes the
// trial point); with START, in a climb along ridges, 0 too off the best vertex's
// hill. The best point scored is kept.
double Score(const MROptimizer& o, std::vector<double>& x, Work& w) {
  MoveTrialPoint(o, x, w);
  if (!Inside(o, x)) return 0.0;
  const double D = mMROptEvalPoint(o, x, w.terms, w.y, w.d);
  if (w.onHill && !OnAnchorsHill(o, x, D, w)) return 0.0;
  if (D > w.bestD) {
    w.bestD = D;
    w.best = x;
  }
  return D;
}

// The vertices of the simplex as scored points (after its evaluation): a vertex
// outside the design space scores 0, as every trial point there does, so that it can
// never become the reported optimum (a shrink leaves a vertex that was outside
// still outside when it is far enough); with START, in a climb along ridges, so
// does a vertex off the hill of the anchor, which is the best vertex unless the
// caller set another.
void ScoreVertices(MROptimizer& o, Work& w, bool anchored = false) {
  std::vector<double> x(static_cast<size_t>(o.i4FactorCt));
  if (w.onHill && !anchored) w.Anchor(o, BestVertex(o));
  for (INT4 v = 0; v <= o.i4FactorCt; ++v) {
    for (INT4 i = 0; i < o.i4FactorCt; ++i) x[i] = o.pVertexX[i][v];
    if (!Inside(o, x) || (w.onHill && !OnAnchorsHill(o, x, o.pVertexD[v], w))) {
      o.pVertexD[v] = 0.0;
    } else if (o.pVertexD[v] > w.bestD) {
      w.bestD = o.pVertexD[v];
      w.best = x;
    }
  }
}

// Vertex W becomes the point p: its coordinates, terms, predictions and
// desirabilities, and the score the search gave p (0 outside the design space, so
// that a vertex outside it can never become the reported optimum).
void Replace(MROptimizer& o, INT4 W, const std::vector<double>& p, double score) {
  const INT4 k = o.i4FactorCt;
  mMROptEvalPoint(o, p, o.pVertexTerms[W], o.pVertexY[W], o.pVertexDes[W]);
  for (INT4 i = 0; i < k; ++i) o.pVertexX[i][W] = p[i];
  o.pVertexD[W] = score;
}

void Shrink(MROptimizer& o, INT4 B, Work& w) {
  for (std::vector<double>& row : o.pVertexX) {
    const double best = row[B];
    for (double& x : row) x = x + o.dContraction * (best - x);
  }
  mMROptEvalSimplex(o);
  ScoreVertices(o, w);
}

// The vertex with the smallest D, skipping `skip` (-1 skips none).
INT4 WorstVertex(const MROptimizer& o, INT4 skip) {
  INT4 W = 0;
  double value = 2.0;
  for (INT4 v = 0; v <= o.i4FactorCt; ++v)
    if (v != skip && o.pVertexD[v] < value) value = o.pVertexD[v], W = v;
  return W;
}

// One iteration's move of vertex W; returns true when a point was accepted, false
// after a shrink.
bool Step(MROptimizer& o, INT4 B, INT4 W, Work& w) {
  const INT4 k = o.i4FactorCt;
  if (w.onHill) w.Anchor(o, B);
  for (INT4 i = 0; i < k; ++i) {
    double sum = 0.0;
    for (INT4 v = 0; v <= k; ++v)
      if (v != W) sum += o.pVertexX[i][v];
    w.centroid[i] = sum / k;
    w.reflected[i] = w.centroid[i] + (w.centroid[i] - o.pVertexX[i][W]);
  }
  const double Dr = Score(o, w.reflected, w);
  if (Dr > o.pVertexD[B]) {
    for (INT4 i = 0; i < k; ++i) w.expanded[i] = w.centroid[i] + o.dExpansion * (w.reflected[i] - w.centroid[i]);
    const double De = Score(o, w.expanded, w);
    if (De > Dr)
      Replace(o, W, w.expanded, De);
    else
      Replace(o, W, w.reflected, Dr);
    return true;
  }
  const INT4 S = WorstVertex(o, W);
  if (!(o.pVertexD[S] > Dr)) {
    Replace(o, W, w.reflected, Dr);
    return true;
  }
  const bool towardReflection = o.pVertexD[W] >= Dr;
  const double reference = towardReflection ? o.pVertexD[W] : Dr;
  for (INT4 i = 0; i < k; ++i) {
    const double away = towardReflection ? o.pVertexX[i][W] : w.reflected[i];
    w.contracted[i] = w.centroid[i] + o.dContraction * (w.centroid[i] - away);
  }
  const double Dc = Score(o, w.contracted, w);
  if (Dc >= reference) {
    Replace(o, W, w.contracted, Dc);
    return true;
  }
  Shrink(o, B, w);
  return false;
}

// A new optimization plot record that owns the optimizer from now on. When its
// window cannot be opened the record is destroyed and the optimizer stays with its
// caller, which frees it. Where the drawing system runs, the graph engine reports
// error 24 itself; where it cannot even be started (no graph library), error 24 is
// reported here, at once.
void ShowPlot(MROptimizer& o) {
  OptiPlot* record = new (std::nothrow) OptiPlot(&o);
  if (record) {
    o.pPlot = record;
    if (record->Build(1)) return;
    record->m_pOptimizer = nullptr;
    o.pPlot = nullptr;
    OptiPlot::Destroy(record);
  }
  INT4 started = 0;
  GSTARTEDQ(started);
  if (started == 1) return;  // the graph engine has reported its own error 24
  PendingMessage message;
  message.Record(msg::kImpossible, 1, 1);
}

}  // namespace

INT4 mMROptAllocate(MROptimizer& o) {
  const size_t k = static_cast<size_t>(o.i4FactorCt), m = static_cast<size_t>(o.i4ResponseCt),
               n = static_cast<size_t>(o.i4TermCt);
  try {
    o.pVertexX.assign(k, std::vector<double>(k + 1, 0.0));
    o.pVertexY.assign(k + 1, std::vector<double>(m, 0.0));
    o.pVertexDes.assign(k + 1, std::vector<double>(m, 0.0));
    o.pVertexTerms.assign(k + 1, std::vector<double>(n, 0.0));
    o.pCoef.assign(m, std::vector<double>(n, 0.0));
    o.pVertexD.assign(k + 1, 0.0);
    o.pStartX.assign(k, 0.0);
    o.pScratchX.assign(k, 0.0);
    o.pFactorMin.assign(k, 0.0);
    o.pFactorMax.assign(k, 0.0);
    o.pPlotX.assign(k, 0.0);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

std::vector<double> mMROptColumnValues(const WorkVariable* column) {
  const INT4 rows = column ? column->cmVarData.mGetRowCt() : 0;
  std::vector<double> values(static_cast<size_t>(rows));
  for (INT4 r = 1; r <= rows; ++r) values[static_cast<size_t>(r - 1)] = column->cmVarData.mGetNumericValue(r, 1);
  return values;
}

INT4 mMROptPrepare(MROptimizer& o) {
  o.i4FactorCols.clear();
  for (const WorkVariable* column : o.pQuadCols) mQuadJoinFactors(mMROptColumnValues(column), o.i4FactorCols);
  o.i4FactorCt = static_cast<INT4>(o.i4FactorCols.size());
  o.i4TermCt = mQuadTermCount(o.i4FactorCt);
  o.i4ResponseCt = static_cast<INT4>(o.pResponseCols.size());
  o.dImportanceSum = 0.0;
  for (double importance : o.dImportance) o.dImportanceSum += importance;
  if (!mMROptAllocate(o)) return 0;
  for (INT4 p = 0; p < o.i4FactorCt; ++p) {
    const WorkVariable* column = mFindRCVariable(VT_COL, o.i4FactorCols[p]);
    if (column) column->cmVarData.mGetMinMax(1, o.pFactorMin[p], o.pFactorMax[p], 1);
  }
  return 1;
}

void mMROptReadModels(MROptimizer& o) {
  for (INT4 r = 0; r < o.i4ResponseCt; ++r)
    o.pCoef[r] = mQuadCoefficients(mMROptColumnValues(o.pQuadCols[r]), o.i4FactorCols);
}

MROptClimbCounts mMROptClimb(MROptimizer& o, bool toEdge, std::span<const INT4> ridges, std::span<const double> from) {
  Work w(o);
  w.toEdge = toEdge;
  w.ridges = ridges;
  // Only a climb along ridges, whose trial points the Newton steps onto a ridge can
  // carry far, crosses valleys; elsewhere a straight way across the kink of a
  // ridge dips a little where no valley is.
  w.onHill = w.onHill && !ridges.empty();
  // The simplex placed about the point the climb starts from keeps to that point's
  // hill from the first: a vertex across a valley from it scores 0.
  const bool anchored = w.onHill && !from.empty() && Inside(o, from);
  if (anchored) {
    w.anchor.assign(from.begin(), from.end());
    w.anchorD = mMROptEvalPoint(o, from, w.terms, w.y, w.d);
  }
  ScoreVertices(o, w, anchored);
  MROptClimbCounts counts;
  const INT4 patience = kPatiencePerVertex * (o.i4FactorCt + 1);
  double best = o.pVertexD[BestVertex(o)];
  INT4 stalled = 0;
  for (;;) {
    ++counts.iterations;
    if (Step(o, BestVertex(o), WorstVertex(o, -1), w))
      ++counts.accepted;
    else
      ++counts.shrinks;
    const INT4 B = BestVertex(o);
    if (o.pVertexD[B] > best) {
      best = o.pVertexD[B];
      stalled = 0;
    } else {
      ++stalled;
    }
    if (counts.shrinks > o.i4MaxShrinks || stalled >= patience) break;
  }
  o.i4BestVertex = BestVertex(o);
  mMROptKeepBetter(o, w.best, w.bestD);
  return counts;
}

void mMROptKeepBetter(MROptimizer& o, std::span<const double> x, double D) {
  const INT4 B = o.i4BestVertex;
  if (!(D > o.pVertexD[B])) return;
  Replace(o, B, std::vector<double>(x.begin(), x.end()), D);
}

namespace {

// Restarts along ridges: rounds of the ordinary restarts and the restarts along the
// ridges at the best point, while the latter gain.
constexpr INT4 kMostRidgeRounds = 20;
// The last kind of ordinary restart: the first climb's own simplex and scoring from
// the best point, so that a search started there anew gains nothing either.
constexpr INT4 kFirstClimbKind = 4;

// The restarts of the climb from the best point found, until they gain nothing.
// The ordinary restarts climb in turn with trial points moved onto the edge and as
// the first climb did, the simplex placed first toward the side with more room,
// then mirrored; the restarts along ridges climb along the ridges at the best point
// (none there: no restart), the simplex in turn as placed and mirrored. They end
// when one of each kind in a row gained nothing. True when they raised the best D
// by more than dTolerance relatively.
bool Restart(MROptimizer& o, bool alongRidges) {
  std::vector<double> best(static_cast<size_t>(o.i4FactorCt));
  const INT4 kinds = alongRidges ? 2 : kFirstClimbKind + 1;
  const double first = o.pVertexD[o.i4BestVertex];
  INT4 idle = 0;
  for (INT4 restart = 0; restart < kMROptMostRestarts && idle < kinds; ++restart) {
    const INT4 B = o.i4BestVertex;
    for (INT4 i = 0; i < o.i4FactorCt; ++i) best[i] = o.pVertexX[i][B];
    const double before = o.pVertexD[B];
    // Nothing scored above 0: no optimum to climb from, and the simplex is left as
    // it stopped; at 1 nothing is higher.
    if (!(before > 0.0) || (alongRidges && before >= 1.0)) break;
    const std::vector<INT4> ridges = alongRidges ? mMROptRidges(o, o.pVertexY[B]) : std::vector<INT4>{};
    if (alongRidges && ridges.empty()) break;
    const INT4 kind = restart % kinds;
    if (kind == kFirstClimbKind)
      mMROptPlaceSimplex(o, best);
    else
      mMROptPlaceRestartSimplex(o, best, alongRidges ? kind == 1 : kind >= 2);
    mMROptEvalSimplex(o);
    mMROptClimb(o, !alongRidges && kind % 2 == 0 && kind != kFirstClimbKind, ridges, best);
    mMROptKeepBetter(o, best, before);
    const double after = o.pVertexD[o.i4BestVertex];
    idle = (after - before) / before > o.dTolerance ? 0 : idle + 1;
  }
  return first > 0.0 && (o.pVertexD[o.i4BestVertex] - first) / first > o.dTolerance;
}

// The ordinary restarts, then in turn the restarts along ridges and the ordinary
// ones again while the former gain.
void RestartAll(MROptimizer& o) {
  Restart(o, false);
  for (INT4 round = 0; round < kMostRidgeRounds && Restart(o, true); ++round) Restart(o, false);
}

}  // namespace

void mMROptFindOptimum(MROptimizer& o) {
  mMROptClimb(o);
  // The start is a point evaluated too: when the climb ended below it, it is the solution.
  std::vector<double> terms(static_cast<size_t>(o.i4TermCt)), y(static_cast<size_t>(o.i4ResponseCt)), d(y.size());
  if (Inside(o, o.pStartX)) mMROptKeepBetter(o, o.pStartX, mMROptEvalPoint(o, o.pStartX, terms, y, d));
  RestartAll(o);
  // Then the same from every other point to climb from (none with START); the best
  // optimum of all is the solution.
  std::vector<double> best(static_cast<size_t>(o.i4FactorCt));
  for (const std::vector<double>& start : o.pOtherStarts) {
    // A run outside the row subset can lie outside the design space.
    if (start == o.pStartX || !Inside(o, start)) continue;
    const INT4 B = o.i4BestVertex;
    for (INT4 i = 0; i < o.i4FactorCt; ++i) best[i] = o.pVertexX[i][B];
    const double bestD = o.pVertexD[B];
    mMROptPlaceRestartSimplex(o, start, false);
    mMROptEvalSimplex(o);
    mMROptClimb(o);
    mMROptKeepBetter(o, start, mMROptEvalPoint(o, start, terms, y, d));
    RestartAll(o);
    mMROptKeepBetter(o, best, bestD);
  }
}

INT4 mMROptSearch(MROptimizer& o) {
  if (!mMROptPrepare(o)) return 0;
  mMROptReadModels(o);
  mMROptMakeSimplex(o);
  mMROptEvalSimplex(o);
  mMROptFindOptimum(o);
  mMROptReportParameters(o);
  mMROptReportSolution(o);
  if (o.bOptiPlot) ShowPlot(o);
  mMROptEraseScratchColumns(o.i4ResponseCt);
  return 1;
}
