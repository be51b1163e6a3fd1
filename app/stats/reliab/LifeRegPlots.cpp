// LREG's graphs (see LifeRegression.h): for each problem the data of the
// Cox-Snell and standardized-residual probability plots (their points, the
// maximum-likelihood fit of the distribution the residuals should follow and its
// fitted line) and of the relation plot (percentile lines against the
// accelerating variable, confidence lines, failure points); after the last
// problem the graphs in the order Cox-Snell plot, standardized-residual plot,
// relation plot.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "interp/OutputNames.h"
#include "kernels/GuardedMath.h"
#include "kernels/NumberFields.h"
#include "qvxconsts.h"
#include "stats/reliab/LifeDistributions.h"
#include "stats/reliab/LifeGraphTexts.h"
#include "stats/reliab/LifePlotSeam.h"
#include "stats/reliab/LifeRegression.h"
#include "stats/reliab/LifeRelationPage.h"
#include "stats/reliab/LifeStart.h"
#include "stats/reliab/LifeTables.h"
#include "stats/reliab/PlotPositions.h"
#include "stats/reliab/Turnbull.h"
#include "stats/reliablogistic/LifeOutput.h"
#include "worksheet/VariableRef.h"

namespace {

// Gathers plot data one problem at a time and draws the graphs once at the end. LRPLOTDATA passes
// the residuals to LRRESPLDATA, which fills the problem's slot with points and a fitted line, and
// then appends the problem's percentile lines and failures to the shared relation data. LRPLOTS
// reads that collection after the last problem, so its lists must stay in problem order. A problem
// without usable residuals keeps its slot but is marked as having no plot. Errors travel through
// Failed(), which the steps test before going on.
constexpr double kM = kMissingValue;

// The 27 standard fractions of the fitted lines.
std::vector<double> StandardFractions() {
  std::vector<double> p(27);
  STDPCTS(27, 0, p.data());
  return p;
}

}  // namespace

// Gives the distribution that standardized residuals should follow. The residuals are on the
// analysis scale, so a log-time distribution shares the answer of its base: lognormal goes with
// normal, loglogistic with logistic, Weibull and exponential with extreme value. An unknown code
// is reported by the assertion and then treated as extreme value.
INT4 LRRESDIST(INT4 dist) {
  switch (dist) {
    case 1: case 2: case 3: return kLdNormal;
    case 4: case 5: return kLdLogistic;
    case 6: case 7: case 8: case 9: return kLdExtremeValue;
    default:
      mLifeRegAssert("090650");
      return kLdExtremeValue;
  }
}

