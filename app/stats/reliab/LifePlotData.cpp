// Plot data of the distribution analysis (see LifePlotData.h).
#include "stats/reliab/LifePlotData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "kernels/GuardedMath.h"
#include "qvxconsts.h"
#include "stats/reliab/LifeDistributions.h"
#include "stats/reliab/LifeTables.h"
#include "stats/reliab/PlotPositions.h"
#include "stats/reliablogistic/LifeOutput.h"

namespace {

// Computes the points, fitted lines, curves and axis ticks of the distribution graphs and passes
// them on as printed tables or worksheet columns. LTPROBLEMPLOT fills one LifeProblemPlot per
// problem from the fit; LTPRINTPLOT and LTSTORECOORDS later read these, using the drawn flags to
// pick parametric or nonparametric curves. Entries that cannot be computed are kept as missing
// values rather than left out, so the vectors of one series stay aligned index by index.
constexpr double kM = kMissingValue;
// 26 points make 25 equal steps; the divisor 25.0 in LTCURVES depends on this number.
constexpr INT4 kCurvePoints = 26;

std::string PercentLabel(double percent, INT4 decimals) {
  char text[64] = {};
  // A width of 7 just holds the longest small tick, 0.00001; shorter labels are padded on the
  // left.
  std::snprintf(text, sizeof text, "%7.*f", static_cast<int>(decimals), percent);
  return text;
}

}  // namespace

double TDENSITY(double tFloor, INT4 dist, const MLEstimate& e, INT4 n, double t) {
  // theta[1] is tested only when the fit has a second parameter.
  if (!mWithinMissingSize(t) || !mWithinMissingSize(e.theta[0]) || (n >= 2 && !mWithinMissingSize(e.theta[1])))
    return kM;
  INT4 scaleFlag = 0;
  LDSCALEF(dist, scaleFlag);
  const double sigma = n >= 2 ? e.theta[1] : 1.0;
  double y = kM, dens = kM;
  // For log-time distributions a time below tFloor is raised to it, so the logarithm exists; other
  // distributions may have times of 0 or less and use t as it is.
  LDTRANS(dist, std::max(t, mLifeLogBase(dist) != 0 ? tFloor : t), y);
  LDTDENS(tFloor, dist, scaleFlag, e.theta[0], t, y, sigma, dens);
  return dens;
}

LifeCurve LTCURVES(INT4 dist, const MLEstimate& e, INT4 n, double zc, double tFirst, double tLast, bool hazard) {
  LifeCurve c;
  for (INT4 i = 0; i < kCurvePoints; ++i) {
    double t = kM;
    // The last point is set to tLast itself, free of rounding from the step formula. From 0 to 50
    // the step is 2, so i = 10 gives 20.
    if (mWithinMissingSize(tFirst) && mWithinMissingSize(tLast))
      t = i == kCurvePoints - 1 ? tLast : tFirst + i * (tLast - tFirst) / 25.0;
    c.t.push_back(t);
    // On a log-time scale a time not above 0 has no logarithm: the smallest
    // percentile of a very wide fit comes out as 0 when its exponential
    // underflows. Its survival, limits and hazard cannot be formed, so they are
    // missing entries and the curve is drawn from the next time on.
    if (mLifeLogBase(dist) != 0 && mWithinMissingSize(t) && t <= 0.0) {
      c.s.push_back(kM), c.lower.push_back(kM), c.upper.push_back(kM);
      if (hazard) c.hazard.push_back(kM);
      continue;
    }
    const LifeEstimate s = SURVEST(dist, e, n, zc, t);
    c.s.push_back(s.value);
    c.lower.push_back(s.lower);
    c.upper.push_back(s.upper);
    if (!hazard) continue;
    const double f = TDENSITY(1e-52, dist, e, n, t);
    // The hazard is density over survival: 0.02 / 0.5 gives 0.04. Where survival has fallen to 0
    // the entry is missing instead of a division by zero.
    c.hazard.push_back(mWithinMissingSize(f) && mWithinMissingSize(s.value) && s.value > 0.0 ? f / s.value : kM);
  }
  return c;
}

void LTFITLINE(INT4 dist, const std::vector<double>& percents, double a, double b, std::vector<double>& z,
               std::vector<double>& t) {
  // Filling with missing values first lets the loop skip an entry without shifting the later ones.
  z.assign(percents.size(), kM);
  t.assign(percents.size(), kM);
  for (size_t i = 0; i < percents.size(); ++i) {
    QUANTZ(dist, percents[i], z[i]);
    // z is already stored at this point, so a missing a or b loses only the times, not the
    // coordinates.
    if (!mWithinMissingSize(z[i]) || !mWithinMissingSize(a) || !mWithinMissingSize(b)) continue;
    const double y = a + b * z[i];
    // The exponential's line is drawn on the untransformed time axis.
    const bool natural = dist == kLdLognormalE || dist == kLdLoglogistic || dist == kLdWeibull;
    // The line is straight in the transformed time and is turned back here. With a = 2, b = 0.5
    // and z = 1, y is 2.5: about 12.18 on a natural log scale, 316.2 on base 10, and 2.5
    // otherwise.
    const double v = natural ? EXPMIS(y) : dist == kLdLognormal10 ? PWR10M(y) : y;
    t[i] = mWithinMissingSize(v) ? v : kM;
  }
}

