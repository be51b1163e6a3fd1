// The nonparametric stage of one problem (see NonParametricStage.h).
#include "stats/reliab/NonParametricStage.h"

#include <algorithm>
#include <utility>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "stats/reliab/LifeTables.h"
#include "stats/reliab/PlotPositions.h"
#include "stats/reliablogistic/LifeOutput.h"

namespace {

// A position past the end of the list reads as 0, so CurveStorage can ask for the columns of
// problem p without first checking how many were given.
INT4 Nth(const std::vector<INT4>& list, size_t i) { return i < list.size() ? list[i] : 0; }

// Whether the curves of the graphs and the storage are the Kaplan-Meier estimates,
// which stay in their own arrays (the actuarial estimates take their place when
// both are asked for).
bool KaplanMeierCurves(const NonParametricResults& out) {
  return out.kaplanMeier && !out.actuarial && !out.turnbull;
}

// SURVSTORE and HAZSTORE: the survival and hazard curves of problem p, each
// column prepared for its rows.
void CurveStorage(const LifeTestOptions& s, INT4 p, const NonParametricResults& out, WorkArea& WORK) {
  // Problems count from 1 and the lists from 0. The limit columns lie in pairs, lower then upper:
  // problem 2 has i = 1 and takes entries 2 and 3 of npSurvCI.
  const size_t i = static_cast<size_t>(p - 1);
  const bool km = KaplanMeierCurves(out);
  mLifeStoreColumn(Nth(s.npSurv, i), km ? out.km.surv : out.survival.s, WORK);
  mLifeStoreColumn(Nth(s.npTimes, i), km ? out.km.time : out.survival.t, WORK);
  mLifeStoreColumn(Nth(s.npSurvSE, i), km ? out.km.se : out.survivalSE, WORK);
  mLifeStoreColumn(Nth(s.npSurvCI, 2 * i), km ? out.km.lower : out.survival.lower, WORK);
  mLifeStoreColumn(Nth(s.npSurvCI, 2 * i + 1), km ? out.km.upper : out.survival.upper, WORK);
  mLifeStoreColumn(Nth(s.npHazard, i), km ? out.km.hazard : out.hazard.hazard, WORK);
  mLifeStoreColumn(Nth(s.npHazardTimes, i), km ? out.km.time : out.hazard.t, WORK);
}

}  // namespace

// The result only points into r, so r must outlive it and its vectors must not be resized while
// the groups are in use.
LifeGroups mLifeGroups(const LifeResponse& r) {
  LifeGroups g;
  g.m = static_cast<INT4>(r.kind.size());
  g.kind = r.kind.data();
  g.count = r.freq.data();
  g.start = r.raw1.data();
  g.end = r.raw2.data();
  g.N = r.total;
  return g;
}