bool LRRESPLDATA(INT4 coxSnell, const LifeRegOptions& s, const LifeRegResiduals& res, LifeProblemPlot& out,
                 MLDamping& damping) {
  const INT4 dist = coxSnell == 1 ? kLdExponential : LRRESDIST(s.life.distribution);
  const std::vector<double>& first = coxSnell == 1 ? res.coxSnell : res.standardized;
  const std::vector<double>& second = coxSnell == 1 ? res.coxSnellEnd : res.standardizedEnd;
  const bool startEnd = s.life.startEndForm == 1;
  // The residuals of the observations with their censoring (an interval of two
  // with start and end variables), on the fit's scale: the Cox-Snell residuals
  // on the exponential's log-time scale.
  std::vector<double> a, b, y1, y2, w;
  std::vector<INT4> k;
  double N = 0.0, left = 0.0, right = 0.0;
  // The logarithm applies to the fit's values y1 and y2 alone; a and b keep the untransformed
  // residuals for the plotted points.
  const auto scale = [coxSnell](double v) { return coxSnell == 1 ? SAFELOG(v) : v; };
  for (size_t i = 0; i < first.size(); ++i) {
    const INT4 kind = (*res.kinds)[i];
    const double lo = first[i], hi = startEnd ? second[i] : first[i];
    // A unit needs the sides its censoring relies on: the end if left-censored, both if an
    // interval, otherwise the start. Without start and end variables hi equals lo, so one value
    // decides.
    const bool usable = kind == kCensLeft ? mWithinMissingSize(hi)
                                          : mWithinMissingSize(lo) && (kind != kCensInterval || mWithinMissingSize(hi));
    if (!usable || !((*res.freqs)[i] > 0.0)) continue;
    a.push_back(lo), b.push_back(hi);
    y1.push_back(mWithinMissingSize(lo) ? scale(lo) : kM), y2.push_back(mWithinMissingSize(hi) ? scale(hi) : kM);
    // Without start and end variables, units that are not right-censored enter as exact.
    k.push_back(startEnd ? kind : kind == kCensRight ? kCensRight : kCensExact);
    w.push_back((*res.freqs)[i]);
    // N counts units and not patterns: frequencies 2 and 3 give 5.
    N += w.back();
    if (k.back() == kCensLeft) left += w.back();
    if (k.back() == kCensRight) right += w.back();
  }
  // Nothing to plot is not a failure: the slot keeps its probability flag unset, and LRPLOTS
  // passes over it.
  if (a.empty()) return true;
  if (startEnd) {
    // The Turnbull estimate of the residual intervals gives the points.
    LifeGroups g;
    g.m = static_cast<INT4>(a.size());
    // The groups only point into the local vectors, which must not grow or go out of scope before
    // TURNBULL returns.
    g.kind = k.data(), g.count = w.data(), g.start = a.data(), g.end = b.data(), g.N = N;
    TurnbullCaller caller;
    caller.kind = coxSnell == 1 ? 2 : 1;
    caller.problems = res.problems;
    caller.name = res.name.c_str();
    TurnbullEstimates t;
    if (!TURNBULL(caller, g, left, right, s.life.confZ, t)) return false;
    NPPOS(dist, 1, static_cast<INT4>(t.q.size()), t.p.data(), t.surv.data(), out.points.x, out.points.z,
          out.points.lo, out.points.hi);
  } else {
    // The residuals in ascending order.
    std::vector<size_t> order(a.size());
    std::iota(order.begin(), order.end(), 0);
    // The residuals are sorted through an index, so value, kind and frequency move together; ties
    // keep their observation order.
    std::stable_sort(order.begin(), order.end(), [&](size_t i, size_t j) { return a[i] < a[j]; });
    std::vector<double> x, c;
    std::vector<INT4> kk;
    for (size_t i : order) x.push_back(a[i]), kk.push_back(k[i]), c.push_back(w[i]);
    const INT4 method = s.life.censColumns.empty() ? 4 : 1;
    PLOTPOS(dist, method, 1, static_cast<INT4>(x.size()), N, x.data(), kk.data(), c.data(), out.points.x,
            out.points.z, out.points.lo, out.points.hi);
  }
  MLRequest q;
  q.kind = coxSnell == 1 ? 2 : 1;
  q.dist = dist;
  LDSCALEF(dist, q.scaleFlag);
  // One location parameter, plus a scale when the distribution has one to estimate.
  q.n = 1 + q.scaleFlag;
  // The command's iteration limit may be 0 to hold its starting values, but this separate fit
  // needs to iterate: a limit of 0 becomes 20, while 50 stays 50.
  q.maxIter = std::max<INT4>(s.life.maxIterations, 20);
  q.tolLogLik = s.life.tolerance1, q.tolParam = s.life.tolerance2;
  q.brief = s.life.brief;
  MLObservations obs;
  obs.nObs = static_cast<INT4>(y1.size());
  obs.y1 = y1.data(), obs.y2 = y2.data(), obs.kinds = k.data(), obs.freqs = w.data();
  MLEstimate e;
  std::vector<double> mid;  // the start value, or the end of a left-censored unit
  for (size_t i = 0; i < y1.size(); ++i) mid.push_back(mWithinMissingSize(y1[i]) ? y1[i] : y2[i]);
  e.theta = LSSTART0(q, mid, w, N);
  MLFIT(q, obs, damping, e);
  // Tested after both the starting values and the fit, so an error in either leaves the plot
  // unmarked.
  if (Failed()) return false;
  out.probability = true;
  // When the scale is not estimated theta has no second entry to rely on, and a scale of 1 is
  // stored.
  out.theta[0] = e.theta[0], out.theta[1] = q.scaleFlag == 1 ? e.theta[1] : 1.0;
  const std::vector<double> fractions = StandardFractions();
  // lineZ and lineT are built from the same fractions in the same order, so entry i of both makes
  // one point of the fitted line.
  out.lineZ.assign(fractions.size(), 0.0);
  QUANTVEC(static_cast<INT4>(fractions.size()), dist, fractions.data(), out.lineZ.data());
  for (double p : fractions) {
    const LifeEstimate est = PCTEST(dist, e, q.n, s.life.confZ, p);
    out.lineT.push_back(est.value);
    if (s.life.confBands == 1) out.lineLower.push_back(est.lower), out.lineUpper.push_back(est.upper);
  }
  return true;
}

