// The nonparametric stage of one problem (see NonParametricStage.h).
#include "stats/reliab/NonParametricStage.h"

#include <algorithm>

#include "compute/ErrorRecorder.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "stats/reliab/LifeTables.h"
#include "stats/reliab/PlotPositions.h"
#include "stats/reliab/shared/LifeOutput.h"

namespace {

INT4 Nth(const std::vector<INT4>& list, size_t i) { return i < list.size() ? list[i] : 0; }

// SURVSTORE and HAZSTORE: the columns of problem p, each prepared for r rows.
void SurvivalStorage(const LifeTestOptions& s, INT4 p, const std::vector<double>& surv,
                     const std::vector<double>& times, const std::vector<double>& se,
                     const std::vector<double>& lower, const std::vector<double>& upper, WorkArea& WORK) {
  const size_t i = static_cast<size_t>(p - 1);
  mLifeStoreColumn(Nth(s.npSurv, i), surv, WORK);
  mLifeStoreColumn(Nth(s.npTimes, i), times, WORK);
  mLifeStoreColumn(Nth(s.npSurvSE, i), se, WORK);
  mLifeStoreColumn(Nth(s.npSurvCI, 2 * i), lower, WORK);
  mLifeStoreColumn(Nth(s.npSurvCI, 2 * i + 1), upper, WORK);
}

void HazardStorage(const LifeTestOptions& s, INT4 p, const std::vector<double>& hazard,
                   const std::vector<double>& times, WorkArea& WORK) {
  const size_t i = static_cast<size_t>(p - 1);
  mLifeStoreColumn(Nth(s.npHazard, i), hazard, WORK);
  mLifeStoreColumn(Nth(s.npHazardTimes, i), times, WORK);
}

}  // namespace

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
  out = NonParametricResults{};
  const LifeGroups g = mLifeGroups(r);
  // Start/end data whose probability plot or starting values need plotting
  // positions take them from the Turnbull (method 1) or actuarial (2) estimates.
  const bool positions = s.startEndForm == 1 && s.nonparametricOnly == 0 &&
                         (s.probabilityPlot == 1 || s.startColumns.empty());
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
    SurvivalStorage(s, p, t.surv, std::vector<double>(t.p.begin(), t.p.begin() + static_cast<long>(rows)),
                    t.seSurv, t.lower, t.upper, WORK);
    if (Failed()) return;
  }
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
    km.lower.assign(km.time.size(), 0.0);
    km.upper.assign(km.time.size(), 0.0);
    SURVCI(k, km.surv.data(), km.se.data(), s.confZ, km.lower.data(), km.upper.data());
    SurvivalStorage(s, p, km.surv, km.time, km.se, km.lower, km.upper, WORK);
    HazardStorage(s, p, km.hazard, km.time, WORK);
  }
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
      return std::vector<double>(v.begin() + 1, v.begin() + 1 + static_cast<long>(rows));
    };
    SurvivalStorage(s, p, part(a.S), part(a.e), part(a.seS), part(a.lower), part(a.upper), WORK);
    std::vector<double> hazard, middle;
    for (size_t i = 0; i < a.h.size(); ++i)
      if (a.e[i + 1] < kMissingValue) hazard.push_back(a.h[i]), middle.push_back((a.e[i] + a.e[i + 1]) / 2.0);
    HazardStorage(s, p, hazard, middle, WORK);
  }
}

void NPPRINT(const LifeTestOptions& s, const NonParametricResults& out) {
  if (s.brief < 1) return;
  if (s.kaplanMeier == 1 || s.actuarial == 1) {
    mLifeText("Nonparametric Estimates");
    OUTLINE();
    OUTLINE();
  }
  if (out.actuarial) ACTPRINT(s.brief, s.confLevel, s.confZ, out.act);
  if (out.turnbull) TBPRINT(s.brief, s.confLevel, out.tb);
  if (out.kaplanMeier) KMPRINT(s.brief, s.confLevel, s.confZ, out.km);
}
