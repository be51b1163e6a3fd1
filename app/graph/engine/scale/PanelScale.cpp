// The panel scales (see PanelScale.h).
#include "graph/engine/scale/PanelScale.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "compute/ErrorRecorder.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/scale/AxisScale.h"
#include "graph/engine/scale/DateTimeScale.h"
#include "graph/engine/scale/LogScale.h"
#include "graph/engine/scale/PanelRanges.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"

namespace {

using graphopt::F;

constexpr double kTolerance = 1.0E-12;

graphopt::GraphOptionState& O() { return mGraphOptions(); }
// The graph's user MIN and MAX and its XYSAME range.
graphopt::RegionDefaults& U() { return mGraphOptions().regions; }

struct Panel {
  PanelAxis x, y, z;
  const PanelAxis& Of(INT4 axis) const { return axis == 1 ? x : axis == 2 ? y : z; }
};

// Common logarithm of a positive value; minus infinity for any other, which no
// comparison picks.
double Log10OrLowest(double v) { return v > 0.0 ? std::log10(v) : -std::numeric_limits<double>::infinity(); }

// The tick-count bounds of axis a at level k from the request's TICK items; false
// after the error of tick positions on a date/time X axis.
bool TickCounts(INT4 a, INT4 k, const Panel& p, INT4& nmin, INT4& nmax, WorkArea& WORK) {
  nmin = 3;
  nmax = 11;
  const INT4 mark = WRKTOP(WORK);
  const INT4 code = 28;
  INT4 count = 0, start = 0;
  GRQFIND(&code, 1, count, start, WORK);
  bool ok = !Failed();
  for (INT4 i = 0; ok && i < count; ++i) {
    GITEMLOAD(code, WORK.Int(start + 2 * i + 1), WORK.Words(1) - 1);
    const graphopt::TickOptions& t = O().tick;
    INT4 both = 0, axis = 0;
    GAXISOF(t.axis, both, axis, WORK);
    const bool onAxis = axis == a || (t.axis < 0 && -t.axis == p.Of(a).column);
    if (!onAxis || t.side != k) continue;
    if (t.majorCount >= 1) {
      nmin = nmax = t.majorCount;
    } else {
      nmin = 3;
      nmax = 11;
    }
    if (a == 1 && t.positionCount > 0 && mIsDateTimeColumn(p.x.column)) {
      constexpr std::string_view first = "Cannot specify major tick";
      mPutError(first);
      mPutForcedLine("        * positions for the date/time");
      mPutForcedLine("        * X axis.");
      ok = false;
    }
  }
  WRKSTP(mark, WORK);
  return ok && !Failed();
}

// One tick level of a continuous axis; false when the panel must stop.
bool ContinuousAxis(INT4 a, INT4 k, const Panel& p, WorkArea& WORK) {
  PanelScales& s = mPanelScales();
  graphopt::RegionDefaults& g = O().regions;
  const INT4 i = a - 1;
  const bool minGiven = Given(g.rangeMin[i]), maxGiven = Given(g.rangeMax[i]);
  // An axis without a variable runs from 0 to 1; its data region is the middle of
  // the figure when the other axis has a variable, else all of it. The grid of a
  // response-surface plot is data without a variable: its axes scale to it.
  const bool responseSurface = mGraphCore().responseSurface == 1;
  if (a <= 2 && p.Of(a).column == 0 && O().switches.controlChart != 1 && !mGraphCommandIs("HIST") &&
      !responseSurface) {
    const bool other = p.Of(3 - a).column != 0;
    s.scaleMin[i] = minGiven ? g.rangeMin[i] : 0.0;
    s.scaleMax[i] = maxGiven ? g.rangeMax[i] : 1.0;
    if (!minGiven) {
      g.data[i] = other ? F(0.2f) : 0.0;
      g.margins[i] = 0.0;
    }
    if (!maxGiven) {
      g.data[i + 3] = other ? F(0.8f) : 1.0;
      g.margins[i + 3] = 0.0;
    }
    return true;
  }
  double lo = 0.0, hi = 0.0;
  INT4 count = 0;
  GCATVARS(a, lo, hi, count, WORK);
  if (Failed()) return false;
  const bool logAxis = a <= 2 && GISLOG(a) == 1;
  if (minGiven || maxGiven) {
    GUSERRANGE(a, lo, hi);
    if (logAxis) {
      if (Given(lo)) GLOG10CHK(lo);
      if (!Failed() && Given(hi)) GLOG10CHK(hi);
      if (Failed()) return false;
    }
  }
  INT4 nmin = 3, nmax = 11;
  if (!TickCounts(a, k, p, nmin, nmax, WORK)) return false;
  ScaleInputs in = mAxisScaleInputs(lo, hi, minGiven, maxGiven);
  in.nmin = nmin;
  in.nmax = nmax;
  const INT4 set = a == 1 ? 0 : 1;
  // The histogram's interval axis keeps the data range, as date/time values on a
  // date/time axis.
  const bool transposed = O().switches.transpose == 1;
  if (mGraphCommandIs("HIST") && ((a == 1 && !transposed) || (a == 2 && transposed))) {
    const DateTimeAxis& d = mDateTimeAxis(a);
    s.scaleMin[i] = d.column != 0 ? mDateTimeAxisValue(d, lo) : lo;
    s.scaleMax[i] = d.column != 0 ? mDateTimeAxisValue(d, hi) : hi;
    return true;
  }
  const bool decades = logAxis && lo > 0.0 && hi > 0.0 && std::log10(hi) - std::log10(lo) >= 0.5;
  if (decades) {
    LogScale scale;
    if (!GLOGSCALE(minGiven ? 1 : 0, maxGiven ? 1 : 0, lo, hi, scale, O().tick.minorCount)) return false;
    s.scaleMin[i] = scale.smin;
    s.scaleMax[i] = scale.smax;
    s.ticks[set][k - 1] = scale.ticks;
    s.step[set][k - 1] = kMissingValue;  // ticks at whole decades
    return true;
  }
  // Without a frame no tick drawer replaces the scale of a date/time axis by its
  // date/time ends, and the symbols, placed at their date/time values, would all
  // fall outside a scale counted in units from the axis's origin: the scale takes
  // the ends the date/time scale gives the ticks.
  const DateTimeAxis& dt = mDateTimeAxis(a);
  const bool dateTimeEnds = O().switches.noDefaultFrame == 1 && a <= 2 && dt.column != 0 && dt.category == 0;
  const ScaleResult r = dateTimeEnds ? GSCALEDT(in, a == 1 ? 1 : 0) : GSCALE(in);
  double smin = r.smin, smax = r.smax;
  // Without a frame a logarithmic axis of less than half a decade is still
  // measured in logarithms.
  if (logAxis && O().switches.noDefaultFrame == 1) {
    const double newMin = smin > 0.0 ? std::log10(smin) : lo;
    smax = smax >= newMin ? std::max(Log10OrLowest(smax), Log10OrLowest(hi)) : hi;
    smin = newMin;
  }
  s.scaleMin[i] = smin;
  s.scaleMax[i] = smax;
  s.ticks[set][k - 1] = r.ticks;
  s.step[set][k - 1] = r.step;
  return true;
}

// A discrete axis: its positions 1 .. N with half a position beyond each end.
void DiscreteAxis(INT4 a, const Panel& p, WorkArea& WORK) {
  PanelScales& s = mPanelScales();
  const graphopt::RegionDefaults& g = U();
  const INT4 i = a - 1;
  double low = 0.5, high = s.positions[i] + 0.5;
  if (Given(g.rangeMin[i])) low = g.rangeMin[i];
  if (Given(g.rangeMax[i])) high = g.rangeMax[i];
  if (std::fabs(low - high) < kTolerance) {
    low -= 0.5;
    high += 0.5;
  }
  if (g.scan == 1 || g.scframe == 1) GRANGEEXT(a, low, high, WORK);
  s.scaleMin[i] = low;
  s.scaleMax[i] = high;
  if ((mGraphCommandIs("CHAR") || mGraphCommandIs("BOXP")) && a <= 2 && mIsDateTimeColumn(p.Of(a).column)) {
    DateTimeAxis& d = mDateTimeAxis(a);
    d.category = 1;
    d.column = p.Of(a).column;
  }
}

// The window and effective data region of axis a; false after an internal check.
bool Window(INT4 a) {
  PanelScales& s = mPanelScales();
  const graphopt::RegionDefaults& g = O().regions;
  const INT4 i = a - 1;
  const double low = g.margins[i], high = g.margins[i + 3];
  const double start = g.data[i] + low, end = g.data[i + 3] - high;
  if (O().switches.graphFamily != 3) {
    if (start < 0.0 || start > 1.0) return mGraphAssert("GUTIL", "291400"), false;
    if (end < 0.0 || end > 1.0) return mGraphAssert("GUTIL", "291600"), false;
  }
  if (low + high < 0.0) return mGraphAssert("GUTIL", "294600"), false;
  if (!(g.data[i + 3] - g.data[i] > low + high)) return mGraphAssert("GUTIL", "295200"), false;
  const double perFraction = (s.scaleMax[i] - s.scaleMin[i]) / (end - start);
  s.regionStart[i] = start;
  s.regionEnd[i] = end;
  s.lowExtension[i] = low * perFraction;
  s.highExtension[i] = high * perFraction;
  s.windowMin[i] = s.scaleMin[i] - s.lowExtension[i];
  s.windowMax[i] = s.scaleMax[i] + s.highExtension[i];
  return true;
}

// Every axis of the panel once; false when the panel must stop.
bool ScaleAxes(WorkArea& WORK) {
  mDateTimeAxis(1).category = 0;
  mDateTimeAxis(2).category = 0;
  const INT4 axes = O().switches.graphFamily == 3 ? 3 : 2;
  for (INT4 a = 1; a <= axes; ++a) {
    for (INT4 k = 1; k <= 2; ++k) {
      Panel p;
      GETPANEL(O().panel, p.x, p.y, p.z, WORK);
      if (Failed()) return false;
      if (p.Of(a).role == 1)
        DiscreteAxis(a, p, WORK);
      else if (!ContinuousAxis(a, k, p, WORK))
        return false;
      if (Failed()) return false;
    }
    if (!Window(a)) return false;
  }
  return true;
}

}  // namespace

