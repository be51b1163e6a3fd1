// PROB's graphs: the probability plot of each level's Turnbull plotting
// positions with its fitted tolerance distribution, the fitted survival curves,
// the listing of the cumulative-response curves, and the Pearson and deviance
// residuals against the fitted probability.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/request/GraphComposition.h"
#include "qvxconsts.h"
#include "stats/regress/DiagnosticPlot.h"
#include "stats/reliab/LifeDistributions.h"
#include "stats/reliab/LifePlotData.h"
#include "stats/reliab/LifePlotSeam.h"
#include "stats/reliab/MaxLikelihood.h"
#include "stats/reliab/PlotPositions.h"
#include "stats/reliab/ProbitResults.h"
#include "stats/reliab/Turnbull.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr double kM = kMissingValue;

// The level of each row: 1 with no indicator set, else the indicator's level.
INT4 LevelOf(const ProbitFitResults& r, INT4 i) {
  const double* x = r.rows.x.data() + static_cast<size_t>(i) * static_cast<size_t>(r.rows.p);
  for (INT4 g = 1; g < r.levels; ++g)
    if (x[r.factorIndex + g - 1] != 0.0) return g;
  return 0;
}

// PROBPLOTPOS: the level's rows as tolerance records (responders left
// censored, the others right censored at the stress), their Turnbull estimate
// and its plotting positions; 1 - p with a negative slope. False after an error.
bool PlottingPositions(const ProbitOptions& s, const ProbitFitResults& r, const std::vector<double>& stress, INT4 g,
                       const std::string& name, LifePlotPoints& points) {
  std::vector<INT4> kinds;
  std::vector<double> counts, at;
  double N = 0.0, left = 0.0, right = 0.0;
  for (INT4 i = 0; i < r.rows.Rows(); ++i) {
    if (LevelOf(r, i) != g) continue;
    // With a negative slope a unit responds when its tolerance lies above the
    // stress: the kinds change places, so that the estimate (of 1 - P) rises
    // with the stress and its 1 - p gives the proportions responding.
    const double y = r.rows.responders[i], f = r.rows.trials[i] - y;
    const double below = r.beta < 0.0 ? f : y, above = r.beta < 0.0 ? y : f;
    if (below > 0.0) kinds.push_back(kCensLeft), counts.push_back(below), at.push_back(stress[i]), left += below;
    if (above > 0.0) kinds.push_back(kCensRight), counts.push_back(above), at.push_back(stress[i]), right += above;
    N += y + f;
  }
  if (kinds.empty()) return true;
  LifeGroups groups;
  groups.m = static_cast<INT4>(kinds.size());
  groups.kind = kinds.data(), groups.count = counts.data(), groups.start = at.data(), groups.end = at.data();
  groups.N = N;
  TurnbullCaller caller;
  caller.kind = 3;
  caller.problems = r.levels;
  caller.name = name.c_str();
  TurnbullEstimates t;
  if (!TURNBULL(caller, groups, left, right, s.confZ, t)) return false;
  std::vector<double> surv = t.surv;
  if (r.beta < 0.0)
    for (double& v : surv) v = 1.0 - v;
  NPPOS(s.distribution, 1, static_cast<INT4>(t.q.size()), t.p.data(), surv.data(), points.x, points.z, points.lo,
        points.hi);
  return true;
}

// PROBCURVE: 26 stress values from the smallest to the largest of the data,
// each with its survival (survival) or response probability and limits.
LifeCurve Curve(const ProbitOptions& s, const ProbitFitResults& r, const std::vector<double>& stress,
                const ProbitLevel& L, bool survival) {
  LifeCurve c;
  const auto [lo, hi] = std::minmax_element(stress.begin(), stress.end());
  for (INT4 k = 0; k < 26; ++k) {
    const double x = *lo + k * (*hi - *lo) / 25.0;
    const ProbitValue v = mProbitSurvival(s, r, L, x);
    c.t.push_back(x);
    if (survival) {
      c.s.push_back(v.value), c.lower.push_back(v.lower), c.upper.push_back(v.upper);
    } else {
      const auto flip = [](double p) { return std::fabs(p) < kM ? 1.0 - p : kM; };
      c.s.push_back(flip(v.value)), c.lower.push_back(flip(v.upper)), c.upper.push_back(flip(v.lower));
    }
  }
  return c;
}

// The level's name in the Turnbull notes (none without a factor).
std::string LevelName(const ProbitFitResults& r, const LogisticRun& run, INT4 g) {
  return r.levels > 1 ? mProbitLevelText(run.design, g) : std::string();
}

void Listing(const char* title, const LifeCurve& c, bool ci) {
  LTPOINTTAB(title, c.t, c.s, LimitsIf(ci, c.lower), LimitsIf(ci, c.upper));
}

// Closes the composition of the residual plots however they end.
struct OpenComposition {
  explicit OpenComposition(WorkArea& work) : WORK(work) { CAOPEN(-1, WORK); }
  ~OpenComposition() { CACLOSE(WORK); }
  OpenComposition(const OpenComposition&) = delete;
  OpenComposition& operator=(const OpenComposition&) = delete;
  WorkArea& WORK;
};

// A scratch column holding the values; 0 after an error.
INT4 Scratch(const std::vector<double>& v, WorkArea& WORK) {
  INT4 c = 0, data = 0;
  CANEWCOL(static_cast<INT4>(v.size()), c, data, WORK);
  if (Failed()) return 0;
  for (size_t i = 0; i < v.size(); ++i) WORK.SetWord(data + 1 + static_cast<INT4>(i), v[i]);
  return c;
}

}  // namespace

