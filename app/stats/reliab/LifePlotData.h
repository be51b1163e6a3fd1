// The data of the life-data graphs that the distribution analysis computes for
// each problem: the plotting positions and the fitted line of the probability
// plot, the 26-point parametric survival and hazard curves, the percent scale of
// probability plots, and the tables of plotted points that PRTG prints.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "qvxconsts.h"
#include "qvxtypes.h"
#include "stats/reliab/LifeStart.h"
#include "stats/reliab/LifeTables.h"
#include "stats/reliab/LifeTestOptions.h"
#include "stats/reliab/MaxLikelihood.h"

// TDENSITY: the density of the failure time at t of the fitted distribution with
// n parameters (times at or below tFloor are raised to it on the log-time
// distributions).
double TDENSITY(double tFloor, INT4 dist, const MLEstimate& e, INT4 n, double t);

// The points of a parametric curve: times, survival probabilities with their
// limits, and hazards (empty unless asked for).
struct LifeCurve {
  ScratchVector<double> t, s, lower, upper, hazard;
};
// The 26 curve times equally spaced from tFirst to tLast (the percentiles at the
// smallest and largest percent of the list), each with its survival probability
// and limits at zc and, when `hazard`, f(t)/S(t). On a log-time scale a time not
// above 0 gets missing values in place of those.
LifeCurve LTCURVES(INT4 dist, const MLEstimate& e, INT4 n, double zc, double tFirst, double tLast, bool hazard);

// LTFITLINE: for each plot percent p, z(p) (the standardized quantile of the
// distribution) and the fitted time a + b z(p), taken back to the time axis by
// the exponential function (lognormal base e, loglogistic, Weibull) or a power
// of 10 (lognormal base 10).
void LTFITLINE(INT4 dist, const std::vector<double>& percents, double a, double b, std::vector<double>& z,
               std::vector<double>& t);

// One tick of the percent scale of a probability plot: the probability, its
// label (the percent in 7 characters) and its coordinate on the plot.
struct LifeTick {
  double probability = 0.0;
  std::string label;
  double coordinate = 0.0;
};
// LTPCTTICKS with LTTICKSET: the ticks of the distribution's percent scale with at
// most `smallTicks` small ticks below the main ones (smallest first) and, with
// `extra`, 99.9 percent. A code outside 1..9 is an internal error and gives no
// ticks.
std::vector<LifeTick> LTPCTTICKS(INT4 dist, INT4 smallTicks, bool extra);

// LTPOINTTAB: a line end, the title, and one line per point: x, y and, when
// given (not empty), the lower limit and then the upper limit, each in width 18
// with 12 decimals followed by two blanks.
void LTPOINTTAB(const char* title, std::span<const double> x, std::span<const double> y,
                std::span<const double> lower, std::span<const double> upper);
// The limits a point table prints: the values when wanted, else none.
inline std::span<const double> LimitsIf(bool wanted, std::span<const double> values) {
  return wanted ? values : std::span<const double>();
}

// One problem's data for the graphs: the probability plot's points and fitted
// line (with limits when they are drawn) and the parametric curves.
struct LifeProblemPlot {
  bool probability = false, curves = false;
  LifePlotPoints points;
  std::vector<double> lineT, lineZ, lineLower, lineUpper;
  LifeCurve curve;
  bool haveCharacteristics = false;  // one problem with a parametric graph
  LifeCharacteristics characteristics{};
  double theta[2] = {0.0, 1.0};  // the fitted location and scale
  INT4 ticksBelow = 0, tickAbove = 0;  // percents PPTICKS added below and above
  // The nonparametric survival curve with its limits and hazard (t, hazard),
  // and the values that annotate them: the Kaplan-Meier mean, median and
  // interquartile range, or the actuarial median.
  LifeCurve npSurvival, npHazard;
  double npMean = kMissingValue, npMedian = kMissingValue, npIqr = kMissingValue;
};
// The plot data of problem r after its fit e (n parameters): with a probability
// plot its points (those given, or the plotting positions) and the fitted line
// at the percents widened for the points (PPTICKS): the least-squares line
// through the points with RREG (LTFITLINE, no limits), else the fitted
// percentiles with their limits when CI is given; with a parametric survival or
// hazard plot the 26-point curves from the percentile at the first to the one at
// the last of `percents`; with a single problem and any of these graphs the
// characteristics of the fitted distribution (computed without printing) that
// annotate them.
void LTPROBLEMPLOT(const LifeTestOptions& s, INT4 problems, const LifeResponse& r, const LifePlotPoints* given,
                   const MLEstimate& e, INT4 n, const std::vector<double>& percents, LifeProblemPlot& out);
// Which of the survival and hazard graphs are drawn.
struct LifeCurvesDrawn {
  bool paramSurvival = false, npSurvival = false, paramHazard = false, npHazard = false;
};
// The PRTG tables of one problem's graphs: "Plotting positions" and "Fitted line"
// of the probability plot, then "Parametric Survival" and "nonparametric
// Survival" (both with the limits when CI is given), "Parametric hazard" and
// "nonparametric hazard", each when its graph is drawn.
void LTPRINTPLOT(const LifeTestOptions& s, const LifeProblemPlot& plot, const LifeCurvesDrawn& drawn);
// PCOO, SPCO and HPCO: the plotted coordinates, two columns per problem in
// problem order (problems beyond the columns given are not stored): the
// probability plot's points (time, percent), the survival plot's curve (time,
// survival probability; the parametric curve when it is drawn) and the hazard
// plot's (time, hazard).
void LTSTORECOORDS(const LifeTestOptions& s, const std::vector<LifeProblemPlot>& plots, const LifeCurvesDrawn& drawn,
                   WorkArea& WORK);