std::vector<LifeTick> LTPCTTICKS(INT4 dist, INT4 smallTicks, bool extra) {
  static const double kSymmetric[] = {1, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 95, 99};
  static const double kExtreme[] = {1, 2, 3, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 95, 99};
  static const double kExponential[] = {10, 30, 50, 60, 70, 80, 90, 93, 95, 96, 97, 98, 99};
  std::vector<double> main;
  INT4 maxSmall = 0;
  if (dist >= 1 && dist <= 5) {
    main.assign(std::begin(kSymmetric), std::end(kSymmetric)), maxSmall = 5;
  } else if (dist == 6 || dist == 7 || dist == 9) {
    main.assign(std::begin(kExtreme), std::end(kExtreme)), maxSmall = 5;
  } else if (dist == 8) {
    main.assign(std::begin(kExponential), std::end(kExponential)), maxSmall = 6;
  } else {
    mLifeTestAssert("090373");
    return {};
  }
  // The small ticks 1, 0.1, ..., 0.00001 percent (0 to 5 decimals); the
  // exponential starts at 1, the others at 0.1. Listed smallest first so the
  // whole scale ascends.
  const INT4 first = dist == 8 ? 0 : 1;
  // A request outside the range is cut to it; with 0 the loop below adds nothing.
  const INT4 count = std::clamp<INT4>(smallTicks, 0, maxSmall);
  std::vector<std::pair<double, INT4>> percents;
  // A Weibull with 2 small ticks gets 0.01 and 0.1; the exponential with 2 gets 0.1 and 1, which
  // its main list lacks.
  for (INT4 k = first + count - 1; k >= first; --k) percents.push_back({std::pow(10.0, -k), k});
  // From two small ticks on, every second main tick is dropped to make room. The lists have odd
  // lengths, so 99 stays: the symmetric one becomes 1, 10, 30, 50, 70, 90, 99.
  const size_t step = smallTicks < 2 ? 1 : 2;
  for (size_t i = 0; i < main.size(); i += step) percents.push_back({main[i], 0});
  // Added last because it is the largest, which keeps the ticks ascending.
  if (extra) percents.push_back({99.9, 1});
  std::vector<LifeTick> ticks;
  for (const auto& [percent, decimals] : percents) {
    LifeTick t;
    t.probability = percent / 100.0;
    t.label = PercentLabel(percent, decimals);
    QUANTZ(dist, t.probability, t.coordinate);
    ticks.push_back(t);
  }
  return ticks;
}

void LTPOINTTAB(const char* title, std::span<const double> x, std::span<const double> y,
                std::span<const double> lower, std::span<const double> upper) {
  OUTLINE();
  mPutText(title);
  OUTLINE();
  // The shorter of x and y ends the table, while a short or empty limit series only drops its
  // cells from the row.
  for (size_t i = 0; i < x.size() && i < y.size(); ++i) {
    std::vector<double> row = {x[i], y[i]};
    if (i < lower.size()) row.push_back(lower[i]);
    if (i < upper.size()) row.push_back(upper[i]);
    for (double v : row) {
      OUTREAL(v, 18, 12);
      OUTSKIP(2);
    }
    OUTLINE();
  }
}

void LTPROBLEMPLOT(const LifeTestOptions& s, INT4 problems, const LifeResponse& r, const LifePlotPoints* given,
                   const MLEstimate& e, INT4 n, const std::vector<double>& percents, LifeProblemPlot& out) {
  const INT4 dist = s.distribution;
  out.probability = s.probabilityPlot == 1;
  out.curves = s.survivalPlot == 1 || s.hazardPlot == 1;
  if (out.probability) {
    out.points = mLifePlotPoints(s, dist, r, given);
    // PPTICKS works on a copy, so the curve further down still runs over the caller's percents.
    std::vector<double> plotPercents = percents;
    double lo = out.points.lo, hi = out.points.hi;
    INT4 below = 0, above = 0;
    PPTICKS(dist, lo, hi, plotPercents, below, above);
    out.ticksBelow = below, out.tickAbove = above;
    if (s.fitMethod == 1) {
      const std::vector<double> line = mLifePlotLine(dist, out.points);
      // Without two coefficients the line is passed as missing: lineZ is still filled and the
      // times are all missing.
      LTFITLINE(dist, plotPercents, line.size() == 2 ? line[0] : kM, line.size() == 2 ? line[1] : kM, out.lineZ,
                out.lineT);
    } else {
      out.lineZ.assign(plotPercents.size(), kM);
      QUANTVEC(static_cast<INT4>(plotPercents.size()), dist, plotPercents.data(), out.lineZ.data());
      for (double p : plotPercents) {
        const LifeEstimate t = PCTEST(dist, e, n, s.confZ, p);
        // The times and limits are appended, not assigned, so out must arrive with these vectors
        // empty.
        out.lineT.push_back(t.value);
        if (s.confBands == 1) out.lineLower.push_back(t.lower), out.lineUpper.push_back(t.upper);
      }
    }
  }
  // The curve runs from the first to the last percent, so the list must ascend; an empty one
  // leaves the curve empty.
  if (out.curves && !percents.empty()) {
    const double first = PCTEST(dist, e, n, s.confZ, percents.front()).value;
    const double last = PCTEST(dist, e, n, s.confZ, percents.back()).value;
    out.curve = LTCURVES(dist, e, n, s.confZ, first, last, s.hazardPlot == 1);
  }
  // A one-parameter fit has its scale fixed at 1, and theta[1] must not be read from it.
  out.theta[0] = e.theta[0], out.theta[1] = n >= 2 ? e.theta[1] : 1.0;
  // The characteristics are computed for a single problem only, which is when a graph has room for
  // its parameter table.
  if (problems == 1 && (out.probability || out.curves)) {
    out.characteristics = CHARDIST(0, dist, out.theta, n);
    out.haveCharacteristics = true;
  }
}