void LRPLOTDATA(const LifeRegOptions& s, const LifeRegModel& m, const LifeResponse& r, const LifeRegFitView& f,
                INT4 p, LifeRegPlots& plots, MLDamping& damping) {
  if (Failed()) return;
  const size_t pi = static_cast<size_t>(p - 1);
  // A copy, so that the censoring kinds and frequencies of this response can be attached without
  // touching the caller's view.
  LifeRegResiduals res = f.residuals;
  res.kinds = &r.kind, res.freqs = &r.freq;
  if (s.csResidPlot == 1 && !LRRESPLDATA(1, s, res, plots.coxSnell[pi], damping)) return;
  if (s.stdResidPlot == 1 && !LRRESPLDATA(0, s, res, plots.standardized[pi], damping)) return;
  // The relation plot needs a single accelerating variable on its axis, so other models stop here
  // with their residual plots done.
  if (s.relPlot == 0 || m.covariates.size() != 1 || !m.factors.empty()) return;
  // The range of the accelerating variable over all its rows, with the design
  // value, on the model's scale.
  double a = kM, b = -kM;
  for (double v : m.data.covariates[0])
    if (mWithinMissingSize(v)) a = std::min(a, v), b = std::max(b, v);
  if (s.designValueGiven == 1) a = std::min(a, s.designValue), b = std::max(b, s.designValue);
  if (!mWithinMissingSize(a) || !mWithinMissingSize(b)) return;
  double u = a, w = b;
  ACCTRANS(s.relation, u);
  ACCTRANS(s.relation, w);
  // An inverse relation turns the order of the ends round, so they are put back in ascending
  // order.
  if (u > w) std::swap(u, w);
  // Relations 3 and 4 fall as temperature rises. Plotting the negated value makes higher
  // temperatures lie further to the right.
  const bool reversed = s.relation == 3 || s.relation == 4;
  const size_t lines = s.relPercents.size();
  const INT4 mid = LRMIDPCT(s.relPercents);
  for (size_t k = 0; k < lines; ++k) {
    std::vector<double> t, x, lo, hi;
    // 26 points evenly spaced on the transformed scale: 25 * 0.04 = 1, so the last one falls on w.
    // From 0 to 10 they are 0.4 apart.
    for (INT4 i = 0; i < 26; ++i) {
      const double xi = u + (w - u) * i * 0.04;
      // The design row of this model: the constant and the transformed covariate.
      const double row[2] = {1.0, xi};
      const LifeEstimate est = PCTROW(s.life.distribution, *f.e, f.n, f.scaleFlag, s.life.confZ, s.relPercents[k], row);
      double stress = xi;
      if (reversed) stress = -xi;
      else ACCUNTRN(s.relation, stress);
      t.push_back(est.value), x.push_back(stress), lo.push_back(est.lower), hi.push_back(est.upper);
    }
    // ALLC gives limits to every line, ONEC to the middle percent alone. mid counts from 1, hence
    // k + 1.
    const bool bounds = s.allCI == 1 || (s.oneCI == 1 && static_cast<INT4>(k) + 1 == mid);
    plots.relation.lineTime.push_back(t);
    plots.relation.lineStress.push_back(x);
    // A line without limits still adds an empty entry, so lower and upper keep the same indexes as
    // lineTime.
    plots.relation.lower.push_back(bounds ? lo : std::vector<double>{});
    plots.relation.upper.push_back(bounds ? hi : std::vector<double>{});
  }
  std::vector<double> ft, fx;
  if (s.plotFailures == 1) {
    for (size_t i = 0; i < r.freq.size(); ++i) {
      // Only units known to have failed are drawn; those censored on the left or right are left
      // out.
      if (r.kind[i] != kCensExact && r.kind[i] != kCensInterval) continue;
      // Observations with different predictor values are kept in separate patterns, so the first
      // row's covariate stands for the whole pattern. Rows count from 1.
      double stress = m.data.covariates[0][static_cast<size_t>(r.firstRow[i] - 1)];
      if (reversed) {
        ACCTRANS(s.relation, stress);
        stress = -stress;
      }
      // An interval is drawn at its midpoint: a failure between 100 and 200 appears at 150.
      ft.push_back(r.kind[i] == kCensExact ? r.raw1[i] : 0.5 * (r.raw1[i] + r.raw2[i]));
      fx.push_back(stress);
    }
  }
  // Added even when empty, so these lists keep one entry per problem that gets this far.
  plots.relation.failTime.push_back(ft);
  plots.relation.failStress.push_back(fx);
  plots.relationRange[0] = a, plots.relationRange[1] = b;
}

// Returns the 1-based place, in the order given, of the median percent. For 0.9, 0.1, 0.5 the
// sorted middle is 0.5, so the result is 3. An even count takes the lower of the two middle
// percents, and an empty list gives 1.
INT4 LRMIDPCT(const std::vector<double>& percents) {
  std::vector<size_t> order(percents.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t i, size_t j) { return percents[i] < percents[j]; });
  const size_t at = (percents.size() + 1) / 2;
  return at == 0 ? 1 : static_cast<INT4>(order[at - 1]) + 1;
}