void GPANSCALE(WorkArea& WORK) {
  if (Failed()) return;
  PanelScales& s = mPanelScales();
  graphopt::RegionDefaults& g = U();
  if (g.xySame == 1) {
    const bool userRange =
        Given(g.rangeMin[0]) || Given(g.rangeMax[0]) || Given(g.rangeMin[1]) || Given(g.rangeMax[1]);
    if (userRange && O().panel == 1) {
      mPutForcedLine("* ERROR * MIN/MAX not allowed with XYSAME.  MIN/MAX values are ignored. ");
    } else if (O().panel >= 2 && O().switches.sameAxes == 0) {
      if (g.xyMinGiven != 1) g.xyMin = kMissingValue;
      if (g.xyMaxGiven != 1) g.xyMax = kMissingValue;
    }
    g.rangeMin[0] = g.rangeMin[1] = g.xyMin;
    g.rangeMax[0] = g.rangeMax[1] = g.xyMax;
  }
  // The panel's index positions were made when it was opened: reading it again
  // must not make them anew.
  GraphCoreState& core = mGraphCore();
  const INT4 suppress = core.suppressIndex;
  core.suppressIndex = 1;
  // A second pass only for XYSAME, which then has both ends of axis 1 set.
  for (INT4 pass = 1; pass <= 2; ++pass) {
    if (!ScaleAxes(WORK) || g.xySame != 1 || (Given(g.rangeMin[0]) && Given(g.rangeMax[0]))) break;
    // Both axes take the union of the two windows.
    const double lo = std::min(s.windowMin[0], s.windowMin[1]);
    const double hi = std::max(s.windowMax[0], s.windowMax[1]);
    for (INT4 i = 0; i < 2; ++i) {
      if (!Given(g.rangeMin[i])) g.rangeMin[i] = lo;
      if (!Given(g.rangeMax[i])) g.rangeMax[i] = hi;
    }
  }
  core.suppressIndex = suppress;
}