void NONPAREST(const LifeTestOptions& s, INT4 problems, INT4 p, const LifeResponse& r, NonParametricResults& out,
               RiskTables* tables, WorkArea& WORK) {
  // Start from cleared flags: CurveStorage, NPPRINT and NPPLOTDATA choose what to store, print and
  // plot by them, so nothing may carry over from an earlier problem.
  out = NonParametricResults{};
  const LifeGroups g = mLifeGroups(r);
  // Start/end data whose probability plot or starting values need plotting
  // positions take them from the Turnbull (method 1) or actuarial (2) estimates.
  const bool positions = s.startEndForm == 1 && s.nonparametricOnly == 0 &&
                         (s.probabilityPlot == 1 || s.startColumns.empty());
  // The estimates may be computed here just for the plotting positions. In that case out.turnbull
  // stays false, and they are neither stored nor printed.
  if (s.turnbull == 1 || (positions && s.plotMethod == 1)) {
    TurnbullEstimates& t = out.tb;
    TurnbullCaller caller;
    if (!TURNBULL(caller, g, r.left, r.right, s.confZ, t)) return;
    if (positions && s.plotMethod == 1)
      NPPOS(s.distribution, 1, static_cast<INT4>(t.q.size()), t.p.data(), t.surv.data(), out.points.x,
            out.points.z, out.points.lo, out.points.hi), out.havePoints = true;
  }
  if (s.turnbull == 1) {
    TurnbullEstimates& t = out.tb;
    out.turnbull = true;
    const size_t rows = t.surv.size();
    // Only as many times are copied as there are survival estimates, so t.p must hold at least
    // that many entries.
    out.survival.t.assign(t.p.begin(), t.p.begin() + static_cast<long>(rows));
    out.survival.s.assign(t.surv.begin(), t.surv.end()), out.survivalSE.assign(t.seSurv.begin(), t.seSurv.end());
    out.survival.lower.assign(t.lower.begin(), t.lower.end());
    out.survival.upper.assign(t.upper.begin(), t.upper.end());
  }
  // With two or more problems KMEST also runs when just the actuarial method was requested,
  // because it fills the risk sets in `tables`. out.kaplanMeier then stays false, which keeps
  // these estimates out of the tables and the storage.
  if (s.startEndForm == 0 && (s.kaplanMeier == 1 || s.actuarial == 1) &&
      (s.kaplanMeier == 1 || problems >= 2)) {
    KMEST(g, out.km, problems >= 2 ? tables : nullptr);
    if (s.kaplanMeier == 1) {
      out.kaplanMeier = true;
      KMHAZARD(g, out.km);
      if (Failed()) return;
    }
  }
  if (out.kaplanMeier) {
    KaplanMeierEstimates& km = out.km;
    const INT4 k = static_cast<INT4>(km.time.size());
    // SURVCI writes through plain pointers, so both limit arrays need their full length before the
    // call.
    km.lower.assign(km.time.size(), 0.0);
    km.upper.assign(km.time.size(), 0.0);
    SURVCI(k, km.surv.data(), km.se.data(), s.confZ, km.lower.data(), km.upper.data());
  }
  // This run serves the probability plot alone and leaves out.actuarial false. When the actuarial
  // method was requested, the next block computes the estimates once and takes the points from
  // them.
  if (!Failed() && positions && s.plotMethod == 2 && s.actuarial == 0) {
    ActuarialEstimates& a = out.act;
    if (!ACTEXEC(s.startEndForm, s.intervalEnds, g, s.confZ, a)) return;
    NPPOS(s.distribution, 2, a.E(), a.e.data(), a.S.data(), out.points.x, out.points.z, out.points.lo,
          out.points.hi);
    out.havePoints = true;
  }
  if (s.actuarial == 1 && !Failed()) {
    ActuarialEstimates& a = out.act;
    if (!ACTEXEC(s.startEndForm, s.intervalEnds, g, s.confZ, a)) return;
    out.actuarial = true;
    if (positions && s.plotMethod == 2) {
      NPPOS(s.distribution, 2, a.E(), a.e.data(), a.S.data(), out.points.x, out.points.z, out.points.lo,
            out.points.hi);
      out.havePoints = true;
    }
    // SURVSTORE: the survival at e_2 .. e_{E+F-1}; HAZSTORE: the hazards of the
    // intervals with a finite upper end at their midpoints.
    const size_t rows = static_cast<size_t>(std::max(a.E() + a.F - 2, 0));
    const auto part = [rows](const std::vector<double>& v) {
      return ScratchVector<double>(v.begin() + 1, v.begin() + 1 + static_cast<long>(rows));
    };
    out.survival.t = part(a.e), out.survival.s = part(a.S), out.survivalSE = part(a.seS);
    out.survival.lower = part(a.lower), out.survival.upper = part(a.upper);
    out.hazard = LifeCurve{};
    // An interval whose upper end is the missing value has no midpoint and is left out. Hazard and
    // time are pushed together so that the two stay the same length; an interval from 10 to 20 is
    // placed at 15.
    for (size_t i = 0; i < a.h.size(); ++i)
      if (a.e[i + 1] < kMissingValue)
        out.hazard.hazard.push_back(a.h[i]), out.hazard.t.push_back((a.e[i] + a.e[i + 1]) / 2.0);
  }
  // Reached with a flag set only for a requested method, so estimates made just for plotting
  // points write no columns.
  if (!Failed() && (out.turnbull || out.kaplanMeier || out.actuarial)) CurveStorage(s, p, out, WORK);
}

void NPPLOTDATA(NonParametricResults& np, LifeProblemPlot& plot) {
  if (KaplanMeierCurves(np)) {
    KaplanMeierEstimates& km = np.km;
    // The times are copied here because the hazard curve needs them too; they can be moved only at
    // their last use below. The moves empty the vectors of np.km but leave its mean, median and
    // quartiles readable for the annotations.
    plot.npSurvival.t = km.time;
    plot.npSurvival.s = std::move(km.surv);
    plot.npSurvival.lower = std::move(km.lower), plot.npSurvival.upper = std::move(km.upper);
    plot.npHazard.t = std::move(km.time), plot.npHazard.hazard = std::move(km.hazard);
  } else {
    plot.npSurvival = std::move(np.survival);
    plot.npHazard = std::move(np.hazard);
  }
  // The graphs show the actuarial estimates when both methods were asked for.
  if (np.actuarial) {
    if (!np.act.residual.empty()) plot.npMedian = np.act.residual.front();
  } else if (np.kaplanMeier) {
    const KaplanMeierEstimates& km = np.km;
    // The missing value is an ordinary large number, so a difference taken with it would look like
    // a real range. Both quartiles must be present: 10 and 25 give 15, otherwise the range is
    // missing.
    const bool quartiles = km.q1 < kMissingValue && km.q3 < kMissingValue;
    plot.npMean = km.mean, plot.npMedian = km.median, plot.npIqr = quartiles ? km.q3 - km.q1 : kMissingValue;
  }
}

void NPPRINT(const LifeTestOptions& s, const NonParametricResults& out) {
  if (s.brief < 1) return;
  // The heading follows the request, not the results, and is not printed for Turnbull tables
  // alone.
  if (s.kaplanMeier == 1 || s.actuarial == 1) {
    mPutText("Nonparametric Estimates");
    OUTLINE();
    OUTLINE();
  }
  if (out.actuarial) ACTPRINT(s.brief, s.confLevel, s.confZ, out.act);
  if (out.turnbull) TBPRINT(s.brief, s.confLevel, out.tb);
  if (out.kaplanMeier) KMPRINT(s.brief, s.confLevel, s.confZ, out.km);
}