std::vector<LifeTick> LRTEMPTICKS(INT4 relation, double a, double b) {
  // x truncated to d digits.
  const auto truncate = [](double x, INT4 d) {
    INT4 before = 0, after = 0;
    OUTDIGITS(x, d, before, after);
    // Digits after the point are cut by scaling. Otherwise x is cut to a whole unit: with before =
    // 2 and d = 1 the unit is 10, and 37.5 becomes 30.
    if (after > 0) return std::trunc(x * std::pow(10.0, after)) / std::pow(10.0, after);
    const double unit = std::pow(10.0, before - d);
    return std::trunc(x / unit) * unit;
  };
  // About a quarter of the range, cut to one digit so that the ticks fall on round numbers.
  // Cutting can only shorten the step, so more than five ticks may result.
  const double step = truncate((b - a) / 4.0, 1);
  INT4 d = a < 100.0 ? 1 : 2;
  // A range that is narrow compared with a needs a more exact first tick. For 300 to 340 the
  // quarter is 10, and 10 / 300 is below 0.04, so d becomes 3 and the start stays 300.
  if (a != 0.0 && std::fabs((b - a) / 4.0 / a) <= 0.04) d = static_cast<INT4>(std::trunc(std::log10(std::fabs(a)) + 1.0));
  // For a positive a, cutting puts the first tick at or below it. Ticks are then added until one
  // reaches b; the limit of 20 and the test for a positive step end the loop when the range is
  // tiny or zero.
  std::vector<double> values{truncate(a, std::max<INT4>(d, 1))};
  while (values.back() < b && values.size() < 20 && step > 0.0) values.push_back(values.back() + step);
  INT4 before = 0, after = 0;
  OUTDIGITS(values.front(), 7, before, after);
  // The first tick decides the decimals for all labels, so they look alike along the axis.
  const INT4 decimals = before >= 2 ? 0 : before == 1 ? 1 : after;
  std::vector<LifeTick> ticks;
  for (double t : values) {
    LifeTick tick;
    // The probability field carries the temperature itself here, while the coordinate holds its
    // place on the axis.
    tick.probability = t;
    char field[8] = {};
    OUTNUMBER(t, 7, decimals, field);
    std::string label(field, 7);
    label.erase(0, label.find_first_not_of(' '));
    tick.label = label;
    double x = t;
    ACCTRANS(relation, x);
    // Negated to match the sign LRPLOTDATA gives the stress values for these relations.
    tick.coordinate = -x;
    ticks.push_back(tick);
  }
  return ticks;
}

void LRPLOTS(const LifeRegOptions& s, const LifeData& d, const LifeRegPlots& plots, WorkArea& WORK) {
  if (Failed()) return;
  if (s.life.printPlotPoints == 1) {
    for (const std::vector<LifeProblemPlot>* kind : {&plots.coxSnell, &plots.standardized})
      for (const LifeProblemPlot& plot : *kind) {
        // Slots without a fitted plot have no points or line to print.
        if (!plot.probability) continue;
        LTPOINTTAB("Plotting positions", plot.points.x, plot.points.z, {}, {});
        const bool ci = s.life.confBands == 1;
        LTPOINTTAB("Fitted line", plot.lineT, plot.lineZ, LimitsIf(ci, plot.lineLower),
                   LimitsIf(ci, plot.lineUpper));
      }
  }
  const struct {
    bool wanted;
    INT4 kind, dist;
    const std::vector<LifeProblemPlot>* data;
  } graphs[] = {{s.csResidPlot == 1, kPlotCoxSnell, kLdExponential, &plots.coxSnell},
                {s.stdResidPlot == 1, kPlotStandardized, LRRESDIST(s.life.distribution), &plots.standardized}};
  for (const auto& g : graphs) {
    if (!g.wanted) continue;
    LifePlotRequest r;
    r.kind = g.kind;
    r.distribution = g.dist;
    r.problems = d.problems;
    r.data = g.data;
    r.confidence = s.life.confBands == 1;
    r.level = s.life.confLevel;
    r.responses = plots.responses;
    r.censoring.censColumns = s.life.censColumns;
    // Marks arbitrary censoring only if start and end variables were used and at least one problem
    // had a censored unit.
    r.censoring.arbitrary = s.life.startEndForm == 1 && plots.censoredUnits;
    for (const LifeProblemPlot& plot : *g.data) {
      // Copies, because the plot data are const here and PPTICKS is given the limits as variables
      // of its own.
      double lo = plot.points.lo, hi = plot.points.hi;
      std::vector<double> values;
      INT4 below = 0, above = 0;
      if (plot.probability) PPTICKS(g.dist, lo, hi, values, below, above);
      // The problems share one graph, so the largest count of small ticks is kept, and one problem
      // needing a tick above is enough to add it.
      r.smallTicks = std::max(r.smallTicks, below);
      r.extraTick = r.extraTick || above > 0;
    }
    mLifePlots().LIFEPLOT(r, WORK);
    // An error in one graph stops the rest, including the relation plot.
    if (Failed()) return;
  }
  if (s.relPlot == 1) LRRELPLOT(s, d, plots, WORK);
}