void PROBPLOTS(const ProbitOptions& s, const LogisticRun& run, const ProbitFitResults& r, WorkArea& WORK) {
  if (r.zeroSlope || Failed()) return;
  // The stress of each row on its own scale.
  std::vector<double> stress;
  for (size_t i = 0; i < run.cells.patterns(); ++i)
    stress.push_back(run.cells.row(i)[static_cast<size_t>(r.stressIndex - 1)]);
  const bool ci = s.plotCI != 0;
  std::vector<LifeProblemPlot> plots(static_cast<size_t>(r.levels));
  std::vector<double> z(r.percents.size());
  QUANTVEC(static_cast<INT4>(r.percents.size()), s.distribution, r.percents.data(), z.data());
  for (INT4 g = 0; g < r.levels; ++g) {
    LifeProblemPlot& plot = plots[static_cast<size_t>(g)];
    const ProbitLevel& L = r.level[static_cast<size_t>(g)];
    plot.theta[0] = L.mu, plot.theta[1] = r.sigma;
    if (s.probPlot != 0) {
      if (!PlottingPositions(s, r, stress, g, LevelName(r, run, g), plot.points)) return;
      plot.probability = true;
      for (size_t i = 0; i < r.percents.size(); ++i) {
        const ProbitValue& v = L.percentiles[i];
        if (!(std::fabs(v.value) < kM)) continue;
        plot.lineT.push_back(v.value), plot.lineZ.push_back(z[i]);
        if (ci) plot.lineLower.push_back(v.lower), plot.lineUpper.push_back(v.upper);
      }
      if (s.printPoints != 0) {
        LTPOINTTAB("Plotting positions", plot.points.x, plot.points.z, {}, {});
        LTPOINTTAB("Fitted line", plot.lineT, plot.lineZ, LimitsIf(ci, plot.lineLower),
                   LimitsIf(ci, plot.lineUpper));
      }
    }
  }
  LifePlotRequest q;
  q.distribution = s.distribution;
  q.problems = r.levels;
  q.data = &plots;
  q.confidence = ci;
  q.level = s.confLevel;
  q.responses = s.responses;
  q.censoring.probit = true;
  q.censoring.problems = r.levels;
  q.stressColumn = run.design.model.covariates.empty() ? 0 : run.design.model.covariates.front();
  // The levels name the lines as the levels of a BY variable do.
  if (r.levels > 1 && run.design.run.levels[0].texts.empty()) {
    q.byColumn = run.design.model.factors.front();
    q.byLevels = run.design.run.levels[0].values;
  } else if (r.levels > 1) {
    q.levelTexts = run.design.run.levels[0].texts;
  }
  if (s.probPlot != 0) {
    q.kind = kPlotProbability;
    for (const LifeProblemPlot& plot : plots) {
      double lo = plot.points.lo, hi = plot.points.hi;
      std::vector<double> values;
      INT4 below = 0, above = 0;
      PPTICKS(s.distribution, lo, hi, values, below, above);
      q.smallTicks = std::max(q.smallTicks, below);
      q.extraTick = q.extraTick || above > 0;
    }
    mLifePlots().LIFEPLOT(q, WORK);
    if (Failed()) return;
  }
  if (s.survPlot != 0) {
    for (INT4 g = 0; g < r.levels; ++g) {
      LifeProblemPlot& plot = plots[static_cast<size_t>(g)];
      plot.curve = Curve(s, r, stress, r.level[static_cast<size_t>(g)], true);
      plot.curves = true;
      if (s.printPoints != 0) Listing("Fitted line", plot.curve, ci);
    }
    q.kind = kPlotParamSurvival;
    mLifePlots().LIFEPLOT(q, WORK);
    if (Failed()) return;
  }
  if (s.cumPlot != 0 && s.printPoints != 0)
    for (INT4 g = 0; g < r.levels; ++g) Listing("Fitted line", Curve(s, r, stress, r.level[g], false), ci);
}

void PROBRESPLT(const ProbitOptions& s, const ProbitFitResults& r, WorkArea& WORK) {
  if ((s.pearsonPlot == 0 && s.deviancePlot == 0) || Failed()) return;
  const OpenComposition composition(WORK);
  if (Failed()) return;
  const INT4 x = Scratch(r.p, WORK);
  if (x == 0) return;
  const struct {
    INT4 wanted;
    const std::vector<double>& values;
    const char *title, *window, *yLabel;
  } plots[] = {{s.pearsonPlot, r.pearson, "Pearson Residuals versus Probability<", "Pearson Residuals versus P<",
                "Pearson Residuals<"},
               {s.deviancePlot, r.deviance, "Deviance Residuals versus Probability<", "Deviance Residuals versus P<",
                "Deviance Residuals<"}};
  for (const auto& plot : plots) {
    if (plot.wanted == 0) continue;
    const INT4 y = Scratch(plot.values, WORK);
    if (y == 0) return;
    if (s.printPoints != 0) {
      std::string title(plot.title);
      title.pop_back();
      LTPOINTTAB(title.c_str(), r.p, plot.values, {}, {});
    }
    DIAGPLOT(x, y, mGetRCAddress(VT_COL, x), mGetRCAddress(VT_COL, y), DiagnosticPlotText(plot.window),
             DiagnosticPlotText(plot.title), DiagnosticPlotText("Probability<"), DiagnosticPlotText(plot.yLabel),
             static_cast<INT4>(r.p.size()), WORK);
    if (Failed()) return;
  }
}
