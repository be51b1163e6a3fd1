// The ARIMA graphs: the request hand-over (TSGRAPH) and their composition
// through the programmatic graph request (see TimeSeriesGraphs.h).
#include "stats/quality/TimeSeriesGraphs.h"

#include <algorithm>
#include <cmath>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "graph/engine/StatGraphSupport.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphComposition.h"
#include "graph/engine/request/RequestWriters.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "qvxconsts.h"
#include "qvxservice.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkAreaWords.h"

namespace {

// Turns a request for a series plot or a residual correlation plot into a composed graph. TSGRAPH
// passes the request to the drawer held in this slot; the default drawer checks the kind, puts the
// plotted values into scratch columns, opens a panel on them, and lets TSGRAPHBUILD add titles,
// axes, ticks and annotations before the graph is drawn. The item number q is handed by reference
// from call to call during the build, so the order of those calls matters. Tick increments, limits
// and ranges come from functions that depend on their arguments alone.
constinit ServiceSlot<TimeSeriesGraphDrawer> g_graphDrawer;

using graphopt::F;


// NINT: to the nearest whole number, halves away from zero.
INT4 Nint(double x) { return static_cast<INT4>(std::lround(x)); }

void Check(const char* location) {
  // The lengths are fixed, so the location must have six characters.
  OUTASSERT(FSTRING{const_cast<char*>("TSERIES "), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

// The series column's label in a field of 9 (at most 8 characters shown).
std::string Label(INT4 column, WorkArea& WORK) {
  char text[9] = {};
  const INT4 n = VARLBN(VT_COL, column, 0, 0, FSTRING{text, 9}, WORK, WORK);
  // The clamp keeps the returned length inside the buffer. A label of blanks becomes empty,
  // because npos + 1 is 0 and erase then removes everything.
  std::string s(text, static_cast<size_t>(std::clamp(n, 0, 8)));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::vector<double> ColumnValues(INT4 column) {
  const INT4 n = mFGetRCRowCt(VT_COL, column, 0);
  const double* v = mGetRCValuePtr(VT_COL, column);
  return n > 0 && v != nullptr ? std::vector<double>(v, v + n) : std::vector<double>{};
}

void LowHigh(const std::vector<double>& v, double& lo, double& hi) {
  // Without a present value these starting values remain, so in mForecastRange an empty set of
  // limits can't pass the series' extremes.
  lo = kMissingValue, hi = -kMissingValue;
  for (double x : v)
    if (mIsPresentValue(x)) lo = std::min(lo, x), hi = std::max(hi, x);
}

// A line through the present points of an annotation item (43).
void Line(INT4& q, const std::vector<double>& x, const std::vector<double>& y, double colour, double type,
          WorkArea& WORK) {
  std::vector<double> xs, ys;
  for (size_t i = 0; i < x.size() && i < y.size(); ++i)
    if (mIsPresentValue(y[i])) xs.push_back(x[i]), ys.push_back(y[i]);
  // One point makes no line, and the colour and type below belong to the item just added.
  if (xs.size() < 2) return;
  CAITEMXY(q, 43, static_cast<INT4>(xs.size()), xs.data(), ys.data(), WORK);
  mGraphOne(q, 104, colour, WORK);
  mGraphOne(q, 103, type, WORK);
}

// The forecasts with their limits, and the y range when the limits pass the data.
void Forecasts(INT4& q, const TimeSeriesGraphRequest& r, const std::vector<double>& series, WorkArea& WORK) {
  std::vector<double> x;
  // The first forecast lies one step after the origin: origin 100 with three forecasts gives x =
  // 101, 102, 103.
  for (size_t i = 0; i < r.forecasts.size(); ++i) x.push_back(static_cast<double>(r.origin) + 1.0 + i);
  std::vector<double> xs, ys;
  for (size_t i = 0; i < x.size(); ++i)
    if (mIsPresentValue(r.forecasts[i])) xs.push_back(x[i]), ys.push_back(r.forecasts[i]);
  if (!xs.empty()) {
    CAITEMXY(q, 42, static_cast<INT4>(xs.size()), xs.data(), ys.data(), WORK);
    mGraphOne(q, 100, 6.0, WORK);
    mGraphOne(q, 101, 2.0, WORK);
  }
  Line(q, x, r.forecasts, 2.0, 1.0, WORK);
  Line(q, x, r.lower, 2.0, 2.0, WORK);
  Line(q, x, r.upper, 2.0, 2.0, WORK);
  double lo = 0.0, hi = 0.0;
  if (mForecastRange(series, r, lo, hi)) mGraphScale(2, lo, hi);
}

void Correlations(INT4& q, const TimeSeriesGraphRequest& r, WorkArea& WORK) {
  mGraphScale(2, -1.08, 1.08);
  mGraphZeroLine(q, 2, WORK);
  // Each correlation a vertical line from 0.
  CAPROJECT(q, 0, 0, WORK);
  const double base = 0.0;
  CAOPT551(q, 1, &base, WORK);
  mGraphOne(q, 104, 1.0, WORK);
  mGraphSymbols(q, 6, 1, F(0.7f), WORK);
  const INT4 K = static_cast<INT4>(r.correlations.size());
  const std::vector<double> limits = mCorrelationLimits(r.kind, r.correlations, r.residualCount);
  std::vector<double> lags, below;
  for (INT4 k = 1; k <= K; ++k) lags.push_back(k), below.push_back(-limits[static_cast<size_t>(k - 1)]);
  // Line drops anything shorter than two points, so a single lag gets its limit drawn as a short
  // stretch from 0.99 to 1.01. This must come before `above` is sized and filled from `below`.
  if (K == 1) lags = {1.0 - 0.01, 1.0 + 0.01}, below.push_back(below.front());
  std::vector<double> above(below.size());
  std::transform(below.begin(), below.end(), above.begin(), [](double v) { return -v; });
  Line(q, lags, above, 2.0, 2.0, WORK);
  Line(q, lags, below, 2.0, 2.0, WORK);
}

}  // namespace

TimeSeriesGraphTexts mTimeSeriesGraphTexts(const TimeSeriesGraphRequest& r, const std::string& label) {
  switch (r.kind) {
    case kSeriesGraph:
      return {"Time Series Plot for " + label, "Time Series Plot for " + label,
              r.withForecasts ? "(with forecasts and their 95% confidence limits)" : "", "Time", label};
    case kResidualAcfGraph:
      return {"ACF of Res for " + label, "ACF of Residuals for " + label,
              "(with 95% confidence limits for the autocorrelations)", "Lag", "Autocorrelation"};
    case kResidualPacfGraph:
      return {"PACF of Res for " + label, "PACF of Residuals for " + label,
              "(with 95% confidence limits for the partial autocorrelations)", "Lag", "Partial Autocorrelation"};
    default:
      Check("448900");
      return {};
  }
}

INT4 TICKINCR(INT4 N) {
  const double n = std::max(N, 1);
  // Adding 0.5 before rounding moves to the next power as soon as n reaches d, so the candidates
  // stay at 1, 2 and 5 for n below 16, 32 and 80. N = 30 gives 10, 2 and 5, hence 2; N = 100 gives
  // 10, 20 and 50, hence 10.
  auto power = [n](double d) { return std::max(Nint(std::log10(n / d) + 0.5), 0); };
  const INT4 a = power(16.0), b = power(32.0), c = power(80.0);
  const double increment = std::min({std::pow(10.0, a), 2.0 * std::pow(10.0, b), 5.0 * std::pow(10.0, c)});
  return static_cast<INT4>(std::lround(increment));
}

INT4 mTimeTickIncrement(INT4 N, INT4 S) {
  INT4 increment = 0;
  if (S == 3 || S == 6 || S == 12) {
    // Longer series get whole multiples of 12, which suit all three seasons: N = 100 gives 12 and
    // N = 200 gives 24.
    increment = N <= 15 ? 1 : N <= 45 ? 3 : N <= 90 ? 6 : 12 * Nint(N / 192.0 + 0.5);
  } else if (S == 7) {
    increment = N <= 14 ? 1 : 7 * Nint(N / 112.0 + 0.5);
  } else {
    increment = TICKINCR(N);
    // Of the increments above 1 that TICKINCR yields, 2 alone is no multiple of 5.
    if (S == 5 && increment == 2) increment = 5;
  }
  if (N < increment) increment = N <= 15 ? 1 : N <= 24 ? 2 : N <= 60 ? 5 : 10 * Nint(N / 120.0 + 0.5);
  // TSGRAPHBUILD divides by this result, so it must not be 0.
  return std::max(increment, 1);
}

std::vector<double> mCorrelationLimits(INT4 kind, const std::vector<double>& r, INT4 n) {
  std::vector<double> limits;
  const double nr = std::max(n, 1);
  double sum = 0.0;
  for (size_t k = 0; k < r.size(); ++k) {
    limits.push_back(kind == kResidualAcfGraph ? 2.0 * std::sqrt((1.0 + 2.0 * sum) / nr) : 2.0 / std::sqrt(nr));
    // Added after the limit is stored, so that lag k sees the earlier lags only. With n = 100 and
    // r(1) = 0.5 the first limit is 0.2 and the second 2 sqrt(1.5 / 100), about 0.245. A missing
    // correlation adds nothing.
    if (mIsPresentValue(r[k])) sum += r[k] * r[k];
  }
  return limits;
}

bool mForecastRange(const std::vector<double>& series, const TimeSeriesGraphRequest& r, double& lo, double& hi) {
  double slo = 0.0, shi = 0.0, llo = 0.0, lhi = 0.0, ulo = 0.0, uhi = 0.0;
  LowHigh(series, slo, shi);
  LowHigh(r.lower, llo, lhi);
  LowHigh(r.upper, ulo, uhi);
  // Either side passing is enough to reset both ends; otherwise lo and hi are left as the caller
  // set them.
  if (!(llo < slo || uhi > shi)) return false;
  lo = std::min({slo, llo, ulo}), hi = std::max({shi, lhi, uhi});
  // A series from 10 to 20 with limits from 8 to 24 has a margin of 0.8 and gives 7.2 to 24.8.
  const double margin = 0.05 * (hi - lo);
  lo -= margin, hi += margin;
  return true;
}

void TSGRAPHBUILD(const TimeSeriesGraphRequest& r, WorkArea& WORK) {
  const std::vector<double> series = ColumnValues(r.seriesColumn);
  const TimeSeriesGraphTexts t = mTimeSeriesGraphTexts(r, Label(r.seriesColumn, WORK));
  if (Failed()) return;
  INT4 N = r.kind == kSeriesGraph ? static_cast<INT4>(series.size()) : static_cast<INT4>(r.correlations.size());
  // The axis must reach the last forecast: 100 values and 12 forecasts from origin 100 make N =
  // 112. An origin far enough back leaves N at the series' length.
  if (r.kind == kSeriesGraph && r.withForecasts) N = std::max(N, r.origin + static_cast<INT4>(r.forecasts.size()));
  INT4 q = 0;
  CASTART(q, WORK);
  CAREGION(q, 17, 0.0, 1.0, 0.0, 1.0, WORK);
  mGraphOptions().switches.dataClipping = 1;
  if (r.kind == kSeriesGraph)
    CAREGION(q, 18, F(0.16f), F(0.90f), F(0.20f), F(0.80f), WORK);
  else
    CAREGION(q, 18, F(0.14f), F(0.95f), F(0.20f), F(0.80f), WORK);
  mGraphTitle(q, t.title + "<", F(1.3f), WORK);
  if (!t.subtitle.empty()) mGraphTitle(q, t.subtitle + "<", F(1.0f), WORK);
  mGraphAxis(q, 1, t.x + "<", F(1.1f), WORK);
  mGraphAxis(q, 2, t.y + "<", F(1.1f), WORK);
  const INT4 increment = mTimeTickIncrement(N, r.season);
  std::vector<double> ticks;
  // Ticks stand at multiples of the increment up to N: 112 points of season 12 give 12, 24 .. 108.
  for (INT4 k = 1; k <= N / increment; ++k) ticks.push_back(static_cast<double>(k) * increment);
  mGraphTick1(q, static_cast<INT4>(ticks.size()), mGraphValueBlock(ticks, WORK), WORK);
  mGraphTick2(q, WORK);
  // Leaves a hundredth of N free on both sides, so N = 100 runs from 0 to 101.
  mGraphScale(1, 1.0 - 0.01 * N, 1.01 * N);
  if (r.kind == kSeriesGraph) {
    mGraphSymbols(q, 6, 1, F(0.7f), WORK);
    CACONNECT(q, 0, 0, WORK);
    if (r.withForecasts) Forecasts(q, r, series, WORK);
  } else {
    Correlations(q, r, WORK);
  }
}

void TimeSeriesGraphDrawer::draw(const TimeSeriesGraphRequest& r) {
  WorkArea& WORK = mWorkArea();
  if (Failed()) return;
  if (r.kind < kSeriesGraph || r.kind > kResidualPacfGraph) return Check("448900");
  const StatComposition composition(WORK);
  if (Failed()) return;
  const std::vector<double> series = ColumnValues(r.seriesColumn);
  const INT4 N = r.kind == kSeriesGraph ? static_cast<INT4>(series.size()) : static_cast<INT4>(r.correlations.size());
  // An empty series or correlation list ends here without a message of its own.
  if (N < 1 || !mGraphRoomFor(3 * N + 500, WORK)) return;
  CAWTITLE(mTimeSeriesGraphTexts(r, Label(r.seriesColumn, WORK)).window + "<");
  // The panel holds the series or the correlations only; forecasts and limits are added as
  // annotations by TSGRAPHBUILD.
  std::vector<double> x, y = r.kind == kSeriesGraph ? series : r.correlations;
  for (INT4 i = 1; i <= N; ++i) x.push_back(i);
  CARESET();
  const auto [cx, dx] = mGraphScratchColumn(x, WORK);
  const auto [cy, dy] = mGraphScratchColumn(y, WORK);
  if (Failed() || cx == 0 || cy == 0) return;
  INT4 panel = 0;
  CAPANEL(panel, cx, cy, dx, dy, N, 0, 0, WORK);
  if (!Failed()) TSGRAPHBUILD(r, WORK);
  // A failure during the build leaves the graph undrawn.
  if (!Failed()) CARUNPLOT(WORK);
}

TimeSeriesGraphDrawer& mTimeSeriesGraphDrawer() { return g_graphDrawer.get(); }
void mSetTimeSeriesGraphDrawer(TimeSeriesGraphDrawer* drawer) { g_graphDrawer.install(drawer); }

void TSGRAPH(const TimeSeriesGraphRequest& request) { mTimeSeriesGraphDrawer().draw(request); }
