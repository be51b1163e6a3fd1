// The life-data graph entry (see LifePlotSeam.h): LIFEPLOT composes one graph
// and hands it to its page.
#include "stats/reliab/LifePlotSeam.h"

#include <cmath>

#include "compute/ErrorRecorder.h"
#include "graph/engine/StatGraphSupport.h"
#include "qvxconsts.h"
#include "qvxservice.h"
#include "stats/reliab/LifeGraphPages.h"

namespace {

// Turns one request for a life-data graph into a finished page and hands it to the page drawer.
// The page's texts come first, then the percent ticks, one series per problem, and either a
// statistics table or problem labels; the axis ranges come last because they are computed from the
// series. Errors travel through the shared recorder, so the composer tests it between stages and
// leaves without drawing once something has failed. Callers reach the composer through a
// replaceable service slot.
constexpr double kM = kMissingValue;

// The window title and title line 1 of each kind.
constexpr const char* kTitles[7][2] = {
    {"ProbPlot for ", "Probability Plot for "},
    {"ProbPlot for CSResids of ", "Probability Plot for CSResids of "},
    {"ProbPlot for SResids of ", "Probability Plot for SResids of "},
    {"Parametric SurvPlot for ", "Parametric Survival Plot for "},
    {"Nonparametric SurvPlot for ", "Nonparametric Survival Plot for "},
    {"Parametric HazPlot for ", "Parametric Hazard Plot for "},
    {"Nonparametric HazPlot for ", "Nonparametric Hazard Plot for "}};

// Copies one array of the plot data into a series.
template <class Values>
void Put(std::vector<double>& to, const Values& from) {
  to.assign(from.begin(), from.end());
}

// The series a graph of this kind draws from one problem's plot data.
LifeSeries SeriesOf(INT4 kind, const LifeProblemPlot& d) {
  // Vectors a kind does not fill stay empty: hazard curves carry no limits, and only the three
  // probability kinds have points.
  LifeSeries s;
  switch (kind) {
    case kPlotProbability:
    case kPlotCoxSnell:
    case kPlotStandardized:
      // The points' y is z, the same standardized coordinate as lineZ, so points and fitted line
      // share one vertical scale.
      Put(s.pointX, d.points.x), Put(s.pointY, d.points.z);
      Put(s.lineX, d.lineT), Put(s.lineY, d.lineZ), Put(s.lower, d.lineLower), Put(s.upper, d.lineUpper);
      break;
    case kPlotParamSurvival:
      Put(s.lineX, d.curve.t), Put(s.lineY, d.curve.s), Put(s.lower, d.curve.lower), Put(s.upper, d.curve.upper);
      break;
    case kPlotParamHazard: Put(s.lineX, d.curve.t), Put(s.lineY, d.curve.hazard); break;
    case kPlotNpSurvival:
      Put(s.lineX, d.npSurvival.t), Put(s.lineY, d.npSurvival.s);
      Put(s.lower, d.npSurvival.lower), Put(s.upper, d.npSurvival.upper);
      break;
    // Takes kind 6 only, since LIFEPLOT has already refused codes outside 0 to 6.
    default: Put(s.lineX, d.npHazard.t), Put(s.lineY, d.npHazard.hazard); break;
  }
  return s;
}

// Looks at x values only: a missing value has magnitude kM and fails the test, so empty series or
// all-missing times give false.
bool AnyValue(const std::vector<LifeSeries>& series) {
  for (const LifeSeries& s : series)
    for (const std::vector<double>* v : {&s.pointX, &s.lineX})
      for (double x : *v)
        if (std::fabs(x) < kM) return true;
  return false;
}

class LifeGraphs : public LifePlots {
 public:
  void LIFEPLOT(const LifePlotRequest& r, WorkArea& WORK) override;
};

void LifeGraphs::LIFEPLOT(const LifePlotRequest& r, WorkArea& WORK) {
  // The range test must come before kTitles is indexed, as that table has exactly seven rows, one
  // per kind.
  if (Failed() || r.kind < 0 || r.kind > 6 || r.data == nullptr) return;
  LifePage page;
  page.kind = r.kind;
  page.confidence = r.confidence;
  const bool by = r.byColumn != 0;
  page.window = LPLTITLE(kTitles[r.kind][0], r.responses, by);
  page.title = LPLTITLE(kTitles[r.kind][1], r.responses, by);
  page.method = LPLMETH(r.kind, r.method, r.distribution, r.confidence, r.level);
  if (Failed()) return;
  // Copied because the request is const and the problem count and BY flag have to be filled in.
  LifeCensoringText censoring = r.censoring;
  censoring.problems = r.problems, censoring.by = by;
  page.censoring = LPLCENS(censoring);
  // Probit data takes precedence, so the stress column names the axis even on a residual plot.
  page.xLabel = r.censoring.probit ? mGraphColumnName(r.stressColumn, 16)
                : r.kind == kPlotCoxSnell ? "Cox-Snell Residuals"
                : r.kind == kPlotStandardized ? "Standardized Residuals" : "Time to Failure";
  // Relies on the order of the kind codes: 0 to 2 give Percent, 3 and 4 Probability, 5 and 6 Rate.
  page.yLabel = r.kind <= kPlotStandardized ? "Percent" : r.kind <= kPlotNpSurvival ? "Probability" : "Rate";
  page.xLog = LPLLOGX(r.kind, r.distribution);
  if (r.kind <= kPlotStandardized) {
    page.ticks = LTPCTTICKS(r.distribution, r.smallTicks, r.extraTick);
    if (Failed()) return;
  }
  // Bounded by both counts: 3 problems with 2 data entries give 2 series.
  for (INT4 p = 0; p < r.problems && static_cast<size_t>(p) < r.data->size(); ++p)
    page.series.push_back(SeriesOf(r.kind, (*r.data)[static_cast<size_t>(p)]));
  // The table describes a single fit, so several problems, or no data, get labels instead.
  if (r.problems == 1 && !r.data->empty()) {
    const LifeProblemPlot& d = r.data->front();
    LifeTableValues v;
    v.leastSquares = r.leastSquares;
    v.location = d.theta[0], v.scale = d.theta[1];
    const LifeCharacteristics& c = d.characteristics;
    v.mean = c.mean, v.sd = c.sd, v.median = c.median, v.iqr = c.iqr;
    v.npMean = d.npMean, v.npMedian = d.npMedian, v.npIqr = d.npIqr;
    page.table = LPLSTATS(r.kind, r.distribution, r.method, v);
    if (Failed()) return;
  } else {
    page.labels = LPLLABS(r.byColumn, r.byLevels, r.responses, r.problems);
    // Levels of a text factor name the problems as a BY variable's levels do.
    for (size_t p = 0; p < r.levelTexts.size() && p < page.labels.size(); ++p)
      page.labels[p] = r.levelTexts[p].substr(0, 8);
  }
  // A page with nothing to show is not drawn (its scale would run from +MissingValue down).
  if (!AnyValue(page.series)) return;
  // Needs xLog and the complete series, so it follows both.
  page.ranges = LPLRANGE(page.xLog, false, r.kind, r.confidence, page.series);
  LIFEMPCMD(page, WORK);
}

constinit ServiceSlot<LifePlots, LifeGraphs> g_plots;

}  // namespace

LifePlots& mLifePlots() { return g_plots.get(); }
void mSetLifePlots(LifePlots* plots) { g_plots.install(plots); }