void LTPRINTPLOT(const LifeTestOptions& s, const LifeProblemPlot& plot, const LifeCurvesDrawn& drawn) {
  if (plot.probability) {
    LTPOINTTAB("Plotting positions", plot.points.x, plot.points.z, {}, {});
    // The limit series are filled only for a fit with confidence bands, so their being empty tells
    // that there are none.
    const bool limits = !plot.lineLower.empty();
    LTPOINTTAB("Fitted line", plot.lineT, plot.lineZ, LimitsIf(limits, plot.lineLower),
               LimitsIf(limits, plot.lineUpper));
  }
  const bool limits = s.confBands == 1;
  const auto survival = [limits](const char* title, const LifeCurve& c) {
    LTPOINTTAB(title, c.t, c.s, LimitsIf(limits, c.lower), LimitsIf(limits, c.upper));
  };
  if (drawn.paramSurvival) survival("Parametric Survival", plot.curve);
  if (drawn.npSurvival) survival("nonparametric Survival", plot.npSurvival);
  if (drawn.paramHazard) LTPOINTTAB("Parametric hazard", plot.curve.t, plot.curve.hazard, {}, {});
  if (drawn.npHazard) LTPOINTTAB("nonparametric hazard", plot.npHazard.t, plot.npHazard.hazard, {}, {});
}

void LTSTORECOORDS(const LifeTestOptions& s, const std::vector<LifeProblemPlot>& plots, const LifeCurvesDrawn& drawn,
                   WorkArea& WORK) {
  // Columns two per problem, in problem order: the x values and the y values.
  const auto store = [&](const std::vector<INT4>& columns, auto pick) {
    // Problem j uses columns 2j and 2j + 1, so the second problem takes the third and fourth. A
    // list that is too short, or a failure, ends the storing quietly.
    for (size_t j = 0; j < plots.size() && 2 * j + 1 < columns.size() && !Failed(); ++j) {
      std::vector<double> x, y;
      pick(plots[j], x, y);
      mLifeStoreColumn(columns[2 * j], x, WORK);
      mLifeStoreColumn(columns[2 * j + 1], y, WORK);
    }
  };
  store(s.probPlotCoords, [&s](const LifeProblemPlot& p, std::vector<double>& x, std::vector<double>& y) {
    // Returning here leaves x and y empty, so the two columns are allocated with length 0.
    if (!p.probability) return;
    x.assign(p.points.x.begin(), p.points.x.end());
    for (double z : p.points.z) {
      double surv = 0.0;
      LDZSURV(s.distribution, z, surv);
      // The stored y is the percent failed, not the plotted coordinate: a survival of 0.9 gives
      // 10. A missing survival stays missing.
      y.push_back(std::fabs(surv) < kMissingValue ? 100.0 * (1.0 - surv) : kMissingValue);
    }
  });
  store(s.survPlotCoords, [&drawn](const LifeProblemPlot& p, std::vector<double>& x, std::vector<double>& y) {
    // When both survival curves are drawn, only the parametric one is stored; when neither is, the
    // columns become empty.
    const LifeCurve* c = drawn.paramSurvival ? &p.curve : drawn.npSurvival ? &p.npSurvival : nullptr;
    if (c != nullptr) x.assign(c->t.begin(), c->t.end()), y.assign(c->s.begin(), c->s.end());
  });
  store(s.hazPlotCoords, [&drawn](const LifeProblemPlot& p, std::vector<double>& x, std::vector<double>& y) {
    // The same precedence holds for the hazard, with times and hazards taken from one curve so
    // that they match row by row.
    const LifeCurve* c = drawn.paramHazard ? &p.curve : drawn.npHazard ? &p.npHazard : nullptr;
    if (c != nullptr) x.assign(c->t.begin(), c->t.end()), y.assign(c->hazard.begin(), c->hazard.end());
  });
}
